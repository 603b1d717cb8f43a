#pragma once
// What the two what-if windows (the sensitivity map and What Matters Most) are alike in: a
// copy of the scenario and the caller's input checks, a File menu with Save Image... and
// Close (Esc closes too), the row of Calculate, progress and Cancel, and one analysis at a
// time run in the background, stopped when the window closes.
#include <QMainWindow>
#include <memory>
#include <string>

#include "corvessa/owner.h"
#include "corvessa/what_if.h"
#include "views/qt/what_if_job.h"
#include "views/qt/what_if_run_bar.h"

class QAction;

namespace tallowin {

class WhatIfWindow : public QMainWindow {
  Q_OBJECT
 public:
  // A calculation still running is stopped, and the calculations already started are
  // waited for.
  ~WhatIfWindow() override;

  WhatIfRunBar* runBar() const { return run_bar_; }
  // Calculate: starts the analysis of the settings in the window and returns at once. False,
  // with the reason under the settings, when they cannot be used or one is running.
  virtual bool Calculate() = 0;
  // Cancel: the analysis stops; what was done so far is shown.
  void Cancel();
  bool Running() const { return job_ != nullptr; }

  // The picture File > Save Image... saves, under a title naming the scenario.
  virtual QImage Image() = 0;
  // File > Save Image...: asks for a PNG file name beside the scenario and saves; the status
  // bars then name the file and its size (TellSaved). A file that cannot be written gets a
  // message and nothing else changes.
  void SaveImage();

 signals:
  // An analysis has ended, whole or at Cancel, or could not be made.
  void calculationFinished();

 protected:
  // Works on a copy of `scenario` made here, so the scenario, its results and its flags are
  // never touched and the person may go on editing it; `check` is made on each what-if
  // scenario before it is calculated (on the pool's threads, so it must not open windows).
  // `scenario_file` names the scenario's file, where the Save dialogs open. `name` is the
  // window's ("Sensitivity" names it frmSensitivity and its menu items
  // mnuSensitivitySaveImage and mnuSensitivityClose); a saved picture is proposed as the
  // scenario's name followed by `image_ending`; `picture` names it in a message ("map").
  WhatIfWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
               std::string scenario_file, const QString& name, std::string image_ending,
               std::string picture, QWidget* parent);

  const corvessa::Owner& scenario() const { return *scenario_; }
  const std::string& scenario_file() const { return scenario_file_; }
  // The title of a saved picture: the scenario's owner and file (ScenarioImageTitle).
  QString ImageTitle() const;
  // A save command of the File menu, put before Close; off while an analysis runs.
  QAction* AddSaveAction(const QString& text, const QString& object_name);
  // Starts `work`, of `total` calculations, in the background; false when one is running.
  bool Start(size_t total, WhatIfJob::Work work);
  // The analysis has ended: the run bar says `message`; the save commands are on when there
  // is something to save.
  void Ended(const QString& message, bool saveable);
  // The analysis could not be made (`message` says why).
  virtual void Failed(const QString& message) = 0;

  void closeEvent(QCloseEvent* event) override;

 private:
  std::shared_ptr<const corvessa::Owner> scenario_;
  corvessa::InputCheck check_;
  std::string scenario_file_;
  std::string image_ending_;
  std::string picture_;
  QMenu* file_menu_;
  QAction* close_action_;
  std::vector<QAction*> save_actions_;
  WhatIfRunBar* run_bar_;
  std::unique_ptr<WhatIfJob> job_;  // last: stopped and joined before the rest goes
};

}  // namespace tallowin
