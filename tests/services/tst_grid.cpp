/*
 * Checks how fillGridFromRecordset copies a query's records into a Grid: row 0 is left as a
 * heading row, column 0 gets the record number 1, 2, 3 and so on, and the fields follow from
 * column 1. Each test opens a sandboxed database, builds a table with runSql, runs a query and
 * reads the cells back through textMatrix. The cases cover how the grid's shape changes against
 * its earlier shape, how stored values become text, where the query stands before and after the
 * fill, a grid past 32,767 rows, and failures that must leave the grid as it was with exactly one
 * critical box.
 */
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "ui/grid.h"

#include <QSqlQuery>
#include <QTest>

using services::mainDb;
using services::runSql;
using ui::Grid;

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void shape_data();
    void shape();
    void cellText_data();
    void cellText();
    void startsFromTheFirstRecord_data();
    void startsFromTheFirstRecord();
    void fortyThousandRows();
    void failure_data();
    void failure();
};

namespace {

// Three producers of four fields each, the shape most list screens fill.
void createProducers()
{
    runSql(mainDb(),
           QStringLiteral("CREATE TABLE T_PRODUCERS (producer_no INTEGER, name TEXT, litres REAL, type TEXT)"));
    runSql(mainDb(),
           QStringLiteral("INSERT INTO T_PRODUCERS (producer_no, name, litres, type) VALUES (101, 'RAMAN', 8.5, 'B'), "
                          "(102, 'SITA', 4.25, 'C'), (103, 'GOPI', 12, 'B')"));
}

QSqlQuery producers()
{
    return runSql(mainDb(),
                  QStringLiteral("SELECT producer_no, name, litres, type FROM T_PRODUCERS ORDER BY producer_no"));
}

// Every cell of the grid below the heading row, row by row.
QList<QStringList> cells(const Grid &grid)
{
    QList<QStringList> out;
    // Row 0 is skipped as the heading row, so list entry i holds grid row i + 1.
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c)
            row << grid.textMatrix(r, c);
        out << row;
    }
    return out;
}

void fillWith(Grid &grid, int rows, int cols, const QString &text)
{
    // The shape is set first; rows from 1 are then filled, and row 0 is left as it was.
    grid.setRows(rows);
    grid.setCols(cols);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(r, c, text);
}

} // namespace

void GridTest::shape_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("colsBefore");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("colsAfter");
    // Three records of four fields need 4 rows (heading plus 3) and 5 columns (record number plus
    // 4); the grid grows to that but never shrinks, so 10 by 2 keeps 10 rows and 2 by 8 keeps 8
    // columns.
    QTest::newRow("small grid grows to fit") << 2 << 2 << true << 4 << 5;
    QTest::newRow("grid of exactly the records") << 4 << 5 << true << 4 << 5;
    QTest::newRow("longer grid keeps its rows, cleared") << 10 << 2 << true << 10 << 5;
    QTest::newRow("longer grid keeps what was left in it") << 10 << 2 << false << 10 << 5;
    QTest::newRow("wider grid keeps its columns") << 2 << 8 << true << 4 << 8;
}

void GridTest::shape()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, colsBefore);
    QFETCH(bool, cleared);
    QFETCH(int, rowsAfter);
    QFETCH(int, colsAfter);

    harness::Sandbox sandbox;
    sandbox.openDatabases();
    createProducers();
    Grid grid;
    fillWith(grid, rowsBefore, colsBefore, QStringLiteral("old"));
    // Without clearCells, old text stays in every cell the records do not overwrite.
    if (cleared)
        grid.clearCells();
    // The heading is set before the fill to show the fill keeps row 0.
    grid.setTextMatrix(0, 1, QStringLiteral("Producer No"));
    {
        QSqlQuery query = producers();
        ui::fillGridFromRecordset(query, grid);
    }

    QCOMPARE(grid.rows(), rowsAfter);
    QCOMPARE(grid.cols(), colsAfter);
    const QString left = cleared ? QString() : QStringLiteral("old");
    QList<QStringList> expected = {
        {"1", "101", "RAMAN", "8.5", "B"},
        {"2", "102", "SITA", "4.25", "C"},
        {"3", "103", "GOPI", "12", "B"},
    };
    // Record rows are padded to the final width with what each row leaves behind, for example
    // three empty cells after the five values in an 8-column grid.
    for (QStringList &row : expected)
        while (row.size() < colsAfter)
            row << left;
    // Rows below the records keep the leftover text only in columns that existed before; added
    // columns are empty, so 10 by 2 uncleared gives rows of "old", "old" and three empties.
    for (int r = 4; r < rowsAfter; ++r) {
        QStringList row;
        for (int c = 0; c < colsAfter; ++c)
            row << (c < colsBefore ? left : QString());
        expected << row;
    }
    QCOMPARE(cells(grid), expected);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Producer No"));
    QVERIFY(sandbox.messages.isEmpty());
}

void GridTest::cellText_data()
{
    QTest::addColumn<QString>("columnType");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // Date texts show as dd/MM/yyyy, a midnight time is dropped, the date 1899-12-30 shows as a
    // time alone, and reals lose trailing zeros and grouping.
    QTest::newRow("null") << "TEXT" << QVariant() << "";
    QTest::newRow("date") << "TEXT" << QVariant("2019-03-05") << "05/03/2019";
    QTest::newRow("date-time at midnight") << "TEXT" << QVariant("2019-03-05 00:00:00") << "05/03/2019";
    QTest::newRow("date-time") << "TEXT" << QVariant("2019-03-05 18:40:00") << "05/03/2019 18:40:00";
    QTest::newRow("time only") << "TEXT" << QVariant("1899-12-30 10:15:00") << "10:15:00";
    QTest::newRow("plain text") << "TEXT" << QVariant("AM") << "AM";
    QTest::newRow("real, trailing zero") << "REAL" << QVariant(8.30) << "8.3";
    QTest::newRow("real, whole") << "REAL" << QVariant(9.0) << "9";
    // 435.175 has no exact binary form, so this checks the product still shows as the short
    // decimal.
    QTest::newRow("real product") << "REAL" << QVariant(10.3 * 42.25) << "435.175";
    QTest::newRow("real, no grouping") << "REAL" << QVariant(1234567.5) << "1234567.5";
    QTest::newRow("integer") << "INTEGER" << QVariant(1234567) << "1234567";
}

void GridTest::cellText()
{
    QFETCH(QString, columnType);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);

    harness::Sandbox sandbox;
    sandbox.openDatabases();
    runSql(mainDb(), QStringLiteral("CREATE TABLE T_VALUE (v %1)").arg(columnType));
    // The value is bound through :v, so it is stored with the type of its QVariant in a column of
    // the row's type.
    runSql(mainDb(), QStringLiteral("INSERT INTO T_VALUE (v) VALUES (:v)"), {{QStringLiteral("v"), stored}});
    Grid grid;
    {
        QSqlQuery query = runSql(mainDb(), QStringLiteral("SELECT v FROM T_VALUE"));
        ui::fillGridFromRecordset(query, grid);
    }
    // The single value lands in row 1, column 1, after the record-number column.
    QCOMPARE(grid.textMatrix(1, 1), shown);
}

void GridTest::startsFromTheFirstRecord_data()
{
    QTest::addColumn<bool>("forwardOnly");
    QTest::addColumn<int>("stepsBefore");
    QTest::newRow("forward-only, before the first record") << true << 0;
    QTest::newRow("forward-only, on the first record") << true << 1;
    QTest::newRow("scrollable, before the first record") << false << 0;
    QTest::newRow("scrollable, on the first record") << false << 1;
    QTest::newRow("scrollable, on the second record") << false << 2;
}

// Screens look at the first record before they fill the grid; no record is lost to that,
// and a scrollable query stays where the screen left it.
void GridTest::startsFromTheFirstRecord()
{
    QFETCH(bool, forwardOnly);
    QFETCH(int, stepsBefore);

    harness::Sandbox sandbox;
    sandbox.openDatabases();
    createProducers();
    Grid grid;
    {
        QSqlQuery query(mainDb());
        query.setForwardOnly(forwardOnly);
        QVERIFY(query.exec(QStringLiteral("SELECT producer_no, name FROM T_PRODUCERS ORDER BY producer_no")));
        // The query is moved stepsBefore records ahead before the fill, as a screen does when it
        // looks at the first record.
        for (int i = 0; i < stepsBefore; ++i)
            QVERIFY(query.next());
        const int position = query.at();
        ui::fillGridFromRecordset(query, grid);
        // A scrollable query must be returned to the position it had before the fill.
        if (!forwardOnly)
            QCOMPARE(query.at(), position);
    }
    QCOMPARE(grid.rows(), 4);
    // All three records appear in rows 1 to 3 whatever the start position, with record numbers 1
    // to 3 and producers 101 to 103.
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(grid.textMatrix(r, 0), QString::number(r));
        QCOMPARE(grid.textMatrix(r, 1), QString::number(100 + r));
    }
}

// Far beyond the old grid's 32,767 rows: a whole season's receipts fit.
void GridTest::fortyThousandRows()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    runSql(mainDb(), QStringLiteral("CREATE TABLE T_RECEIPTS (record_no INTEGER, litres REAL)"));
    // The recursive query makes records 1 to 40000, each with litres of i divided by 4.0.
    runSql(mainDb(), QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
                                       INSERT INTO T_RECEIPTS (record_no, litres) SELECT i, i / 4.0 FROM n)"));
    Grid grid;
    {
        QSqlQuery query =
            runSql(mainDb(), QStringLiteral("SELECT record_no, litres FROM T_RECEIPTS ORDER BY record_no"));
        ui::fillGridFromRecordset(query, grid);
    }
    // 40,001 rows are the heading plus 40,000 records; row 40000 holds 40000 / 4.0 = 10000, shown
    // without decimals, and row 32768 is the first past 32,767.
    QCOMPARE(grid.rows(), 40001);
    QCOMPARE(grid.textMatrix(40000, 0), QStringLiteral("40000"));
    QCOMPARE(grid.textMatrix(40000, 1), QStringLiteral("40000"));
    QCOMPARE(grid.textMatrix(40000, 2), QStringLiteral("10000"));
    QCOMPARE(grid.textMatrix(32768, 0), QStringLiteral("32768"));
    QVERIFY(sandbox.messages.isEmpty());
}

void GridTest::failure_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("textHas");
    QTest::newRow("query never run") << "unrun"
                                     << "";
    QTest::newRow("statement refused") << "refused"
                                       << "no such table";
    QTest::newRow("error at the third record") << "third"
                                               << "integer overflow";
    QTest::newRow("statement that returns no rows") << "update"
                                                    << "";
}

void GridTest::failure()
{
    QFETCH(QString, how);
    QFETCH(QString, textHas);

    harness::Sandbox sandbox;
    sandbox.openDatabases();
    createProducers();
    Grid grid;
    // The 6 by 3 grid of "old" is captured so each failure can be shown to leave it unchanged.
    fillWith(grid, 6, 3, QStringLiteral("old"));
    const QList<QStringList> before = cells(grid);
    {
        QSqlQuery query(mainDb());
        if (how == u"refused") {
            // Prepare fails on the missing table, so the query never becomes active; the "unrun"
            // row leaves it with no statement at all.
            QVERIFY(!query.prepare(QStringLiteral("SELECT name FROM NO_SUCH_TABLE")));
        } else if (how == u"third") {
            // abs() of the smallest integer fails, and only on the row that asks for it; the
            // table is read in its stored order, so the first two rows come out before it.
            QVERIFY(query.exec(QStringLiteral(R"(SELECT CASE WHEN producer_no = 103
                                                     THEN abs(producer_no * 0 - 9223372036854775807 - 1)
                                                     ELSE producer_no END
                                                 FROM T_PRODUCERS)")));
        } else if (how == u"update") {
            // The update runs but yields no records, which also counts as a failure with a box.
            QVERIFY(query.exec(QStringLiteral("UPDATE T_PRODUCERS SET litres = litres")));
        }
        ui::fillGridFromRecordset(query, grid);
    }

    QCOMPARE(sandbox.messages.size(), 1);
    const services::Message &shown = sandbox.messages.first();
    QCOMPARE(shown.icon, services::MessageIcon::Critical);
    QCOMPARE(shown.title, QStringLiteral("Quelm"));
    QVERIFY(!shown.text.isEmpty());
    // An empty textHas matches any text, so those rows check only that some text is shown.
    QVERIFY2(shown.text.contains(textHas), qPrintable(shown.text));
    QCOMPARE(cells(grid), before);
}

QTEST_MAIN(GridTest)
#include "tst_grid.moc"
