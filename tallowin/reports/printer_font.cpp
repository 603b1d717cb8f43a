#include "reports/printer_font.h"

#include <algorithm>
#include <cmath>

#include "app/error_form.h"
#include "app/failure_guard.h"
#include "app/font_support.h"
#include "app/settings.h"
#include "corvessa/error.h"
#include "corvessa/money.h"
#include "reports/printer.h"
#include "reports/printer_pages.h"

namespace tallowin {
namespace {

bool IsInvalidProperty() {
  try {
    throw;
  } catch (const corvessa::Error& e) {
    return e.number() == corvessa::err::kInvalidProperty;
  } catch (...) {
    return false;
  }
}

// The warning window for the printer fonts; a ticked box silences it for the rest of the run.
void FontWarning(const std::string& text) {
  bool& hide = ProgramSettings().HideErrMsg;
  hide = ShowErrorForm(text, hide) != 0;
}

// The size of the print run under way, when it is not the chosen one; 0 otherwise.
float& RunSize() {
  static float size = 0;
  return size;
}

}  // namespace

std::string FontSizeText(float size) {
  // The short decimal form without the blank it keeps for a sign.
  const std::string text = corvessa::ShortDecimalForm(size);
  return text.front() == ' ' ? text.substr(1) : text;
}

void SetNewFont(const std::string& name, float size, bool bold, FontInfo& saved) {
  ShutdownGuard("SetNewFont()", [&] {
    Printer& printer = CurrentPrinter();
    saved.FontName = printer.FontName();
    saved.FontSize = printer.FontSize();
    saved.FontBold = printer.FontBold();
    std::string want_name = name;
    float want_size = size;
    bool want_bold = bold;
    for (;;) {
      try {
        printer.SetFontName(want_name);
        printer.SetFontSize(want_size);
        printer.SetFontBold(want_bold);
        return;
      } catch (...) {
        if (!IsInvalidProperty()) throw;
      }
      FontWarning("This program requires the " + want_name + " (" + FontSizeText(want_size) +
                  " point) " + "font, which is not available on this system. Please install " +
                  "this font. The program will use the default font for this " +
                  "system. Report formatting may be affected. As an " +
                  "alternative, the program will let you select a font.");
      GetFonts();
      // The font dialog cancelled, or the same missing font chosen again: the printer keeps
      // the font it has, as the warning says, rather than asking for ever.
      const Settings& settings = ProgramSettings();
      if (settings.ReportFontName == want_name && settings.ReportFontSize == want_size) return;
      want_name = settings.ReportFontName;
      want_size = settings.ReportFontSize;
      want_bold = false;
    }
  });
}

void SetOldFont(const FontInfo& saved) {
  ShutdownGuard("SetOldFont()", [&] {
    Printer& printer = CurrentPrinter();
    try {
      printer.SetFontName(saved.FontName);
      printer.SetFontSize(saved.FontSize);
      printer.SetFontBold(saved.FontBold);
    } catch (...) {
      if (!IsInvalidProperty()) throw;
      // Only the report font is the person's choice; the printer's own font that cannot be
      // put back is left as it is without a word.
      if (saved.FontName != ProgramSettings().ReportFontName) return;
      FontWarning("The " + saved.FontName + " (" + FontSizeText(saved.FontSize) +
                  " point) font, could not be located. " +
                  "The program will use the default font. " + "Report formatting may be affected.");
    }
  });
}

void WidthProbe::Measure(const std::string& text, int first_column) {
  int& widest = landscape_ ? widest_.landscape : widest_.portrait;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const int columns = TextColumns(std::string_view(text).substr(start, end - start));
    if (columns > 0) widest = std::max(widest, first_column - 1 + columns);
    start = end + 2;
  }
}

void WidthProbe::Emit(const std::string& block, int16_t, const ReportHeadings& headings) {
  Measure(OnPaper(block), 1);
  // Every page of the section begins with the heading lines, printed at their column.
  for (const std::string* heading : {&headings.heading1, &headings.heading2, &headings.heading3}) {
    Measure(*heading, kHeadingColumn);
  }
}

float FittingFontSize(float size, const WidestLines& widest) {
  Printer& printer = CurrentPrinter();
  const float old_size = printer.FontSize();
  const PageOrientation old_orientation = printer.Orientation();
  auto fits = [&](float points) {
    printer.SetFontSize(points);
    for (const auto& [orientation, columns] :
         {std::pair{PageOrientation::kPortrait, widest.portrait},
          std::pair{PageOrientation::kLandscape, widest.landscape}}) {
      if (columns == 0) continue;
      printer.SetOrientation(orientation);
      if (printer.TextWidth(std::string(static_cast<size_t>(columns), '0')) >
          printer.ScaleWidth()) {
        return false;
      }
    }
    return true;
  };
  constexpr float kStep = 0.5F;
  float fitting = size;
  if (!fits(size)) {
    fitting = std::floor(size / kStep) * kStep;
    while (fitting > kStep && !fits(fitting)) fitting -= kStep;
  }
  printer.SetFontSize(old_size > 0 ? old_size : fitting);
  printer.SetOrientation(old_orientation);
  return fitting;
}

float PrintedReportFontSize() {
  return RunSize() > 0 ? RunSize() : ProgramSettings().ReportFontSize;
}

PrintRunFontSize::PrintRunFontSize(float size) {
  RunSize() = size;
}

PrintRunFontSize::~PrintRunFontSize() {
  RunSize() = 0;
}

}  // namespace tallowin
