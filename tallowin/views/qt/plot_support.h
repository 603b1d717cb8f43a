#pragma once
// What the plots share besides their widget: amounts and money ticks as they show them, and
// a picture saved as a PNG file.
#include <QString>
#include <cstdint>
#include <string>

#include "corvessa/money.h"

class QImage;

namespace tallowin {

// An amount as the plots and their read-outs show it ("$1,234", "-$56"), and a money tick's
// label of whole units.
QString MoneyText(corvessa::Currency amount);
QString TickLabel(int64_t units);

// Writes `image` as a PNG file that is whole or untouched, and only over a regular file;
// "" when written, otherwise why not (a sentence naming the file).
std::string SavePng(const QImage& image, const std::string& file_name);

}  // namespace tallowin
