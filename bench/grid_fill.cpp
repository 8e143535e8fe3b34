// How long the grid filler takes for a season's receipts: 40,000 rows of a receipts-like
// table, filled into a fresh grid. Run offscreen: QT_QPA_PLATFORM=offscreen ./grid_fill
// A row count as the argument measures how the time grows with the list.

#include "services/database.h"
#include "services/sql.h"
#include "ui/grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

// Times how long ui::fillGridFromRecordset takes to load a generated receipts table into a new
// grid. It opens the databases in a throwaway home folder, creates T_BENCH, fills it with rows
// made up in SQL, selects them in record order and times only the fill. Exits 1 if the databases
// fail to open and 2 on a bad row count.
int main(int argc, char **argv)
{
    // The databases open inside this folder, which is removed when main returns.
    QTemporaryDir home;
    qputenv("QUELM_HOME", home.path().toUtf8());
    // Must come before QApplication is constructed, because that is when the platform is picked.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    if (const auto error = services::openDatabases()) {
        out << *error << Qt::endl;
        return 1;
    }
    // A non-numeric argument gives 0 and so falls to the usage message.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40000;
    if (rows <= 0) {
        out << "usage: grid_fill [rows]" << Qt::endl;
        return 2;
    }
    {
        // Scoped so that db, query and grid are released before closeDatabases runs.
        const QSqlDatabase db = services::mainDb();
        services::runSql(db, QStringLiteral(R"(CREATE TABLE T_BENCH (record_no INTEGER, receipt_date TEXT,
                                               session TEXT, producer_no INTEGER, name TEXT, litres REAL,
                                               fat REAL, snf REAL, rate REAL, amount REAL))"));
        // The recursive CTE yields i = 1..rows, with 400 producers and a date step every 400 rows;
        // for example, i = 401 gives 2019-03-06, PM, producer 2.
        services::runSql(
            db, QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows)
                                               INSERT INTO T_BENCH
                                               SELECT i, date('2019-03-05', '+' || (i / 400) || ' days'),
                                                      CASE i % 2 WHEN 0 THEN 'AM' ELSE 'PM' END, i % 400 + 1,
                                                      'PRODUCER ' || (i % 400 + 1), 4 + (i % 97) / 8.0,
                                                      3.5 + (i % 45) / 10.0, 8 + (i % 12) / 10.0,
                                                      30 + (i % 40) / 4.0, (4 + (i % 97) / 8.0) * (30 + (i % 40) / 4.0)
                                               FROM n)"),
            {{QStringLiteral("rows"), rows}});

        ui::Grid grid;
        QSqlQuery query =
            services::runSql(db, QStringLiteral(R"(SELECT record_no, receipt_date, session, producer_no, name,
                                                                        litres, fat, snf, rate, amount
                                                                 FROM T_BENCH ORDER BY record_no)"));
        QElapsedTimer timer;
        // Started after the SELECT is issued, so only the fill is measured.
        timer.start();
        ui::fillGridFromRecordset(query, grid);
        const qint64 ms = timer.elapsed();
        out << "grid_fill: " << rows << " rows x 10 fields into " << grid.rows() - 1 << " grid rows in " << ms << " ms"
            << Qt::endl;
    }
    services::closeDatabases();
    return 0;
}
