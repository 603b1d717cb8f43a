#pragma once
// The program's dialogs scripted for tests: answers come from queues; everything asked is
// recorded. It stands in for the Ui layer and for the report command's dialogs.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/ui.h"
#include "reports/report_dialogs.h"

namespace tallowin {

class ScriptedUi : public Ui, public ReportDialogs {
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
  std::vector<std::string> proposed_names;  // the name each Save As dialog proposed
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
  std::vector<std::string> busy;           // captions of the work run behind a busy indicator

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
  void RunBusy(const std::string& caption, const std::function<void()>& work) override {
    busy.push_back(caption);
    work();
  }
};

}  // namespace tallowin
