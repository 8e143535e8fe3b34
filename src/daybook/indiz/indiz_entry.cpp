/*
 * Builds the Indiz screen's variant from the Ekomilk timer variant, changing only its name, title,
 * first analyzer, scale reading and slip, and shapes the litres and added water of its readings
 * before they reach the board.
 */
#include "daybook/indiz/indiz_entry.h"

#include "daybook/board_frames.h"

namespace daybook {

const EntryVariant &indizEntry()
{
    // Built on the first call and kept for the program's life, so every caller gets the same
    // object.
    static const EntryVariant v = [] {
        EntryVariant indiz = ekomilkTimerEntry();
        indiz.screenName = QStringLiteral("MILK_ENTRY_INDIZ");
        indiz.title = QStringLiteral("DAY BOOK ENTRY (INDIZ Milk Analyzer)");
        indiz.devices.indizAnalyzerOne = true;
        indiz.scale = ScaleReading::EveryTick;
        indiz.slip = SlipPrinting::NormalOrTab;
        return indiz;
    }();
    return v;
}

std::optional<QString> tickLitresFrame(const QString &ltrs)
{
    return litresFrame(ltrs.section(QLatin1Char('.'), 0, 1));
}

QString boardWater(const QString &water)
{
    return water.isEmpty() ? QStringLiteral("00.0") : water;
}

} // namespace daybook
