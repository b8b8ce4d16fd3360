# The two commands a new user types: `make demo` and `make test`.
BUILD := build
CMAKE_FLAGS ?=

.PHONY: all build demo test tools clean

all: build

build: $(BUILD)/build.ninja
	ninja -C $(BUILD)

$(BUILD)/build.ninja:
	@scripts/ensure-tools build
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# Installs what the build and the tests need, when missing and run as root.
tools:
	@scripts/ensure-tools test

demo: build
	@scripts/demo $(BUILD)/daygem

test: tools
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	ninja -C $(BUILD)
	cd $(BUILD) && ctest --output-on-failure

clean:
	rm -rf $(BUILD)
