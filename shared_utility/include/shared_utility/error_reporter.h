#pragma once
// The error reporter: presents an unexpected failure, asks whether to save before the
// program ends, and appends one line per failure to the error log.
//
// Interactive presentation goes through a Prompt that the program supplies (a dialog); in a
// silent run the failure is written to standard error and nothing waits for a person.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace shared_utility {

class ErrorReporter {
 public:
  // Shows the failure text under `title` and answers whether the user wants to save first.
  // The text ends with the question "Do you want to save your data before the program shuts
  // down?", so a Yes/No box answers it as it stands.
  using Prompt = std::function<bool(const std::string& title, const std::string& text)>;
  // Shows a failure text under `title`; no answer.
  using Notice = std::function<void(const std::string& title, const std::string& text)>;

  ErrorReporter();
  // Where interactive reports go; without them reports are written to `err` (standard error
  // by default) and the answer is "do not save".
  void setPrompt(Prompt prompt) { prompt_ = std::move(prompt); }
  void setNotice(Notice notice) { notice_ = std::move(notice); }
  void setErrorStream(std::ostream* err) { err_ = err; }

  void ReportError(int32_t number, const std::string& description, const std::string& location,
                   const std::string& title, bool& save_first);
  void ReportErrorAndContinue(int32_t number, const std::string& description,
                              const std::string& location, const std::string& title);
  // As ReportError; also appends a line to `log_file` (skipped when it is empty). With
  // `silent` it never waits for the user: the text goes to the error stream and the answer
  // is "do not save".
  void ReportErrorLogged(int32_t number, const std::string& description,
                         const std::string& location, bool silent, const std::string& log_file,
                         const std::string& title, bool& save_first);

  // The text shown for a failure: "Error Number: N", "Description: D" and "Location: L" on
  // three lines; each carriage return inside the location (between the procedure and the
  // failure's source trail) becomes a line break of its own.
  static std::string FormatReport(int32_t number, const std::string& description,
                                  const std::string& location);

 private:
  Prompt prompt_;
  Notice notice_;
  std::ostream* err_;
};

}  // namespace shared_utility
