#pragma once
// Reports on paper: the page manager, the printer's pages, the report font for the run of
// one report and the page orientation.
#include "reports/printer_pages.h"
#include "reports/routing.h"

namespace tallowin {

class PrinterDestination : public ReportDestination {
 public:
  // The report font (outside a silent run), the printer's own font saved.
  void Begin(const std::string& caption) override;
  void PrnManager2(int16_t n, const std::string& heading1, const std::string& heading2,
                   const std::string& heading3) override;
  void PrintText(const std::string& text) override;
  void SetLandscape(bool landscape) override;
  void SetTableHeading(const std::string& text, int16_t lines) override;
  bool TableContinued() const override;
  // The printer's font back (the report has ended its last page itself).
  void Finish(const std::string& buffer) override;

 private:
  FontInfo saved_;
  bool font_set_ = false;
};
}  // namespace tallowin
