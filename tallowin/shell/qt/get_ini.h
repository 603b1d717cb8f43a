#pragma once
// Reading the settings file Tallowin.ini at an interactive start.

namespace tallowin {

// IniFile, HideErrMsg, DataPath (written back, so the key exists after the first start),
// the printer's font, the report font and the recent-files list. A failure (a "Font Size"
// that is not a number, an unwritable settings file) goes to ErrorShutdown with "GetIni";
// a printer without a usable font (error 380) is passed over.
void GetIni();

}  // namespace tallowin
