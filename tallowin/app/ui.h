#pragma once
// The program's dialogs and message boxes, behind one small interface: Qt windows in an
// interactive run (app/qt/qt_ui.h), standard error in a silent run, a script in tests.
#include <functional>
#include <string>

namespace tallowin {

enum class Icon { kNone, kCritical, kQuestion, kExclamation, kInformation };
// kSaveReloadCancel: "Save Anyway", "Reload" and "Cancel", asked before a save replaces a file
// another program changed; answered kSaveAnyway, kReload or kCancel.
enum class Buttons { kOk, kYesNo, kYesNoCancel, kOkCancel, kSaveReloadCancel };
enum class Answer { kOk, kYes, kNo, kCancel, kSaveAnyway, kReload };

// A font as the Font dialog shows and returns it.
struct FontChoice {
  std::string name;
  float size = 0;
  bool bold = false;
};

class Ui {
 public:
  virtual ~Ui() = default;
  // A modal message box; returns the button pressed.
  virtual Answer MessageBox(const std::string& title, const std::string& text, Icon icon,
                            Buttons buttons) = 0;
  // The Open dialog; the chosen full file name, or "" when cancelled.
  virtual std::string OpenFileName(const std::string& title, const std::string& folder) = 0;
  // The Save As dialog, proposing `proposed`; the chosen name, or "" when cancelled.
  virtual std::string SaveFileName(const std::string& title, const std::string& folder,
                                   const std::string& proposed) = 0;
  virtual void Beep() {}
  // The Font dialog, fixed-pitch fonts only, opened at `initial`; the chosen font, or
  // `initial` unchanged when the dialog is cancelled.
  virtual FontChoice FontDialog(const FontChoice& initial) { return initial; }
  // The error window "Error Warning" with `message` and its "Don't show this message again"
  // box; answers whether the box was ticked when the window closed.
  virtual bool ErrorWarning(const std::string& message) {
    (void)message;
    return false;
  }
  // A Save As dialog for a file other than a scenario: `filter` ("CSV Files (*.csv)", several
  // joined by ";;") and `suffix`, added to a name typed without one; "" when cancelled. By
  // default the scenario Save As dialog stands in.
  virtual std::string SaveFileNameOfType(const std::string& title, const std::string& folder,
                                         const std::string& proposed, const std::string& filter,
                                         const std::string& suffix) {
    (void)filter, (void)suffix;
    return SaveFileName(title, folder, proposed);
  }
  // Runs `work`, which may take a while (a calculation of a long span), and returns when it
  // has finished; an exception it throws comes out here. The windows run it on a thread of
  // their own behind a modal busy indicator titled `caption`, so they keep painting; by
  // default it runs at once on the calling thread. `work` must touch no window.
  virtual void RunBusy(const std::string& caption, const std::function<void()>& work) {
    (void)caption;
    work();
  }
  // Further dialogs are added with a default body, so that every implementation keeps
  // building.
};

// The Ui in force; a SilentUi until the program installs another.
Ui& CurrentUi();
void SetUi(Ui* ui);

// A silent run: every message box is written to standard error as "TITLE: TEXT" and
// answered with its default (OK, No, Cancel); dialogs return "" as if cancelled.
class SilentUi : public Ui {
 public:
  Answer MessageBox(const std::string& title, const std::string& text, Icon icon,
                    Buttons buttons) override;
  std::string OpenFileName(const std::string&, const std::string&) override { return ""; }
  std::string SaveFileName(const std::string&, const std::string&, const std::string&) override {
    return "";
  }
};

}  // namespace tallowin
