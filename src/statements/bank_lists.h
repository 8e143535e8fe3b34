#pragma once
// The bank statement lists: what the society owes each producer for a period after his
// recoveries, split by the bank that holds his account and by the sign of the net
// amount. A (+) list holds the producers to be paid into their accounts, a (-) list
// those whose recoveries exceed their milk amount. Each list is a view (the rows of the
// grid and their total) and a print (a text report); both leave their rows in
// MILK_RECEIPTS_REPORT. The bulk-transfer sheet turns the (+) statement of one bank into
// NEFT credits.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace statements {

const QString kSelectTheBankName = QStringLiteral("Select The Bank Name");

enum class Sign { Plus, Minus };
enum class BankListFamily {
    Statement, // producers with an account in the chosen bank
    NoAccount, // producers with receipts and no account in any bank
    All,       // producers with receipts, whatever their bank
};

struct BankListRequest {
    QDate from;
    QDate to;
    QString bank; // the bank text as typed or chosen
};

constexpr int kBankRule = 76;

// A list's rows are left in MILK_RECEIPTS_REPORT (emptied first); the result is the
// total as the view shows it, empty when no producer was taken. Throws SqlError.
QString runBankView(const QSqlDatabase &db, BankListFamily family, Sign sign, const BankListRequest &request);

// The print's lines; its rows are left in MILK_RECEIPTS_REPORT. "Print All (+)" is the
// family All with Sign::Plus: a section per bank, one for the producers without an
// account, and the abstract. Throws SqlError.
QStringList bankPrintLines(const QSqlDatabase &db, BankListFamily family, Sign sign, const BankListRequest &request);

// The transfer narrative of a period: "MPFrom" ddMMyy "To" ddMMyy.
QString transferInformation(const QDate &from, const QDate &to);

// Empties the work table of the bulk-transfer sheet, as "View BOI Format" does before
// its checks. Throws SqlError.
void emptyTransferSheet(const QSqlDatabase &db);

// Rebuilds the bulk-transfer sheet of the bank in STATEMENT_ABSTRACT_REPORT; the result
// is the total as the screen shows it, empty when no producer was taken. Throws SqlError.
QString runNeftSheet(const QSqlDatabase &db, const BankListRequest &request);

} // namespace statements
