// How fast the reading channel, the stamp and a whole run are.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "credits/stamp_credits.h"
#include "platform/memory/memory_platform.h"
#include "quiet_run.h"
#include "textfile/text_file.h"

namespace daygem {
namespace {

namespace fs = std::filesystem;

/// A screen of `size` bytes in lines of 80 columns, CR LF after each.
std::string screen_of(std::size_t size) {
  std::string line = std::string(78, '#') + "\r\n";
  std::string screen;
  screen.reserve(size + line.size());
  while (screen.size() < size) screen += line;
  screen.resize(size);
  return screen;
}

void ReadLine10MB(benchmark::State& state) {
  MemoryFileSystem files;
  files.files["SCREEN.BBS"] = screen_of(10'000'000);
  std::size_t passes = 0;
  for (auto _ : state) {
    TextFile file(files);
    file.open_read("SCREEN.BBS");
    while (!file.at_end()) benchmark::DoNotOptimize(file.read_line());
    file.close();
    ++passes;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 10'000'000);
  state.counters["reads_per_512_bytes"] = static_cast<double>(files.reads) / passes / (10'000'000 / 512.0);
}
BENCHMARK(ReadLine10MB)->Unit(benchmark::kMillisecond);

void Stamp1MB(benchmark::State& state) {
  const std::string screen = screen_of(1'000'000);
  MemoryFileSystem files;
  MemoryConsole device({80, 25}, false);
  Console console(device);
  for (auto _ : state) {
    files.files["WELCOME1.BBS"] = screen;
    TextFile file(files);
    stamp_credits(file, console, "WELCOME1.BBS");
    file.close_all();
    device.stdout_bytes.clear();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1'000'000);
}
BENCHMARK(Stamp1MB)->Unit(benchmark::kMillisecond);

/// The example board, copied to a directory of its own.
class ExampleBoard {
 public:
  ExampleBoard() {
    std::string pattern = (fs::temp_directory_path() / "daygem-bench.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    fs::copy(EXAMPLE_BOARD, path_, fs::copy_options::recursive);
  }
  ~ExampleBoard() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// One run of the program in `dir`, its output thrown away; false if it failed.
bool run_program(const std::string& dir) { return run_quietly(dir, {DAYGEM_PROGRAM}); }

void WholeRunOnTheExampleBoard(benchmark::State& state) {
  ExampleBoard board;
  for (auto _ : state) {
    if (!run_program(board.path())) {
      state.SkipWithError("the program did not end with status 0");
      break;
    }
  }
}
BENCHMARK(WholeRunOnTheExampleBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace daygem
