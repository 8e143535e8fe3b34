#include "daybook/entry_variant.h"

namespace daybook {

const EntryVariant &manualEntry()
{
    static const EntryVariant v{
        .screenName = QStringLiteral("MILK_ENTRY_MANUAL"),
        .title = QStringLiteral("DAY BOOK ENTRY (MANUAL)"),
        .receiptType = QStringLiteral("MNL"),
        .devices = {.display = true},
        .xlStyleDayBook = true,
    };
    return v;
}

const EntryVariant &olderEntry()
{
    static const EntryVariant v{
        .screenName = QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR"),
        .title = QStringLiteral("DAY BOOK ENTRY (MANUAL)"),
        .receiptType = QStringLiteral("ERR"),
        .pricing = Pricing::FixedTableOrChart,
        .saveCheck = &olderSaveCheck,
        .memberFlag = MemberFlag::None,
        .listOrderAndReviews = false,
        // Wider LR and FAT limits and no litres checks.
        .checks = {.ltrs = nullptr,
                   .lr = &olderLrLeaveCheck,
                   .fat = &olderFatLeaveCheck,
                   .moves = QualityMoves::LeftArrowClears},
        .slip = SlipPrinting::Older,
        .deleteForm = DeleteForm::ByRowDate,
        .dayReport = DayReport::OlderDayBook,
        .xlStyleDayBook = true,
        .scaleLitresZeroWhenEmpty = false,
    };
    return v;
}

const EntryVariant &ekomilkEntry()
{
    static const EntryVariant v{
        .screenName = QStringLiteral("MILK_ENTRY_EKOMILK"),
        .title = QStringLiteral("DAY BOOK ENTRY (EKO Milk Analyzer)"),
        .receiptType = QStringLiteral("EKO"),
        .devices = {.display = true, .weighing = true, .analyzer = true, .secondAnalyzer = true},
        .scale = ScaleReading::AtFocus,
        .pricing = Pricing::MeasuredSnf,
        .saveCheck = &ekomilkSaveCheck,
        .memberFlag = MemberFlag::MemberCategoryOrWord,
        .layout = EntryLayout::Instrument,
        // LR and FAT are written by the analyzer reading; nothing checks them on leaving.
        .checks = {.lr = nullptr, .fat = nullptr, .moves = QualityMoves::Measured},
        // A slip after Save carries the same tabbed lines as its reprint.
        .miniSlip = MiniSlipLayout::Tabbed,
    };
    return v;
}

const EntryVariant &ekomilkTimerEntry()
{
    static const EntryVariant v = [] {
        EntryVariant timer = ekomilkEntry();
        timer.screenName = QStringLiteral("MILK_ENTRY_EKOMILK_YLM2");
        timer.title = QStringLiteral("DAY BOOK ENTRY (EKO Milk Analyzer New)");
        timer.scale = ScaleReading::TimerAfter;
        return timer;
    }();
    return v;
}

const EntryVariant *entryVariant(const QString &screenName)
{
    for (const EntryVariant *v : {&manualEntry(), &olderEntry(), &ekomilkEntry(), &ekomilkTimerEntry()}) {
        if (v->screenName == screenName)
            return v;
    }
    return nullptr;
}

} // namespace daybook
