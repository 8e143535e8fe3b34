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

enum class SaveFocus { Session, ProducerNo, Ltrs, LR, Fat };

struct SaveRefusal {
    QString message;
    SaveFocus focus;
};

// Save's checks, in its order: session, producer, litres, LR and FAT, the rate, then the
// limits of the milk type. A number box that reads as 0 ("", "0", ".", "0.0") counts as
// empty; one that is not a number at all ("12)", "1.2.3") is refused as invalid. A rate
// that is empty, 0 or below 0 is no rate.
std::optional<SaveRefusal> saveCheck(const SaveFields &fields);

} // namespace daybook
