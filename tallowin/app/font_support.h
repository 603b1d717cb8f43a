#pragma once
// The report font: chosen with the Font dialog, kept in the settings' ReportFontName and
// ReportFontSize, written to the settings file when the program ends.

namespace tallowin {

// Warns that only Courier-like fonts align, then lets the user choose among fixed-pitch
// fonts. An empty name becomes "Courier New"; a size below 5 becomes 10; the bold setting
// is not taken over. A failure goes to ErrorShutdown with "GetFonts".
void GetFonts();

}  // namespace tallowin
