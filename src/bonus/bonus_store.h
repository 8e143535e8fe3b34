#pragma once
// What the bonus screens read of the day book and the bank details, and the work rows
// they leave: one bonus row per producer in MILK_RECEIPTS_REPORT, the NEFT rows of a
// bank in STATEMENT_ABSTRACT_REPORT. Every value that comes from a screen is bound.
// Every function throws SqlError.

#include "bonus/bonus_basis.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace bonus {

// The columns of a day book under their meaning.
struct DayBookColumns {
    QString table, producer, name, date, milkType, ltrs, amount;
    // The condition that keeps a row counted; empty where every row counts.
    QString counted;
};
const DayBookColumns &dayBookColumns(DayBook book);

// The receipts a bonus counts: the counted ones of the period, both days included, of
// one milk type or of both.
struct ReceiptSelection {
    QDate from;
    QDate to;
    std::optional<QString> milkType; // none: both milk types
    bool withLitresOnly = false;     // leave out receipts of 0 litres
    DayBook book = DayBook::Current;
};

// The conditions of a selection over the day book's columns, with their bound values.
QString selectionWhere(const ReceiptSelection &selection);
QVariantMap selectionBinds(const ReceiptSelection &selection);

// One producer's receipts of the selection. The sums are kept in single precision,
// added in date order, as the bonus has always been worked out.
struct ProducerGroup {
    qint64 producerNo = 0;
    QString name; // as written on his first receipt of the period
    float ltrs = 0;
    float amount = 0;
};

// Every producer of the selection in producer order, each summed over his own receipts
// only; producer numbers are whole numbers of any size.
QList<ProducerGroup> producerGroups(const QSqlDatabase &db, const ReceiptSelection &selection);

// The litres and amount of the whole selection, as the totals line takes them; nothing
// when no receipt counts.
struct Sums {
    double ltrs = 0;
    double amount = 0;
};
std::optional<Sums> selectionSums(const QSqlDatabase &db, const ReceiptSelection &selection);

// Each producer's sums over the selection in double precision, in producer order.
QList<QPair<qint64, Sums>> producerSums(const QSqlDatabase &db, const ReceiptSelection &selection);

// A producer's bank details as the first PRODUCERS_ADDITIONAL_DETAILS row of his number
// holds them; "NA" for a value that is empty.
struct BankDetails {
    QString bankName;
    QString ifscCode;
    QString accountNo;
};
QHash<qint64, BankDetails> firstBankDetails(const QSqlDatabase &db);
// The account number of the first row of each producer with an account in the bank.
QHash<qint64, QString> accountsInBank(const QSqlDatabase &db, const QString &bankName);
// Every producer with a details row, whatever its bank.
QSet<qint64> producersWithDetails(const QSqlDatabase &db);

// ---- The bonus rows in MILK_RECEIPTS_REPORT ----------------------------------------

struct BonusRow {
    qint64 producerNo = 0;
    QString producerName; // null: left empty
    double ltrs = 0;
    double amount = 0;
    double bonus = 0;
    QString kindCode; // record_status of a view's row, milk_type of a print's row
};

// Empties the work table.
void clearBonusRows(const QSqlDatabase &db);
// Adds a view's rows (kind code in record_status), in one transaction.
void addBonusRows(QSqlDatabase db, const QList<BonusRow> &rows);
// Adds a print's rows (kind code in milk_type, no name), in one transaction.
void addPrintRows(QSqlDatabase db, const QList<BonusRow> &rows);
// Writes each producer's bank name, IFSC and account number into his row: milk_type,
// ifsc_code and milk_session, "NA" for each without a details row.
void writeBankColumns(QSqlDatabase db, const QHash<qint64, BankDetails> &details);
// Keeps the rows of one bank (its name in milk_type).
void keepBankRows(const QSqlDatabase &db, const QString &bankName);

// The sums of litres, amount and bonus of the rows, as the database gives them; nothing
// without a row.
struct RowSums {
    QVariant ltrs, amount, bonus;
};
std::optional<RowSums> bonusRowSums(const QSqlDatabase &db);
// The same over a print's rows of one kind.
std::optional<RowSums> printRowSums(const QSqlDatabase &db, const QString &kindCode);

// The rows as the grids show them: with the bank columns by bank and producer; by bank
// and name for the bank's own list; without them for the acquittance list.
QSqlQuery bankGridRows(const QSqlDatabase &db);
QSqlQuery bankListGridRows(const QSqlDatabase &db);
QSqlQuery acquittanceGridRows(const QSqlDatabase &db);
// The rows of a view without bank columns, by producer.
QSqlQuery producerGridRows(const QSqlDatabase &db);

// ---- The NEFT rows in STATEMENT_ABSTRACT_REPORT ------------------------------------

struct NeftRow {
    QString debitAccount;
    QString amount;
    QString beneficiaryAccount;
    QString beneficiaryName;
    QString societyName;
    QString bankName;
    QString ifscCode;
    QString information;
};
void clearNeftRows(const QSqlDatabase &db);
void addNeftRows(QSqlDatabase db, const QList<NeftRow> &rows);
// Keeps the rows of the producers of one bank.
void keepNeftBank(const QSqlDatabase &db, const QString &bankName);
// The sheet's columns in producer-name order.
QSqlQuery neftGridRows(const QSqlDatabase &db);

// An empty database file at `path`; false when the file exists already or cannot be made.
bool createEmptyDatabase(const QString &path);

} // namespace bonus
