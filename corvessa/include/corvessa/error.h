#pragma once
// Numbered failures with a source trail, shared by the library and the program.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace corvessa {

// Error numbers: the classic run-time numbers and the library's own.
namespace err {
inline constexpr int32_t kInvalidCall = 5;        // "Invalid procedure call or argument"
inline constexpr int32_t kOverflow = 6;           // "Overflow"
inline constexpr int32_t kSubscript = 9;          // "Subscript out of range"
inline constexpr int32_t kDivisionByZero = 11;    // "Division by zero"
inline constexpr int32_t kTypeMismatch = 13;      // "Type mismatch"
inline constexpr int32_t kFileNotFound = 53;      // "File not found"
inline constexpr int32_t kPathFileAccess = 75;    // "Path/File access error"
inline constexpr int32_t kInvalidProperty = 380;  // "Invalid property value"
inline constexpr int32_t kCancel = 32755;         // a common dialog was cancelled
inline constexpr int32_t kTooManyCharacters = 10001;
inline constexpr int32_t kNotANumber = 10002;
inline constexpr int32_t kNoFilename = 10003;
inline constexpr int32_t kNotCalculated = 10004;
inline constexpr int32_t kIncompleteInformation = 10005;
}  // namespace err

// Description of the library's version information; every failure leaving an operation of
// the scenario object or an engine procedure carries it.
inline constexpr std::string_view kLibraryDescription = "KPX IRA Owner Object";
// Source text of a failure that arises inside the library itself.
inline constexpr std::string_view kLibrarySource = "Corvessa";

// The standard description of an error number: the classic run-time texts and the
// library's messages (10001-10005). Unknown numbers give "Application-defined or
// object-defined error".
std::string_view StandardDescription(int32_t number);

class Error : public std::runtime_error {
 public:
  Error(int32_t number, std::string source, std::string description, std::string detail = {})
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)),
        detail_(std::move(detail)) {}

  int32_t number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }
  // What exactly went wrong, as a whole sentence for the person ("a.qvl is not a scenario
  // file."), or empty when the number says all there is. Kept as the failure is passed on.
  const std::string& detail() const { return detail_; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
  std::string detail_;
};

// Raises `number` with the library's source and the standard description of the number.
[[noreturn]] void Raise(int32_t number);
[[noreturn]] void Raise(int32_t number, std::string source, std::string description);
// Raises `number` with the library's source, the standard description and `detail`.
[[noreturn]] void RaiseWithDetail(int32_t number, std::string detail);

// The re-raise convention: the same number again, with `name` + CR in front of the source
// received and the library's description (the detail is kept; a profile file's failure
// gives its message as the detail). Any other exception becomes the matching
// numbered error first (std::bad_alloc is out of memory, 7).
[[noreturn]] void Reraise(std::string_view name);

// Call only inside a catch block: the number of the failure in flight, as Reraise would pass
// it on (a numbered error's own, 7 for std::bad_alloc, 5 for anything else).
int32_t ErrorNumberInFlight();

// Runs `body`; a failure inside it leaves with `name` put in front of its source trail.
//   return Guard("c_calcs.IraCalcIncome", [&] { ... });
template <class F>
decltype(auto) Guard(std::string_view name, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    Reraise(name);
  }
}

}  // namespace corvessa
