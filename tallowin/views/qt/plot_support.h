#pragma once
// What the plots share besides their widget: amounts and money ticks as they show them, a
// legend set out in rows, and a picture saved as a PNG file.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "corvessa/money.h"

class QImage;

namespace tallowin {

// An amount as the plots and their read-outs show it ("$1,234", "-$56"), and a money tick's
// label of whole units.
QString MoneyText(corvessa::Currency amount);
QString TickLabel(int64_t units);

// Where the entries of a plot's legend go: one after another from `left`, `gap` apart; an
// entry that would reach past `right` starts a new row (an entry wider than the whole room
// has a row of its own). `widths` are the entries' widths, swatch and caption.
struct LegendSpot {
  double x = 0;
  int row = 0;
};
std::vector<LegendSpot> LegendSpots(const std::vector<double>& widths, double left, double right,
                                    double gap);
// The rows the spots take (1 for none).
int LegendRows(const std::vector<LegendSpot>& spots);

// Writes `image` as a PNG file that is whole or untouched, and only over a regular file;
// "" when written, otherwise why not (a sentence naming the file).
std::string SavePng(const QImage& image, const std::string& file_name);

}  // namespace tallowin
