#pragma once
// The report viewer: one report's text in a fixed-pitch font, read-only, in a window that
// cannot be made smaller than it opened. Its toolbar prints (the whole print command) or
// closes the viewer.
#include <QWidget>

class QPlainTextEdit;
class QToolBar;

namespace tallowin {

class FrmReportForm : public QWidget {
  Q_OBJECT
 public:
  explicit FrmReportForm(QWidget* parent = nullptr);

  void SetReportText(const QString& text);
  QString ReportText() const;
  // Shows the window (not modal) and takes its size as the smallest it may have.
  void ShowReport();

  QToolBar* tbToolbar = nullptr;
  QPlainTextEdit* txtReport = nullptr;

 private:
  void PrintClicked();
};

}  // namespace tallowin
