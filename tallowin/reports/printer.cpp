/*
 * Implements Printer's text flow on top of its virtual drawing hooks, keeping the current column
 * and the page number. It also supplies the printer in force: the one installed with SetPrinter,
 * or else a NoPrinter that draws nothing and refuses every font change.
 */
#include "reports/printer.h"

#include "corvessa/error.h"

namespace tallowin {

void Printer::Print(std::string_view text) {
  while (!text.empty()) {
    // When no CR LF remains, `end` is npos, `substr` takes the rest, and the loop stops with the
    // column left after the text.
    size_t end = text.find("\r\n");
    std::string_view piece = text.substr(0, end);
    if (!piece.empty()) {
      DrawText(column_, piece);
      // The column advances by characters, not bytes.
      column_ += TextColumns(piece);
    }
    if (end == std::string_view::npos) break;
    NextLine();
    column_ = 1;
    // Skips the piece and its two-byte CR LF.
    text.remove_prefix(end + 2);
  }
}

void Printer::Tab(int column) {
  if (column < 1) column = 1;
  // Column 10 with Tab(5) moves to column 5 of the next line; Tab(10) stays on this line.
  if (column_ > column) {
    NextLine();
  }
  column_ = column;
}

void Printer::NewPage() {
  StartNewPage();
  column_ = 1;
  ++page_;
}

void Printer::EndDoc() {
  EndDocument();
  column_ = 1;
  page_ = 1;
}

int TextColumns(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two bytes of "é"
    // count as one column.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

namespace {

Printer* g_printer = nullptr;

// Until the windows install a printer there is none: every font is refused and nothing is
// printed.
class NoPrinter : public Printer {
 public:
  std::string FontName() const override { return ""; }
  void SetFontName(const std::string&) override { Refuse(); }
  float FontSize() const override { return 0; }
  void SetFontSize(float) override { Refuse(); }
  bool FontBold() const override { return false; }
  void SetFontBold(bool) override {}
  PageOrientation Orientation() const override { return PageOrientation::kPortrait; }
  void SetOrientation(PageOrientation) override {}
  int ScaleHeight() const override { return 0; }
  int TextHeight(std::string_view) const override { return 0; }
  int ScaleWidth() const override { return 0; }
  int TextWidth(std::string_view) const override { return 0; }

 protected:
  void DrawText(int, std::string_view) override {}
  void NextLine() override {}
  void StartNewPage() override {}
  void EndDocument() override {}

 private:
  [[noreturn]] static void Refuse() { corvessa::Raise(corvessa::err::kInvalidProperty); }
};

}  // namespace

Printer& CurrentPrinter() {
  if (g_printer) return *g_printer;
  // A function-local static fallback used whenever no printer is installed.
  static NoPrinter none;
  return none;
}

void SetPrinter(Printer* printer) {
  // Only the pointer is kept, so the printer must outlive its use; passing nullptr brings back the
  // fallback.
  g_printer = printer;
}

}  // namespace tallowin
