#pragma once
// Reading the settings at an interactive start.

namespace tallowin {

// The date format in the per-user store, the settings file Tallowin.ini (Settings::Load),
// the printer's font and the recent-files list. A printer without a usable font (error 380)
// is passed over; any other failure goes to ErrorShutdown with "GetIni".
void GetIni();

}  // namespace tallowin
