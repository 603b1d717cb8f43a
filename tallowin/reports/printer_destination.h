#pragma once
// Reports on paper: the page manager, the printer's pages, the report font for the run of
// one report and the page orientation.
#include "reports/printer_font.h"
#include "reports/printer_pages.h"
#include "reports/report_writer.h"

namespace tallowin {

class PrinterDestination : public ReportDestination {
 public:
  // The report font (outside a silent run), the printer's own font saved.
  void Begin(const std::string& caption, const std::string& title) override;
  // The block's lines reserved with the page manager, then the block printed.
  void Emit(const std::string& block, int16_t lines, const ReportHeadings& headings) override;
  void EndPage() override;
  bool BreakPage(const ReportHeadings& headings) override;
  void SetLandscape(bool landscape) override;
  void SetTableHeading(const std::string& text, int16_t lines) override;
  // The printer's font back (the report has ended its last page itself).
  void Finish() override;

 private:
  FontInfo saved_;
  bool font_set_ = false;
};

}  // namespace tallowin
