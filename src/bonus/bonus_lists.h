#pragma once
// The bonus of a period on the current day book: the view pass that leaves one bonus row
// per producer, with his bank details, in MILK_RECEIPTS_REPORT; the views that keep one
// bank, the producers without bank details or everybody; the bonus statement, the
// acquittance list and the bank-wise lists as text reports; and the NEFT sheet of one
// bank. Each producer's bonus is worked out from his own receipts only, summed whole.
// Every function throws SqlError.

#include "bonus/bonus_basis.h"
#include "bonus/bonus_store.h"
#include "statements/bank_lists.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace bonus {

// The bank lists of the statements and of the bonus ask for a bank with one message.
using statements::kSelectTheBankName;

struct BonusRequest {
    QDate from;
    QDate to;
    // The period as the headings write it (the screen's mirror boxes of the pickers).
    QString fromText;
    QString toText;
    Kind kind = Kind::Buffalo;
    QString figureText; // as typed
    QString bankName;   // as chosen or typed
    DayBook book = DayBook::Current;

    ReceiptSelection selection(bool withLitresOnly = false) const;
    // The receipts the producers' lines are made of. The legacy day book leaves out its
    // rows of 0 litres for one milk kind, and for both kinds in the fortnight view.
    ReceiptSelection groupSelection(Basis basis, bool forView) const;
    double figure() const { return figureValue(figureText); }
};

// Which producers a view keeps of the period's bonus rows.
enum class ViewKeep {
    Bank,      // those of the bank named, everybody when the name is empty
    NoAccount, // those without bank details
    Everybody,
};

struct ViewResult {
    QStringList heading; // the six lines over the grid
    // Total litres, amount and bonus as the rows add up; none without a row.
    std::optional<QStringList> totals;
};

// A view of the bonus screens: the work rows rebuilt and kept as asked, the heading and
// the totals.
ViewResult runBonusView(QSqlDatabase db, Basis basis, const BonusRequest &request, ViewKeep keep);

// A view of the old-data screens: one bonus row per producer of the legacy day book,
// and the heading; no bank columns and no totals.
ViewResult runOldDataView(QSqlDatabase db, Basis basis, const BonusRequest &request);

// The NEFT sheet of the bank in STATEMENT_ABSTRACT_REPORT and the bank's bonus rows in
// MILK_RECEIPTS_REPORT. `senderInformation` is the society's name as the program read it
// at start-up.
ViewResult runNeftSheet(QSqlDatabase db, const BonusRequest &request, const QString &senderInformation);

// The view's six heading lines.
QStringList viewHeading(Basis basis, const BonusRequest &request, const QString &societyName,
                        const QString &registrationNo);

// The bonus statement of the litres and percentage bases.
QStringList statementLines(const QSqlDatabase &db, Basis basis, const BonusRequest &request);
// The acquittance list that the producers sign.
QStringList acquittanceLines(const QSqlDatabase &db, Basis basis, const BonusRequest &request);

// The bank-wise lists of the fortnight basis. Each leaves its own rows in the work table.
enum class BankLayout {
    Supervisor, // the bank's account holders with litres, amount and bonus
    Bank,       // the bank's account holders with account number and bonus
    NoAccount,  // the producers without bank details, as the supervisor's list
};
QStringList bankListLines(QSqlDatabase db, const BonusRequest &request, BankLayout layout);

} // namespace bonus
