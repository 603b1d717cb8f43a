#pragma once
// What the program's tests share: files read and written whole, a scratch folder of their
// own, and the program made fresh with the scripted dialogs in force.
#include <filesystem>
#include <string>
#include <vector>

#include "scripted_ui.h"

namespace tallowin::test {

// The whole content of a file ("" when it cannot be read), and a file written whole.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// A folder of its own under the temporary folder, named for `name`, this process and this
// instance, removed with everything in it at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A run of the built program: its exit status and what it wrote to standard error.
struct ProgramRun {
  int status;
  std::string err;
};
// Runs the program `exe` with `args` (each quoted) without a display, as a silent run needs
// none, for at most 60 seconds; standard error is kept in `folder`. `environment` holds
// further NAME=VALUE settings for the run, separated by blanks.
ProgramRun RunProgram(const std::string& exe, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, const std::string& environment = "");

// The program as at process start, with the scripted dialogs in force and an EndProgram that
// unwinds (throws ProgramExit) instead of ending the process; made fresh again at the end.
class ProgramUnderTest {
 public:
  ProgramUnderTest();
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  ScriptedUi ui;
};

}  // namespace tallowin::test
