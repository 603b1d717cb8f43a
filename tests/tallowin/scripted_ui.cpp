/*
 * Each dialog method first records what it was asked in its vector. It then answers from the front
 * of its own queue and pops that answer, so a test queues answers in the order the code opens the
 * dialogs. An empty queue gives a fixed default instead.
 */
#include "scripted_ui.h"

namespace tallowin {

Answer ScriptedUi::MessageBox(const std::string& title, const std::string& text, Icon icon,
                              Buttons buttons) {
  messages.push_back({title, text, icon, buttons});
  // With no scripted answer, an OK-only box answers kOk and every other button set answers kNo.
  if (answers.empty()) return buttons == Buttons::kOk ? Answer::kOk : Answer::kNo;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::string ScriptedUi::OpenFileName(const std::string& title, const std::string& folder) {
  dialogs.push_back(title);
  dialog_folders.push_back(folder);
  if (file_names.empty()) return "";
  std::string name = file_names.front();
  file_names.pop_front();
  return name;
}

std::string ScriptedUi::SaveFileName(const std::string& title, const std::string& folder,
                                     const std::string& proposed) {
  proposed_names.push_back(proposed);
  // Save As shares Open's queue and records, so file_names serves both dialogs in the order they
  // are called.
  return OpenFileName(title, folder);
}

FontChoice ScriptedUi::FontDialog(const FontChoice& initial) {
  font_requests.push_back(initial);
  if (fonts.empty()) return initial;
  FontChoice chosen = fonts.front();
  fonts.pop_front();
  return chosen;
}

bool ScriptedUi::ErrorWarning(const std::string& message) {
  warnings.push_back(message);
  if (dont_show.empty()) return false;
  bool ticked = dont_show.front();
  dont_show.pop_front();
  return ticked;
}

ChoiceEnd ScriptedUi::ReportChoices(const std::string& title, ReportChoice& choice) {
  choice_requests.emplace_back(title, choice);
  if (report_choices.empty()) return ChoiceEnd::kOk;
  auto [end, boxes] = report_choices.front();
  report_choices.pop_front();
  // Only an OK end writes the scripted boxes back; any other end leaves the caller's choice as it
  // was opened.
  if (end == ChoiceEnd::kOk) choice = boxes;
  return end;
}

int16_t ScriptedUi::PrintDialog(const std::string& title) {
  print_dialogs.push_back(title);
  if (copies.empty()) return 1;
  int16_t n = copies.front();
  copies.pop_front();
  return n;
}

}  // namespace tallowin
