/*
 * Holds what both what-if windows rely on. A job runs an analysis on its own thread and posts its
 * progress and result back to a receiver. A row of Calculate, progress and Cancel shows that run.
 * The rest gives the inputs' values and captions as text, the verdict's sentence and colour, the
 * Save dialog and the writing of a PNG. The job calls its work once and queues one call, the
 * work's result or a failure, to the receiver's thread.
 */
#include "views/qt/what_if_support.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>

#include "app/file_operations.h"
#include "app/ui.h"
#include "corvessa/error.h"
#include "views/qt/chart_widget.h"
#include "shared_utility/file_io.h"

namespace tallowin {

using corvessa::Currency;
using corvessa::WhatIfInput;
using corvessa::WhatIfKind;

WhatIfJob::WhatIfJob(QObject* receiver, corvessa::InputCheck check, Progress progress, Work work,
                     Failed failed) {
  thread_ =
      std::jthread([receiver, check = std::move(check), progress = std::move(progress),
                    work = std::move(work), failed = std::move(failed)](std::stop_token stop) {
        // The pool tells every calculation; the window hears of each thousandth of the run.
        std::atomic<size_t> shown{SIZE_MAX};
        corvessa::WhatIfRun run;
        run.stop = stop;
        run.check = check;
        // Progress is posted only when its thousandth differs from the one last stored, and
        // `shown` starts at SIZE_MAX, so the first call always posts. With 250,000 calculations,
        // counts 1 to 249 all give step 0, so one post covers them. `shown` lives on this thread's
        // stack, so the callback is good only while the work runs.
        run.progress = [&shown, receiver, progress](size_t done, size_t total) {
          const size_t step = total ? done * 1000 / total : 1000;
          if (shown.exchange(step) == step) return;
          QMetaObject::invokeMethod(
              receiver, [progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
        };
        std::function<void()> deliver;
        try {
          // Only the work runs on this thread; what it returns is carried out on the receiver's
          // thread.
          deliver = work(run);
        } catch (const corvessa::Error& e) {
          // A library error becomes its standard description; any other exception gets a general
          // sentence.
          const QString message =
              QString::fromStdString(std::string(corvessa::StandardDescription(e.number())));
          deliver = [failed, message] { failed(message); };
        } catch (...) {
          deliver = [failed] { failed("The analysis could not be made."); };
        }
        // Queued to the receiver's thread; Qt drops it if the receiver is deleted before then.
        QMetaObject::invokeMethod(receiver, std::move(deliver), Qt::QueuedConnection);
      });
}

WhatIfJob::~WhatIfJob() {
  // The jthread asks its work to stop and joins it.
  thread_.request_stop();
}

WhatIfRunBar::WhatIfRunBar(QWidget* parent) : QWidget(parent) {
  setObjectName("whatIfRunBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  calculate_ = new QPushButton("C&alculate", this);
  calculate_->setObjectName("btnCalculate");
  calculate_->setAccessibleName("Calculate");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("pbProgress");
  progress_->setAccessibleName("Progress of the calculation");
  progress_->setRange(0, 1);
  progress_->setValue(0);
  progress_->setMaximumWidth(220);
  cancel_ = new QPushButton("Cance&l", this);
  cancel_->setObjectName("btnCancel");
  cancel_->setAccessibleName("Cancel the calculation");
  cancel_->setEnabled(false);
  message_ = new QLabel(this);
  message_->setObjectName("lblRunMessage");
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(calculate_);
  layout->addWidget(progress_);
  layout->addWidget(cancel_);
  layout->addWidget(message_, 1);
}

void WhatIfRunBar::Started(size_t total) {
  calculate_->setEnabled(false);
  cancel_->setEnabled(true);
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->show();
  message_->setText(QString("Calculating %1 scenarios...").arg(total));
}

void WhatIfRunBar::Progressed(size_t done, size_t total) {
  progress_->setValue(total ? static_cast<int>(done * 1000 / total) : 1000);
  message_->setText(QString("Calculating: %1 of %2 done.").arg(done).arg(total));
}

void WhatIfRunBar::Stopped(const QString& message) {
  // Cancel gives the focus back to Calculate before it goes grey.
  const bool refocus = cancel_->hasFocus();
  calculate_->setEnabled(true);
  cancel_->setEnabled(false);
  if (refocus) calculate_->setFocus();
  message_->setText(message);
}

void WhatIfRunBar::SetMessage(const QString& message) {
  message_->setText(message);
}

QString WhatIfRunBar::Message() const {
  return message_->text();
}

QString WhatIfValueLabel(const WhatIfInput& input, int64_t value) {
  // Rates take the field text plus a percent sign; amounts go through TickLabel. Years, and
  // amounts TickLabel cannot show, fall back on the library's plain value text.
  if (input.kind == WhatIfKind::kRate) return WhatIfFieldText(input, value) + "%";
  if (input.kind == WhatIfKind::kAmount) {
    try {
      return TickLabel(value);
    } catch (const corvessa::Error&) {
      // Beyond the currency range: its plain text.
    }
  }
  return QString::fromStdString(corvessa::WhatIfValueText(input, value));
}

QString WhatIfFieldText(const WhatIfInput& input, int64_t value) {
  return QString::fromStdString(
      corvessa::WhatIfPresentedText(input, corvessa::WhatIfValueText(input, value)));
}

QString PresentedValueLabel(const WhatIfInput& input, const std::string& text) {
  // Text that parses as a value of the input is labelled in its unit, so "27.35" for a rate
  // becomes "27.35%".
  if (const std::optional<int64_t> value = corvessa::ParseWhatIfValue(input, text)) {
    return WhatIfValueLabel(input, *value);
  }
  return QString::fromStdString(text);
}

QString InputCaption(const WhatIfInput& input) {
  return QString::fromUtf8(input.caption.data(), static_cast<qsizetype>(input.caption.size()));
}

QString CaptionWithUnit(const WhatIfInput& input) {
  const QString caption = InputCaption(input);
  switch (input.kind) {
    case WhatIfKind::kRate:
      return caption + " (%)";
    case WhatIfKind::kAmount:
      return caption + " ($)";
    case WhatIfKind::kYear:
      break;
  }
  return caption;
}

QString VerdictSentence(Currency difference) {
  // The side comes from VerdictSign, so what counts as even is the library's rule. A difference
  // that favours the regular IRA is negated before it is written.
  const int sign = corvessa::VerdictSign(difference);
  if (sign == 0) return "The Roth and regular IRAs are even.";
  QString by;
  try {
    by = MoneyText(sign > 0 ? difference : -difference);
  } catch (const corvessa::Error&) {
    by = MoneyText(difference);  // the one amount without a twin
  }
  return QString(sign > 0 ? "The Roth IRA is ahead by %1." : "The regular IRA is ahead by %1.")
      .arg(by);
}

QColor VerdictColor(double share) {
  // A diverging ramp from dark orange through white to dark blue; each side darkens evenly,
  // so the strength of a verdict reads from lightness alone.
  static constexpr std::array<QRgb, 9> kRamp = {0xb35806, 0xe08214, 0xfdb863, 0xfee0b6, 0xf7f7f7,
                                                0xd1e5f0, 0x92c5de, 0x4393c3, 0x2166ac};
  // NaN or an infinity shows as even, the middle of the ramp.
  if (!std::isfinite(share)) share = 0;
  // Maps share -1..1 onto positions 0..8 and blends the two entries around it. Share 0.3 gives
  // 5.2, so entries 5 and 6 are mixed with t 0.2. Share 1 gives 8, and high is held at 8, so the
  // last entry is used as it is.
  const double at = (std::clamp(share, -1.0, 1.0) + 1) / 2 * (kRamp.size() - 1);
  const auto low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(low + 1, kRamp.size() - 1);
  const double t = at - static_cast<double>(low);
  // Each channel is blended and then rounded to the nearest integer.
  auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  const QColor a(kRamp[low]);
  const QColor b(kRamp[high]);
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

std::string AskSaveFileName(const std::string& title, const std::string& scenario_file,
                            const std::string& name_ending, const std::string& filter,
                            const std::string& suffix) {
  // With no scenario file the dialog opens in the data folder and proposes no name. Otherwise it
  // opens beside the file: "C:/Plans/retire.tax.dat" with "-map.png" proposes
  // "C:/Plans/retire.tax-map.png", since completeBaseName drops only the last suffix.
  std::string folder = DataFolder();
  std::string proposed;
  if (!scenario_file.empty()) {
    const QFileInfo scenario(QString::fromStdString(scenario_file));
    folder = scenario.absolutePath().toStdString();
    proposed =
        (scenario.absolutePath() + "/" + scenario.completeBaseName()).toStdString() + name_ending;
  }
  return CurrentUi().SaveFileNameOfType(title, folder, proposed, filter, suffix);
}

void TellSaveFailure(const std::string& title, const std::string& text) {
  CurrentUi().MessageBox(title, text, Icon::kCritical, Buttons::kOk);
}

std::string SavePng(const QImage& image, const std::string& file_name) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded in memory first, so the file is written only once a whole image exists; a
  // null image or a failed encoding returns a sentence and writes nothing.
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    return "The picture could not be made for " + file_name + ".";
  }
  const auto failure = shared_utility::ReplaceFile(
      file_name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  // ReplaceFile's failure text is passed on; an empty string means the file was written.
  return failure ? failure.what : std::string();
}

}  // namespace tallowin
