/*
 * Builds the about dialog: icon, title, version and legal notice above a row of three buttons.
 * "Run Program" accepts the dialog, so exec() returns with it accepted; the other two buttons call
 * StartSysInfo and OpenHomePage and leave the dialog open. The version text is read from
 * Options().VersionLong when the dialog is built, so it must already be set, as Main does at
 * start.
 */
#include "shell/qt/frm_about.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/qt/center_form.h"
#include "app/run_options.h"
#include "app/ui.h"
#include "build_version.h"
#include "shell/qt/help_support.h"

namespace tallowin {

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(QString("About ") + build_version::kProgramTitle);

  auto* picIcon = new QLabel(this);
  picIcon->setObjectName("picIcon");
  QIcon icon = QApplication::windowIcon();
  // Without an application icon, a standard style icon is used so the picture slot is filled.
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
  picIcon->setPixmap(icon.pixmap(48, 48));
  auto* lblTitle = new QLabel(build_version::kProgramTitle, this);
  lblTitle->setObjectName("lblTitle");
  QFont title_font = lblTitle->font();
  // 1.6 times the label's own point size, e.g. 9 pt becomes 14.4 pt.
  title_font.setPointSizeF(title_font.pointSizeF() * 1.6);
  title_font.setBold(true);
  lblTitle->setFont(title_font);
  auto* lblVersion = new QLabel(QString::fromStdString("Version: " + Options().VersionLong), this);
  lblVersion->setObjectName("lblVersion");
  auto* lblDisclaimer = new QLabel(build_version::kLegalNotice, this);
  lblDisclaimer->setObjectName("lblDisclaimer");

  auto* cmdOK = new QPushButton("Run Program", this);
  cmdOK->setObjectName("cmdOK");
  // Enter presses Run Program; the other two have autoDefault off so focus on them does not take
  // Enter away from it.
  cmdOK->setDefault(true);
  auto* cmdSysInfo = new QPushButton("&System Info...", this);
  cmdSysInfo->setObjectName("cmdSysInfo");
  cmdSysInfo->setAutoDefault(false);
  auto* cmdHomePage = new QPushButton("Go to program Home Page", this);
  cmdHomePage->setObjectName("cmdHomePage");
  cmdHomePage->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdSysInfo, &QPushButton::clicked, this, [] { StartSysInfo(); });
  connect(cmdHomePage, &QPushButton::clicked, this, [] { OpenHomePage(); });

  auto* text = new QVBoxLayout;
  text->addWidget(lblTitle);
  text->addWidget(lblVersion);
  text->addSpacing(12);
  text->addWidget(lblDisclaimer);
  auto* top = new QHBoxLayout;
  top->addWidget(picIcon, 0, Qt::AlignTop);
  top->addSpacing(12);
  // Stretch 1 gives the text column all spare width while the icon keeps its size at the top.
  top->addLayout(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdHomePage);
  buttons->addStretch();
  buttons->addWidget(cmdSysInfo);
  buttons->addWidget(cmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  CenterForm(this);
}

void StartSysInfo() {
  CurrentUi().MessageBox(build_version::kProgramTitle,
                         "System Information Is Unavailable At This Time", Icon::kNone,
                         Buttons::kOk);
}

}  // namespace tallowin
