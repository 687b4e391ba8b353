/*
 * Runs the built program as a child process in a scratch installation and collects what it leaves.
 * ScratchDir gives a test its own folder under the temp directory, and InstallProgram copies the
 * program and its library into it. Start writes the script of user actions to session.script, then
 * forks and execs the program with environment variables that name the script, the out folder and
 * a profile folder. Finish waits for the child, kills it after a deadline and parses
 * out/final.json. Run is Start followed by Finish.
 */
#include "ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef LORVANE_BUILD_BIN
#error LORVANE_BUILD_BIN names the folder of the built program
#endif

namespace testing_support {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  // Random names are tried up to 100 times; create_directory returns false when the name is taken,
  // so a clash just draws another number.
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("lorvane-test-" + std::to_string(rd()));
    if (fs::create_directory(candidate)) {
      m_path = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(m_path, ec);
}

fs::path BuildBin() { return fs::path(LORVANE_BUILD_BIN); }

void CopyFile(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

void InstallProgram(const fs::path& dir) {
  CopyFile(BuildBin() / "Lorvane", dir / "Lorvane");
  CopyFile(BuildBin() / "libwinsim.so", dir / "libwinsim.so");
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

fs::path OutFolder(const ProgramRun& run) { return run.dir / "out"; }

}  // namespace

pid_t Start(const ProgramRun& run) {
  const fs::path out = OutFolder(run);
  fs::create_directories(out);
  fs::path script = run.dir / "session.script";
  std::string lines;
  for (const std::string& line : run.script) lines += line + "\n";
  WriteText(script, lines);
  pid_t pid = fork();
  // The child exits with 126 when it cannot enter the folder and 127 when execv fails, and Finish
  // reports that as exitCode.
  if (pid == 0) {
    if (chdir(run.dir.c_str()) != 0) _exit(126);
    setenv("WINSIM_OUT", out.c_str(), 1);
    setenv("WINSIM_SCRIPT", script.c_str(), 1);
    unsetenv("WINSIM_CMDLINE_PID");
    // The installation's own user profile, which later runs in it find again.
    setenv("WINSIM_PROFILE", (run.dir / "profile").c_str(), 1);
    if (run.commandLine.empty()) {
      unsetenv("WINSIM_CMDLINE");
    } else {
      setenv("WINSIM_CMDLINE", run.commandLine.c_str(), 1);
    }
    // These are applied after the defaults above, so an entry here overrides WINSIM_PROFILE or any
    // other variable set before it.
    for (const auto& [k, v] : run.env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<std::string> argv = {"./Lorvane"};
    argv.insert(argv.end(), run.args.begin(), run.args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv("./Lorvane", cargv.data());
    _exit(127);
  }
  return pid;
}

ProgramResult Finish(pid_t pid, const ProgramRun& run, int seconds) {
  ProgramResult result;
  result.out = OutFolder(run);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  // waitpid with WNOHANG returns 0 while the child still runs, so polling every 5 ms leaves room
  // to check the deadline.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child is reaped before the throw so it does not stay a zombie.
      waitpid(pid, &status, 0);
      throw std::runtime_error("the program did not end within " + std::to_string(seconds) + " seconds");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A death by signal maps to 128 plus the signal number, so a child killed by SIGKILL (9) gives
  // 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  fs::path final = result.out / "final.json";
  if (fs::exists(final)) result.final = nlohmann::json::parse(ReadText(final));
  return result;
}

ProgramResult Run(const ProgramRun& run) { return Finish(Start(run), run); }

std::vector<nlohmann::json> WindowsWithTemplate(const nlohmann::json& dump, int templateId) {
  std::vector<nlohmann::json> found;
  // at throws when the dump has no windows array or a window has no template key; windows whose
  // template is not a number are skipped.
  for (const auto& w : dump.at("windows")) {
    if (w.at("template").is_number() && w.at("template").get<int>() == templateId) found.push_back(w);
  }
  return found;
}

}  // namespace testing_support
