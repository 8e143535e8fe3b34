#pragma once
// The program's number rules: how a number is written into a field, slip or report,
// how it is rounded, and how a typed text is read as a number. Every screen uses these
// and none re-implements them.

#include <QString>
#include <optional>

namespace services {

// The shortest text of a number: at most 15 significant digits, no trailing zeros,
// no trailing point, no exponent (8.30 -> "8.3", 9.00 -> "9").
QString shortText(double value);
// The same added to the end of `to`, for the reports that write thousands of figures.
void appendShortText(QString &to, double value);

// Rounds to `decimals` places, ties to even, on the number's 15-significant-digit
// decimal text, so that whatever the operator sees as a tie is treated as one
// (478.125 -> 478.12, 8.555 -> 8.56, 2.5 -> 2 at 0 places).
double roundEven(double value, int decimals);

// Fixed text with exactly `decimals` places (1 or 2), ties away from zero on the same
// 15-digit decimal text (8.125 -> "8.13").
QString fixedText(double value, int decimals);
void appendFixedText(QString &to, double value, int decimals);

// The number at the start of a text: blanks skipped, optional sign, digits, one "."
// and digits; 0 when the text starts with no number ("03.5x" -> 3.5, "(9.08" -> 0).
double leadingNumber(const QString &text);

// The whole text as a number, or nothing when any part of it is not one
// ("6." and ".5" are numbers, "12)", "1.2.3", "(5" and "" are not).
std::optional<double> wholeNumber(const QString &text);

} // namespace services
