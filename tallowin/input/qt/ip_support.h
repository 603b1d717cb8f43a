#pragma once
// Opening the input form, showing its file name, and saving on OK.
#include <memory>

class QWidget;

namespace tallowin {

class FrmIP;

// Opens the input form modally and returns when it has closed. A failure while it loads
// goes to ErrorShutdown with "InitIP".
void InitIP();

// The input form loaded and ready to show: fields filled, the two-year spread cleared,
// hidden and switched off in the scenario, the file name shown; in the bottom right-hand
// corner of the screen over a main window on the screen (the dashboard's answer stays in
// view), otherwise centred. InitIP shows it modally; tests drive it without a modal loop.
std::unique_ptr<FrmIP> LoadIP(QWidget* parent = nullptr);

// The open input form shows CurrentFile. A failure goes to ErrorShutdown with
// "SetInitialIP".
void SetInitialIP();

// OK in the input form: saves the scenario to CurrentFile (through Save As when it has no
// name of its own); true when it was written. An unexpected failure goes to ErrorShutdown
// with the design's location text "GetInputs" (the form's inputs are already in the
// scenario; this only saves them).
bool SaveInputs();

}  // namespace tallowin
