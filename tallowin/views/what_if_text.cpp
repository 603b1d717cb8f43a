/*
 * Turns a varied input's value into label text: a rate is the presented text with a percent sign,
 * an amount is its dollar form unless building the currency throws, and anything else keeps the
 * library's value text.
 */
#include "views/what_if_text.h"

#include <optional>

#include "corvessa/error.h"
#include "corvessa/money.h"

namespace tallowin {

using corvessa::WhatIfInput;
using corvessa::WhatIfKind;

std::string ValueLabelText(const WhatIfInput& input, int64_t value) {
  const std::string text = corvessa::WhatIfValueText(input, value);
  if (input.kind == WhatIfKind::kRate) return corvessa::WhatIfPresentedText(input, text) + "%";
  if (input.kind == WhatIfKind::kAmount) {
    try {
      return corvessa::DollarForm(corvessa::Currency::FromUnits(value));
    } catch (const corvessa::Error&) {
      // Beyond the currency range: its plain text.
    }
  }
  return text;
}

std::string PresentedValueLabelText(const WhatIfInput& input, const std::string& text) {
  // Text that does not parse comes back unchanged.
  if (const std::optional<int64_t> value = corvessa::ParseWhatIfValue(input, text)) {
    return ValueLabelText(input, *value);
  }
  return text;
}

}  // namespace tallowin
