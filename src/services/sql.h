#pragma once
// One helper runs every statement of the program: it prepares the text, binds the named
// values (never pasted into the SQL), runs it and turns a failure into SqlError with the
// engine's message, so a handler can show it in a critical box.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QSqlError>
#include <optional>
#include <stdexcept>

class QSqlDriver;

namespace services {

struct SqlError : std::runtime_error {
    explicit SqlError(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
    int code = 0; // SQLite's result code; 0 when the failure is not SQLite's
    // The write found no room on the disk (services/full_disk.h): the operator is told to
    // free space, not that the database is at fault.
    bool diskFull = false;
};

// The SqlError of a failure the driver reported on its connection: the engine's text, and
// whether a full disk caused it.
SqlError databaseError(const QSqlError &error, const QSqlDriver *driver);

// Runs one statement and returns the positioned-before-first query.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});

// Runs `work` inside one transaction: all of it lands or, on SqlError, none of it.
template <typename Work> void inTransaction(QSqlDatabase db, Work &&work)
{
    if (!db.transaction())
        throw databaseError(db.lastError(), db.driver());
    try {
        work();
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const SqlError error = databaseError(db.lastError(), db.driver());
        db.rollback();
        throw error;
    }
}

// A statement prepared once and run again for each row of a loop (an upload, a
// migration, a batch of inserts); binds and errors as runSql.
class PreparedSql {
public:
    PreparedSql(const QSqlDatabase &db, const QString &sql);
    // Runs the statement with these values and returns the query, positioned before its
    // first row.
    QSqlQuery &run(const QVariantMap &binds = {});

private:
    QSqlQuery query_;
};

// Statements that run again and again are prepared once per connection and kept for the
// run: preparing them each time would cost more than running them. Binds and errors as
// runSql; each returns with its statement reset, so a kept statement never holds the
// database open. (The statements of every receipt are kept closer still, on SQLite's own
// handle: services/kept_sqlite.h.)
void runKept(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});
// The first row's values; nothing when there is no row.
std::optional<QVariantList> keptRow(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});
// The first column of the first row, or an invalid QVariant when there is no row.
QVariant keptScalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {});
// Drops every kept statement, of both kinds; closeDatabases() calls it before a
// connection closes.
void dropKeptStatements();

// Dates are stored as ISO text, so that text order is date order.
QString isoDate(const QDate &date);
// The dd/MM/yyyy text that session_date and e_date hold.
QString slashDate(const QDate &date);

// inTransaction for the save that runs for every receipt: its BEGIN and COMMIT are kept
// statements too.
template <typename Work> void inKeptTransaction(const QSqlDatabase &db, Work &&work)
{
    runKept(db, QStringLiteral("BEGIN"));
    try {
        work();
        runKept(db, QStringLiteral("COMMIT"));
    } catch (...) {
        // A COMMIT that failed leaves the transaction open: it is rolled back as well.
        QSqlDatabase(db).rollback();
        throw;
    }
}

bool tableExists(const QSqlDatabase &db, const QString &table);
bool columnExists(const QSqlDatabase &db, const QString &table, const QString &column);

} // namespace services
