// The exact money rules: ties both ways, the limits of the currency range, the number test and
// the read forms of amounts and rates.
#include "corvessa/money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "corvessa/error.h"

namespace corvessa {
namespace {

// The largest raw count of ten-thousandths, 9223372036854775807. It reads as 922337203685477.5807,
// which is the top of the currency range.
constexpr int64_t kMaxRaw = std::numeric_limits<int64_t>::max();
// The smallest raw count reads as -922337203685477.5808. Its magnitude is one more than kMaxRaw,
// so several tests use it to reach overflow.
constexpr int64_t kMinRaw = std::numeric_limits<int64_t>::min();

// Error number raised by `body`, or 0 when it returns normally.
template <class F>
int32_t ErrorNumberOf(F&& body) {
  // Only corvessa Error is caught here, so any other exception escapes and fails the test that
  // called this.
  try {
    body();
  } catch (const Error& e) {
    return e.number();
  }
  // A normal return maps to 0, so a test comparing against an error constant fails when nothing is
  // raised.
  return 0;
}

// Builds an amount straight from a count of ten-thousandths, so the tables can give exact raw
// values. FromUnits(-2000) equals raw -20000000, which shows the scale is 10000.
Currency Raw(int64_t raw) {
  return Currency::FromRaw(raw);
}

TEST(CurrencyTest, FromDoubleRoundsTheExactBinaryValueTiesToEven) {
  struct Row {
    double value;
    int64_t raw;
    const char* why;
  };
  // Rows built from 32nds, such as 0.03125 = 1/32, are exact binary values, so 0.03125 x 10000 =
  // 312.5 is a true tie. Decimal-looking values such as 0.00035 are held inexactly, and the stored
  // double decides the direction.
  const Row rows[] = {
      {1234.5, 12345000, "plain value"},
      {0.03125, 312, "exact tie 312.5 ten-thousandths goes down to even"},
      {0.09375, 938, "exact tie 937.5 ten-thousandths goes up to even"},
      {-0.03125, -312, "negative exact tie goes to even"},
      {-0.09375, -938, "negative exact tie goes to even"},
      {0.00035, 3, "held just below 3.5 ten-thousandths: down, not to the even 4"},
      {0.00025, 3, "held just above 2.5 ten-thousandths: up, not to the even 2"},
      {-0.00025, -3, "negative, held just beyond the half: away from zero"},
      {2.675, 26750, "2.675 is a whole number of ten-thousandths"},
      {1e-300, 0, "tiny value"},
      {-1e-300, 0, "tiny negative value is zero"},
      {922337203685477.0, 9223372036854770000, "largest whole amount"},
      {-922337203685477.0, -9223372036854770000, "most negative whole amount"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(Currency::FromDouble(row.value).raw(), row.raw) << "value " << row.value;
  }
}

TEST(CurrencyTest, FromDoubleOutsideTheRangeOrNotFiniteIsOverflow) {
  // 922337203685478 x 10000 exceeds kMaxRaw. Infinity and NaN are expected to give kOverflow too,
  // not a separate error.
  const double rows[] = {
      922337203685478.0, -922337203685478.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
      std::nan("")};
  for (double value : rows) {
    EXPECT_EQ(ErrorNumberOf([&] { Currency::FromDouble(value); }), err::kOverflow) << value;
  }
}

TEST(CurrencyTest, RoundWholeTiesToEven) {
  struct Row {
    int64_t raw;
    int64_t whole_raw;
  };
  // Raw 25000 is 2.5 and goes to the even 2. Raw 35000 is 3.5 and goes to 4. Raw 25001 is just
  // past the half, so it gives 3. Raw 5000 is 0.5 and gives 0.
  const Row rows[] = {
      {25000, 20000},   {35000, 40000},   {-25000, -20000},     {-35000, -40000},
      {5000, 0},        {15000, 20000},   {-5000, 0},           {25001, 30000},
      {-24999, -20000}, {-25001, -30000}, {12345000, 12340000},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Raw(row.raw).RoundWhole().raw(), row.whole_raw) << "raw " << row.raw;
  }
  // 922337203685477.5807 rounds to a whole amount past the range.
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMaxRaw).RoundWhole(); }), err::kOverflow);
  // kMinRaw is -922337203685477.5808, and its nearest whole amount, -922337203685478, is outside
  // the range.
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMinRaw).RoundWhole(); }), err::kOverflow);
  // kMaxRaw - 5807 is exactly 922337203685477. Taking off 5000 gives the tie ...476.5, which goes
  // to the even ...476, one whole unit (10000 raw) lower.
  EXPECT_EQ(Raw(kMaxRaw - 5807 - 5000).RoundWhole().raw(), kMaxRaw - 5807 - 10000);
}

TEST(CurrencyTest, AdditionAndSubtractionAreExactAndStopAtTheRange) {
  // The two ends differ in magnitude by one unit, so their sum is exactly -1 and does not
  // overflow.
  EXPECT_EQ((Raw(kMaxRaw) + Raw(kMinRaw)).raw(), -1);
  EXPECT_EQ((Raw(kMaxRaw) - Raw(kMaxRaw)).raw(), 0);
  EXPECT_EQ((Raw(kMinRaw + 1) - Raw(1)).raw(), kMinRaw);
  // Negating the top gives kMinRaw + 1. Negating kMinRaw has no positive counterpart, which is why
  // the case further down overflows.
  EXPECT_EQ((-Raw(kMaxRaw)).raw(), kMinRaw + 1);
  EXPECT_EQ((Raw(1) + Raw(2)).raw(), 3);
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMaxRaw) + Raw(1); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMinRaw) - Raw(1); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMinRaw) + Raw(-1); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { Raw(0) - Raw(kMinRaw); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { -Raw(kMinRaw); }), err::kOverflow);
  Currency total = Raw(kMaxRaw - 1);
  total += Raw(1);
  EXPECT_EQ(total.raw(), kMaxRaw);
  // The overflowing += must throw before it stores anything. The next check reads the amount again
  // to prove this.
  EXPECT_EQ(ErrorNumberOf([&] { total += Raw(1); }), err::kOverflow);
  EXPECT_EQ(total.raw(), kMaxRaw);  // a failed sum leaves the amount as it was
}

TEST(CurrencyTest, ProductRoundsToFourDecimalsTiesToEven) {
  struct Row {
    int64_t a, b, product;
    const char* why;
  };
  // The raw product is a x b / 10000, rounded. For example, 15000 x 15000 = 225000000, and that
  // divided by 10000 gives 22500. In the row 1 x 5000, the result 0.5 raw is a tie and goes to the
  // even 0.
  const Row rows[] = {
      {15000, 15000, 22500, "1.5 x 1.5 = 2.25"},
      {1000000000, 800, 80000000, "100,000 x 0.08 = 8,000"},
      {1, 5000, 0, "0.0001 x 0.5 = 0.00005, a tie, down to even 0"},
      {3, 5000, 2, "0.0003 x 0.5 = 0.00015, a tie, up to even 0.0002"},
      {-1, 5000, 0, "-0.00005 goes to zero"},
      {-3, 5000, -2, "-0.00015 goes to the even -0.0002"},
      {-3, -5000, 2, "two negatives"},
      {1, 7000, 1, "0.00007 up"},
      {1, 1, 0, "0.00000001 down"},
      {kMaxRaw, 10000, kMaxRaw, "times one"},
      {kMinRaw, 10000, kMinRaw, "most negative times one"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ((Raw(row.a) * Raw(row.b)).raw(), row.product)
        << row.why << ": " << row.a << " x " << row.b;
  }
  // Here the intermediate raw product is far beyond 64 bits. The test expects kOverflow, not a
  // wrapped value.
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMaxRaw) * Raw(kMaxRaw); }), err::kOverflow);
  // kMinRaw x -1.0000 would be -kMinRaw, one past kMaxRaw.
  EXPECT_EQ(ErrorNumberOf([] { Raw(kMinRaw) * Raw(-10000); }), err::kOverflow);
  // 100000000 units squared is 1e16 units. That is 1e20 raw, beyond kMaxRaw even though each
  // factor is in range.
  EXPECT_EQ(ErrorNumberOf([] { Currency::FromUnits(100000000) * Currency::FromUnits(100000000); }),
            err::kOverflow);
}

TEST(CurrencyTest, FromUnitsStopsAtTheRange) {
  EXPECT_EQ(Currency::FromUnits(-2000).raw(), -20000000);
  // 922337203685477 is the largest whole unit count: x 10000 gives 9223372036854770000, while
  // 922337203685478 would pass kMaxRaw.
  EXPECT_EQ(Currency::FromUnits(922337203685477).raw(), 9223372036854770000);
  EXPECT_EQ(ErrorNumberOf([] { Currency::FromUnits(922337203685478); }), err::kOverflow);
}

TEST(CurrencyTest, FromTextIsExact) {
  struct Row {
    const char* text;
    int64_t raw;
  };
  // Digits past the fourth decimal are rounded together as one exact decimal tail. So ".58074"
  // drops to .5807, and a tail of exactly 5 goes to the even digit. Leading zeros of any length
  // are accepted, and "-0" gives 0.
  const Row rows[] = {
      {"1,234.5", 12345000},
      {"1234.5", 12345000},
      {"  +5 ", 50000},
      {".5", 5000},
      {"5.", 50000},
      {"-0", 0},
      {"1234.56785", 12345678},  // tie after four decimals, 8 is even: stays
      {"1234.56775", 12345678},  // tie, 7 is odd: up
      {"1234.567750001", 12345678},
      {"1234.567850001", 12345679},  // just past the tie: up
      {"-0.00005", 0},
      {"-0.00015", -2},
      {"0.00004999999", 0},
      {"922,337,203,685,477.5807", kMaxRaw},
      {"-922337203685477.5808", kMinRaw},
      {"922337203685477.58074", kMaxRaw},
      {"000000000000000000000000001", 10000},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Currency::FromText(row.text).raw(), row.raw) << "text '" << row.text << "'";
  }
  struct Bad {
    const char* text;
    int32_t number;
  };
  // "1,50" fails as a type mismatch, not a range error, because digit groups must hold three
  // digits. The "58075" row would round to .5808, one raw unit past the top.
  const Bad bad[] = {
      {"922337203685477.5808", err::kOverflow},
      {"922337203685477.58075", err::kOverflow},  // a tie on an odd digit rounds past the range
      {"-922337203685477.5809", err::kOverflow},
      {"99999999999999999999999999999999999999999", err::kOverflow},
      {"abc", err::kTypeMismatch},
      {"", err::kTypeMismatch},
      {"1,50", err::kTypeMismatch},
      {"5%", err::kTypeMismatch},
  };
  for (const Bad& row : bad) {
    EXPECT_EQ(ErrorNumberOf([&] { Currency::FromText(row.text); }), row.number)
        << "text '" << row.text << "'";
  }
}

TEST(CurrencyTest, TextIsThePlainShortestDecimal) {
  struct Row {
    int64_t raw;
    const char* text;
  };
  // The text carries no grouping commas, no trailing zeros and no point for whole amounts. It has
  // a minus sign only for nonzero negatives, so raw 10 prints as 0.001.
  const Row rows[] = {
      {12345000, "1234.5"},
      {-20000000, "-2000"},
      {0, "0"},
      {2024999946, "202499.9946"},
      {-1, "-0.0001"},
      {10, "0.001"},
      {kMaxRaw, "922337203685477.5807"},
      {kMinRaw, "-922337203685477.5808"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Raw(row.raw).Text(), row.text);
    // Each text must read back to the same raw amount, so Text and FromText are inverse on these
    // rows.
    EXPECT_EQ(Currency::FromText(row.text).raw(), row.raw) << "the text reads back";
  }
}

TEST(NumberTest, DecidesWhichTextsAreNumbers) {
  // From these lists: blanks and tabs may surround the number, and one leading sign is allowed.
  // Commas may appear only before the point, in groups of exactly three after a first group of one
  // to three digits. "00,000" passes because the first group may be zeros.
  const char* numbers[] = {
      "100,000", "-500",  "5.5", ".5",       "5.",    "1,234,568", "-2,000", " 42 ",
      "+3",      "0",     "-.5", "1,000.25", "\t7\t", "007",       "12,345", "123,456,789.000",
      "-0",      "00,000"};
  for (const char* text : numbers) EXPECT_TRUE(IsNumber(text)) << "'" << text << "'";
  // Rejected forms include a bare sign or point, exponents, currency or percent signs,
  // parentheses, inner blanks, a trailing sign, a comma after the point, and groups of two or four
  // digits.
  const char* not_numbers[] = {
      "",       "   ",       "5%",      "abc", "1e5",  "1,50",     "12,34,567", ",500", "1,",
      "1,0000", ".",         "-",       "+",   "5-",   "1 000",    "$5",        "(5)",  "1.2.3",
      "- 5",    "1,234.5,6", "1.000,5", "--5", "0x10", "1,234,56", "5 5"};
  for (const char* text : not_numbers) EXPECT_FALSE(IsNumber(text)) << "'" << text << "'";
}

TEST(NumberTest, MoneyFormRoundsHalvesAwayFromZeroAndGroupsDigits) {
  struct Row {
    const char* stored;
    const char* read;
    const char* why;
  };
  // Money form rounds to whole units with halves away from zero, then groups by threes. A text
  // that is not a number comes back unchanged. The 24-digit row shows the rounding works on the
  // digits, not through a 64-bit amount.
  const Row rows[] = {
      {"1234567.5", "1,234,568", "worked figure of the scenario object"},
      {"99999.5", "100,000", "a carry into a new group"},
      {"-2000", "-2,000", "negative amount"},
      {"1234.5", "1,235", "result record balance"},
      {"-1234.5", "-1,235", "negative half goes away from zero"},
      {"0.5", "1", "half up"},
      {"-0.5", "-1", "negative half down"},
      {"-0.4", "0", "no minus sign on zero"},
      {"-0", "0", "negative zero"},
      {"0", "0", "zero"},
      {"2.4999", "2", "below the half"},
      {"202499.9946", "202,500", "engine text with four decimals"},
      {"1,500", "1,500", "already grouped"},
      {"+7", "7", "plus sign"},
      {"  12 ", "12", "blanks around"},
      {"999", "999", "one group"},
      {"123456789012345678901234.5", "123,456,789,012,345,678,901,235", "beyond any number type"},
      {"abc", "abc", "not a number: unchanged"},
      {"  abc ", "  abc ", "not a number, blanks kept"},
      {"", "", "empty stays empty"},
  };
  for (const Row& row : rows) {
    // IsNumber is checked on both sides, so a grouped result such as "1,234,568" must itself pass
    // the number test. A non-number must stay a non-number.
    EXPECT_EQ(MoneyForm(row.stored), row.read) << row.why << ": '" << row.stored << "'";
    // The money form of a number passes the number test again (the scenario file holds it).
    EXPECT_EQ(IsNumber(MoneyForm(row.stored)), IsNumber(row.stored)) << row.stored;
  }
}

TEST(NumberTest, RateFormRoundsTheDoubleToTwoDecimalsExactHalvesToEven) {
  struct Row {
    const char* stored;
    const char* read;
    const char* why;
  };
  // The text is read as a double and rounded to two decimals. Values such as 28.125 = 28 + 1/8 are
  // exact halves and go to even. Values such as 0.015 are held off the half, so the stored double
  // decides. Unlike money form, a non-number gives an empty text.
  const Row rows[] = {
      {"28.125", "28.12", "exact half, 2 is even"},
      {"28.375", "28.38", "exact half, 8 is even"},
      {"0.125", "0.12", "exact half with a leading zero"},
      {"-3.125", "-3.12", "negative exact half"},
      {"5.50", "5.5", "no trailing zero"},
      {"28", "28", "whole rate"},
      {"45.125", "45.12", "exact half"},
      {"2.675", "2.67", "held just below 2.675"},
      {"0.015", "0.01", "held just below 0.015, not to the even 0.02"},
      {"0.025", "0.03", "held just above 0.025, not to the even 0.02"},
      {".5", "0.5", "leading zero added"},
      {"-0.001", "0", "no minus sign on zero"},
      {"1,000.456", "1000.46", "separators dropped"},
      {"7.10", "7.1", "trailing zero dropped"},
      {"  8 ", "8", "blanks around"},
      {"abc", "", "not a number"},
      {"", "", "empty"},
      {"5%", "", "percent sign"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RateForm(row.stored), row.read) << row.why << ": '" << row.stored << "'";
  }
}

TEST(NumberTest, TrimmedFormRemovesTrailingBlanksOnly) {
  // Only blanks at the end go. Leading blanks stay, and an all-blank text becomes empty.
  EXPECT_EQ(TrimmedForm("Pat  "), "Pat");
  EXPECT_EQ(TrimmedForm("  Pat"), "  Pat");
  EXPECT_EQ(TrimmedForm("   "), "");
  EXPECT_EQ(TrimmedForm(""), "");
}

TEST(RateTest, FractionIsTakenInFloatArithmetic) {
  // The percent text is divided in float arithmetic, so 45 becomes 0.45f, which widens to
  // 0.44999998807907104 rather than 0.45.
  EXPECT_EQ(RateFraction("45"), 0.45f);
  EXPECT_EQ(static_cast<double>(RateFraction("45")), 0.44999998807907104);
  EXPECT_EQ(static_cast<double>(RateFraction("8")), 0.07999999821186066);
  // 100,000 at 8 %: the product is taken in double from the float rate.
  EXPECT_EQ(MulRate(Currency::FromUnits(100000), RateFraction("8")), 7999.999821186066);
  EXPECT_EQ(DivRate(Currency::FromUnits(3), 2.0), 1.5);
  // A zero divisor raises kDivisionByZero instead of giving an infinite double.
  EXPECT_EQ(ErrorNumberOf([] { DivRate(Currency::FromUnits(3), 0.0); }), err::kDivisionByZero);
  EXPECT_EQ(ErrorNumberOf([] { RateFraction("abc"); }), err::kTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { TextToFloat(""); }), err::kTypeMismatch);
  EXPECT_EQ(TextToDouble("1,234.5"), 1234.5);
  EXPECT_EQ(TextToDouble("-.25"), -0.25);
  // Like the number test, the double reader refuses exponent notation but accepts grouping and a
  // bare leading point.
  EXPECT_EQ(ErrorNumberOf([] { TextToDouble("1e5"); }), err::kTypeMismatch);
}

TEST(YearTest, TextToInt16RoundsTiesToEvenWithinSixteenBits) {
  struct Row {
    const char* text;
    int16_t value;
  };
  // The value rounds ties to even before the range check. So "2019.5" gives 2020 and "2018.5"
  // gives 2018. "-32768.5" goes to the even -32768 and fits, while "32767.5" goes to 32768 and
  // overflows.
  const Row rows[] = {
      {"2030", 2030},       {"2,030", 2030},
      {"2019.5", 2020},     {"2018.5", 2018},
      {"2018.51", 2019},    {"2018.49", 2018},
      {"-2.5", -2},         {"-3.5", -4},
      {"32767", 32767},     {"-32768", -32768},
      {"-32768.5", -32768}, {" 0020 ", 20},
      {"-0.4", 0},          {"0000000000000002019", 2019},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TextToInt16(row.text), row.value) << "text '" << row.text << "'";
  }
  struct Bad {
    const char* text;
    int32_t number;
  };
  const Bad bad[] = {
      {"40000", err::kOverflow},
      {"32768", err::kOverflow},
      {"32767.5", err::kOverflow},
      {"-32769", err::kOverflow},
      {"99999999999999999999", err::kOverflow},
      {"abc", err::kTypeMismatch},
      {"", err::kTypeMismatch},
      {"2019x", err::kTypeMismatch},
  };
  for (const Bad& row : bad) {
    EXPECT_EQ(ErrorNumberOf([&] { TextToInt16(row.text); }), row.number)
        << "text '" << row.text << "'";
  }
  // CheckedInt16 applies the same -32768..32767 limits to an integer that is already a number.
  EXPECT_EQ(CheckedInt16(-32768), -32768);
  EXPECT_EQ(ErrorNumberOf([] { CheckedInt16(32768); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CheckedInt16(-32769); }), err::kOverflow);
}

// Amounts for the fast routes to their texts: the range ends, halves and their neighbours,
// digit-group boundaries, and pseudo-random amounts of every length (fixed seed).
std::vector<int64_t> SampleRaws() {
  std::vector<int64_t> raws = {0,
                               1,
                               -1,
                               4999,
                               5000,
                               5001,
                               -4999,
                               -5000,
                               -5001,
                               9999,
                               10000,
                               -10000,
                               15000,
                               -15000,
                               25000,
                               -25000,
                               9995000,
                               9994999,
                               -9995000,
                               99999999,
                               -99999999,
                               12345678,
                               10000000,
                               9999995000,
                               kMaxRaw,
                               kMinRaw,
                               kMaxRaw - 1,
                               kMinRaw + 1,
                               kMaxRaw - 807,
                               kMinRaw + 808,
                               kMaxRaw - 808,
                               kMinRaw + 807};
  // The fixed seed makes every run draw the same amounts, so a failure repeats exactly.
  std::mt19937_64 rng(20110601);
  for (int i = 0; i < 20000; ++i) {
    // A length of 1 to 19 digits, so that small amounts are as well covered as large ones.
    uint64_t limit = 1;
    // The limit is 10 to the power 1..19. 10^19 still fits in uint64_t, whose maximum is about
    // 1.8e19.
    for (uint64_t digits = 1 + rng() % 19; digits > 0; --digits) limit *= 10;
    // 10^19 exceeds kMaxRaw, so the modulus is capped there. The magnitude then stays below
    // kMaxRaw and negating it cannot overflow. kMinRaw itself comes only from the fixed list.
    const auto magnitude = static_cast<int64_t>(rng() % std::min<uint64_t>(limit, kMaxRaw));
    raws.push_back(rng() % 2 ? magnitude : -magnitude);
  }
  return raws;
}

// An amount given as a number reads exactly as if its text had been stored: the text is the
// shortest plain decimal that reads back to the amount, and its money form is the money form
// of that text.
TEST(FastFormsTest, AmountsReadAsTheirTextsWould) {
  // The pattern allows no leading zeros and at most four decimals ending in a nonzero digit, which
  // means no trailing zeros. "-0" is excluded separately because the pattern alone would allow it.
  const std::regex plain_decimal("-?(0|[1-9][0-9]*)(\\.[0-9]{0,3}[1-9])?");
  for (int64_t raw : SampleRaws()) {
    const Currency amount = Raw(raw);
    const std::string text = amount.Text();
    // ASSERT stops at the first bad amount, so one failure does not repeat across twenty thousand
    // samples.
    ASSERT_TRUE(std::regex_match(text, plain_decimal) && text != "-0") << raw << ": " << text;
    ASSERT_EQ(Currency::FromText(text).raw(), raw) << text;
    // The money form taken from the number must equal the money form of its text. Both routes must
    // round and group alike.
    ASSERT_EQ(NumberForm(amount), MoneyForm(text)) << text;

    StoredAmount as_number;
    as_number.Set(amount);
    // The same amount is built two ways: set as a number, and constructed from its text. Each read
    // form must match between them.
    const StoredAmount as_text(text);
    ASSERT_EQ(as_number.Text(), as_text.Text());
    ASSERT_EQ(as_number.Money(), as_text.Money());
    // Its plain value (the CSV file's field) is that text, without reading it again.
    ASSERT_EQ(as_number.PlainValue().text, text);
    ASSERT_TRUE(as_number.PlainValue().is_number);
    ASSERT_EQ(as_text.PlainValue().text, text);
  }
  // A stored text is read as a number when it is one, and kept as it is when it is not.
  const struct {
    const char* stored;
    const char* plain;
    bool is_number;
  } kPlainCases[] = {
      {"1,234.50", "1234.5", true}, {"-0.00", "0", true}, {"007", "7", true},
      {"n/a", "n/a", false},        {"", "", false},
  };
  for (const auto& c : kPlainCases) {
    const StoredAmount::Plain plain = StoredAmount(c.stored).PlainValue();
    EXPECT_EQ(plain.text, c.plain) << c.stored;
    EXPECT_EQ(plain.is_number, c.is_number) << c.stored;
  }
  // The .5807 tail rounds up to a whole count one past the largest whole amount. This is allowed
  // here because the result is only text.
  EXPECT_EQ(NumberForm(Raw(kMaxRaw)), "922,337,203,685,478");
  EXPECT_EQ(NumberForm(Raw(kMinRaw)), "-922,337,203,685,478");
  // -0.4999 rounds to zero and prints without a minus sign.
  EXPECT_EQ(NumberForm(Raw(-4999)), "0");
  // Raw -350000 is -35 units, and the sign goes before the dollar sign.
  EXPECT_EQ(DollarForm(Raw(-350000)), "-$35");

  // A copied field keeps its own text.
  StoredAmount original("1,234.50");
  const StoredAmount copy = original;
  // Setting 5 raw, 0.0005, on the original must not reach the copy, which still reads its own
  // stored text and money form.
  original.Set(Raw(5));
  EXPECT_EQ(copy.Text(), "1,234.50");
  EXPECT_EQ(copy.Money(), "1,235");
  EXPECT_EQ(original.Text(), "0.0005");
}

// The standard library's correctly rounded four-decimal text of a double, read back.
Currency FourDecimalsOf(double value) {
  // The largest finite double has 309 integer digits, so 400 bytes hold any fixed four-decimal
  // text with its sign.
  char buffer[400];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  // end.ptr marks the end of the written characters. to_chars adds no terminator, so the length
  // comes from the pointer difference.
  return Currency::FromText(std::string_view(buffer, static_cast<size_t>(end.ptr - buffer)));
}

// Converting a double takes a short way for values far enough from a half ten-thousandth and
// the exact way for the others; both must agree with the correctly rounded decimal.
TEST(FastFormsTest, FromDoubleAgreesWithTheCorrectlyRoundedDecimal) {
  std::vector<double> values = {0.0,
                                0.03125,
                                -0.03125,
                                0.09375,
                                0.00025,
                                0.00035,
                                2.675,
                                1234.5,
                                1e-300,
                                5e-324,
                                -5e-324,
                                0x1p52 / 1e4,
                                std::nextafter(0x1p52 / 1e4, 0.0),
                                std::nextafter(0x1p52 / 1e4, 1e300),
                                -0x1p52 / 1e4,
                                922337203685477.0,
                                -922337203685477.0,
                                0.5,
                                1.5,
                                2.5,
                                -2.5};
  std::mt19937_64 rng(20110602);
  // Mantissas in [1, 10) scaled by 10^(0..21 - 8) cover magnitudes from 1e-8 up to just below
  // 1e14.
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    // Any size from 1e-8 to 1e14, either sign.
    const double value = unit(rng) * std::pow(10.0, static_cast<double>(rng() % 22) - 8);
    values.push_back(rng() % 2 ? value : -value);
    // Exact halves of a ten-thousandth: an odd number of 32nds.
    const double half = static_cast<double>(2 * (rng() % (uint64_t{1} << 40)) + 1) / 32;
    values.push_back(rng() % 2 ? half : -half);
    // Near a half: within a few units in the last place of (k + 0.5) / 10000.
    const uint64_t k = rng() % (uint64_t{1} << (rng() % 2 ? 20 : 50));
    // k + 0.5 ten-thousandths is usually not exact in binary. The loop then moves it zero to three
    // representable steps toward zero or up, so both sides of the half are tried.
    double near = (static_cast<double>(k) + 0.5) / 1e4;
    for (int step = rng() % 4; step > 0; --step)
      near = std::nextafter(near, rng() % 2 ? 0.0 : 1e300);
    values.push_back(near);
  }
  for (double value : values) {
    // Hexfloat prints the exact bits of a failing value, which a decimal print could hide.
    ASSERT_EQ(Currency::FromDouble(value).raw(), FourDecimalsOf(value).raw())
        << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace corvessa

// Settings file numbers and printed page numbers: a blank in the sign position.
TEST(ShortDecimalFormTest, BlankInTheSignPositionOfValuesOfZeroOrMore) {
  // Zero and positive values get a leading blank where a minus sign would stand. 9.6f must print
  // as 9.6 even though the float is not exactly 9.6.
  const std::pair<float, const char*> cases[] = {
      {10.0f, " 10"}, {0.0f, " 0"}, {-3.0f, "-3"}, {10.5f, " 10.5"}, {9.6f, " 9.6"}};
  for (const auto& [value, expected] : cases) {
    // The name is qualified because this test sits outside the corvessa namespace.
    EXPECT_EQ(corvessa::ShortDecimalForm(value), expected) << "value " << value;
  }
}
