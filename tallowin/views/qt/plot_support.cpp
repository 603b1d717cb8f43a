/*
 * Formats money for the plots through corvessa's dollar form and places legend entries in wrapping
 * rows. It writes a PNG by encoding it in memory first, then handing the bytes to ReplaceFile.
 */
#include "views/qt/plot_support.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <string_view>

#include "shared_utility/file_io.h"

namespace tallowin {

QString MoneyText(corvessa::Currency amount) {
  return QString::fromStdString(corvessa::DollarForm(amount));
}

QString TickLabel(int64_t units) {
  return MoneyText(corvessa::Currency::FromUnits(units));
}

std::vector<LegendSpot> LegendSpots(const std::vector<double>& widths, double left, double right,
                                    double gap) {
  std::vector<LegendSpot> spots;
  spots.reserve(widths.size());
  LegendSpot at{left, 0};
  for (const double width : widths) {
    // A new row starts only when the current row already holds an entry. With widths {50, 60},
    // left 0, right 100 and gap 10, the second entry starts at 60 and would reach 120, so it moves
    // to row 1 at x 0.
    if (at.x > left && at.x + width > right) at = {left, at.row + 1};
    spots.push_back(at);
    at.x += width + gap;
  }
  return spots;
}

int LegendRows(const std::vector<LegendSpot>& spots) {
  int rows = 1;
  for (const LegendSpot& spot : spots) rows = std::max(rows, spot.row + 1);
  return rows;
}

std::string SavePng(const QImage& image, const std::string& file_name) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A null or unencodable image fails here, before any file is written.
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    return "The picture could not be made for " + file_name + ".";
  }
  const auto failure = shared_utility::ReplaceFile(
      file_name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return failure ? failure.what : std::string();
}

}  // namespace tallowin
