#pragma once
// A scenario's inputs as numbers, read once for a calculation: every input converted by the
// money rules from the text the scenario presents, as its kind says.
//
// - an amount (kMoney): the money form read as currency, so a whole number of units;
// - a rate (kRate): the presented rate text as a 32-bit float, and that float divided by 100
//   in 32-bit float arithmetic as a fraction;
// - a year or number of years (kYear): the text's integer, a 16-bit whole number;
// - a date (kDate): the year of the text when it converts to a date;
// - a flag (kFlag): as stored.
//
// A text that does not convert (not a number, a year beyond 16 bits, an amount beyond the
// currency range) raises its error where the value is used, not where it is read: the failure
// then carries the name of the procedure that needed the value, and a value the scenario does
// not use never fails. Values are reached by enumerator, and the compiler refuses one read as
// the wrong kind:
//
//   const InputValues values(owner.Inputs());
//   const Currency amount = values.Amount<Input::RolloverAmount>();
//   const float rate = values.Fraction<Input::TaxRateInRetirement>();
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "corvessa/error.h"
#include "corvessa/inputs.h"
#include "corvessa/money.h"

namespace corvessa {

// The year of a text that converts to a date (M/d/yyyy: one or two digits for month and day,
// four for the year, a real calendar date); nothing otherwise.
std::optional<int16_t> YearOfDate(std::string_view text);

class InputValues {
 public:
  explicit InputValues(const StoredInputs& inputs);

  template <Input I>
  Currency Amount() const {
    static_assert(Catalogue(I).kind == InputKind::kMoney, "not an amount");
    return Converted(I).amount;
  }
  // The rate as the scenario presents it, in percent ("7.5" is 7.5f).
  template <Input I>
  float Percent() const {
    static_assert(Catalogue(I).kind == InputKind::kRate, "not a rate");
    return Converted(I).percent;
  }
  // The rate as a fraction: the percentage divided by 100 in 32-bit float arithmetic.
  template <Input I>
  float Fraction() const {
    static_assert(Catalogue(I).kind == InputKind::kRate, "not a rate");
    return Converted(I).fraction;
  }
  // The rate's presented text ("28.38"), as the estate-tax records keep it.
  template <Input I>
  const std::string& RateText() const {
    static_assert(Catalogue(I).kind == InputKind::kRate, "not a rate");
    return Slot(I).rate_text;
  }
  template <Input I>
  int16_t Year() const {
    static_assert(Catalogue(I).kind == InputKind::kYear, "not a year");
    return Converted(I).year;
  }
  template <Input I>
  std::optional<int16_t> DateYear() const {
    static_assert(Catalogue(I).kind == InputKind::kDate, "not a date");
    const Value& value = Slot(I);
    if (!value.is_date) return std::nullopt;
    return value.year;
  }
  template <Input I>
  bool Flag() const {
    static_assert(Catalogue(I).kind == InputKind::kFlag, "not a flag");
    return Slot(I).flag;
  }

 private:
  struct Value {
    Currency amount;
    float percent = 0.0f;
    float fraction = 0.0f;
    int16_t year = 0;
    bool flag = false;
    bool is_date = false;
    int32_t error = 0;  // the conversion's error number; raised when the value is used
    std::string rate_text;
  };

  const Value& Slot(Input input) const { return values_[IndexOf(input)]; }
  const Value& Converted(Input input) const {
    const Value& value = Slot(input);
    if (value.error != 0) Raise(value.error);
    return value;
  }

  std::array<Value, kInputCount> values_;
};

}  // namespace corvessa
