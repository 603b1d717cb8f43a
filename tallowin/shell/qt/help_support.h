#pragma once
// The manual and the project's home page, opened with the desktop's viewer.
#include <QString>

namespace tallowin {

// The manual manqvl.pdf beside the program, else the one in the installed documentation
// folder; the file beside the program when neither exists.
QString ManualFile();

// Opens the manual with the desktop's viewer. When no program opens it (the desktop's
// opener finds none, "no method available", or fails), a message gives the manual's full
// name so that the person can open it another way; a manual that is not installed is said
// so, with the places it was looked for. An unexpected failure goes to the error reporter
// ("HelpSupport.ShowPDFhelp") and ends the program.
void ShowPDFhelp();

// The about window's home-page button: the project's README beside the program or in the
// documentation folder, else the manual; when no program opens it, its full name is shown.
void OpenHomePage();

}  // namespace tallowin
