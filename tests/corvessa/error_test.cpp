// Numbered failures: standard descriptions and the source trail each operation adds.
#include "corvessa/error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "shared_utility/profile_file.h"

namespace corvessa {
namespace {

// The last two rows show that 10006 and 0 share the generic application-defined text, unlike the
// specific texts listed before them.
TEST(ErrorTest, StandardDescriptions) {
  struct Row {
    int32_t number;
    const char* description;
  };
  const Row rows[] = {
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {53, "File not found"},
      {75, "Path/File access error"},
      {380, "Invalid property value"},
      {32755, "Cancel was selected."},
      {10001, "Too many characters entered."},
      {10002, "This item needs to be a number."},
      {10003, "Need to specify a filename."},
      {10004, "Need to calculate results before information can be returned."},
      {10005, "Need to calculate results based on complete information."},
      {10006, "Application-defined or object-defined error"},
      {0, "Application-defined or object-defined error"},
  };
  for (const Row& row : rows) EXPECT_EQ(StandardDescription(row.number), row.description);
}

TEST(ErrorTest, RaiseCarriesTheLibrarySourceAndTheStandardDescription) {
  try {
    // Raise is given only a number; the test expects it to fill in the library source and the
    // standard text, with what() returning that same description.
    Raise(err::kNotANumber);
    FAIL() << "no error raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 10002);
    EXPECT_EQ(e.source(), "Corvessa");
    EXPECT_EQ(e.description(), "This item needs to be a number.");
    EXPECT_STREQ(e.what(), "This item needs to be a number.");
  }
}

// The error that leaves two nested guarded operations whose inner body throws `thrown`.
template <class Thrown>
Error ThroughTwoOperations(Thrown thrown) {
  try {
    // The inner Guard sees the throw first, and the outer Guard then sees what the inner one
    // raised, so the trail reads outer name, inner name, then the thrown error's own source,
    // joined by carriage returns.
    Guard("Corvessa.Load", [&] { Guard("Corvessa.Fetch", [&] { throw thrown; }); });
  } catch (const Error& e) {
    return e;
  }
  // Reached only when nothing leaves the two operations; the placeholder lets the row table still
  // be built.
  ADD_FAILURE() << "no error left the operations";
  return Error(0, "", "");
}

TEST(ErrorTest, EachOperationPutsItsNameInFrontOfTheSource) {
  struct Row {
    Error error;
    int32_t number;
    const char* first_source;
  };
  // Guard turns whatever it catches into an Error: an Error keeps its number and source, a
  // ProfileFileError keeps 75 and takes the source ProfileFile, bad_alloc becomes 7, and any other
  // exception or a thrown int becomes 5.
  const Row rows[] = {
      {ThroughTwoOperations(Error(10002, "Corvessa", "This item needs to be a number.")), 10002,
       "Corvessa"},
      {ThroughTwoOperations(shared_utility::ProfileFileError(75, "cannot write")), 75,
       "ProfileFile"},
      {ThroughTwoOperations(std::bad_alloc()), 7, "Corvessa"},
      {ThroughTwoOperations(std::runtime_error("anything else")), 5, "Corvessa"},
      {ThroughTwoOperations(42), 5, "Corvessa"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.error.number(), row.number);
    EXPECT_EQ(row.error.source(),
              std::string("Corvessa.Load\rCorvessa.Fetch\r") + row.first_source);
    // Whatever the thrown error said, the description after a guarded operation is this one fixed
    // text.
    EXPECT_EQ(row.error.description(), "KPX IRA Owner Object");
  }
}

TEST(ErrorTest, GuardPassesTheResultThrough) {
  EXPECT_EQ(Guard("c_calcs.IraCalcIncome", [] { return std::string("1234"); }), "1234");
}

}  // namespace
}  // namespace corvessa
