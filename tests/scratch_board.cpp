#include "scratch_board.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace daygem::testing {

bool have_faketime() { return std::string(FAKETIME_PROGRAM).size() > 0; }

ScratchBoard::ScratchBoard() {
  std::string pattern = (fs::temp_directory_path() / "daygem-test.XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

ScratchBoard::~ScratchBoard() {
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchBoard::write(const std::string& name, const std::string& bytes) {
  fs::path file = fs::path(path_) / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void ScratchBoard::make_directory(const std::string& name) { fs::create_directories(fs::path(path_) / name); }

std::optional<std::string> ScratchBoard::read(const std::string& name) const {
  std::ifstream in(fs::path(path_) / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::string> ScratchBoard::snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(path_))
    if (entry.is_regular_file()) {
      std::string name = fs::relative(entry.path(), path_).string();
      files[name] = *read(name);
    }
  return files;
}

ProgramRun ScratchBoard::run(const std::optional<std::string>& frozen_time,
                             const std::vector<std::string>& environment) const {
  std::string output_file = path_ + ".out";
  std::vector<std::string> args = {TIMEOUT_PROGRAM, "20"};
  if (frozen_time) {
    args.insert(args.end(), {FAKETIME_PROGRAM, "-f", *frozen_time});
  }
  args.push_back(DAYGEM_PROGRAM);

  pid_t child = fork();
  if (child == 0) {
    if (chdir(path_.c_str()) != 0) _exit(126);
    FILE* out = std::freopen(output_file.c_str(), "wb", stdout);
    FILE* in = std::freopen("/dev/null", "rb", stdin);
    if (!out || !in) _exit(126);
    unsetenv("COMSPEC");
    setenv("TZ", "UTC", 1);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramRun result;
  int status = 0;
  waitpid(child, &status, 0);
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(output_file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  result.output = bytes.str();
  fs::remove(output_file);
  return result;
}

}  // namespace daygem::testing
