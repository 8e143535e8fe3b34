#pragma once
// The five closed lists that name every deduction, expense, income, dairy arrear and
// dairy recovery: a numeric code (the row count plus 1 at adding, never changed) and an
// upper-case name unique within its list, compared without regard to case. No row is
// ever removed, so the codes run 1, 2, 3 ... in the order of adding.

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace accounts {

// One list and the words its screen uses.
struct TypeList {
    QString screen;     // the screen's name, also its window caption's source
    QString caption;    // window caption
    QString heading;    // heading label
    QString nameLabel;  // the name box's label
    QString table;      // MASTER_RECOVERIES ...
    QString codeColumn; // recovery_code ...
    QString nameColumn; // recovery_name ...
    QString grid;       // the grid's name
    QString gridFormat; // the grid's headings, their blanks setting the widths
    int nameWidth = 53; // the name column's width
    double topDivisor = 5.0;
    QString emptyName;      // the name box is empty
    QString existsAtSave;   // the name is in the list already
    QString existsAtModify; // the new name is in the list already
    QString notChosen;      // Modify without a chosen row, or the row is gone
};

// RECOVERIES_MASTER, EXPENCES_MASTER, INCOMES_MASTER, DAIRY_ARREARS_MASTER and
// DAIRY_RECOVERIES_MASTER.
const QList<TypeList> &typeLists();
const TypeList &typeList(const QString &screen);

// The grid's rows: name, code, by name. Throws SqlError.
QSqlQuery typeListRows(const QSqlDatabase &db, const TypeList &list);

// The names of a list in name order, as the entry screens' type combos offer them.
// Throws SqlError.
QStringList typeNames(const QSqlDatabase &db, const QString &table, const QString &column);

enum class TypeChange {
    Done,
    EmptyName,
    NameExists,
    NotChosen, // no row chosen, or the chosen code names no row
};

// Save: a typed name not yet in the list is added in upper case with the code n + 1
// (n the rows of the list), in one transaction. Throws SqlError.
TypeChange addType(QSqlDatabase db, const TypeList &list, const QString &typed);

// Modify: the chosen code's row gets the typed name in upper case; the code stays.
// Entries recorded under the old name keep it. Throws SqlError.
TypeChange renameType(QSqlDatabase db, const TypeList &list, const QString &codeText, const QString &typed);

} // namespace accounts
