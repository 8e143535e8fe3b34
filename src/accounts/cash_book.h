#pragma once
// The fortnight cash book: the centre's milk and sample-sale figures of a fortnight as
// the day book and the sample sales give them, the excess amount, the dairy's pass order
// and centre values, and four lists of amounts by type (centre recoveries and expenses,
// dairy arrears and recoveries), one line a type and fortnight.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace accounts {

// One of the four line lists: its table and name column, the type list it draws from,
// and the messages its entry gives.
struct CashBookList {
    QString table;
    QString nameColumn;
    QString masterTable;
    QString masterColumn;
    QString invalidType;
    QString noType;
    QString noAmount;
};

const CashBookList &centreRecoveries();
const CashBookList &centreExpences();
const CashBookList &dairyArrears();
const CashBookList &dairyRecoveries();

// The fortnight's lines of a list, newest first, the lines taken back left out:
// fn_date, name, amount, record_no.
QSqlQuery cashBookLines(const QSqlDatabase &db, const CashBookList &list, const QDate &from);

// Stores the type's amount for the fortnight starting `from`, changing its line when
// there is one. A new line is numbered after every line of the fortnight, the ones taken
// back (amount 0) counted; a changed line keeps its number.
void saveCashBookLine(const QSqlDatabase &db, const CashBookList &list, const QDate &from, const QString &name,
                      double amount);

// The centre's figures of a fortnight: the active receipts and the sample sales.
struct CentreFigures {
    double bmLtrs = 0;
    double bmAmount = 0;
    double cmLtrs = 0;
    double cmAmount = 0;
    double sampleBmLtrs = 0;
    double sampleBmAmount = 0;
    double sampleCmLtrs = 0;
    double sampleCmAmount = 0;
    bool operator==(const CentreFigures &) const = default;
};

CentreFigures centreFigures(const QSqlDatabase &db, const QDate &from, const QDate &to);

// What was saved for the fortnight: the excess amount, and the pass order and centre
// values; nothing when its row was never saved.
std::optional<double> savedExcessAmount(const QSqlDatabase &db, const QDate &from, const QDate &to);
struct PassOrder {
    double passOrderValue = 0;
    double centreValue = 0;
};
std::optional<PassOrder> savedPassOrder(const QSqlDatabase &db, const QDate &from, const QDate &to);

// One row per fortnight: changed in place when the fortnight has one.
void saveCentreTransactions(const QSqlDatabase &db, const QDate &from, const QDate &to, const CentreFigures &figures,
                            double excessAmount);
void savePassOrder(const QSqlDatabase &db, const QDate &from, const QDate &to, const PassOrder &passOrder);

} // namespace accounts
