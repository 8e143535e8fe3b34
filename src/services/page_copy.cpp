/*
 * Copies one SQLite file into another through SQLite's online backup, using a small wrapper that
 * opens each file on its own connection and closes it on every return. The source opens read-only
 * and the target is created if absent. The copy's journal mode is then set to DELETE and its
 * integrity is checked. The result is nullopt on success, or an error text on failure.
 */
#include "services/page_copy.h"

#include <QFile>
#include <sqlite3.h>

namespace services {
namespace {

// One connection of SQLite's own, closed whatever happens.
class Connection {
public:
    Connection(const QString &file, int flags)
    {
        // sqlite3_open_v2 may leave a handle even when it fails, so error() reads that handle's
        // message and falls back to the status code's text only when there is no handle.
        status_ = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, flags, nullptr);
        if (db_)
            sqlite3_busy_timeout(db_, 5000);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const { return status_ == SQLITE_OK; }
    sqlite3 *db() const { return db_; }
    QString error() const
    {
        return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(status_));
    }

private:
    sqlite3 *db_ = nullptr;
    int status_ = SQLITE_OK;
};

} // namespace

std::optional<QString> pageCopyDatabase(const QString &source, const QString &target)
{
    const Connection from(source, SQLITE_OPEN_READONLY);
    if (!from.ok())
        return from.error();
    const Connection to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!to.ok())
        return to.error();

    sqlite3_backup *backup = sqlite3_backup_init(to.db(), "main", from.db(), "main");
    if (!backup)
        return to.error();
    // All pages in one step: one read transaction, so one moment of the database.
    int step = sqlite3_backup_step(backup, -1);
    // A busy or locked source is retried up to 50 times, 100 ms apart, on top of the 5000 ms busy
    // timeout set on each connection.
    for (int tries = 0; (step == SQLITE_BUSY || step == SQLITE_LOCKED) && tries < 50; ++tries) {
        sqlite3_sleep(100);
        step = sqlite3_backup_step(backup, -1);
    }
    // Finish runs before the step result is judged, so the backup object is released on every
    // path.
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errstr(step));
    if (finish != SQLITE_OK)
        return to.error();

    // The copy is a file of its own: no journal of the source's kind beside it.
    sqlite3_exec(to.db(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_stmt *check = nullptr;
    if (sqlite3_prepare_v2(to.db(), "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return to.error();
    QString result;
    if (sqlite3_step(check) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
    sqlite3_finalize(check);
    // quick_check answers a single "ok" row when it finds nothing wrong; any other text, or no row
    // at all, counts as a failed check.
    if (result != u"ok")
        return QStringLiteral("The copy failed its check: %1").arg(result.isEmpty() ? to.error() : result);
    return std::nullopt;
}

} // namespace services
