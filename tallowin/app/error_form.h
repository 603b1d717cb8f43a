#pragma once
// The warning that the user may silence for the rest of the run (the printer-font
// routines use it).
#include <cstdint>
#include <string>

namespace tallowin {

// -1 at once when `hide` is set; otherwise shows the error window with `message` and
// answers 1 when "Don't show this message again" was ticked, 0 when not. Callers store a
// non-zero answer in HideErrMsg.
int16_t ShowErrorForm(const std::string& message, bool hide);

}  // namespace tallowin
