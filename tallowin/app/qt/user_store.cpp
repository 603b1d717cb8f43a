/*
 * Reads and writes per-user values through a QSettings object made afresh on each call; Number
 * reads a value as text, trims it and parses it as a float.
 */
#include "app/qt/user_store.h"

#include <QSettings>
#include <QString>

namespace tallowin {

std::optional<float> QtUserStore::Number(const std::string& key) const {
  bool ok = false;
  const float value = QSettings("Vantrell", "Vantrell")
                          .value(QString::fromStdString(key))
                          .toString()
                          .trimmed()
                          .toFloat(&ok);
  // A missing key gives an empty string, which fails to parse, so it comes back empty like any
  // non-number.
  if (!ok) return std::nullopt;
  return value;
}

void QtUserStore::SetText(const std::string& key, const std::string& value) {
  QSettings("Vantrell", "Vantrell")
      .setValue(QString::fromStdString(key), QString::fromStdString(value));
}

}  // namespace tallowin
