#include "reports/printer.h"

#include "reports/recording_printer.h"

namespace tallowin {

void Printer::Print(std::string_view text) {
  while (!text.empty()) {
    size_t end = text.find("\r\n");
    std::string_view piece = text.substr(0, end);
    if (!piece.empty()) {
      DrawText(column_, piece);
      column_ += TextColumns(piece);
    }
    if (end == std::string_view::npos) break;
    NextLine();
    column_ = 1;
    text.remove_prefix(end + 2);
  }
}

void Printer::Tab(int column) {
  if (column < 1) column = 1;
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
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

namespace {
Printer* g_printer = nullptr;
}

Printer& CurrentPrinter() {
  if (g_printer) return *g_printer;
  static RecordingPrinter fallback;
  return fallback;
}

void SetPrinter(Printer* printer) {
  g_printer = printer;
}

}  // namespace tallowin
