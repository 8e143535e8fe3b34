/*
 * Turns litres into kilograms through a CLR worked back from SNF and FAT, rounds the weight to
 * whole kilograms by its first decimal, and derives the kilograms of fat and SNF from that whole
 * weight rather than from the unrounded one.
 */
#include "daybook/kgs.h"

#include "services/numbers.h"

#include <QString>
#include <cmath>

namespace daybook {
namespace {

using services::roundEven;
using services::shortText;

// A weight of one decimal to whole kilograms: .5 and above goes up, .1 to .4 down.
double wholeKilograms(double weight)
{
    // The weight was already rounded to one decimal, so the first digit after the point decides
    // alone: 12.5 gives 13 and 12.4 gives 12.
    const QString text = shortText(weight);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return weight;
    const double whole = text.left(point).toDouble();
    const int firstDecimal = text.at(point + 1).digitValue();
    return firstDecimal >= 5 ? whole + 1 : whole;
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0;
}

} // namespace

KgsResult kgsFromLtrs(double ltrs, double fat, double snf)
{
    // SNF 8.5 and FAT 4.0 give (8.5 - 0.84 - 0.36) x 4 = 29.2; 10 litres then weigh 10 x 1.0292 =
    // 10.292, rounded to 10.3, kept as 10 kg, with kgFat 10 x 4 / 100 = 0.4.
    const double clr = roundEven((snf - fat * 0.21 - 0.36) * 4, 1);
    const double weight = roundEven(ltrs * (clr / 1000 + 1), 1);
    KgsResult result;
    result.kgs = wholeKilograms(weight);
    result.kgFat = finiteOrZero(roundEven(result.kgs * fat / 100, 2));
    result.kgSnf = finiteOrZero(roundEven(result.kgs * snf / 100, 2));
    return result;
}

} // namespace daybook
