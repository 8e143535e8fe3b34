#pragma once
// What sets one day book entry screen apart from another, as values: its name and
// title, the source code its receipts carry, the devices it opens, how it prices the
// milk and checks Save, and how its controls are laid out. A new entry screen is a new
// value (and, with instruments of its own, a reading helper), not a new kind of screen.

#include "daybook/entry_draft.h"
#include "daybook/field_checks.h"
#include "daybook/slips.h"

#include <QString>
#include <optional>

namespace daybook {

// The devices a screen opens from PORT_SETTINGS.
struct EntryDevices {
    bool display = false;        // "DISPLAY": the board that shows each step
    bool weighing = false;       // "WEIGHING": litres from the scale
    bool analyzer = false;       // "FAT": the first analyzer
    bool secondAnalyzer = false; // "FAT2": a second analyzer, chosen per sample
    // The analyzer sends readings on its own all the time (not one record per request):
    // the latest complete one counts.
    bool streamingAnalyzer = false;
    // The board's port is opened by Save for the one receipt and closed again.
    bool displayAtSaveOnly = false;
    // The first analyzer is an INDIZ analyzer (its nine-character record); the second
    // stays an Ekomilk one.
    bool indizAnalyzerOne = false;
};

// When the scale's litres are taken.
enum class ScaleReading {
    None,       // litres are typed
    AtFocus,    // cut from what the scale sent, when the litres box takes the focus
    TimerAfter, // Timer1, two seconds after the litres box took the focus
    EveryTick,  // Timer1, every two seconds while the litres box has the focus
};

// How the milk is priced.
enum class Pricing {
    Penalty,           // SNF from LR and FAT, the penalty schedule of RATE_CHART_OLD_MODEL
    MeasuredSnf,       // LR from the analyzer's SNF, then the penalty schedule
    FixedTableOrChart, // the fixed tables while RATE_CHART_OLD_MODEL has its row, else the dated chart
    TypedRate,         // the rate is typed; no quality values
};

// How the controls stand on the screen.
enum class EntryLayout {
    Manual,     // the fields in a column at the left, lists and buttons beside them
    Instrument, // the fields in two rows, the instrument panel at the right
    Streaming,  // the same two rows in the order of the streaming reading, its buffers at the right
};

// Instruments that stream into the receive buffers all the time; the screen cuts the
// latest characters of the buffers when it needs a value.
enum class StreamReading {
    None,
    Lactoscan, // litres, FAT and SNF taken when the producer code is accepted
    Milkco,    // the FAT from the tester when the FAT box takes the focus; the LR is typed
};

using SaveCheck = std::optional<SaveRefusal> (*)(const SaveFields &fields);

// A quality field's check when it is left.
using FieldCheck = std::optional<FieldRefusal> (*)(const QString &text, const QString &milkType);

// How Enter and Left arrow move through litres, LR and FAT.
enum class QualityMoves {
    Typed,           // each moves on once it holds something
    LeftArrowClears, // the same, and Left arrow empties the field it leaves
    Measured,        // litres go straight to FAT (not for none or "0"); FAT always moves on to Save
    LitresToSave,    // the litres move on to Save; LR and FAT lie outside the flow
    LrFirst,         // producer code, LR, litres, FAT, then Save
    TypedRate,       // litres go to the typed rate, the rate to Save; LR and FAT, reached by the
                     // mouse alone, move on to each other and to Save
};

// The checks of litres, LR and FAT when they are left. No litres check: nothing is
// refused, and litres left without a value empty the can bars. No LR or FAT check: the
// field is written by the analyzer reading and nothing checks it.
struct QualityChecks {
    FieldCheck ltrs = &ltrsLeaveCheck;
    FieldCheck lr = &lrLeaveCheck;
    FieldCheck fat = &fatLeaveCheck;
    QualityMoves moves = QualityMoves::Typed;
};

// What "Print Pass Book" prints.
enum class PassBook {
    Session, // litres, FAT and SNF of each milk and of the session
    Kg,      // the same with the kilograms of milk, fat and SNF
    None,    // no pass book on this screen: the button stays hidden
};

// How "Delete Record" finds the receipt chosen in the list.
enum class DeleteForm {
    MatchChosenRow, // the row's producer, milk, session and quality values on the screen's date
    ByRowDate,      // the record number on the chosen row's own date
};

// What the report button does.
enum class DayReport {
    InstantDayBook, // "View Report": the instant day book of the session handed over
    OlderDayBook,   // "View Day Book": the screen's own day report in the instant report's list
};

struct EntryVariant {
    QString screenName;  // MILK_ENTRY_MANUAL, ...
    QString title;       // the window title
    QString receiptType; // stored in receipt_type: "MNL", "ERR", "EKO", ...
    EntryDevices devices;
    ScaleReading scale = ScaleReading::None;
    Pricing pricing = Pricing::Penalty;
    SaveCheck saveCheck = &daybook::saveCheck;
    MemberFlag memberFlag = MemberFlag::MemberCategory;
    EntryLayout layout = EntryLayout::Manual;
    // The list order options and the double entries, rate check and pass book buttons.
    bool listOrderAndReviews = true;
    QualityChecks checks;
    SlipPrinting slip = SlipPrinting::ByPrinterMode;
    DeleteForm deleteForm = DeleteForm::MatchChosenRow;
    DayReport dayReport = DayReport::InstantDayBook;
    StreamReading streamReading = StreamReading::None;
    PassBook passBook = PassBook::Session;
    // The rate's change handler rounds the amount even where the chart's pricing writes
    // it unrounded afterwards.
    bool rateRoundsAmount = false;
    // Receipt dates after today are taken too (receipts typed from statements).
    bool anyReceiptDate = false;
    // "XL Style Day Book": the session's day book in the DAY_BOOK template.
    bool xlStyleDayBook = false;
    // The slip after Save in the modes "Mini" and "POS".
    MiniSlipLayout miniSlip = MiniSlipLayout::Plain;
    // An empty scale litres box is stored as 0; otherwise weighing_ltrs gets no value.
    bool scaleLitresZeroWhenEmpty = true;
};

// MILK_ENTRY_MANUAL, MILK_ENTRY_MANUAL_ON_ERROR, MILK_ENTRY_EKOMILK, MILK_ENTRY_EKOMILK_YLM2.
const EntryVariant &manualEntry();
const EntryVariant &olderEntry();
const EntryVariant &ekomilkEntry();
const EntryVariant &ekomilkTimerEntry();
// MILK_ENTRY_LACTOSCAN, MILK_ENTRY_MILKCO_TESTER.
const EntryVariant &lactoscanEntry();
const EntryVariant &milkcoEntry();

// MILK_ENTRY_INDIZ: daybook/indiz/indiz_entry.h.

// The variant of a screen name; nothing for a name that is no entry screen.
const EntryVariant *entryVariant(const QString &screenName);

} // namespace daybook
