#pragma once
// The program's routes for unexpected failures. Each ends the program through EndProgram
// after offering to save: ErrorShutdown with the program's own message, or the error
// reporter's ReportError / ReportErrorLogged with the reporter's answer.
//
// Use inside a catch block:
//   catch (const ProgramExit&) { throw; }
//   catch (...) { ReportErrorRoute("MainMod.GetCommandLineFilename", kExitUsage); }
#include <cstdint>
#include <string>

#include "shell/exit_codes.h"

namespace tallowin {

// Thrown by a Terminate hook that ends the program by unwinding (the silent run's Main and
// the tests install one); every failure handler lets it pass.
struct ProgramExit {
  int status;
};

// A failure as the reporting routes see it.
struct Failure {
  int32_t number = 0;
  std::string description;
  std::string source;
};
// Call only inside a catch block: number, description and source trail of the failure in
// flight (the program's own name "Tallowin" as source when it arose outside the library).
Failure CurrentFailure();

// "An error has occurred in the Vantrell." ... "Do you want to save your data before the
// program shuts down?" (the question left out when nobody can answer it).
std::string ErrorShutdownMessage(int32_t number, const std::string& location,
                                 bool ask_to_save = true);

// Shows the message in a "WARNING!" box with Yes and No; Yes offers Save As; then
// EndProgram(false, status).
[[noreturn]] void ErrorShutdown(int32_t number, const std::string& location,
                                int status = kExitFailure);

// ErrorShutdown with the number of the failure in flight; the program already ending
// (ProgramExit) passes through. Call only inside a catch block.
[[noreturn]] void ErrorShutdownRoute(const std::string& location, int status = kExitFailure);

// The reporter's routes with the failure in flight: location + CR + the failure's source,
// the program's title, then EndProgram with the reporter's answer. Call only inside a catch
// block.
[[noreturn]] void ReportErrorRoute(const std::string& location, int status = kExitFailure);
[[noreturn]] void ReportErrorLoggedRoute(const std::string& location, int status = kExitFailure);

}  // namespace tallowin
