#include "app/ui.h"

#include <iostream>
#include <sstream>
#include <utility>

namespace tallowin {
namespace {
SilentUi& DefaultUi() {
  static SilentUi ui;
  return ui;
}
Ui* g_ui = nullptr;
std::string g_subject;  // the file a silent run's messages are about, or ""

Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk:
      return Answer::kOk;
    case Buttons::kYesNo:
      return Answer::kNo;
    case Buttons::kYesNoCancel:
    case Buttons::kOkCancel:
    case Buttons::kSaveReloadCancel:
      return Answer::kCancel;
  }
  return Answer::kOk;
}
}  // namespace

Ui& CurrentUi() {
  return g_ui ? *g_ui : DefaultUi();
}
void SetUi(Ui* ui) {
  g_ui = ui;
}

Answer SilentUi::MessageBox(const std::string& title, const std::string& text, Icon,
                            Buttons buttons) {
  std::cerr << (g_subject.empty() ? title + ": " + text : SilentLine(g_subject, text)) << '\n';
  return DefaultAnswer(buttons);
}

SilentSubject::SilentSubject(std::string file) : previous_(std::exchange(g_subject, file)) {}

SilentSubject::~SilentSubject() {
  g_subject = previous_;
}

std::string SilentLine(const std::string& file, const std::string& text) {
  // A text of several lines (a paragraph under another) on one line.
  std::string line;
  std::istringstream lines(text);
  for (std::string part; std::getline(lines, part);) {
    const size_t first = part.find_first_not_of(" \r\t");
    if (first == std::string::npos) continue;
    if (!line.empty()) line += ' ';
    line += part.substr(first, part.find_last_not_of(" \r\t") + 1 - first);
  }
  if (line.size() > file.size() && line.compare(0, file.size(), file) == 0 &&
      line[file.size()] == ' ') {
    line.erase(0, file.size() + 1);
  }
  return file + ": " + line;
}

}  // namespace tallowin
