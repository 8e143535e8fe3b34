#pragma once
// The few statements that run for every receipt (the pricing reads, the record number,
// the receipt and its audit row, and their transaction) are kept prepared on SQLite's own
// handle of the connection and bound by position: named binding through QSqlQuery and a
// QVariant for each value cost more than the statements themselves. They bind and read
// exactly as the Qt driver does (a null QString binds Null, numbers bind as doubles, an
// int as an integer, texts as UTF-16 for SQLite to store), so the rows stored and the
// figures read are the same either way, and a failure gives the driver's own text.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
class QSqlDriver;

namespace services {

// SQLite's own handle of an open SQLite connection; null for a closed connection or
// another driver.
sqlite3 *sqliteHandle(const QSqlDriver *driver);
// Whether SQLite's failure `code` on that connection comes from a full disk
// (services/full_disk.h).
bool isDiskFullOn(sqlite3 *handle, int code);

// A value as SQLite orders it under the BINARY collation: Null first, then numbers by
// value (whole and real alike), then texts by their UTF-8 bytes, then blobs by theirs.
struct SqlOrderKey {
    enum Storage { Null, Number, Text, Blob } storage = Null;
    bool whole = false; // a number: `integer` holds it, else `real`
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // a text or blob
};
// Below, equal to or above 0 as `a` sorts before, with or after `b`.
int compareOrderKeys(const SqlOrderKey &a, const SqlOrderKey &b);
// Equality and hash of values as SQL's = finds them under the BINARY collation (numbers
// by value, texts and blobs by their bytes), for a hash map of stored values. Null is
// kept out of such a map by its user, as = never matches it.
struct SqlValueEqual {
    bool operator()(const SqlOrderKey &a, const SqlOrderKey &b) const { return compareOrderKeys(a, b) == 0; }
};
struct SqlValueHash {
    size_t operator()(const SqlOrderKey &key) const;
};

// A column summed row by row as SQLite's sum() adds it up over the rows in the order its
// scan gives them: Null values left out, whole numbers added exactly while every value
// is one, and otherwise every value added as a double, one after another. A report that
// reads its rows anyway takes its totals from the same reading instead of a second one.
class SqlSum {
public:
    // As the driver gives the sum: Null (a null QString) without a value, a whole
    // number as qint64 when every value was one, else a double. SqlError when whole
    // numbers overflow.
    QVariant value() const;

private:
    friend class KeptSqlite;
    qint64 count_ = 0;
    qint64 whole_ = 0;
    double real_ = 0;
    bool approximate_ = false;
    bool overflow_ = false;
};

// One kept statement, ready to bind and run. The text must be a string literal: the
// statement is kept by the literal's address, once per connection, until
// dropKeptStatements() (which closeDatabases() calls before the connection closes).
// Texts bound stay borrowed until the statement is run or the object goes.
class KeptSqlite {
public:
    // SqlError when the connection is not open or the text does not prepare.
    KeptSqlite(const QSqlDatabase &db, const char *sql);
    ~KeptSqlite();
    KeptSqlite(const KeptSqlite &) = delete;
    KeptSqlite &operator=(const KeptSqlite &) = delete;

    KeptSqlite &text(int at, const QString &value); // a null text binds Null
    KeptSqlite &number(int at, double value);
    KeptSqlite &integer(int at, int value);
    KeptSqlite &null(int at);
    // A value as orderKey() read it, so that it is stored again exactly as it was read
    // (a whole number stays whole, a text keeps its bytes).
    KeptSqlite &stored(int at, const SqlOrderKey &value);

    // Runs the statement to its end. SqlError on failure.
    void run();
    // Runs the statement on to its next row (the first at the start) and keeps it for the
    // readers below; false when there is none left. SqlError on failure.
    bool nextRow();
    bool firstRow() { return nextRow(); }
    // Of the row: whether the column is Null; its value as a number as the driver's
    // QVariant::toDouble() gives it (a text is read as a number, 0 when it is none); and
    // the very QVariant the driver gives (a whole number as qint64, a real as double, a
    // text as QString, Null as a null QString).
    bool isNull(int column) const;
    double number(int column) const;
    QVariant value(int column) const;
    SqlOrderKey orderKey(int column) const;
    // Whether the column holds a text equal to `utf8` as a NOCASE column compares texts:
    // byte for byte but for the case of the letters A to Z.
    bool textEqualsNoCase(int column, const QByteArray &utf8) const;
    // Adds the column's value to the sum.
    void addTo(SqlSum &sum, int column) const;

private:
    [[noreturn]] void fail(const char *what);

    sqlite3_stmt *statement_;
    sqlite3 *handle_;
};

// Rolls back the connection's open transaction; a connection with none is left as it is.
void rollbackKept(const QSqlDatabase &db);

// inTransaction for the save that runs for every receipt, on kept statements: all of
// `work` lands or, on SqlError, none of it.
template <typename Work> void inKeptSqliteTransaction(const QSqlDatabase &db, Work &&work)
{
    KeptSqlite(db, "BEGIN").run();
    try {
        work();
        KeptSqlite(db, "COMMIT").run();
    } catch (...) {
        // A COMMIT that failed leaves the transaction open: it is rolled back as well.
        rollbackKept(db);
        throw;
    }
}

// Finalizes every kept statement; dropKeptStatements() calls it.
void dropKeptSqlite();

} // namespace services
