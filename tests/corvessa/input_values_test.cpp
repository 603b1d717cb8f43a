// The inputs read once for a calculation: a text that does not convert fails where its value
// is used, never where the inputs are read, so a value the scenario does not use cannot stop
// its calculation.
#include "corvessa/input_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "corvessa/owner.h"
#include "engine_test_support.h"

namespace corvessa {
namespace {

using engine_test::ErrorOf;
using engine_test::MakeScenario;

TEST(InputValuesTest, AValueThatDoesNotConvertFailsOnlyWhereItIsRead) {
  // A rollover scenario: the contribution years are not used, and here not numbers either.
  const auto owner = MakeScenario({{"ContribStartYr", "abc"},
                                   {"ContribStopYr", ""},
                                   {"RetirementYear", "40000"},
                                   {"RolloverAmount", "900,000,000,000,000,000"},
                                   {"TaxRateCurrent", std::string(50, '9').c_str()},
                                   {"ROR", "7.5"},
                                   {"EstateTaxYr", "2,040.5"}});
  const InputValues values(owner->Inputs());  // reading them raises nothing

  struct Row {
    const char* what;
    std::function<void()> read;
    int32_t number;
  };
  const Row failing[] = {
      {"a year that is not a number", [&] { values.Year<Input::ContribStartYr>(); },
       err::kTypeMismatch},
      {"an empty year", [&] { values.Year<Input::ContribStopYr>(); }, err::kTypeMismatch},
      {"a year beyond 16 bits", [&] { values.Year<Input::RetirementYear>(); }, err::kOverflow},
      {"an amount beyond the currency range", [&] { values.Amount<Input::RolloverAmount>(); },
       err::kOverflow},
      {"a rate beyond a 32-bit float", [&] { values.Fraction<Input::TaxRateCurrent>(); },
       err::kOverflow},
  };
  for (const Row& row : failing) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(ErrorOf(row.read).number(), row.number);
    EXPECT_EQ(ErrorOf(row.read).number(), row.number) << "and again at the next use";
  }

  // The others read as their kinds: the year rounded to the even one, the rate in a 32-bit
  // float, as a percentage and divided by 100 in float arithmetic.
  EXPECT_EQ(values.Year<Input::EstateTaxYr>(), 2040);
  EXPECT_EQ(values.Percent<Input::ROR>(), 7.5f);
  EXPECT_EQ(values.Fraction<Input::ROR>(), 7.5f / 100.0f);
  EXPECT_EQ(values.RateText<Input::ROR>(), "7.5");
  EXPECT_EQ(values.Amount<Input::ContribAnnualAmount>(), Currency());
  EXPECT_TRUE(values.Flag<Input::IsRollover>());
  EXPECT_FALSE(values.DateYear<Input::OwnerDOB>().has_value());
}

}  // namespace
}  // namespace corvessa
