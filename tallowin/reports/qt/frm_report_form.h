#pragma once
// The report viewer: one report's text in a fixed-pitch font, read-only, in a window that
// cannot be made smaller than it opened. Its toolbar prints (the whole print command) or
// closes the viewer.
#include <QPoint>
#include <QWidget>
#include <optional>

class QPlainTextEdit;
class QToolBar;

namespace tallowin {

class FrmReportForm : public QWidget {
  Q_OBJECT
 public:
  explicit FrmReportForm(QWidget* parent = nullptr);

  void SetReportText(const QString& text);
  QString ReportText() const;
  // Shows the window (not modal) and takes its size as the smallest it may have. It opens in
  // the middle of the screen, or, where an open viewer was put there, a step down and to the
  // right of it (the viewers of one run open cascaded).
  void ShowReport();
  // How far apart cascaded viewers open, down and across.
  int CascadeStep() const;

  QToolBar* tbToolbar = nullptr;
  QPlainTextEdit* txtReport = nullptr;

 private:
  void PrintClicked();
  QPoint CascadedPosition() const;

  std::optional<QPoint> placed_at_;  // where ShowReport put it
};

}  // namespace tallowin
