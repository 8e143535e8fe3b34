#pragma once
// What the fortnight statements, payment sheets and bank lists read of the day book, the
// producers and their recoveries, and the work tables they fill: STATEMENT_ABSTRACT_REPORT
// (statement lines and NEFT rows), RECOVERIES_REPORT, PAYMENTS_REPORT, and the bank lists'
// rows in MILK_RECEIPTS_REPORT. Every figure is summed over active receipts only, dates
// from and to included; each read gathers every producer of the period in one pass.
// Every function throws SqlError.

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

const QString kStatementAbstractReport = QStringLiteral("STATEMENT_ABSTRACT_REPORT");
const QString kRecoveriesReport = QStringLiteral("RECOVERIES_REPORT");
const QString kPaymentsReport = QStringLiteral("PAYMENTS_REPORT");
const QString kRecoveriesEntry = QStringLiteral("RECOVERIES_ENTRY");
const QString kMilkReceiptsReport = QStringLiteral("MILK_RECEIPTS_REPORT");

struct Period {
    QDate from;
    QDate to;
};

// A range of producer numbers; none means every producer.
struct ProducerRange {
    double from = 0;
    double to = 0;
};

// The society as the bank lists and the transfer sheet name it; "NA" for each without a row.
struct SocietyAccount {
    QString name;
    QString registrationNo;
    QString bankName;
    QString accountNo;
};
SocietyAccount societyAccount(const QSqlDatabase &db);

// pname by pno (the first row of each producer); a producer without a row is absent.
QHash<double, QString> producerNames(const QSqlDatabase &db);

// One producer's sums of one milk type (or of both) over the period.
struct ProducerSums {
    double producerNo = 0;
    double ltrs = 0;
    double amount = 0;
    bool anyLitres = false; // some active receipt has litres other than 0
};

// Each producer with active receipts in the period, both milk types together, in
// producer order.
QList<ProducerSums> producerSums(const QSqlDatabase &db, const Period &period);

// Each producer's sums per milk type ('B', 'C') in one pass, in producer order.
QHash<QString, QList<ProducerSums>> producerSumsByType(const QSqlDatabase &db, const Period &period,
                                                       std::optional<ProducerRange> range);

// One producer's receipts of one day, session and milk type, summed.
struct DayValues {
    double ltrs = 0, fat = 0, snf = 0, amount = 0;
};
struct DayKey {
    double producerNo;
    QString milkType;
    QDate day;
    QString session;
    bool operator==(const DayKey &) const = default;
};
size_t qHash(const DayKey &key, size_t seed = 0);

struct PaymentFigures {
    QHash<DayKey, DayValues> days;
    // By producer, milk type and session ("B" "AM"): the session totals of the period.
    QHash<DayKey, DayValues> sessionTotals;
    QHash<double, double> buffaloLtrs; // producers with buffalo receipts
    QSet<double> cowProducers;         // producers with any cow receipt
    QHash<double, double> milkAmount;  // both types
};
PaymentFigures paymentFigures(const QSqlDatabase &db, const Period &period, const ProducerRange &range);

// A producer's recoveries of the period by name, in name order: names whose entries are
// all 0 are left out.
struct NamedRecovery {
    QString name;
    double amount = 0;
};
QHash<double, QList<NamedRecovery>> namedRecoveries(const QSqlDatabase &db, const Period &period);

// Every producer's recoveries of the period, whatever their name.
QHash<double, double> recoveryTotals(const QSqlDatabase &db, const Period &period);

// A producer's bank account as PRODUCERS_ADDITIONAL_DETAILS holds it ("NA" for a missing
// value; the IFSC code is "NA" too on a database made before the column existed).
struct BankAccount {
    double producerNo = 0;
    QString bankName;
    QString accountNo;
    QString ifscCode;
    QString storedAccountNo; // as the row holds it, empty when missing, as the prints show it
};

// The bank names of the details rows, in name order.
QStringList bankNames(const QSqlDatabase &db);
// The details rows of a bank, in producer order.
QList<BankAccount> bankAccounts(const QSqlDatabase &db, const QString &bankName);
// Every producer with a details row, whatever his bank.
QSet<double> producersWithDetails(const QSqlDatabase &db);
// The IFSC code of the first details row of the bank, "NA" without one.
QString bankIfsc(const QSqlDatabase &db, const QString &bankName);

// The bank lists' work rows in MILK_RECEIPTS_REPORT.
struct BankListRow {
    std::optional<double> producerNo;
    QString producerName;
    std::optional<double> ltrs;
    double amount = 0;
    std::optional<double> rate;
    QString milkType, milkSession, recordStatus;
};
// Empties MILK_RECEIPTS_REPORT.
void clearReceiptsReport(const QSqlDatabase &db);
// Adds the rows in one transaction.
void addBankListRows(QSqlDatabase db, const QList<BankListRow> &rows);
// The sums of `amount` and of `Rate` over the rows (all, or those of one milk_type);
// nothing when there is no row.
struct BankListSums {
    double amount = 0;
    double rate = 0;
};
std::optional<BankListSums> bankListSums(const QSqlDatabase &db, std::optional<QString> milkType = std::nullopt);
// The distinct milk_type values of the rows, ascending.
QStringList bankListGroups(const QSqlDatabase &db);
// The rows as the views show them, in producer order.
QSqlQuery bankListView(const QSqlDatabase &db);

// The statement lines of a period in STATEMENT_ABSTRACT_REPORT, emptied first: one per
// session, milk type and producer with any receipt of the period, deleted ones included
// (their litres and amount count as 0), with his bank, the society's bank and his share
// of his recoveries of the period spread evenly over his lines. One transaction.
void fillStatementLines(QSqlDatabase db, const Period &period);
// The same inside the caller's transaction.
void writeStatementLines(const QSqlDatabase &db, const Period &period);

// One NEFT row of the bulk-transfer sheet.
struct NeftRow {
    QString societyAccountNo;
    double amount = 0;
    QString accountNo;
    QString producerName;
    QString societyName;
    QString ifscCode;
    QString information;
};
void clearStatementAbstract(const QSqlDatabase &db);
// Empties STATEMENT_ABSTRACT_REPORT and writes the rows, in one transaction.
void replaceNeftRows(QSqlDatabase db, const QList<NeftRow> &rows);
// The sheet's columns in producer-name order.
QSqlQuery neftSheet(const QSqlDatabase &db);

// One producer's active receipts of a milk type in a period, for the excess rate report:
// his name ("NA" without a register row), litres and amount as summed.
struct ProducerTypeSums {
    double producerNo = 0;
    QString name;
    double ltrs = 0;
    double amount = 0;
};
// Every producer with an active receipt of the type in the period, by producer number.
QList<ProducerTypeSums> producerTypeSums(const QSqlDatabase &db, const Period &period, const QString &milkType);
// The litres and amount of all those receipts; 0 and 0 without any.
struct TypeSums {
    double ltrs = 0;
    double amount = 0;
};
TypeSums periodTypeSums(const QSqlDatabase &db, const Period &period, const QString &milkType);

// One distinct combination of quality and rate charged; a Null figure stays Null.
struct RateCombination {
    QVariant fat, lr, snf, rate;
};
// The distinct FAT, LR, SNF and rate of the active receipts of a milk type in a period,
// by FAT, then LR; receipts without a FAT are left out.
QList<RateCombination> receiptRateCombinations(const QSqlDatabase &db, const Period &period, const QString &milkType);
// The same of the legacy day book DAIRY (no SNF, no status), rows of FAT 0 left out.
// A legacy date written with its time still falls on its day.
QList<RateCombination> legacyRateCombinations(const QSqlDatabase &db, const Period &period, const QString &milkType);

// The litres and amount of every sample sale of a period, all milk types and sessions;
// 0 and 0 without any.
TypeSums sampleSalesSums(const QSqlDatabase &db, const Period &period);

// The kilograms of a milk type's active receipts in a period; 0 without any.
struct TypeKgs {
    double kgs = 0, kgFat = 0, kgSnf = 0;
};
TypeKgs periodTypeKgs(const QSqlDatabase &db, const Period &period, const QString &milkType);

// The recoveries of a period by name, over every producer: the names with a recovery
// other than 0, in name order, each with the sum of its amounts.
QList<NamedRecovery> recoveriesByName(const QSqlDatabase &db, const Period &period);
// The sum of every recovery of the period; 0 without any.
double periodRecoveryTotal(const QSqlDatabase &db, const Period &period);

} // namespace store
