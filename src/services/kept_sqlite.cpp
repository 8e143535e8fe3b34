/*
 * Keeps prepared SQLite statements per connection name across calls and runs them straight on the
 * handle the Qt SQLite driver holds. A KeptSqlite finds or prepares its statement by the address
 * of its SQL text, binds values through the chaining setters, steps it with run or nextRow and
 * reads its columns. Its destructor resets the statement and clears its bindings, so the next
 * KeptSqlite for the same text finds it ready. Failures become SqlError with SQLite's message,
 * extended code and full-disk flag. SqlOrderKey, SqlSum and SqlValueHash compare, add and hash
 * column values the way SQLite does.
 */
#include "services/kept_sqlite.h"

#include "services/full_disk.h"
#include "services/sql.h"

#include <QByteArray>
#include <QFile>
#include <QPointer>
#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <unordered_map>

namespace services {
namespace {

// The statements kept on one connection, with the driver and handle they were prepared
// on: a connection opened again gets its statements prepared again.
struct KeptConnection {
    // QPointer becomes null once the driver is destroyed, so it no longer matches and the
    // statements are prepared again.
    QPointer<QSqlDriver> driver;
    sqlite3 *handle = nullptr;
    // Keyed by the pointer to the SQL text, not its contents: the same text reached through
    // another pointer is prepared a second time.
    std::unordered_map<const char *, sqlite3_stmt *> statements;

    // Runs when the driver or handle has changed and from dropKeptSqlite, so no statement is used
    // on a handle it was not prepared on.
    void finalize()
    {
        for (const auto &[sql, statement] : statements)
            sqlite3_finalize(statement);
        statements.clear();
    }
};

std::unordered_map<QString, KeptConnection> &keptConnections()
{
    static std::unordered_map<QString, KeptConnection> kept;
    return kept;
}

sqlite3 *openHandle(const QSqlDatabase &db)
{
    return sqliteHandle(db.driver());
}

// The driver's text of a failed statement: SQLite's message, then what failed.
SqlError driverError(sqlite3 *handle, const char *what)
{
    // sqlite3_errmsg16 returns NUL-terminated UTF-16, which this QString constructor reads up to
    // the terminator.
    SqlError error(QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle))) + u' ' + QLatin1String(what));
    error.code = sqlite3_extended_errcode(handle);
    error.diskFull = isDiskFullOn(handle, error.code);
    return error;
}

// A text column as the driver reads it (as UTF-16 from SQLite). Plain ASCII, which is
// what the day book's texts are, reads the same byte for byte and is taken as it is.
QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    // A NULL column gives a null pointer and size 0, which reads as an empty string. Example:
    // "ABC" has three bytes below 0x80 and is widened as Latin-1, while "é" has a byte of 0xC3 and
    // goes through SQLite's UTF-16 conversion instead.
    if (std::all_of(utf8, utf8 + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(utf8, size);
    const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
    // The byte count is taken after text16, so it measures the UTF-16 form. It is halved to get a
    // count of QChar.
    return QString(text, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDriver *driver)
{
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    // Any other driver's handle type gives nullptr rather than a wrong cast.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds the pointer itself, so its data is read as a pointer to a sqlite3 pointer.
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool isDiskFullOn(sqlite3 *handle, int code)
{
    // A null file name gives an empty path, and isDiskFullFailure then never counts a disk I/O
    // error as a full disk.
    const char *file = sqlite3_db_filename(handle, "main");
    return isDiskFullFailure(code, file ? QFile::decodeName(file) : QString());
}

KeptSqlite::KeptSqlite(const QSqlDatabase &db, const char *sql)
{
    sqlite3 *handle = openHandle(db);
    if (!handle)
        throw SqlError(QStringLiteral("The database %1 is not open.").arg(db.connectionName()));
    // operator[] makes an empty entry the first time a connection name is seen. Its null driver
    // and handle then differ, which triggers the setup below.
    KeptConnection &connection = keptConnections()[db.connectionName()];
    // A connection closed and opened again under the same name has a new handle, so every
    // statement prepared on the old one is finalized first.
    if (connection.driver != db.driver() || connection.handle != handle) {
        connection.finalize();
        connection.driver = db.driver();
        connection.handle = handle;
    }
    // A reference into the map lets the prepare fill the map's slot directly. A failed prepare
    // erases that slot, so no null entry stays behind.
    sqlite3_stmt *&statement = connection.statements[sql];
    if (!statement && sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        const SqlError error = driverError(handle, "Unable to execute statement");
        connection.statements.erase(sql);
        throw error;
    }
    statement_ = statement;
    handle_ = handle;
}

KeptSqlite::~KeptSqlite()
{
    // A kept statement never holds the database open, nor a text it borrowed.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

KeptSqlite &KeptSqlite::text(int at, const QString &value)
{
    // A null QString binds SQL NULL. An empty string that is not null binds an empty text.
    if (value.isNull())
        return null(at);
    // SQLITE_STATIC makes SQLite read the QString's buffer without copying it, so `value` must
    // stay alive and unchanged until the statement has been stepped. The length is passed in
    // bytes, two for each QChar.
    if (const int status =
            sqlite3_bind_text16(statement_, at, value.utf16(), int(value.size() * sizeof(QChar)), SQLITE_STATIC);
        status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::number(int at, double value)
{
    if (const int status = sqlite3_bind_double(statement_, at, value); status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::integer(int at, int value)
{
    if (const int status = sqlite3_bind_int(statement_, at, value); status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::null(int at)
{
    if (const int status = sqlite3_bind_null(statement_, at); status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

KeptSqlite &KeptSqlite::stored(int at, const SqlOrderKey &value)
{
    int status = SQLITE_OK;
    // Binds the value back in the form orderKey read it: a whole number as a 64-bit integer, a
    // real as a double, text as its raw UTF-8 bytes. The key's bytes are not copied and must
    // outlive the step.
    switch (value.storage) {
    case SqlOrderKey::Null:
        status = sqlite3_bind_null(statement_, at);
        break;
    case SqlOrderKey::Number:
        status = value.whole ? sqlite3_bind_int64(statement_, at, value.integer)
                             : sqlite3_bind_double(statement_, at, value.real);
        break;
    case SqlOrderKey::Text:
        status = sqlite3_bind_text(statement_, at, value.bytes.constData(), int(value.bytes.size()), SQLITE_STATIC);
        break;
    case SqlOrderKey::Blob:
        status = sqlite3_bind_blob(statement_, at, value.bytes.constData(), int(value.bytes.size()), SQLITE_STATIC);
        break;
    }
    if (status != SQLITE_OK)
        fail("Unable to bind parameters");
    return *this;
}

void KeptSqlite::run()
{
    // Steps once and resets at once. A first row, if there is one, is discarded, and the reset
    // releases the statement's hold on the database.
    const int status = sqlite3_step(statement_);
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        fail("Unable to fetch row");
    sqlite3_reset(statement_);
}

bool KeptSqlite::nextRow()
{
    // No reset here, so the column readers see the current row. The destructor resets the
    // statement.
    const int status = sqlite3_step(statement_);
    if (status != SQLITE_DONE && status != SQLITE_ROW)
        fail("Unable to fetch row");
    return status == SQLITE_ROW;
}

bool KeptSqlite::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

double KeptSqlite::number(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_NULL:
        return 0;
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement_, column)),
                          sqlite3_column_bytes(statement_, column))
            .toDouble();
    default:
        return columnText(statement_, column).toDouble();
    }
}

QVariant KeptSqlite::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_NULL:
        // NULL becomes a null QVariant typed as QString, not an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement_, column)),
                          sqlite3_column_bytes(statement_, column));
    default:
        return columnText(statement_, column);
    }
}

SqlOrderKey KeptSqlite::orderKey(int column) const
{
    SqlOrderKey key;
    // Text keys keep SQLite's UTF-8 bytes, so compareOrderKeys can order them byte by byte.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        key.storage = SqlOrderKey::Number;
        key.whole = true;
        key.integer = sqlite3_column_int64(statement_, column);
        break;
    case SQLITE_FLOAT:
        key.storage = SqlOrderKey::Number;
        key.real = sqlite3_column_double(statement_, column);
        break;
    case SQLITE_NULL:
        break;
    case SQLITE_BLOB:
        key.storage = SqlOrderKey::Blob;
        key.bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(statement_, column)),
                               sqlite3_column_bytes(statement_, column));
        break;
    default:
        key.storage = SqlOrderKey::Text;
        key.bytes = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement_, column)),
                               sqlite3_column_bytes(statement_, column));
        break;
    }
    return key;
}

// The byte length must match first, then sqlite3_strnicmp compares the text with ASCII case
// folded. A non-text column, NULL included, never matches. Example: "Cash" matches "CASH", but
// "Cash " (5 bytes) does not match "Cash" (4 bytes).
bool KeptSqlite::textEqualsNoCase(int column, const QByteArray &utf8) const
{
    if (sqlite3_column_type(statement_, column) != SQLITE_TEXT)
        return false;
    const auto *text = sqlite3_column_text(statement_, column);
    return sqlite3_column_bytes(statement_, column) == utf8.size() &&
           sqlite3_strnicmp(reinterpret_cast<const char *>(text), utf8.constData(), int(utf8.size())) == 0;
}

void KeptSqlite::addTo(SqlSum &sum, int column) const
{
    // NULLs are skipped and not counted. Each integer is added both exactly into whole_ and into
    // real_, and any real makes the sum approximate.
    const int type = sqlite3_column_type(statement_, column);
    if (type == SQLITE_NULL)
        return;
    ++sum.count_;
    if (type == SQLITE_INTEGER) {
        const qint64 value = sqlite3_column_int64(statement_, column);
        sum.real_ += double(value);
        // Example: INT64_MAX followed by 1 sets overflow, and value() then throws even if a real
        // comes later. A real seen first sets approximate, which skips this check altogether.
        if (!sum.approximate_ && !sum.overflow_ && qAddOverflow(sum.whole_, value, &sum.whole_))
            sum.approximate_ = sum.overflow_ = true;
    } else {
        sum.real_ += sqlite3_column_double(statement_, column);
        sum.approximate_ = true;
    }
}

QVariant SqlSum::value() const
{
    // No non-NULL value was added, so the sum is NULL.
    if (count_ == 0)
        return QVariant(QMetaType::fromType<QString>());
    if (overflow_)
        throw SqlError(QStringLiteral("integer overflow Unable to fetch row"));
    if (approximate_)
        return real_;
    return whole_;
}

namespace {
// A whole number against a real one, exactly, as SQLite compares them.
int compareWholeWithReal(qint64 whole, double real)
{
    // A real outside the 64-bit range lies beyond every integer: -2^63 is the lowest integer, and
    // 2^63 is one past the highest.
    if (real < -9223372036854775808.0)
        return 1;
    if (real >= 9223372036854775808.0)
        return -1;
    const auto truncated = static_cast<qint64>(real);
    // Example: whole 4 against 3.5 truncates to 3 and gives 1 here. Whole 3 against 3.5 ties at 3,
    // then 3.0 < 3.5 gives -1.
    if (whole != truncated)
        return whole < truncated ? -1 : 1;
    const auto asReal = static_cast<double>(whole);
    return asReal < real ? -1 : asReal > real ? 1 : 0;
}
} // namespace

int compareOrderKeys(const SqlOrderKey &a, const SqlOrderKey &b)
{
    // Keys of different storage classes order by the order of the storage enumerators.
    if (a.storage != b.storage)
        return a.storage < b.storage ? -1 : 1;
    switch (a.storage) {
    case SqlOrderKey::Null:
        return 0;
    case SqlOrderKey::Number:
        if (a.whole && b.whole)
            return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        if (!a.whole && !b.whole)
            return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
        // Mixed keys are compared exactly through compareWholeWithReal, never by turning the
        // integer into a double, which loses precision above 2^53.
        return a.whole ? compareWholeWithReal(a.integer, b.real) : -compareWholeWithReal(b.integer, a.real);
    case SqlOrderKey::Text:
    case SqlOrderKey::Blob:
        break;
    }
    // Text and blobs compare by memcmp over the shared length, then the shorter one comes first:
    // "ab" before "abc". memcmp is not called with a length of zero.
    const qsizetype common = std::min(a.bytes.size(), b.bytes.size());
    if (const int bytes = common ? std::memcmp(a.bytes.constData(), b.bytes.constData(), size_t(common)) : 0)
        return bytes;
    return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size() ? 1 : 0;
}

size_t SqlValueHash::operator()(const SqlOrderKey &key) const
{
    switch (key.storage) {
    case SqlOrderKey::Null:
        return 0;
    case SqlOrderKey::Number: {
        // A whole number and a real one of the same value are equal; so are 0 and -0.
        const double value = key.whole ? double(key.integer) : key.real;
        // Zero gets a fixed value, so 0, 0.0 and -0.0 agree whatever qHash does with a signed
        // zero. Integer 5 and real 5.0 both hash as 5.0.
        return value == 0 ? 1 : qHash(value);
    }
    case SqlOrderKey::Text:
    case SqlOrderKey::Blob:
        break;
    }
    // The storage class seeds the hash, so the same bytes as text and as blob usually hash apart;
    // compareOrderKeys holds them unequal anyway.
    return qHash(key.bytes, size_t(key.storage));
}

void KeptSqlite::fail(const char *what)
{
    const SqlError error = driverError(handle_, what);
    // The reset before the throw leaves a failed statement ready for its next use.
    sqlite3_reset(statement_);
    throw error;
}

void rollbackKept(const QSqlDatabase &db)
{
    sqlite3 *handle = openHandle(db);
    // With autocommit on there is no open transaction, so there is nothing to roll back.
    if (!handle || sqlite3_get_autocommit(handle))
        return;
    // As a failed rollback of the driver's: nothing more can be done with it here.
    sqlite3_stmt *rollback = nullptr;
    if (sqlite3_prepare_v2(handle, "ROLLBACK", -1, &rollback, nullptr) == SQLITE_OK)
        sqlite3_step(rollback);
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(rollback);
}

// Finalizes every kept statement on every connection and forgets them, so a connection closed
// afterwards has none left on it.
void dropKeptSqlite()
{
    for (auto &[name, connection] : keptConnections())
        connection.finalize();
    keptConnections().clear();
}

} // namespace services
