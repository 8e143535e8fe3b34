#pragma once
// The checks of the manual entry screen's number fields: those run when the operator
// leaves litres, LR or FAT, and those of Save. Each gives the first refusal with the
// system's message, or nothing when the value passes.

#include <QString>
#include <optional>

namespace daybook {

// A refusal on leaving a field; `emptyField` says whether the box is emptied (otherwise
// the text stays for the operator to correct).
struct FieldRefusal {
    QString message;
    bool emptyField = true;
};

// txtLtrs: empty, "0" or no milk type shown passes unchecked.
std::optional<FieldRefusal> ltrsLeaveCheck(const QString &ltrs, const QString &milkType);
// txtLR: empty or "0" passes unchecked.
std::optional<FieldRefusal> lrLeaveCheck(const QString &lr, const QString &milkType);
// txtFat: empty or "0" passes unchecked.
std::optional<FieldRefusal> fatLeaveCheck(const QString &fat, const QString &milkType);

// The boxes Save reads, as they stand.
struct SaveFields {
    QString session, producerNo, ltrs, lr, fat, snf, rate, milkType;
};

// Unchanged: the focus stays where it was (the Save button, as a rule).
enum class SaveFocus { Session, ProducerNo, Ltrs, LR, Fat, Unchanged, Rate };

struct SaveRefusal {
    QString message;
    SaveFocus focus;
    // A limit of the milk type, checked once the scale litres have been settled.
    bool qualityLimit = false;
};

// Save's checks, in its order: session, producer, litres, LR and FAT, the rate, then the
// limits of the milk type. A number box that reads as 0 ("", "0", ".", "0.0") counts as
// empty; one that is not a number at all ("12)", "1.2.3") is refused as invalid. A rate
// that is empty, 0 or below 0 is no rate.
std::optional<SaveRefusal> saveCheck(const SaveFields &fields);

// Save's checks on the Ekomilk screens, whose LR and FAT come from the analyzer:
// session, producer, litres ("Enter Ltrs" for none or 0, "Invalid Ltrs" for a text that
// is no number or below 0), LR ("Invalid LR" unless above 0; the focus stays), FAT
// ("Invalid FAT": the focus stays when there is none, goes to FAT when it is no
// number), the rate, then the limits of the milk type as saveCheck.
std::optional<SaveRefusal> ekomilkSaveCheck(const SaveFields &fields);

// The older manual entry screen (MILK_ENTRY_MANUAL_ON_ERROR): wider LR and FAT limits, no
// litres checks, and a FAT or LR with a wrong decimal part keeps its text.
// txtLR: empty or "0" passes unchecked; LR 20 to 30.
std::optional<FieldRefusal> olderLrLeaveCheck(const QString &lr, const QString &milkType);
// txtFat: empty or "0" passes unchecked; FAT 2.8 to 50, cow milk up to 17.
std::optional<FieldRefusal> olderFatLeaveCheck(const QString &fat, const QString &milkType);
// Save's checks there: as saveCheck up to the rate, then cow FAT at most 17, buffalo FAT
// at least 5 and cow LR at most 30; no SNF limit.
std::optional<SaveRefusal> olderSaveCheck(const SaveFields &fields);

} // namespace daybook
