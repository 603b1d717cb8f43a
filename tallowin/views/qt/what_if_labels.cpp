/*
 * Turns the inputs an analysis varies, and their values, into Qt strings; the text comes from the
 * views' and library's functions, and only captions gain something here, their unit.
 */
#include "views/qt/what_if_labels.h"

#include "views/what_if_text.h"

namespace tallowin {

using corvessa::WhatIfInput;
using corvessa::WhatIfKind;

QString WhatIfValueLabel(const WhatIfInput& input, int64_t value) {
  return QString::fromStdString(ValueLabelText(input, value));
}

QString WhatIfFieldText(const WhatIfInput& input, int64_t value) {
  return QString::fromStdString(
      corvessa::WhatIfPresentedText(input, corvessa::WhatIfValueText(input, value)));
}

QString PresentedValueLabel(const WhatIfInput& input, const std::string& text) {
  return QString::fromStdString(PresentedValueLabelText(input, text));
}

QString InputCaption(const WhatIfInput& input) {
  return QString::fromUtf8(input.caption.data(), static_cast<qsizetype>(input.caption.size()));
}

QString CaptionWithUnit(const WhatIfInput& input) {
  const QString caption = InputCaption(input);
  // Years get no unit mark and keep their caption as it is; rates gain "(%)" and amounts "($)".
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
