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

// Converts `text` with `convert`; a text that fails leaves its error number in `error`. A
// text that is no number at all (an empty year of a scenario that does not use it) is told
// by the number test, without raising: a type mismatch, as the conversion would raise.
template <class F>
void Convert(bool is_number, int32_t& error, F&& convert) {
  if (!is_number) {
    error = err::kTypeMismatch;
    return;
  }
  try {
    convert();
  } catch (const Error& e) {
    error = e.number();
  }
}

// The text the input presents; a text presented as stored is not copied.
std::string_view PresentedText(const StoredInputs& inputs, const InputEntry& entry,
                               std::string& presented) {
  if (entry.get == GetForm::kAsStored) return inputs.Text(entry.input);
  presented = inputs.Presented(entry.input);
  return presented;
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
  std::string presented;
  for (const InputEntry& entry : Catalogue()) {
    Value& value = values_[IndexOf(entry.input)];
    switch (entry.kind) {
      case InputKind::kMoney: {
        // The money form read back as currency; a stored whole number is its own form.
        const std::string& stored = inputs.Text(entry.input);
        Convert(IsNumber(stored), value.error,
                [&] { value.amount = engine::PresentedAmount(stored); });
        break;
      }
      case InputKind::kRate:
        // The rate form of a text that is no number is empty.
        value.rate_text = inputs.Presented(entry.input);
        Convert(!value.rate_text.empty(), value.error, [&] {
          value.percent = TextToFloat(value.rate_text);
          value.fraction = RateFraction(value.percent);
        });
        break;
      case InputKind::kYear: {
        const std::string_view year = PresentedText(inputs, entry, presented);
        Convert(IsNumber(year), value.error, [&] { value.year = TextToInt16(year); });
        break;
      }
      case InputKind::kDate:
        if (const std::optional<int16_t> year =
                YearOfDate(PresentedText(inputs, entry, presented))) {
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
