/*
 * Gives both what-if windows their shared frame: a copy of the scenario, a File menu, an Esc
 * shortcut, the run bar and a status bar. It runs one WhatIfJob at a time. A subclass's Calculate
 * calls Start, which turns the save commands off and starts the job, and the job's result and
 * failures run on this window's thread. Ended destroys the job, restores the run bar and the save
 * commands and emits calculationFinished, after which Start may run again.
 */
#include "views/qt/what_if_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

#include "app/qt/center_form.h"
#include "reports/saved_file.h"
#include "views/qt/out_of_date.h"
#include "views/qt/plot_support.h"
#include "views/qt/plot_widget.h"
#include "views/qt/save_dialogs.h"
#include "views/qt/what_if_job.h"
#include "views/qt/what_if_run_bar.h"

namespace tallowin {

// The scenario is copied through WorkingCopy into a shared const Owner, so the analysis never
// reads the person's own scenario.
WhatIfWindow::WhatIfWindow(const corvessa::Owner& scenario, corvessa::InputCheck check,
                           std::string scenario_file, const QString& name, std::string image_ending,
                           std::string picture, QWidget* parent)
    : QMainWindow(parent),
      scenario_(std::make_shared<const corvessa::Owner>(corvessa::WorkingCopy(scenario))),
      check_(std::move(check)),
      scenario_file_(std::move(scenario_file)),
      image_ending_(std::move(image_ending)),
      picture_(std::move(picture)) {
  setObjectName("frm" + name);
  setWindowFlag(Qt::Window);
  MarkOutOfDateOnChange(this);
  file_menu_ = menuBar()->addMenu("&File");
  close_action_ = file_menu_->addAction("&Close");
  close_action_->setObjectName("mnu" + name + "Close");
  connect(close_action_, &QAction::triggered, this, &QWidget::close);
  connect(AddSaveAction("Save &Image...", "mnu" + name + "SaveImage"), &QAction::triggered, this,
          &WhatIfWindow::SaveImage);
  // Esc closes the window, as File > Close does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  run_bar_ = new WhatIfRunBar(this);
  connect(run_bar_->calculate(), &QPushButton::clicked, this, &WhatIfWindow::Calculate);
  connect(run_bar_->cancel(), &QPushButton::clicked, this, &WhatIfWindow::Cancel);
  // However small the window is made, the run bar's sentence is read whole.
  connect(run_bar_, &WhatIfRunBar::messageChanged, this, [this] {
    if (centralWidget()) KeepWrappedLinesWhole(centralWidget());
  });
  // Where a save says what it wrote.
  statusBar()->setObjectName("sb" + name);
  // Large enough for a map of many values, and never larger than the screen.
  resize(QSize(1000, 760).boundedTo(screen()->availableGeometry().size() * 0.95));
}

WhatIfWindow::~WhatIfWindow() = default;

QAction* WhatIfWindow::AddSaveAction(const QString& text, const QString& object_name) {
  auto* action = new QAction(text, this);
  action->setObjectName(object_name);
  file_menu_->insertAction(close_action_, action);
  save_actions_.push_back(action);
  return action;
}

bool WhatIfWindow::Start(size_t total, WhatIfJob::Work work) {
  // A second Start while a job exists is refused and changes nothing.
  if (job_) return false;
  run_bar_->Started(total);
  for (QAction* save : save_actions_) save->setEnabled(false);
  // The progress and failure callbacks capture this window, but they run only as calls queued to
  // it, which Qt drops once the window is deleted.
  job_ = std::make_unique<WhatIfJob>(
      this, check_, [this](size_t done, size_t all) { run_bar_->Progressed(done, all); },
      std::move(work), [this](const QString& message) { Failed(message); });
  return true;
}

void WhatIfWindow::Ended(const QString& message, bool saveable) {
  // Resetting job_ requests a stop and joins the job's thread, so Running turns false and Start
  // can run again.
  job_.reset();
  run_bar_->Stopped(message);
  for (QAction* save : save_actions_) save->setEnabled(saveable);
  emit calculationFinished();
}

void WhatIfWindow::Cancel() {
  if (job_) job_->Cancel();
}

QString WhatIfWindow::ImageTitle() const {
  return ScenarioImageTitle(scenario_->OwnerName(), scenario_file_);
}

void WhatIfWindow::SaveImage() {
  const std::string name =
      AskSaveFileName("Save Image", scenario_file_, image_ending_, "PNG Images (*.png)", "png");
  // An empty name means the dialog was cancelled; the picture is drawn only once a name is chosen.
  if (name.empty()) return;
  const QImage image = Image();
  if (const std::string why = SavePng(image, name); !why.empty()) {
    TellSaveFailure("Save Image",
                    "The " + picture_ + " could not be saved as " + name + ". " + why);
    return;
  }
  TellSaved(this, SavedFileMessage("Saved the " + picture_ + " as", name, ImageSizeText(image)));
}

void WhatIfWindow::closeEvent(QCloseEvent* event) {
  // The calculations stop now; the window waits for the few already started when it goes.
  Cancel();
  QMainWindow::closeEvent(event);
}

}  // namespace tallowin
