#pragma once
// Statement entry (CONSOLIDATED_MILK_ENTRY): receipts known only from earlier statements,
// typed as litres and a rate per litre. The receipts are ordinary day book rows with the
// entry source code "STMENTRY" and 0 for every quality and kilogram column; FAT and LR
// typed on the screen serve only to propose a rate. They are never queued for the
// dairy's upload: the dairy has them already.

#include "daybook/entry_draft.h"
#include "daybook/entry_variant.h"
#include "daybook/field_checks.h"
#include "store/receipts.h"

#include <optional>

namespace daybook {

const QString kStatementEntryScreen = QStringLiteral("CONSOLIDATED_MILK_ENTRY");
const QString kStatementReceiptType = QStringLiteral("STMENTRY");
const QString kInvalidRate = QStringLiteral("Invalid Rate");

// The statement entry screen's variant of the entry screen.
const EntryVariant &statementEntry();

// txtFat when it is left: as on the manual screen, but buffalo milk from FAT 4.0.
std::optional<FieldRefusal> statementFatLeaveCheck(const QString &fat, const QString &milkType);

// Save's checks: session, producer, litres ("Enter Ltrs" for none or a text that reads as
// 0, "Invalid Ltrs" for one that is no number or below 0), then the rate ("No Rate For
// The LR And FAT" for none or one that reads as 0, "Invalid Rate" for anything but a
// plain positive number). FAT and LR are not asked for.
std::optional<SaveRefusal> statementSaveCheck(const SaveFields &fields);

// The receipt Save stores from the fields: litres, rate and amount as typed and computed,
// FAT, LR, SNF and the kilograms 0, the member flag 'M' for "M" or "MEMBER", session_date
// and e_date the receipt date, and no upload status.
store::NewReceipt statementReceipt(const EntryDraft &draft);

} // namespace daybook
