// How fast the reading channel, the stamp, a whole run and the check's views are.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

/// The check's time must grow with DAYGEM.HOL, not its square: here well
/// under 2 s for a file of 2,000 ranges, each with a screen of its own.
void CheckPlanOf2000Ranges(benchmark::State& state) {
  ExampleBoard board;
  std::string lines;
  for (int i = 0; i < 2000; ++i) {
    std::string code = "R" + std::to_string(i);
    lines += code + " 03-01..03-05 " + code + ".BBS\r\n";
    write_file(fs::path(board.path()) / "HOLIDAY" / (code + ".BBS"), code + "\r\nscreen\r\n");
  }
  write_file(fs::path(board.path()) / "DAYGEM.HOL", lines);
  for (auto _ : state) {
    if (!run_quietly(board.path(), {DAYGEM_CHECK_PROGRAM, "--plan", "2026"})) {
      state.SkipWithError("daygem-check --plan did not end with status 0");
      break;
    }
  }
}
BENCHMARK(CheckPlanOf2000Ranges)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The same for one holiday that draws from 4,000 screens.
void CheckDateOf4000Screens(benchmark::State& state) {
  ExampleBoard board;
  std::string line = "BIG 03-02";
  for (int i = 0; i < 4000; ++i) {
    std::string name = "S" + std::to_string(i) + ".BBS";
    line += " " + name;
    write_file(fs::path(board.path()) / "HOLIDAY" / name, name + "\r\nscreen\r\n");
  }
  write_file(fs::path(board.path()) / "DAYGEM.HOL", line + "\r\n");
  for (auto _ : state) {
    if (!run_quietly(board.path(), {DAYGEM_CHECK_PROGRAM, "--date", "2026-03-02"})) {
      state.SkipWithError("daygem-check --date did not end with status 0");
      break;
    }
  }
}
BENCHMARK(CheckDateOf4000Screens)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace daygem
