# The two commands a new user types: `make demo` and `make test`; after each
# edit, `make check`.
BUILD := build
WINDOWS_BUILD := build-windows
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all build demo test check tools clean install uninstall deb windows-zip

all: build

# The two programs only; `make test` builds the tests.
build: $(BUILD)/build.ninja
	ninja -C $(BUILD) daygem daygem-check

# The programs (stripped: the build keeps its debug information), their
# manual pages, bash completions, the README and, as examples, the board and
# the nightly job, under $(DESTDIR)$(PREFIX).
# systemd's templates of the job go to lib/systemd/system/.
install: build
	DESTDIR="$(DESTDIR)" scripts/install-tree install $(BUILD) "$(DESTDIR)" "$(PREFIX)" \
	  cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Takes away what the last `make install` from $(BUILD) put, and the
# directories it made; under that install's DESTDIR unless one is given.
uninstall:
	scripts/install-tree uninstall $(BUILD) "$(DESTDIR)"

# A Debian package of the same, for /usr: build/daygem_<version>-1_<arch>.deb,
# which adds the changelog, /etc/cron.d/daygem (its job commented out) and
# /etc/logrotate.d/daygem. Its installs keep manifests of their own.
deb: build
	cd $(BUILD) && cpack -G DEB

# build-windows/daygem-<version>-windows.zip: the stripped programs, a README,
# DAYGEM.BAT and the example board.
windows-zip:
	@scripts/ensure-tools windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
	ninja -C $(WINDOWS_BUILD) daygem daygem-check
	scripts/windows-zip $(WINDOWS_BUILD)

$(BUILD)/build.ninja:
	@scripts/ensure-tools build
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

# Installs what the build and the tests need, when missing and run as root,
# and the tests' npm packages into $(BUILD)/npm.
tools:
	@scripts/ensure-tools test $(abspath $(BUILD))

demo: build
	@scripts/demo $(BUILD)/daygem

# Side by side: tests that share something say so by a RESOURCE_LOCK.
test: test-build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory sanitize fuzz

# The fast tier, for after each edit: the Linux build and its tests side by
# side, but for those labelled full in tests/CMakeLists.txt (wine, the
# packages, the install). No Windows build, sanitizers or fuzzers.
check: tools
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	ninja -C $(BUILD)
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --label-exclude full

# The tests of $(BUILD), with the Windows build they run under wine.
.PHONY: test-build test-repeat
test-build: tools
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then $(MAKE) --no-print-directory windows; \
	else echo "skipped: the Windows build (g++-mingw-w64-x86-64 is not installed)"; fi
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DDAYGEM_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD))
	ninja -C $(BUILD)

# A test that fails one run in ten is a failing test: ctest N times one test
# at a time, then N times side by side; fails if any run failed.
N ?= 10
SERIAL ?= $(N)
PARALLEL ?= $(N)
JOBS ?= $(shell nproc)
test-repeat: test-build
	@bash tests/repeat.sh $(BUILD) $(SERIAL) $(PARALLEL) $(JOBS)

# daygem.exe, cross-built with MinGW-w64; `make test` runs its tests under wine.
.PHONY: windows
windows:
	@scripts/ensure-tools windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
	ninja -C $(WINDOWS_BUILD)

# The unit and whole-program tests again, under AddressSanitizer and UBSan.
# The frozen clock puts libfaketime first in LD_PRELOAD; it replaces no
# allocator, so the sanitizer's check that it comes first is turned off.
.PHONY: sanitize fuzz bench
sanitize:
	cmake -S . -B build-asan -G Ninja -DDAYGEM_SANITIZE=ON
	ninja -C build-asan
	cd build-asan && ASAN_OPTIONS=verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j4

# The libFuzzer targets, about 30 seconds each, side by side. clang 14 lacks
# std::source_location, hence clang 16.
FUZZ_CC ?= clang-16
FUZZ_CXX ?= clang++-16
fuzz:
	@probe=$$(mktemp) && trap 'rm -f "$$probe"' EXIT && \
	if echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' | \
	  $(FUZZ_CXX) -x c++ -fsanitize=fuzzer,address,undefined -o "$$probe" - 2>/dev/null; then \
	  CC=$(FUZZ_CC) CXX=$(FUZZ_CXX) cmake -S . -B build-fuzz -G Ninja -DDAYGEM_FUZZ=ON && \
	  ninja -C build-fuzz && cd build-fuzz && ctest --output-on-failure -j3; \
	else echo "skipped: the fuzz tests (no $(FUZZ_CXX) with libFuzzer: install clang-16, libclang-rt-16-dev)"; fi

# Release build; Google Benchmark's figures, the whole run against its lower
# bound, daygem-check's figures, then a whole run against cp + sed -i.
bench:
	@scripts/ensure-tools bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYGEM_BENCH=ON
	ninja -C build-bench
	@if [ -x build-bench/bench/daygem_bench ]; then build-bench/bench/daygem_bench; \
	else echo "skipped: the benchmarks (libbenchmark-dev is not installed)"; fi
	@echo "whole run / lower bound, medians of paired runs on the disk of build-bench:"
	@DAYGEM_BENCH_DIR=$${DAYGEM_BENCH_DIR:-build-bench} build-bench/bench/install_ratio build-bench/daygem build-bench/bench/lower_bound
	@DAYGEM_BENCH_DIR=$${DAYGEM_BENCH_DIR:-build-bench} build-bench/bench/check_figures build-bench/daygem-check build-bench/daygem
	bench/compare.sh build-bench/daygem

# Formatting and clang-tidy, with one pinned version of the tools: another
# version breaks lines differently.
CLANG_FORMAT ?= clang-format-16
CLANG_TIDY ?= clang-tidy-16
# Every C++ file of the tree, found when a target needs them.
cxx_files = $(shell find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

.PHONY: format format-check tidy
format:
	@scripts/ensure-tools lint
	@printf '%s\n' $(cxx_files) | xargs -P "$$(nproc)" -n 16 $(CLANG_FORMAT) --style=file -i

# Compares each file with its formatted self; a file clang-format fails on differs too.
format-check:
	@scripts/ensure-tools lint
	@unformatted=$$(printf '%s\n' $(cxx_files) | xargs -P "$$(nproc)" -n 16 sh -c \
	  'for f; do "$$0" --style=file "$$f" | cmp -s - "$$f" || echo "$$f"; done' $(CLANG_FORMAT) | sort); \
	if [ -n "$$unformatted" ]; then echo "not formatted (make format formats them):"; echo "$$unformatted"; exit 1; fi
	@echo "format-check: the $(words $(cxx_files)) C++ files are formatted"

# The compile database of the normal build, unit tests included; no build needed.
tidy:
	@scripts/ensure-tools lint
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	CLANG_TIDY=$(CLANG_TIDY) scripts/tidy $(BUILD)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) build-asan build-fuzz build-bench
