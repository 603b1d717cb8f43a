#pragma once
// The inputs an analysis varies, and their values, as a person reads them.
#include <QString>
#include <cstdint>
#include <string>

#include "corvessa/what_if.h"

namespace tallowin {

// A value of an input in its own unit as a person reads it: "27.35%", "2030", "$150,000".
QString WhatIfValueLabel(const corvessa::WhatIfInput& input, int64_t value);
// A value in the form the scenario presents it, for a field to edit: "60", "2030", "150,000".
QString WhatIfFieldText(const corvessa::WhatIfInput& input, int64_t value);
// The same from the text the scenario presents ("27.35", "150,000"); the text itself when
// it is not a value of the input.
QString PresentedValueLabel(const corvessa::WhatIfInput& input, const std::string& text);
// The input's caption: "Retirement tax rate".
QString InputCaption(const corvessa::WhatIfInput& input);
// The input's caption with its unit, for a choice or an axis: "Retirement tax rate (%)".
QString CaptionWithUnit(const corvessa::WhatIfInput& input);

}  // namespace tallowin
