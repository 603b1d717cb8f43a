#pragma once
// What the window tests share: a program folder of their own, a per-user settings store of
// their own, scripted dialogs, and an EndProgram that unwinds instead of ending the process.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "corvessa/owner.h"
#include "shared_utility/profile_file.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/ui.h"

namespace tallowin::test {

// Call once, before anything reads the per-user settings store.
inline void UsePrivateSettingsStore(const QTemporaryDir& root) {
  qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toUtf8());
  QSettings("Vantrell", "Vantrell").clear();
}

// A fresh program state in a fresh program folder, with the scripted dialogs in force.
class Program {
 public:
  Program() {
    qputenv("VANTRELL_PROGRAM_DIR", folder.path().toUtf8());
    ResetApp();
    SetUi(&ui);
    App().Terminate = [](int status) { throw ProgramExit{status}; };
    App().VersionShort = MakeVersionShort();
    App().VersionLong = MakeVersionLong();
    App().InitIP = [this] { ++input_forms; };
    QSettings("Vantrell", "Vantrell").clear();
  }
  ~Program() {
    SetUi(nullptr);
    ResetApp();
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
  ScriptedUi ui;
  int input_forms = 0;
};

// The input form's controls in their focus order, as the form lists them.
inline const QStringList& InputFormFocusOrder() {
  static const QStringList order = {"btnFilename",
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
  return order;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tallowin::test
