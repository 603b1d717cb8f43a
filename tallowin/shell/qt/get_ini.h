#pragma once
// Reading the settings file Tallowin.ini at an interactive start.

namespace tallowin {

// IniFile, HideErrMsg, DataPath (written back, so the key exists after the first start),
// the printer's font, the report font and the recent-files list. A settings file that
// cannot be read or written, or a "Font Size" that is not a number, is told once and the
// defaults are used; a printer without a usable font (error 380) is passed over; any other
// failure goes to ErrorShutdown with "GetIni".
void GetIni();

}  // namespace tallowin
