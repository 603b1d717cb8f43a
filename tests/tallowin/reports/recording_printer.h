#pragma once
// A printer that keeps every page in memory as lines of text: the paging tests read what
// was printed, page by page and document by document.
#include <set>
#include <string>
#include <vector>

#include "reports/printer.h"

namespace tallowin {

class RecordingPrinter : public Printer {
 public:
  struct RecordedPage {
    PageOrientation orientation = PageOrientation::kPortrait;
    std::vector<std::string> lines;  // blanks fill the columns skipped by Tab
    int right_edge = 0;              // of the widest text drawn, from the left margin
    float font_size = 0;             // of the widest text drawn
  };
  struct Document {
    std::vector<RecordedPage> pages;
  };

  // Fonts the printer accepts (letter case ignored), and the font it starts with.
  std::set<std::string> installed_fonts{"Courier New", "Arial", "Times New Roman"};
  // Printable page heights in each orientation, and the line height per point of font size,
  // in twips: a 10 point line is 240 high, so a portrait page holds 63 lines and a landscape
  // one 48.
  int portrait_height = 15120;
  int landscape_height = 11520;
  int line_height_per_point = 24;
  // Printable page widths (US Letter less its margins) and the width of a character per point
  // of font size, in twips: 10 point Courier is 120 wide, so a portrait line holds 96
  // characters and a landscape one 126.
  int portrait_width = 11520;
  int landscape_width = 15120;
  int char_width_per_point = 12;

  RecordingPrinter();

  std::string FontName() const override { return font_name_; }
  void SetFontName(const std::string& name) override;
  float FontSize() const override { return font_size_; }
  void SetFontSize(float points) override;
  bool FontBold() const override { return font_bold_; }
  void SetFontBold(bool bold) override { font_bold_ = bold; }
  PageOrientation Orientation() const override { return orientation_; }
  void SetOrientation(PageOrientation orientation) override { orientation_ = orientation; }
  int ScaleHeight() const override;
  int TextHeight(std::string_view sample) const override;
  int ScaleWidth() const override;
  int TextWidth(std::string_view sample) const override;

  // Documents ended with EndDoc, in order, and the one being printed.
  const std::vector<Document>& documents() const { return documents_; }
  const Document& current() const { return current_; }

 protected:
  void DrawText(int column, std::string_view text) override;
  void NextLine() override;
  void StartNewPage() override;
  void EndDocument() override;

 private:
  RecordedPage& Page();  // the page being printed, started on first use

  std::string font_name_ = "Arial";
  float font_size_ = 10;
  bool font_bold_ = false;
  PageOrientation orientation_ = PageOrientation::kPortrait;
  std::vector<Document> documents_;
  Document current_;
  bool page_open_ = false;  // the last page of current_ is still being printed
  bool line_open_ = false;  // its last line is still being printed
};

}  // namespace tallowin
