/*
 * Helpers the program's tests share: whole-file reads and writes, a temporary folder per instance,
 * running the built executable through the shell to collect its exit status and standard error,
 * and ProgramUnderTest, which resets the program's global state and installs the scripted dialogs
 * for the length of one test. RunProgram writes standard error into the given folder, so that
 * folder must already exist.
 */
#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "app/ui.h"
#include "reports/report_dialogs.h"

namespace tallowin::test {

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps "\r\n" as written; a file that cannot be opened gives nothing to copy, so
  // the result is "".
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

ProgramRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, const std::string& environment) {
  // The display variables are removed so the program finds no display; `environment` comes before
  // timeout so its settings reach the program.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment +
                        " timeout 60 '" + exe + "'";
  for (const auto& arg : args) command += " '" + arg + "'";
  const std::filesystem::path err = folder / "stderr.txt";
  command += " > /dev/null 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  // A run ended by a signal reports -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(err)};
}

ScratchFolder::ScratchFolder(const std::string& name) {
  // Shared by every instance, so two folders of one name in one process still differ, e.g.
  // tallowin_start_4242_1 and tallowin_start_4242_2.
  static std::atomic<int> count{0};
  path_ = std::filesystem::temp_directory_path() /
          ("tallowin_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ProgramUnderTest::ProgramUnderTest() {
  ResetProgramState();
  // A call that would end the process throws ProgramExit instead, so the test can catch it and go
  // on.
  TerminateHook() = [](int status) { throw ProgramExit{status}; };
  SetUi(&ui);
  SetReportDialogs(&ui);
}

ProgramUnderTest::~ProgramUnderTest() {
  SetUi(nullptr);
  SetReportDialogs(nullptr);
  ResetProgramState();
}

}  // namespace tallowin::test
