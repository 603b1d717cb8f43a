#pragma once
// What the window tests share: a program folder of their own, a per-user settings store of
// their own, the scripted dialogs, an EndProgram that unwinds instead of ending the process,
// and the input form's focus order as its table gives it.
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

}  // namespace tallowin::test
