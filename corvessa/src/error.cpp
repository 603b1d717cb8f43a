// Numbered failures: their standard descriptions, raising them, and passing them on with the
// name of each operation they leave.
#include "corvessa/error.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "shared_utility/profile_file.h"

namespace corvessa {

namespace {
// Number given to a std::bad_alloc passed through Reraise; StandardDescription turns it into "Out
// of memory".
constexpr int32_t kOutOfMemory = 7;
}  // namespace

// Any number not listed, including zero or negative ones, gets the generic application-defined
// text. Raise(number) and RaiseWithDetail both take their description from here.
std::string_view StandardDescription(int32_t number) {
  switch (number) {
    case err::kInvalidCall:
      return "Invalid procedure call or argument";
    case err::kOverflow:
      return "Overflow";
    case kOutOfMemory:
      return "Out of memory";
    case err::kSubscript:
      return "Subscript out of range";
    case err::kDivisionByZero:
      return "Division by zero";
    case err::kTypeMismatch:
      return "Type mismatch";
    case err::kFileNotFound:
      return "File not found";
    case err::kPathFileAccess:
      return "Path/File access error";
    case err::kInvalidProperty:
      return "Invalid property value";
    case err::kCancel:
      return "Cancel was selected.";
    case err::kTooManyCharacters:
      return "Too many characters entered.";
    case err::kNotANumber:
      return "This item needs to be a number.";
    case err::kNoFilename:
      return "Need to specify a filename.";
    case err::kNotCalculated:
      return "Need to calculate results before information can be returned.";
    case err::kIncompleteInformation:
      return "Need to calculate results based on complete information.";
    default:
      return "Application-defined or object-defined error";
  }
}

void Raise(int32_t number) {
  throw Error(number, std::string(kLibrarySource), std::string(StandardDescription(number)));
}

void Raise(int32_t number, std::string source, std::string description) {
  throw Error(number, std::move(source), std::move(description));
}

void RaiseWithDetail(int32_t number, std::string detail) {
  throw Error(number, std::string(kLibrarySource), std::string(StandardDescription(number)),
              std::move(detail));
}

namespace {

// Puts the operation name, a '\r' and the previous source together, so each operation a failure
// leaves adds its name in front: "A" over a source "B" gives "A\rB". The old description is always
// replaced by kLibraryDescription; the number and the detail are kept.
[[noreturn]] void PassOn(std::string_view name, int32_t number, std::string_view previous_source,
                         std::string detail = {}) {
  std::string source(name);
  source += '\r';
  source += previous_source;
  throw Error(number, std::move(source), std::string(kLibraryDescription), std::move(detail));
}

}  // namespace

void Reraise(std::string_view name) {
  // A bare throw with no exception in flight would call std::terminate, so outside a handler this
  // raises kInvalidCall instead.
  if (!std::current_exception()) PassOn(name, err::kInvalidCall, kLibrarySource);
  try {
    throw;
  } catch (const Error& e) {
    PassOn(name, e.number(), e.source(), e.detail());
  } catch (const shared_utility::ProfileFileError& e) {
    // The profile error's number is kept and its message becomes the detail, under the source
    // "ProfileFile".
    PassOn(name, e.number(), "ProfileFile", e.what());
  } catch (const std::bad_alloc&) {
    PassOn(name, kOutOfMemory, kLibrarySource);
  } catch (...) {
    PassOn(name, err::kInvalidCall, kLibrarySource);
  }
}

// Finds the number by passing the current exception through Reraise with an empty name and
// catching the Error that comes out. Outside a handler this gives kInvalidCall.
int32_t ErrorNumberInFlight() {
  try {
    Reraise("");
  } catch (const Error& e) {
    return e.number();
  }
  return err::kInvalidCall;  // not reached: Reraise always raises
}

}  // namespace corvessa
