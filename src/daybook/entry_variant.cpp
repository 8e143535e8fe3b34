/*
 * Builds each entry screen's EntryVariant once, as a function-local static, and hands out
 * references to it; entryVariant finds one by its screen name. Two variants are copies of another
 * with a few fields replaced: the Ekomilk timer screen starts from ekomilkEntry and the Milkco
 * screen from lactoscanEntry. A change to either base therefore carries over to its copy unless
 * the copy overwrites that field. Fields left out of an initializer keep the defaults declared in
 * EntryVariant.
 */
#include "daybook/entry_variant.h"

#include "daybook/lactoscan_milkco/lactoscan_milkco_checks.h"
#include "daybook/indiz/indiz_entry.h"
#include "daybook/statement_entry/statement_entry.h"

namespace daybook {

// Every field not named here keeps EntryVariant's default: no scale reading, penalty pricing,
// saveCheck, the typed leave checks and moves, and the Session pass book.
const EntryVariant &manualEntry()
{
    // Designated initializers must follow the member order of EntryVariant, so a field listed out
    // of order does not compile.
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
    // No devices are named, so every EntryDevices flag stays false. With scaleLitresZeroWhenEmpty
    // false, an empty scale litres box leaves weighing_ltrs without a value.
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
    // checks.ltrs is not named in the braced list, so leaving the litres box still runs
    // ltrsLeaveCheck while LR and FAT go unchecked.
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
    // A lambda run once builds the copy, so the static can stay const. Only the name, title and
    // scale timing differ, so receipts from both screens carry the receipt type EKO.
    static const EntryVariant v = [] {
        EntryVariant timer = ekomilkEntry();
        timer.screenName = QStringLiteral("MILK_ENTRY_EKOMILK_YLM2");
        timer.title = QStringLiteral("DAY BOOK ENTRY (EKO Milk Analyzer New)");
        timer.scale = ScaleReading::TimerAfter;
        return timer;
    }();
    return v;
}

const EntryVariant &lactoscanEntry()
{
    // rateRoundsAmount and the streaming layout set here carry into milkcoEntry, which copies this
    // value.
    static const EntryVariant v{
        .screenName = QStringLiteral("MILK_ENTRY_LACTOSCAN"),
        .title = QStringLiteral("DAY BOOK ENTRY (LACTOSCAN Milk Analyzer)"),
        .receiptType = QStringLiteral("LS"),
        // The scale and the analyzer ("FAT") stream into their buffers (streamReading); they
        // take none of the Ekomilk analyzers' options.
        .devices = {.display = true, .weighing = true, .displayAtSaveOnly = true},
        .scale = ScaleReading::AtFocus,
        .pricing = Pricing::FixedTableOrChart,
        .saveCheck = &lactoscanSaveCheck,
        .memberFlag = MemberFlag::MemberCategoryOrWord,
        .layout = EntryLayout::Streaming,
        // LR and FAT come from the analyzer with the producer code; nothing checks them on leaving.
        .checks = {.lr = nullptr, .fat = nullptr, .moves = QualityMoves::LitresToSave},
        .slip = SlipPrinting::Lactoscan,
        .deleteForm = DeleteForm::ByRowDate,
        .streamReading = StreamReading::Lactoscan,
        .rateRoundsAmount = true,
    };
    return v;
}

const EntryVariant &milkcoEntry()
{
    // The copy keeps Lactoscan's devices, scale timing, pricing, layout, deleteForm,
    // rateRoundsAmount and miniSlip.
    static const EntryVariant v = [] {
        EntryVariant milkco = lactoscanEntry();
        milkco.screenName = QStringLiteral("MILK_ENTRY_MILKCO_TESTER");
        milkco.title = QStringLiteral("DAY BOOK ENTRY (MILKCO Tester)");
        milkco.receiptType = QStringLiteral("MT");
        milkco.saveCheck = &milkcoSaveCheck;
        // Assigning checks as a whole resets every field left out of the braces, so ltrs goes back
        // to its default ltrsLeaveCheck.
        milkco.checks = {.lr = &milkcoLrLeaveCheck, .fat = nullptr, .moves = QualityMoves::LrFirst};
        milkco.slip = SlipPrinting::Milkco;
        milkco.streamReading = StreamReading::Milkco;
        milkco.passBook = PassBook::Kg;
        return milkco;
    }();
    return v;
}

const EntryVariant *entryVariant(const QString &screenName)
{
    // Walks the variants in a fixed order and returns the first whose screenName equals the
    // argument exactly; QString equality is case-sensitive. Each call builds any static not yet
    // built. Of two variants with the same name, only the earlier one in the list could ever be
    // returned.
    for (const EntryVariant *v : {&manualEntry(), &olderEntry(), &ekomilkEntry(), &ekomilkTimerEntry(),
                                  &lactoscanEntry(), &milkcoEntry(), &indizEntry(), &statementEntry()}) {
        if (v->screenName == screenName)
            return v;
    }
    // A name that matches none of the listed variants gives nullptr, which callers must test
    // before use.
    return nullptr;
}

} // namespace daybook
