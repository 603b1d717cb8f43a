#pragma once
// What the what-if windows (the sensitivity map and What Matters Most) share: the analysis
// run on a thread of its own, the row of Calculate, progress and Cancel, the values of the
// inputs as a person reads them, the colours of the verdict, and saving a picture or a table.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "corvessa/money.h"
#include "corvessa/what_if.h"

class QImage;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tallowin {

// An analysis run on a thread of its own, so the window stays live: the analysis runs on the
// library's pool from that thread, and its progress and result are posted to the receiver's
// thread. Cancel, or the end of the job, stops it: the calculations already started finish
// (one per thread of the pool) and nothing more is started.
class WhatIfJob {
 public:
  // Called on the receiver's thread with the number of calculations done and their total,
  // at most once per thousandth of the run.
  using Progress = std::function<void(size_t done, size_t total)>;
  // Runs on the job's thread, as `run` says; returns what is to be done with its result on
  // the receiver's thread.
  using Work = std::function<std::function<void()>(const corvessa::WhatIfRun& run)>;
  // Called on the receiver's thread when the work raised instead, with a sentence for the
  // person.
  using Failed = std::function<void(const QString& message)>;

  // Starts at once. Nothing reaches the receiver once it is deleted.
  WhatIfJob(QObject* receiver, corvessa::InputCheck check, Progress progress, Work work,
            Failed failed);
  // Stops the run and waits for the calculations already started.
  ~WhatIfJob();
  WhatIfJob(const WhatIfJob&) = delete;
  WhatIfJob& operator=(const WhatIfJob&) = delete;

  void Cancel() { thread_.request_stop(); }

 private:
  std::jthread thread_;
};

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

 private:
  QPushButton* calculate_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QLabel* message_;
};

// A value of an input in its own unit as a person reads it: "27.35%", "2030", "$150,000".
QString WhatIfValueLabel(const corvessa::WhatIfInput& input, int64_t value);
// A value in the form the scenario presents it, for a field to edit: "60", "2030", "150,000".
QString WhatIfFieldText(const corvessa::WhatIfInput& input, int64_t value);
// The same from the text the scenario presents ("27.35", "150,000"); the text itself when
// it is not a value of the input.
QString PresentedValueLabel(const corvessa::WhatIfInput& input, const std::string& text);
// The input's caption: "Retirement tax rate".
QString InputCaption(const corvessa::WhatIfInput& input);
// The input's caption with its unit, for a choice or an axis: "Retirement tax rate (%)".
QString CaptionWithUnit(const corvessa::WhatIfInput& input);

// Which alternative a difference (Roth minus regular) favours, and by how much:
// "The Roth IRA is ahead by $3,456.", "The regular IRA is ahead by $120.",
// "The Roth and regular IRAs are even."
QString VerdictSentence(corvessa::Currency difference);

// The verdict's colours, told apart without colour vision too (they differ in lightness
// along the way): blue where the Roth IRA is ahead, orange where the regular IRA is, white
// where they are even. `share` runs from -1 (regular far ahead) to 1 (Roth far ahead).
QColor VerdictColor(double share);

// The Save dialog for a picture or a table of an analysis, in the scenario's folder,
// proposing the scenario's name followed by `name_ending` ("-sensitivity.csv"); "" when
// cancelled.
std::string AskSaveFileName(const std::string& title, const std::string& scenario_file,
                            const std::string& name_ending, const std::string& filter,
                            const std::string& suffix);
// Tells the person that a save failed: a message box titled `title`.
void TellSaveFailure(const std::string& title, const std::string& text);
// Writes `image` as a PNG file that is whole or untouched, and only over a regular file;
// "" when written, otherwise why not (a sentence naming the file).
std::string SavePng(const QImage& image, const std::string& file_name);

}  // namespace tallowin
