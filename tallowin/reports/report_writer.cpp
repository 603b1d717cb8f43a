/*
 * Builds report text a block at a time and formats it. Begin sets each of the three headings on
 * its own CR LF line, indented by two blanks, and passes them to the destination as the title.
 * Emit hands the block to PrintOrDisplay, where a failure goes to the logged error route, and then
 * empties it.
 */
#include "reports/report_writer.h"

#include "app/failure_guard.h"

namespace tallowin {

void AddLine(std::string& text, const std::string& line) {
  text += line;
  text += "\r\n";
}

void ReportWriter::Begin(const std::string& caption) {
  std::string title;
  for (const std::string* heading :
       {&headings_.heading1, &headings_.heading2, &headings_.heading3}) {
    AddLine(title, "  " + *heading);
  }
  destination_.Begin(caption, title);
}

void ReportWriter::Emit(int16_t lines) {
  PrintOrDisplay(destination_, block_, lines, headings_);
  // Emptied so that the next block does not resend these lines.
  block_.clear();
}

void PrintOrDisplay(ReportDestination& destination, const std::string& block, int16_t lines,
                    const ReportHeadings& headings) {
  ReportErrorLoggedGuard(
      "Reports.PrintOrDisplay", [&] { destination.Emit(block, lines, headings); },
      kStatusOfFailure);
}

std::string GetPrintLine(int n) {
  std::string rule;
  for (int i = 0; i < n; ++i) rule += "\u2014";
  return rule;
}

void AppendRightAligned(std::string& line, std::string_view text, size_t width) {
  // Pads only text shorter than the field: at width 5, "42" gives "   42" and "123456" gives
  // "12345".
  if (text.size() < width) line.append(width - text.size(), ' ');
  line.append(text.substr(0, width));
}

std::string RightAlign(const std::string& text, size_t width) {
  std::string field;
  AppendRightAligned(field, text, width);
  return field;
}

}  // namespace tallowin
