/*
 * Records what the reports draw instead of printing it: text goes into lines, lines into pages,
 * pages into documents. Page() opens a page on first use, so drawing, NextLine and StartNewPage
 * all land on an open page. NextLine ends the current line, StartNewPage ends the page, and
 * EndDocument files the whole document into documents_. Sizes scale with the font size through the
 * per-point factors.
 */
#include "reports/recording_printer.h"

#include <cmath>

#include "corvessa/error.h"
#include "shared_utility/text.h"

namespace tallowin {

RecordingPrinter::RecordingPrinter() = default;

// Matches installed_fonts ignoring case and keeps the installed spelling; an unknown name raises
// kInvalidProperty and leaves the font unchanged.
void RecordingPrinter::SetFontName(const std::string& name) {
  for (const std::string& font : installed_fonts) {
    if (shared_utility::EqualNoCase(font, name)) {
      font_name_ = font;
      return;
    }
  }
  corvessa::Raise(corvessa::err::kInvalidProperty);
}

void RecordingPrinter::SetFontSize(float points) {
  // Written as !(points > 0) so zero, negative sizes and NaN are all rejected.
  if (!(points > 0)) corvessa::Raise(corvessa::err::kInvalidProperty);
  font_size_ = points;
}

int RecordingPrinter::ScaleHeight() const {
  return orientation_ == PageOrientation::kPortrait ? portrait_height : landscape_height;
}

int RecordingPrinter::TextHeight(std::string_view) const {
  return static_cast<int>(std::lround(font_size_ * static_cast<float>(line_height_per_point)));
}

int RecordingPrinter::ScaleWidth() const {
  return orientation_ == PageOrientation::kPortrait ? portrait_width : landscape_width;
}

int RecordingPrinter::TextWidth(std::string_view sample) const {
  return static_cast<int>(std::lround(static_cast<float>(TextColumns(sample)) * font_size_ *
                                      static_cast<float>(char_width_per_point)));
}

RecordingPrinter::RecordedPage& RecordingPrinter::Page() {
  if (!page_open_) {
    current_.pages.push_back({orientation_, {}, 0, 0});
    page_open_ = true;
    line_open_ = false;
  }
  return current_.pages.back();
}

void RecordingPrinter::DrawText(int column, std::string_view text) {
  RecordedPage& page = Page();
  if (!line_open_) {
    page.lines.emplace_back();
    line_open_ = true;
  }
  std::string& line = page.lines.back();
  int width = TextColumns(line);
  // Columns count from 1: text at column 5 on an empty line gets 4 blanks first. A line already
  // past that column gets no padding.
  if (width < column - 1) line.append(static_cast<size_t>(column - 1 - width), ' ');
  line.append(text);
  const int right = TextWidth(line);
  // Keeps the widest line drawn on the page and the font size it was drawn at.
  if (right > page.right_edge) {
    page.right_edge = right;
    page.font_size = font_size_;
  }
}

void RecordingPrinter::NextLine() {
  RecordedPage& page = Page();
  // With no line open, an empty line is added so blank rows still count.
  if (!line_open_) page.lines.emplace_back();
  line_open_ = false;
}

void RecordingPrinter::StartNewPage() {
  Page();  // a page break on an untouched page still ends a (blank) page
  page_open_ = false;
}

void RecordingPrinter::EndDocument() {
  // Clearing both flags makes the next draw open a new page in the fresh document.
  documents_.push_back(std::move(current_));
  current_ = Document{};
  page_open_ = false;
  line_open_ = false;
}

}  // namespace tallowin
