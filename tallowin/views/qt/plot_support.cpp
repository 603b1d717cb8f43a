#include "views/qt/plot_support.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string_view>

#include "shared_utility/file_io.h"

namespace tallowin {

QString MoneyText(corvessa::Currency amount) {
  return QString::fromStdString(corvessa::DollarForm(amount));
}

QString TickLabel(int64_t units) {
  return MoneyText(corvessa::Currency::FromUnits(units));
}

std::string SavePng(const QImage& image, const std::string& file_name) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    return "The picture could not be made for " + file_name + ".";
  }
  const auto failure = shared_utility::ReplaceFile(
      file_name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return failure ? failure.what : std::string();
}

}  // namespace tallowin
