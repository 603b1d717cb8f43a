#include "views/qt/what_if_labels.h"

#include <optional>

#include "corvessa/error.h"
#include "views/qt/plot_support.h"

namespace tallowin {

using corvessa::WhatIfInput;
using corvessa::WhatIfKind;

QString WhatIfValueLabel(const WhatIfInput& input, int64_t value) {
  if (input.kind == WhatIfKind::kRate) return WhatIfFieldText(input, value) + "%";
  if (input.kind == WhatIfKind::kAmount) {
    try {
      return TickLabel(value);
    } catch (const corvessa::Error&) {
      // Beyond the currency range: its plain text.
    }
  }
  return QString::fromStdString(corvessa::WhatIfValueText(input, value));
}

QString WhatIfFieldText(const WhatIfInput& input, int64_t value) {
  return QString::fromStdString(
      corvessa::WhatIfPresentedText(input, corvessa::WhatIfValueText(input, value)));
}

QString PresentedValueLabel(const WhatIfInput& input, const std::string& text) {
  if (const std::optional<int64_t> value = corvessa::ParseWhatIfValue(input, text)) {
    return WhatIfValueLabel(input, *value);
  }
  return QString::fromStdString(text);
}

QString InputCaption(const WhatIfInput& input) {
  return QString::fromUtf8(input.caption.data(), static_cast<qsizetype>(input.caption.size()));
}

QString CaptionWithUnit(const WhatIfInput& input) {
  const QString caption = InputCaption(input);
  switch (input.kind) {
    case WhatIfKind::kRate:
      return caption + " (%)";
    case WhatIfKind::kAmount:
      return caption + " ($)";
    case WhatIfKind::kYear:
      break;
  }
  return caption;
}

}  // namespace tallowin
