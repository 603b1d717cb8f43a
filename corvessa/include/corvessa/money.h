#pragma once
// The exact money rules every figure of the system follows. No other code rounds, converts a
// rate or formats an amount by itself.
//
// - Currency: a signed 64-bit count of ten-thousandths; + and - are exact and raise the
//   overflow error (6) when the range is left.
// - Converting a double to currency rounds to the nearest ten-thousandth, ties to even.
// - Rounding to whole units rounds a currency amount to zero decimals, ties to even.
// - Rates are percentage texts; as a fraction they are the presented text converted to a
//   32-bit float and divided by 100 in 32-bit float arithmetic.
// - Products and quotients mixing currency and a rate are taken in double precision from
//   the currency value and the 32-bit rate.
// - Years are 16-bit signed integers; leaving that range raises the overflow error.
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "corvessa/error.h"

namespace corvessa {

class Currency {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(int64_t ten_thousandths) { return Currency(ten_thousandths); }
  // Whole units; overflow error when out of range.
  static Currency FromUnits(int64_t units);
  // Nearest ten-thousandth, ties to even; overflow error (6) when out of range or not finite.
  static Currency FromDouble(double value) {
    // Below 2^52 every half ten-thousandth is a double itself, so rounding the product with
    // 10000 to a double never carries it across one: unless the rounded product is exactly
    // on a half, it lies on the same side of it as the exact product and rounds to the same
    // ten-thousandth. The sign of its distance from the half is exact. Halves, large values,
    // infinities and NaN take the exact way.
    const double product = value * static_cast<double>(kScale);
    if (product < 0x1p52 && product > -0x1p52) {
      const auto whole = static_cast<int64_t>(product);  // toward zero
      const double fraction = product - static_cast<double>(whole);
      const double distance = (fraction < 0 ? -fraction : fraction) - 0.5;
      if (distance < 0) return Currency(whole);
      if (distance > 0) return Currency(product < 0 ? whole - 1 : whole + 1);
    }
    return FromDoubleExactly(value);
  }
  // A text that passes the number test (group separators allowed), exactly, rounded to four
  // decimals with ties to even; type mismatch (13) for any other text, overflow (6) when
  // out of range.
  static Currency FromText(std::string_view text);

  constexpr int64_t raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  // Rounded to whole units, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  Currency RoundWhole() const {
    int64_t units = raw_ / kScale;  // toward zero
    const int64_t rest = raw_ % kScale;
    const int64_t twice_rest = rest < 0 ? -2 * rest : 2 * rest;
    if (twice_rest > kScale || (twice_rest == kScale && (units & 1) != 0)) {
      units += raw_ < 0 ? -1 : 1;
    }
    int64_t rounded = 0;
    if (__builtin_mul_overflow(units, kScale, &rounded)) Raise(err::kOverflow);
    return Currency(rounded);
  }
  // The text of a currency value: plain decimal, no group separators, no trailing zeros
  // ("1234.5", "-2000", "0", "202499.9946").
  std::string Text() const;

  Currency operator-() const { return Currency() - *this; }
  friend Currency operator+(Currency a, Currency b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a.raw_, b.raw_, &sum)) Raise(err::kOverflow);
    return Currency(sum);
  }
  friend Currency operator-(Currency a, Currency b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &difference)) Raise(err::kOverflow);
    return Currency(difference);
  }
  // Currency x currency, the product rounded to four decimals, ties to even.
  friend Currency operator*(Currency a, Currency b);
  Currency& operator+=(Currency b) { return *this = *this + b; }
  Currency& operator-=(Currency b) { return *this = *this - b; }
  friend constexpr auto operator<=>(Currency a, Currency b) = default;
  friend constexpr bool operator==(Currency a, Currency b) = default;

 private:
  constexpr explicit Currency(int64_t raw) : raw_(raw) {}
  // FromDouble from the double's exact binary value.
  static Currency FromDoubleExactly(double value);
  int64_t raw_ = 0;
};

// The number test: apart from blanks before and after, an optional sign, digits with
// optional "," separators between groups of three, and an optional "." decimal part with at
// least one digit on one side of the point. "100,000", "-500", "5.5", ".5" pass; "", "5%",
// "abc" fail.
bool IsNumber(std::string_view text);

// Value of a text that passes the number test, as a double (group separators allowed);
// type mismatch (13) otherwise.
double TextToDouble(std::string_view text);

// A text converted to a 32-bit float; type mismatch (13) when it is not a number.
float TextToFloat(std::string_view text);

// A rate's presented text as a fraction: text -> float -> / 100 in float arithmetic.
float RateFraction(std::string_view percent_text);
// The same from the percentage already read as a 32-bit float.
inline float RateFraction(float percent) {
  return percent / 100.0f;
}

// currency x rate and currency / rate, in double precision from the currency's value and
// the 32-bit rate. Division by zero raises error 11.
double MulRate(Currency amount, double rate);
double DivRate(Currency amount, double divisor);

// Integer of a text (years, counts): the number rounded to a whole number with ties to even,
// as a 16-bit signed integer. Type mismatch (13) when not a number, overflow (6) when out of
// range.
int16_t TextToInt16(std::string_view text);
// 16-bit year arithmetic; overflow (6) when the result leaves -32768..32767.
int16_t CheckedInt16(int64_t value);

// Get forms of the scenario and its records.
// Money form: a number rounded to whole units (halves away from zero) with "," between groups
// of three digits; a text that is not a number is returned unchanged.
std::string MoneyForm(std::string_view stored);
// Rate form: a number rounded to two decimals (halves to even), shortest plain decimal with
// a leading zero and no trailing zeros; empty when the text is not a number.
std::string RateForm(std::string_view stored);
// Short decimal form of a number as the settings file and the printed page number show it:
// its shortest plain text with a blank in the sign position of a value of zero or more
// (10 gives " 10", -3 gives "-3", 10.5 gives " 10.5").
std::string ShortDecimalForm(float value);
// Trimmed form: trailing blanks removed.
std::string TrimmedForm(std::string_view stored);

// Report forms of an amount, whole units rounded half away from zero with "," between groups
// of three digits: "##,###,##0" (-2,000) and "$##,###,##0" ($4,500, -$35). NumberForm of an
// amount is the money form of its text.
std::string NumberForm(Currency amount);
std::string DollarForm(Currency amount);

// What a money field of a result record holds: the text it was given, or the amount the
// calculation gave it. An amount is kept as a number and its text made when it is read, so
// a field read as stored gives the amount's Text and its money form the amount's NumberForm,
// exactly as if that text had been stored.
class StoredAmount {
 public:
  // The amount 0 (text "0").
  StoredAmount() = default;
  explicit StoredAmount(std::string text) { Set(std::move(text)); }
  // A field's initial value: "0" is the amount 0, any other text is kept as given.
  static StoredAmount InitialValue(const char* text) {
    return text[0] == '0' && text[1] == '\0' ? StoredAmount() : Kept(text);
  }
  StoredAmount(const StoredAmount& other) { *this = other; }
  StoredAmount& operator=(const StoredAmount& other);
  StoredAmount(StoredAmount&&) noexcept = default;
  StoredAmount& operator=(StoredAmount&&) noexcept = default;

  void Set(std::string text) { text_ = std::make_unique<std::string>(std::move(text)); }
  void Set(Currency amount) {
    amount_ = amount;
    text_.reset();
  }
  // The text as stored.
  std::string Text() const { return text_ ? *text_ : amount_.Text(); }
  // The money form (MoneyForm of the stored text).
  std::string Money() const { return text_ ? MoneyForm(*text_) : NumberForm(amount_); }
  // The stored value as a plain number (Currency::Text) when it is one: an amount given as a
  // number as it is, a stored text that is a number read and written again. Any other text
  // comes back as stored, with `is_number` false.
  struct Plain {
    std::string text;
    bool is_number;
  };
  Plain PlainValue() const;

 private:
  static StoredAmount Kept(const char* text);

  Currency amount_;
  std::unique_ptr<std::string> text_;  // set when the field was given a text
};

}  // namespace corvessa
