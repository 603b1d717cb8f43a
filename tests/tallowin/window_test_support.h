#pragma once
// What the window tests share: a program folder of their own, a per-user settings store of
// their own, the scripted dialogs, an EndProgram that unwinds instead of ending the process,
// and the input form's focus order as its table gives it.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLabel>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "app/program.h"
#include "app/qt/user_store.h"
#include "app/run_options.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "app/window_hooks.h"
#include "corvessa/owner.h"
#include "input/qt/ip_controls.h"
#include "shared_utility/profile_file.h"
#include "test_support.h"

namespace tallowin::test {

// Call once, before anything reads the per-user settings store.
inline void UsePrivateSettingsStore(const QTemporaryDir& root) {
  qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
  QSettings("Vantrell", "Vantrell").clear();
}

// A fresh program in a fresh program folder, with the scripted dialogs in force, the
// per-user store of the windowed program, and input forms counted instead of shown.
class Program : public ProgramUnderTest {
 public:
  Program() {
    qputenv("VANTRELL_PROGRAM_DIR", folder.path().toUtf8());
    ProgramSettings().SetUserStore(&store);
    Options().VersionShort = MakeVersionShort();
    Options().VersionLong = MakeVersionLong();
    Windows().init_ip = [this] { ++input_forms; };
    QSettings("Vantrell", "Vantrell").clear();
  }

  std::string Path(const std::string& name) const {
    return (folder.path() + "/").toStdString() + name;
  }
  std::string Ini() const { return Path("Tallowin.ini"); }
  std::string IniValue(const char* section, const char* key) const {
    return shared_utility::ProfileFile(Ini()).WinGetPrivateProfileString(section, key, "<none>");
  }
  // A saved scenario file with the owner's name `name`.
  std::string WriteScenario(const std::string& file, const std::string& name) const {
    corvessa::Owner owner;
    owner.BeginEdit();
    owner.SetOwnerName(name);
    owner.ApplyEdit(Path(file));
    return Path(file);
  }

  QTemporaryDir folder;
  QtUserStore store;
  int input_forms = 0;
};

// The input form's controls in their focus order, written out here rather than read from the
// form's own table, so that a table in the wrong order fails.
inline QStringList InputFormFocusOrder() {
  return {"btnFilename",
          "txtName",
          "txtLine2",
          "MaskDOB_Owner",
          "MaskDOB_Spouse",
          "txtCostOfCapital",
          "txtROR",
          "ChkIsRollover",
          "chkIsIRAUsed4RolloverTax",
          "chkIsEarlyDistributionPenalty",
          "chkIsUsingMultiYrSpread",
          "txtRolloverYr",
          "txtRolloverAmount",
          "txtNondeductibleAmt",
          "txtContribAnnualAmt",
          "txtStartYr",
          "txtStopYr",
          "txtRetirementYr",
          "chkDistributeFromRoth",
          "chkDistYrs",
          "txtDistYrs",
          "txtDistAmt",
          "txtCurrentTaxRate",
          "txtRetirementTaxRate",
          "txtEstateRate",
          "txtDODYr",
          "txtBeneficiaryTaxRate",
          "btnOK",
          "btnCancel",
          "txtHelp",
          "vsTabIP"};
}

// The room a window has on a 1366 × 768 screen: less its borders across, less its title bar
// and a panel down.
inline constexpr QSize kSmallScreenRoom(1366 - 16, 768 - 40 - 48);

// Whether `widget` lies inside a scroll area of `window`, where its content scrolls.
inline bool Scrolls(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    if (area && area->viewport() == w) return true;
  }
  return false;
}

// `window` made as small as it lets itself be; what of it is then smaller than its content
// needs: a widget smaller than its minimum size hint, a label (not wrapped) or a button
// narrower or lower than its text, or a widget whose height follows its width (a wrapped
// label) lower than it needs at its width. Also said: a window whose smallest size does not
// fit a 1366 × 768 screen.
inline QStringList SqueezedAtSmallest(QWidget& window) {
  window.resize(1, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::processEvents();
  QStringList squeezed;
  if (window.width() > kSmallScreenRoom.width() || window.height() > kSmallScreenRoom.height()) {
    squeezed << QString("the window (%1 x %2)").arg(window.width()).arg(window.height());
  }
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // A spin box lays out its own text field.
    if (w->isWindow() || !w->isVisibleTo(&window) || Scrolls(w, &window) ||
        w->objectName() == "qt_spinbox_lineedit") {
      continue;
    }
    QSize needed = w->minimumSizeHint().expandedTo(w->minimumSize());
    auto* label = qobject_cast<QLabel*>(w);
    if ((label && !label->wordWrap()) || qobject_cast<QAbstractButton*>(w)) {
      needed = needed.expandedTo(w->sizeHint());
    }
    // A wrapped label, or a plot whose legend wraps, needs a height that follows its width.
    if (w->hasHeightForWidth()) needed.setHeight(w->heightForWidth(w->width()));
    if (w->width() < needed.width() || w->height() < needed.height()) {
      squeezed << QString("%1 (%2): %3 x %4, needs %5 x %6")
                      .arg(w->objectName(), w->metaObject()->className())
                      .arg(w->width())
                      .arg(w->height())
                      .arg(needed.width())
                      .arg(needed.height());
    }
  }
  return squeezed;
}

}  // namespace tallowin::test
