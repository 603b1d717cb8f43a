#pragma once
// The system printer, as the report code sees it: a font (name, size, bold), the printable
// height of a page and the height of a line of text, the page orientation, text printed at a
// column, new page, page number and end of document. The windowed program installs one over
// QPrinter; tests install one that records the pages.
#include <string>
#include <string_view>

namespace tallowin {

enum class PageOrientation { kPortrait, kLandscape };

class Printer {
 public:
  virtual ~Printer() = default;

  // The font of the text printed from now on. A name the system does not have, or a size
  // that is not positive, is refused with error 380 (invalid property value) and leaves the
  // font as it was.
  virtual std::string FontName() const = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual float FontSize() const = 0;
  virtual void SetFontSize(float points) = 0;
  virtual bool FontBold() const = 0;
  virtual void SetFontBold(bool bold) = 0;

  // Takes effect from the next page started.
  virtual PageOrientation Orientation() const = 0;
  virtual void SetOrientation(PageOrientation orientation) = 0;

  // Printable height of a page in the current orientation, and the height of one line of
  // `sample` in the current font, both in the printer's own units.
  virtual int ScaleHeight() const = 0;
  virtual int TextHeight(std::string_view sample) const = 0;
  // Printable width of a page in the current orientation, and the width of `sample` in the
  // current font, in the same units.
  virtual int ScaleWidth() const = 0;
  virtual int TextWidth(std::string_view sample) const = 0;

  // Prints `text` from the current position. Each CR LF pair ends the line; the next text
  // starts at column 1 of the following line. Without a line end the position stays after
  // the text, so that the next Print continues the line.
  void Print(std::string_view text);
  // Ends the current line.
  void EndLine() { Print("\r\n"); }
  // Moves to `column` (1-based, in characters) of the current line; to that column of the
  // next line when the line is already past it.
  void Tab(int column);
  // Ends the page; the next text goes on a new one.
  void NewPage();
  // The page number in the current document, from 1.
  int Page() const { return page_; }
  // Ends the document: it goes to the printer, and page numbers start again at 1.
  void EndDoc();

 protected:
  // `text` (no line ends) on the current line, starting at `column`.
  virtual void DrawText(int column, std::string_view text) = 0;
  virtual void NextLine() = 0;
  virtual void StartNewPage() = 0;
  virtual void EndDocument() = 0;

 private:
  int column_ = 1;
  int page_ = 1;
};

// Characters (not bytes) of a UTF-8 text: the width of a report text in columns.
int TextColumns(std::string_view utf8);

// The printer in force. Until the program installs one, none: it refuses every font and
// prints nothing.
Printer& CurrentPrinter();
void SetPrinter(Printer* printer);

}  // namespace tallowin
