#pragma once
// The fortnight statement: for each producer who delivered the chosen milk in the
// period, his litres, average rate and amount, a total per milk type and, for both
// types, a summary with the grand total. No recoveries are deducted: it shows what the
// milk earned. The list shows it whole; the printed form cuts names and adds the
// signature line.

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace statements {

enum class MilkChoice { Buffalo, Cow, BuffaloAndCow };
enum class ReportForm { View, Print };

const QString kProducerFromMustBeLess = QStringLiteral("Producer No From Must Be Less Than Producer No To");

struct StatementRequest {
    QDate from;
    QDate to;
    MilkChoice milk = MilkChoice::Buffalo;
    double producerFrom = 0;
    double producerTo = 0; // 0: every producer
};

// Dashes of the rules: the list is wider than the printed page.
constexpr int kStatementListRule = 122;
constexpr int kStatementPrintRule = 78;
constexpr int kStatementSummaryListRule = 88;

// The rate of a sum of litres and amount: the amount per litre to two places, ties to
// even; 0 when the amount is 0 or there are no litres to divide by.
double averageRate(double ltrs, double amount);

// The statement's lines, tab-separated. Throws SqlError.
QStringList statementLines(const QSqlDatabase &db, const StatementRequest &request, ReportForm form);

} // namespace statements
