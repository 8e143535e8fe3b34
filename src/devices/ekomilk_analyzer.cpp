#include "devices/ekomilk_analyzer.h"

#include "services/numbers.h"

namespace devices {
namespace {

// Four characters counted back `back` characters from the end of the buffer, shown with
// a point after the second: "0356" -> "03.56". A buffer shorter than that gives what
// it has ("abc" -> "ab.bc").
QString fieldAt(const QString &buffer, qsizetype back)
{
    const QString field = buffer.right(back).left(4);
    return field.left(2) + QLatin1Char('.') + field.right(2);
}

} // namespace

EkoReading parseEkoFrame(const QString &buffer)
{
    EkoReading r;
    r.fatSlice = buffer.right(30);
    r.fatValue = fieldAt(r.fatSlice, 30);
    r.fat = services::shortText(services::roundEven(services::leadingNumber(r.fatValue), 1));
    r.snfValue = fieldAt(buffer, 26);
    r.water = fieldAt(buffer, 18);
    r.snf = services::shortText(services::leadingNumber(r.snfValue));
    return r;
}

Analyzer analyzerAfterSave(Analyzer chosen, bool autoShift, bool secondAnalyzerSetUp)
{
    if (!autoShift || !secondAnalyzerSetUp)
        return chosen;
    return chosen == Analyzer::One ? Analyzer::Two : Analyzer::One;
}

} // namespace devices
