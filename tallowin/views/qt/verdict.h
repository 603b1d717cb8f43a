#pragma once
// The verdict of a difference (Roth NPV minus regular NPV) in words and in colour.
#include <QColor>
#include <QString>

#include "corvessa/money.h"

namespace tallowin {

// Which alternative a difference (Roth minus regular) favours, and by how much:
// "The Roth IRA is ahead by $3,456.", "The regular IRA is ahead by $120.",
// "The Roth and regular IRAs are even."
QString VerdictSentence(corvessa::Currency difference);

// The verdict's colours, told apart without colour vision too (they differ in lightness
// along the way): blue where the Roth IRA is ahead, orange where the regular IRA is, white
// where they are even. `share` runs from -1 (regular far ahead) to 1 (Roth far ahead).
QColor VerdictColor(double share);

}  // namespace tallowin
