/*
 * Returns -1 when hidden; otherwise maps the ErrorWarning answer to 1 or 0.
 */
#include "app/error_form.h"

#include "app/ui.h"

namespace tallowin {

int16_t ShowErrorForm(const std::string& message, bool hide) {
  if (hide) return -1;
  return CurrentUi().ErrorWarning(message) ? 1 : 0;
}

}  // namespace tallowin
