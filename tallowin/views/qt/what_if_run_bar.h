#pragma once
// The row under an analysis's settings: Calculate, progress, Cancel and a line of news.
#include <QString>
#include <QWidget>
#include <cstddef>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tallowin {

// The row under an analysis's settings: Calculate, a progress bar and Cancel, and a line
// that says how the run went.
class WhatIfRunBar : public QWidget {
  Q_OBJECT
 public:
  explicit WhatIfRunBar(QWidget* parent = nullptr);

  // A run of `total` calculations has started: Calculate is off, Cancel on.
  void Started(size_t total);
  void Progressed(size_t done, size_t total);
  // The run is over (or was never started): Calculate on, Cancel off, `message` said.
  void Stopped(const QString& message);
  void SetMessage(const QString& message);

  QPushButton* calculate() const { return calculate_; }
  QPushButton* cancel() const { return cancel_; }
  QProgressBar* progress() const { return progress_; }
  QString Message() const;

 signals:
  // The line of news says something new at the end of a run, or why none started: its
  // lines may be more or fewer.
  void messageChanged();

 private:
  QPushButton* calculate_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QLabel* message_;
};

}  // namespace tallowin
