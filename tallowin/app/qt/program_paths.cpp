/*
 * Resolves the program, settings, data and documentation folders from the program folder, which
 * VANTRELL_PROGRAM_DIR can replace; a folder is usable only when it is a writable directory.
 */
#include "app/qt/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tallowin {
namespace {
bool IsWritableFolder(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}
}  // namespace

QString ProgramFolder() {
  const QString overridden = qEnvironmentVariable("VANTRELL_PROGRAM_DIR");
  if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
  return QCoreApplication::applicationDirPath();
}

QString SettingsFolder() {
  const QString program = ProgramFolder();
  if (IsWritableFolder(program)) return program;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  // mkpath creates the configuration folder and any missing parents, so the settings file has
  // somewhere to go.
  QDir().mkpath(config);
  return config;
}

QString DefaultDataFolder() {
  const QString program = ProgramFolder();
  return IsWritableFolder(program) ? program : QDir::homePath();
}

QString DocFolder() {
  return QDir::cleanPath(ProgramFolder() + "/../share/doc/vantrell");
}

}  // namespace tallowin
