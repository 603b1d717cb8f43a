#pragma once
// What the windows do for the windowless parts of the program: the status bar and its passing
// messages, the input
// form, the recent-files menu, the main window, the printer's font and the hourglass. The
// windowed program installs them; in a silent run and in plain tests none is set, and a
// call of one that is not set does nothing.
#include <functional>
#include <string>

namespace tallowin {

// How long a passing message stays in a status bar (the main window's and a result view's).
inline constexpr int kStatusMessageMilliseconds = 15000;

struct WindowHooks {
  std::function<void(const std::string& text)> set_status_text;  // status bar panel 1
  // A passing message in the status bar (what a command did), over panel 1 for a while.
  std::function<void(const std::string& text)> show_status_message;
  std::function<void()> init_ip;                                // the input form, modal
  std::function<void(const std::string& file)> maint_mru_list;  // recent files and menu
  std::function<void()> show_main_window;
  // Settings' PrinterFontName, PrinterFontSize and PrinterFontBold := the printer's font.
  std::function<void()> read_printer_font;
  std::function<void()> restore_printer_font;  // the printer's start-up font back
  std::function<void(bool busy)> set_busy;     // the main window's hourglass

  void SetStatusText(const std::string& text) const {
    if (set_status_text) set_status_text(text);
  }
  void ShowStatusMessage(const std::string& text) const {
    if (show_status_message) show_status_message(text);
  }
  void InitIP() const {
    if (init_ip) init_ip();
  }
  void MaintMRUList(const std::string& file) const {
    if (maint_mru_list) maint_mru_list(file);
  }
  void ShowMainWindow() const {
    if (show_main_window) show_main_window();
  }
  void ReadPrinterFont() const {
    if (read_printer_font) read_printer_font();
  }
  void RestorePrinterFont() const {
    if (restore_printer_font) restore_printer_font();
  }
  void SetBusy(bool busy) const {
    if (set_busy) set_busy(busy);
  }
};

WindowHooks& Windows();

}  // namespace tallowin
