#pragma once
// The program's dialogs and message boxes, behind one small interface: Qt windows in an
// interactive run, standard error in a silent run, a script in tests.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace tallowin {

enum class Icon { kNone, kCritical, kQuestion, kExclamation, kInformation };
enum class Buttons { kOk, kYesNo, kYesNoCancel, kOkCancel };
enum class Answer { kOk, kYes, kNo, kCancel };

// A font as the Font dialog shows and returns it.
struct FontChoice {
  std::string name;
  float size = 0;
  bool bold = false;
};

// The three boxes of the report choice dialog: 0 clear, 1 ticked, 2 greyed.
struct ReportChoice {
  int16_t input = 0;
  int16_t summary = 0;
  int16_t detail = 0;
};
// How the report choice dialog was left: OK, Cancel, or its close box.
enum class ChoiceEnd { kOk, kCancel, kClosed };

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
  // The report choice dialog titled `title`, opened with the boxes of `choice`; after OK
  // `choice` holds the boxes as left.
  virtual ChoiceEnd ReportChoices(const std::string& title, ReportChoice& choice) {
    (void)title, (void)choice;
    return ChoiceEnd::kClosed;
  }
  // The Print dialog titled `title`, where the user also chooses the printer (or a PDF file)
  // the reports go to; the number of copies, 0 when cancelled.
  virtual int16_t PrintDialog(const std::string& title) {
    (void)title;
    return 0;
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

// Tests: answers come from queues; everything asked is recorded.
class ScriptedUi : public Ui {
 public:
  struct Message {
    std::string title;
    std::string text;
    Icon icon;
    Buttons buttons;
  };
  std::deque<Answer> answers;               // next message box answers; default kOk / kNo
  std::deque<std::string> file_names;       // next Open / Save As results; default ""
  std::vector<Message> messages;            // every message box shown
  std::vector<std::string> dialogs;         // titles of the file dialogs shown
  std::vector<std::string> dialog_folders;  // the folder each file dialog opened in
  int beeps = 0;
  std::deque<FontChoice> fonts;           // next Font dialog results; default: unchanged
  std::vector<FontChoice> font_requests;  // the font each Font dialog was opened at
  std::deque<bool> dont_show;             // next error-window answers; default false
  std::vector<std::string> warnings;      // every error-window message shown
  // Next report choice dialog results; default: OK with the boxes as opened.
  std::deque<std::pair<ChoiceEnd, ReportChoice>> report_choices;
  std::vector<std::pair<std::string, ReportChoice>> choice_requests;  // title, boxes opened
  std::deque<int16_t> copies;              // next Print dialog results; default 1
  std::vector<std::string> print_dialogs;  // titles of the Print dialogs shown

  Answer MessageBox(const std::string& title, const std::string& text, Icon icon,
                    Buttons buttons) override;
  std::string OpenFileName(const std::string& title, const std::string& folder) override;
  std::string SaveFileName(const std::string& title, const std::string& folder,
                           const std::string& proposed) override;
  void Beep() override { ++beeps; }
  FontChoice FontDialog(const FontChoice& initial) override;
  bool ErrorWarning(const std::string& message) override;
  ChoiceEnd ReportChoices(const std::string& title, ReportChoice& choice) override;
  int16_t PrintDialog(const std::string& title) override;
};

}  // namespace tallowin
