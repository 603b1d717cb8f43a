// The exact money rules: currency arithmetic, the number test, the conversions of texts to
// numbers and the Get forms of amounts and rates.
//
// Every rounding here is done on exact values. Texts are read digit by digit (never through
// a floating-point value) where the result is a currency amount, a whole number or a money
// form. A double is taken at its exact binary value: converting one to currency, or rounding
// one to two decimals for the rate form, decides ties by that exact value. So 28.125 and
// 28.375, which a double holds exactly, are true halves and go to the even digit (28.12,
// 28.38), while 2.675, which a double holds as slightly less than 2.675, rounds down (2.67).
#include "corvessa/money.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "corvessa/error.h"
#include "shared_utility/text.h"

namespace corvessa {
namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A text that passed the number test, split into its parts. Digits only, no separators.
struct DecimalText {
  bool negative = false;
  std::string whole;     // digits before the point, may be empty
  std::string fraction;  // digits after the point, may be empty
};

// The number test, giving the parts of a passing text. Group separators must sit between
// groups of three digits ("1,234,567"; the first group has one to three): a "," in any
// other place ("1,50", "12,34,567") is more likely a mistyped decimal point than a
// thousands separator, so such a text is not a number.
std::optional<DecimalText> ParseDecimal(std::string_view text) {
  text = shared_utility::Trim(text);
  DecimalText out;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    out.negative = text[i] == '-';
    ++i;
  }
  // Whole part with optional separators.
  size_t group = 0;      // digits in the current group
  bool grouped = false;  // a separator was seen
  while (i < text.size()) {
    char c = text[i];
    if (IsDigit(c)) {
      out.whole.push_back(c);
      ++group;
      if (grouped && group > 3) return std::nullopt;
    } else if (c == ',') {
      if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return std::nullopt;
      grouped = true;
      group = 0;
    } else {
      break;
    }
    ++i;
  }
  if (grouped && group != 3) return std::nullopt;  // "1,", "1,23"
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) out.fraction.push_back(text[i++]);
  }
  if (i != text.size()) return std::nullopt;
  if (out.whole.empty() && out.fraction.empty()) return std::nullopt;
  return out;
}

DecimalText ParseOrMismatch(std::string_view text) {
  auto parsed = ParseDecimal(text);
  if (!parsed) Raise(err::kTypeMismatch);
  return *parsed;
}

// Rounds n / 2^shift to the nearest integer, ties to even; n >= 0.
UInt128 ShiftRoundHalfEven(UInt128 n, int shift) {
  if (shift <= 0) return n;
  if (shift >= 127) return 0;  // callers keep n below 2^126, so the quotient is under a half
  UInt128 q = n >> shift;
  UInt128 r = n & ((UInt128(1) << shift) - 1);
  UInt128 half = UInt128(1) << (shift - 1);
  if (r > half || (r == half && (q & 1))) ++q;
  return q;
}

// Rounds n / d to the nearest integer, ties to even; n >= 0, d > 0.
UInt128 DivRoundHalfEven(UInt128 n, UInt128 d) {
  UInt128 q = n / d;
  UInt128 r = n % d;
  if (2 * r > d || (2 * r == d && (q & 1))) ++q;
  return q;
}

// A signed magnitude as int64, overflow error when it does not fit.
int64_t ToInt64(bool negative, UInt128 magnitude) {
  constexpr UInt128 kMinMagnitude = UInt128(uint64_t(kMax)) + 1;
  if (negative) {
    if (magnitude > kMinMagnitude) Raise(err::kOverflow);
    return static_cast<int64_t>(-static_cast<Int128>(magnitude));
  }
  if (magnitude > UInt128(uint64_t(kMax))) Raise(err::kOverflow);
  return static_cast<int64_t>(magnitude);
}

// |raw| without overflow (the most negative raw value included).
uint64_t Magnitude(int64_t raw) {
  return raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

int64_t CheckedRaw(Int128 value) {
  if (value > kMax || value < kMin) Raise(err::kOverflow);
  return static_cast<int64_t>(value);
}

// Decimal digits of a magnitude.
std::string Digits(UInt128 n) {
  if (n == 0) return "0";
  std::string out;
  while (n > 0) {
    out.insert(out.begin(), char('0' + int(n % 10)));
    n /= 10;
  }
  return out;
}

// Integer and exponent of a finite double, read from its bits: |value| = mantissa *
// 2^exponent, mantissa < 2^53.
void Decompose(double value, uint64_t& mantissa, int& exponent) {
  const auto bits = std::bit_cast<uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0) {
    exponent = -1074;  // subnormal: no hidden bit
  } else {
    mantissa |= uint64_t{1} << 52;
    exponent = biased - 1075;
  }
}

// Appends the digits with "," between groups of three.
void AppendGrouped(std::string& out, std::string_view digits) {
  size_t lead = digits.size() % 3;
  if (lead == 0) lead = 3;
  out.reserve(out.size() + digits.size() + digits.size() / 3);
  out.append(digits.substr(0, lead));
  for (size_t i = lead; i < digits.size(); i += 3) {
    out.push_back(',');
    out.append(digits.substr(i, 3));
  }
}

std::string StripLeadingZeros(std::string digits) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  return digits.substr(first);
}

// Adds one to a decimal digit string.
std::string Increment(std::string digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// The value of a parsed text in a floating-point type, locale-independent and correctly
// rounded.
template <class T>
T ParsedToFloating(const DecimalText& d) {
  std::string plain =
      (d.whole.empty() ? "0" : d.whole) + "." + (d.fraction.empty() ? "0" : d.fraction);
  T value{};
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec == std::errc::result_out_of_range) Raise(err::kOverflow);
  if (ec != std::errc()) Raise(err::kTypeMismatch);
  return d.negative ? -value : value;
}

}  // namespace

Currency Currency::FromUnits(int64_t units) {
  return Currency(CheckedRaw(Int128(units) * kScale));
}

Currency Currency::FromDoubleExactly(double value) {
  if (!std::isfinite(value)) Raise(err::kOverflow);
  if (value == 0) return Currency();
  uint64_t mantissa = 0;
  int exponent = 0;
  Decompose(value, mantissa, exponent);
  if (exponent > 10) Raise(err::kOverflow);  // at least 2^63 units
  // Exact: value * 10000 = mantissa * 10000 * 2^exponent, then rounded ties to even.
  UInt128 scaled = UInt128(mantissa) * kScale;
  UInt128 magnitude = exponent >= 0 ? scaled << exponent : ShiftRoundHalfEven(scaled, -exponent);
  return Currency(ToInt64(value < 0, magnitude));
}

Currency Currency::FromText(std::string_view text) {
  DecimalText d = ParseOrMismatch(text);
  constexpr UInt128 kLimit = UInt128(1) << 64;  // well past the range; stops the loop early
  UInt128 magnitude = 0;
  for (char c : d.whole) {
    magnitude = magnitude * 10 + UInt128(c - '0');
    if (magnitude > kLimit) Raise(err::kOverflow);
  }
  // Four decimals, then the rest decides the rounding, ties to even.
  for (size_t i = 0; i < 4; ++i) {
    magnitude = magnitude * 10 + UInt128(i < d.fraction.size() ? d.fraction[i] - '0' : 0);
  }
  if (d.fraction.size() > 4) {
    char first = d.fraction[4];
    bool rest_nonzero = d.fraction.find_first_not_of('0', 5) != std::string::npos;
    if (first > '5' || (first == '5' && (rest_nonzero || (magnitude & 1)))) ++magnitude;
  }
  return Currency(ToInt64(d.negative, magnitude));
}

StoredAmount::Plain StoredAmount::PlainValue() const {
  // An amount's text reads back as the same amount: no need to read it again.
  if (!text_) return {amount_.Text(), true};
  if (IsNumber(*text_)) return {Currency::FromText(*text_).Text(), true};
  return {*text_, false};
}

std::string Currency::Text() const {
  const uint64_t magnitude = Magnitude(raw_);
  char buffer[24];  // "-922337203685477.5808"
  char* out = buffer;
  if (raw_ < 0) *out++ = '-';
  out = std::to_chars(out, buffer + sizeof buffer, magnitude / kScale).ptr;
  auto fraction = static_cast<int>(magnitude % kScale);
  if (fraction != 0) {
    *out++ = '.';
    // Four digits, the trailing zeros dropped.
    for (int place = kScale / 10; fraction != 0; place /= 10) {
      *out++ = static_cast<char>('0' + fraction / place);
      fraction %= place;
    }
  }
  return std::string(buffer, out);
}

Currency operator*(Currency a, Currency b) {
  // raw * raw fits in 126 bits; the product has eight decimals, rounded back to four.
  Int128 product = Int128(a.raw_) * Int128(b.raw_);
  bool negative = product < 0;
  UInt128 magnitude = negative ? UInt128(-product) : UInt128(product);
  return Currency(ToInt64(negative, DivRoundHalfEven(magnitude, Currency::kScale)));
}

bool IsNumber(std::string_view text) {
  return ParseDecimal(text).has_value();
}

double TextToDouble(std::string_view text) {
  return ParsedToFloating<double>(ParseOrMismatch(text));
}

float TextToFloat(std::string_view text) {
  return ParsedToFloating<float>(ParseOrMismatch(text));
}

float RateFraction(std::string_view percent_text) {
  return RateFraction(TextToFloat(percent_text));
}

double MulRate(Currency amount, double rate) {
  return amount.ToDouble() * rate;
}

double DivRate(Currency amount, double divisor) {
  if (divisor == 0) Raise(err::kDivisionByZero);
  return amount.ToDouble() / divisor;
}

int16_t TextToInt16(std::string_view text) {
  DecimalText d = ParseOrMismatch(text);
  std::string whole = StripLeadingZeros(d.whole);
  if (whole.size() > 6) Raise(err::kOverflow);
  int64_t value = std::stoll(whole);
  if (!d.fraction.empty()) {
    char first = d.fraction[0];
    bool rest_nonzero = d.fraction.find_first_not_of('0', 1) != std::string::npos;
    if (first > '5' || (first == '5' && (rest_nonzero || (value & 1)))) ++value;
  }
  return CheckedInt16(d.negative ? -value : value);
}

int16_t CheckedInt16(int64_t value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    Raise(err::kOverflow);
  }
  return static_cast<int16_t>(value);
}

std::string MoneyForm(std::string_view stored) {
  auto d = ParseDecimal(stored);
  if (!d) return std::string(stored);
  // Whole units, halves away from zero, straight from the digits.
  std::string whole = StripLeadingZeros(d->whole);
  if (!d->fraction.empty() && d->fraction[0] >= '5') whole = Increment(whole);
  bool negative = d->negative && whole != "0";
  std::string out = negative ? "-" : "";
  AppendGrouped(out, whole);
  return out;
}

std::string RateForm(std::string_view stored) {
  auto d = ParseDecimal(stored);
  if (!d) return "";
  double value = ParsedToFloating<double>(*d);
  if (value == 0) return "0";
  uint64_t mantissa = 0;
  int exponent = 0;
  Decompose(value, mantissa, exponent);
  if (exponent >= 0) {
    // A whole number too large for decimals to matter: its shortest plain form.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
  }
  // Hundredths of the exact value, ties to even.
  UInt128 hundredths = ShiftRoundHalfEven(UInt128(mantissa) * 100, -exponent);
  if (hundredths == 0) return "0";
  std::string out = value < 0 ? "-" : "";
  out += Digits(hundredths / 100);
  auto cents = static_cast<int>(hundredths % 100);
  if (cents != 0) {
    std::string digits = std::to_string(cents + 100).substr(1);
    if (digits.back() == '0') digits.pop_back();
    out += "." + digits;
  }
  return out;
}

std::string ShortDecimalForm(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(value >= 0 ? " " : "");
  text.append(buffer, result.ptr);
  return text;
}

std::string TrimmedForm(std::string_view stored) {
  size_t end = stored.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(stored.substr(0, end + 1));
}

std::string NumberForm(Currency amount) {
  // Whole units, halves away from zero, grouped: the money form of the amount's text, taken
  // straight from the number.
  const uint64_t magnitude = Magnitude(amount.raw());
  const uint64_t units =
      magnitude / Currency::kScale + (magnitude % Currency::kScale >= Currency::kScale / 2 ? 1 : 0);
  char digits[20];
  const auto length =
      static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
  std::string out = amount.raw() < 0 && units != 0 ? "-" : "";
  AppendGrouped(out, std::string_view(digits, length));
  return out;
}

StoredAmount StoredAmount::Kept(const char* text) {
  return StoredAmount(std::string(text));
}

StoredAmount& StoredAmount::operator=(const StoredAmount& other) {
  if (this != &other) {
    amount_ = other.amount_;
    text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
  }
  return *this;
}

std::string DollarForm(Currency amount) {
  std::string number = NumberForm(amount);
  return number.front() == '-' ? "-$" + number.substr(1) : "$" + number;
}

}  // namespace corvessa
