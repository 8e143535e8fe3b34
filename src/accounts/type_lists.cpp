/*
 * Builds the five type lists once and holds the SQL that reads and changes them. makeList fills a
 * TypeList from fixed words, deriving the grid headings and the three refusal messages from the
 * list's word. typeLists keeps the lists in a function-local static, so every screen shares one
 * copy. addType and renameType both go through changeIfNameFree, which refuses an empty name and
 * then, in one transaction, refuses a name already present (case ignored) or runs the given
 * change. Table and column names are spliced into the SQL text from the TypeList, while typed
 * names and codes are bound as parameters.
 */
#include "accounts/type_lists.h"

#include "services/sql.h"

#include <functional>
#include <stdexcept>

namespace accounts {
namespace {

// For example, ("Name Of The Expence", 25) gives "^ S No |Name Of The Expence" followed by 25
// blanks and then "|^ Code ".
QString paddedFormat(const QString &nameHeading, int blanks)
{
    return QStringLiteral("^ S No |") + nameHeading + QString(blanks, QLatin1Char(' ')) + QStringLiteral("|^ Code ");
}

// The word builds all three messages: for instance "Arrear" gives "Arrear Name Already Exists" and
// "Select Arrear Name From Grid To Modify".
TypeList makeList(const char *screen, const char *caption, const char *heading, const char *nameLabel,
                  const char *table, const char *codeColumn, const char *nameColumn, const char *grid,
                  const char *nameHeading, int blanks, int width, const char *word, const char *emptyName)
{
    const QString w = QLatin1String(word);
    TypeList list;
    list.screen = QLatin1String(screen);
    list.caption = QLatin1String(caption);
    list.heading = QLatin1String(heading);
    list.nameLabel = QLatin1String(nameLabel);
    list.table = QLatin1String(table);
    list.codeColumn = QLatin1String(codeColumn);
    list.nameColumn = QLatin1String(nameColumn);
    list.grid = QLatin1String(grid);
    list.gridFormat = paddedFormat(QLatin1String(nameHeading), blanks);
    list.nameWidth = width;
    list.emptyName = QLatin1String(emptyName);
    list.existsAtSave = w + QStringLiteral(" Name Already Exists");
    list.existsAtModify = w + QStringLiteral(" Name Exists. Check And Try Another Name.");
    list.notChosen = QStringLiteral("Select ") + w + QStringLiteral(" Name From Grid To Modify");
    return list;
}

QList<TypeList> buildLists()
{
    QList<TypeList> lists;
    lists << makeList("RECOVERIES_MASTER", "RECOVERIES_MASTER", "RECOVERIES MASTER .", "Name Of The Recovery .",
                      "MASTER_RECOVERIES", "recovery_code", "recovery_name", "flgRecoveries", "Name Of The Recovery",
                      47, 255, "Recovery", "Enter Recovery Name");
    lists << makeList("EXPENCES_MASTER", "EXPENCES_MASTER", "EXPENCES MASTER .", "Name Of The Expence .",
                      "MASTER_EXPENCES", "expence_code", "expence_name", "flgExpences", "Name Of The Expence", 25, 255,
                      "Expence", "Enter Expence Name");
    lists << makeList("INCOMES_MASTER", "INCOMES_MASTER", "INCOMES MASTER .", "Name Of The Income .", "MASTER_INCOMES",
                      "income_code", "income_name", "flgIncomes", "Name Of The Income", 25, 255, "Income",
                      "Enter Income Name");
    // At this point the last list is INCOMES_MASTER, so only the incomes screen is placed with
    // 5.5; the other lists keep the default of 5.0.
    lists.last().topDivisor = 5.5;
    lists << makeList("DAIRY_ARREARS_MASTER", "DAIRY ARREARS MASTER", "DAIRY ARREARS MASTER .", "Name Of The Arrear .",
                      "MASTER_ARREARS_DAIRY", "arrear_code", "arrear_name", "flgRecoveries", "Name Of The Arrear", 47,
                      53, "Arrear", "Enter Arrear Name");
    lists << makeList("DAIRY_RECOVERIES_MASTER", "DAIRY RECOVERIES MASTER", "DAIRY RECOVERIES MASTER .",
                      "Name Of The Recovery .", "MASTER_RECOVERIES_DAIRY", "recovery_code", "recovery_name",
                      "flgRecoveries", "Name Of The Recovery", 47, 53, "Recovery", "Enter Recovery Name");
    return lists;
}

// Table and column names come from the lists above, never from input.
bool nameExists(const QSqlDatabase &db, const TypeList &list, const QString &typed)
{
    // COLLATE NOCASE lets a typed "Loan" match a stored "LOAN". The stored names are upper case,
    // but the typed one is checked as it was typed.
    return services::scalar(db,
                            QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :name COLLATE NOCASE LIMIT 1")
                                .arg(list.table, list.nameColumn),
                            {{QStringLiteral("name"), typed}})
        .isValid();
}

// A typed name is stored only when no row of the list has it yet; the check and the
// change are one transaction.
TypeChange changeIfNameFree(QSqlDatabase db, const TypeList &list, const QString &typed,
                            const std::function<TypeChange()> &change)
{
    // An empty name is refused before any transaction begins, so the database is not touched.
    if (typed.isEmpty())
        return TypeChange::EmptyName;
    TypeChange outcome = TypeChange::Done;
    // The check and the change run inside the same callback, so no other add can slip between
    // them. outcome keeps Done unless the callback sets it.
    services::inTransaction(db, [&] { outcome = nameExists(db, list, typed) ? TypeChange::NameExists : change(); });
    return outcome;
}

} // namespace

const QList<TypeList> &typeLists()
{
    // Built on the first call only. Later calls return the same list, so the references handed out
    // by typeList stay valid.
    static const QList<TypeList> lists = buildLists();
    return lists;
}

const TypeList &typeList(const QString &screen)
{
    for (const TypeList &list : typeLists())
        if (list.screen == screen)
            return list;
    // A screen name that matches no list throws instead of returning a default list.
    throw std::invalid_argument("no such type list");
}

QSqlQuery typeListRows(const QSqlDatabase &db, const TypeList &list)
{
    // %1 is the name column, so the rows come in name order, not code order, with the name first
    // and the code second.
    return services::runSql(
        db, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(list.nameColumn, list.codeColumn, list.table));
}

QStringList typeNames(const QSqlDatabase &db, const QString &table, const QString &column)
{
    QSqlQuery q = services::runSql(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(column, table));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

TypeChange addType(QSqlDatabase db, const TypeList &list, const QString &typed)
{
    return changeIfNameFree(db, list, typed, [&] {
        // With 3 rows in the table, the new row gets code 4; the typed "fuel" is stored as "FUEL".
        const int n = services::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(list.table)).toInt();
        services::runSql(db,
                         QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:code, :name)")
                             .arg(list.table, list.codeColumn, list.nameColumn),
                         {{QStringLiteral("code"), n + 1}, {QStringLiteral("name"), typed.toUpper()}});
        return TypeChange::Done;
    });
}

TypeChange renameType(QSqlDatabase db, const TypeList &list, const QString &codeText, const QString &typed)
{
    // With no chosen code the call returns without touching the database.
    if (codeText.isEmpty())
        return TypeChange::NotChosen;
    return changeIfNameFree(db, list, typed, [&] {
        QSqlQuery q = services::runSql(
            db,
            QStringLiteral("UPDATE %1 SET %2 = :name WHERE %3 = :code")
                .arg(list.table, list.nameColumn, list.codeColumn),
            {{QStringLiteral("name"), typed.toUpper()}, {QStringLiteral("code"), codeText.toDouble()}});
        // The name check runs before this step, so renaming a row to its own name in any case is
        // refused as NameExists. Only a free name reaches the UPDATE, and a code that matches no
        // row then gives NotChosen.
        return q.numRowsAffected() <= 0 ? TypeChange::NotChosen : TypeChange::Done;
    });
}

} // namespace accounts
