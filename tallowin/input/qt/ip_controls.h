#pragma once
// The input form's controls in one table: each named once, in the form's focus order, with
// what it writes into the scenario, its help text and the check boxes that turn it on and
// off. The form (frm_ip.ui lays the controls out under the same names) loads, stores,
// enables and orders its controls from this table, and its tests read it.
#include <array>
#include <string_view>
#include <vector>

#include "corvessa/owner.h"

namespace tallowin {

enum class IpKind {
  kButton,  // a push button
  kText,    // a text box, written into its property at each keystroke
  kDate,    // a masked date box (99/99/9999), written into its property when left whole
  kSwitch,  // a check box, written into its switch of the scenario at each click
  kFrame,   // a frame, turned on and off with the controls in it; not in the focus order
  kOther,   // the help box and the tab strip
};

// A check box whose click turns a control on or off: on when the box is ticked
// (`when_ticked`), or when it is clear.
struct EnabledBy {
  const char* box = nullptr;
  bool when_ticked = true;
};

// The most characters the second line takes when typed; a longer stored line is kept whole.
inline constexpr int kLine2Length = 38;

struct IpControl {
  const char* name;  // object name, as in frm_ip.ui
  IpKind kind;
  const char* property = nullptr;                  // text and date boxes: the property
  bool (corvessa::Owner::*get)() const = nullptr;  // check boxes: the switch read
  void (corvessa::Owner::*set)(bool) = nullptr;    // and written
  int max_length = 0;                              // text boxes: at most this many characters
  const char* help = "";                           // shown in txtHelp while it has the focus
  std::array<EnabledBy, 2> enabled_by{};
};

// Every control, in the focus order (a frame where it stands in the form, out of the order).
const std::vector<IpControl>& IpControls();
// The control named `name`; null when there is none.
const IpControl* FindIpControl(std::string_view name);

}  // namespace tallowin
