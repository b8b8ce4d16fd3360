#include "support/scratch_board.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace daygem::testing {

bool have_faketime() { return std::string(FAKETIME_LIBRARY).size() > 0; }

void untraced_leak_check_only(const std::string& program) {
  if (std::filesystem::path(program).filename() != "strace") return;
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string joined = std::string(options ? options : "") + (options && *options ? ":" : "") + "detect_leaks=0";
  setenv("ASAN_OPTIONS", joined.c_str(), 1);
}

std::vector<std::string> frozen_clock(const std::string& time) {
  // libfaketime reads the fraction as a double: "59.79" can come out as
  // 789999999 ns, a hundredth short. Half a hundredth more keeps it.
  std::string faked = time;
  if (std::size_t dot = faked.rfind('.'); dot != std::string::npos && faked.size() - dot == 3) faked += '5';
  // First in line, as the faketime wrapper put it.
  std::string preload = FAKETIME_LIBRARY;
  if (const char* others = std::getenv("LD_PRELOAD"); others && *others) preload += std::string(":") + others;
  // No '@' in front of the time: that would set the clock running from there.
  return {"FAKETIME=" + faked, "LD_PRELOAD=" + preload};
}

int wait_for_run(pid_t child, int deadline_ms, rusage* usage) {
  bool late = false;
  if (deadline_ms >= 0) {
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {
      pollfd ended{pidfd, POLLIN, 0};
      int ready;
      do ready = ::poll(&ended, 1, deadline_ms);
      while (ready < 0 && errno == EINTR);
      late = ready == 0;
      ::close(pidfd);
    }
  }
  if (late) ::kill(-child, SIGKILL);
  siginfo_t info{};
  while (::waitid(P_PID, child, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  // libfaketime names a semaphore and shared memory after the process id
  // and removes them only if the process that made them ends normally: a
  // kill, a crash, or an exec of another program (wine's launcher is a
  // shell script) leaves them, to trip a later faketime given the same id.
  // Unreaped, the child still holds the id: these files are its own.
  for (const char* name : {"/dev/shm/faketime_shm_", "/dev/shm/sem.faketime_sem_"})
    ::unlink((name + std::to_string(child)).c_str());
  int status = 0;
  rusage ignored;
  ::wait4(child, &status, 0, usage ? usage : &ignored);
  if (late) return 124;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool windows_build() {
  const char* wrapper = std::getenv("DAYGEM_PROGRAM_WRAPPER");
  return wrapper && *wrapper;
}

bool real_interpreter() {
  const char* comspec = std::getenv("DAYGEM_TEST_COMSPEC");
  return comspec && *comspec;
}

std::string without_copy_reports(const std::string& output) {
  // The built-in COPY's words, cmd.exe's, and those of wine's cmd.
  static const std::regex report(
      R"( *[0-9]+ file\(s\) copied\.|The system cannot find the (file|path) specified\.|(File|Path) not found\.)");
  std::string kept;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    end = end == std::string::npos ? output.size() : end + 1;
    std::string line = output.substr(start, end - start);
    std::string text = line.substr(0, line.find_first_of("\r\n"));
    if (!std::regex_match(text, report)) kept += line;
    start = end;
  }
  return kept;
}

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

void ScratchBoard::write(const BoardFiles& files) {
  for (const auto& [name, bytes] : files.files_on_disk()) write(name, bytes);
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
    // The runs' lock files are the board's turns, not its files.
    if (entry.is_regular_file() && !entry.path().filename().string().ends_with(".daygem-lock")) {
      std::string name = fs::relative(entry.path(), path_).string();
      files[name] = *read(name);
    }
  return files;
}

ProgramRun ScratchBoard::run(const std::optional<std::string>& frozen_time, const std::vector<std::string>& environment,
                             const std::vector<std::string>& arguments) const {
  const char* program = std::getenv("DAYGEM_PROGRAM");
  return launch(program && *program ? program : DAYGEM_PROGRAM, true, arguments, frozen_time, environment);
}

ProgramRun ScratchBoard::run_check(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment, const char* frozen_time) const {
  const char* program = std::getenv("DAYGEM_CHECK_PROGRAM");
  // The report names the coming months' dates: a kept output must not
  // change with the day it runs, so the clock stands still unless told.
  if (!frozen_time && have_faketime()) frozen_time = default_check_time;
  return launch(program && *program ? program : DAYGEM_CHECK_PROGRAM, true, arguments,
                frozen_time ? std::optional<std::string>(frozen_time) : std::nullopt, environment);
}

ProgramRun ScratchBoard::run_program(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::optional<std::string>& frozen_time,
                                     const std::vector<std::string>& environment) const {
  return launch(program, false, arguments, frozen_time, environment);
}

ProgramRun ScratchBoard::launch(const std::string& program, bool wrapped, const std::vector<std::string>& arguments,
                                const std::optional<std::string>& frozen_time,
                                const std::vector<std::string>& environment) const {
  std::vector<std::string> args;
  const char* wrapper = std::getenv("DAYGEM_PROGRAM_WRAPPER");
  if (wrapped && wrapper && *wrapper) args.push_back(wrapper);
  args.push_back(program);
  args.insert(args.end(), arguments.begin(), arguments.end());
  // Set in the child, so that nothing stands between it and the program:
  // a preloaded helper (timeout, env) that execs would leave libfaketime's
  // files behind, and timeout's own timer would run on the frozen clock.
  std::vector<std::string> clock = frozen_time ? frozen_clock(*frozen_time) : std::vector<std::string>{};
  std::string output_file = path_ + ".out";
  std::string error_file = path_ + ".err";
  const char* comspec = std::getenv("DAYGEM_TEST_COMSPEC");

  pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(path_.c_str()) != 0) _exit(126);
    FILE* out = std::freopen(output_file.c_str(), "wb", stdout);
    FILE* err = std::freopen(error_file.c_str(), "wb", stderr);
    FILE* in = std::freopen("/dev/null", "rb", stdin);
    if (!out || !err || !in) _exit(126);
    if (run_as && (setgroups(0, nullptr) != 0 || setgid(run_as->second) != 0 || setuid(run_as->first) != 0)) _exit(126);
    unsetenv("COMSPEC");
    if (comspec && *comspec) setenv("COMSPEC", comspec, 1);
    setenv("TZ", "UTC", 1);
    for (std::string& entry : clock) putenv(entry.data());
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    untraced_leak_check_only(args.front());
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  setpgid(child, child);
  ProgramRun result;
  result.exit_status = wait_for_run(child, 20'000);
  auto take = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    fs::remove(file);
    return bytes.str();
  };
  result.output = take(output_file);
  result.errors = take(error_file);
  return result;
}

}  // namespace daygem::testing
