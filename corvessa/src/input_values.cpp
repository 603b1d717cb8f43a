// The inputs read once for a calculation, each by the conversion its kind prescribes.
#include "corvessa/input_values.h"

#include <chrono>

#include "engine_support.h"

namespace corvessa {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads min_digits..max_digits digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, size_t min_digits, size_t max_digits,
                int& value) {
  size_t digits = 0;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    if (++digits > max_digits) return false;
  }
  return digits >= min_digits;
}

// Runs `convert`; a conversion that fails leaves its error number in `value`.
template <class F>
void Convert(int32_t& error, F&& convert) {
  try {
    convert();
  } catch (const Error& e) {
    error = e.number();
  }
}

}  // namespace

std::optional<int16_t> YearOfDate(std::string_view text) {
  size_t pos = 0;
  int month = 0;
  int day = 0;
  int year = 0;
  if (!ReadNumber(text, pos, 1, 2, month) || pos >= text.size() || text[pos++] != '/') {
    return std::nullopt;
  }
  if (!ReadNumber(text, pos, 1, 2, day) || pos >= text.size() || text[pos++] != '/') {
    return std::nullopt;
  }
  if (!ReadNumber(text, pos, 4, 4, year) || pos != text.size()) return std::nullopt;
  if (year < 1) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return std::nullopt;
  return static_cast<int16_t>(year);
}

InputValues::InputValues(const StoredInputs& inputs) {
  for (const InputEntry& entry : Catalogue()) {
    Value& value = values_[IndexOf(entry.input)];
    switch (entry.kind) {
      case InputKind::kMoney:
        // The money form read back as currency; a stored whole number is its own form.
        Convert(value.error,
                [&] { value.amount = engine::PresentedAmount(inputs.Text(entry.input)); });
        break;
      case InputKind::kRate:
        value.rate_text = inputs.Presented(entry.input);
        Convert(value.error, [&] {
          value.percent = TextToFloat(value.rate_text);
          value.fraction = RateFraction(value.percent);
        });
        break;
      case InputKind::kYear:
        Convert(value.error, [&] { value.year = TextToInt16(inputs.Presented(entry.input)); });
        break;
      case InputKind::kDate:
        if (const std::optional<int16_t> year = YearOfDate(inputs.Presented(entry.input))) {
          value.year = *year;
          value.is_date = true;
        }
        break;
      case InputKind::kFlag:
        value.flag = inputs.Flag(entry.input);
        break;
      case InputKind::kText:
        break;
    }
  }
}

}  // namespace corvessa
