#pragma once
// Where the program's own files live on this system.
#include <QString>

namespace tallowin {

// The folder of the running program. The environment variable VANTRELL_PROGRAM_DIR, when
// set, names another one (tests, and installs that keep their files elsewhere).
QString ProgramFolder();
// The folder of the settings file and the error log: the program folder when it is
// writable (a build tree or a portable install), otherwise the per-user configuration
// folder (~/.config/Vantrell).
QString SettingsFolder();
// The folder the file dialogs start in when the settings file names none: the program
// folder when it is writable, otherwise the home folder.
QString DefaultDataFolder();
// The installed documentation folder (<prefix>/share/doc/vantrell beside <prefix>/bin).
QString DocFolder();

}  // namespace tallowin
