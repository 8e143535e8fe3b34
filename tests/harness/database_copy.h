#pragma once
// Reads a copy of the main database (a backup) on a connection of its own, as someone
// restoring it would.

#include "services/sql.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QString>

namespace harness {

// The producers the copy holds once its integrity check passes; -1 when it is no whole
// database.
inline int producersInCopy(const QString &file)
{
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy_reader"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (QFileInfo(file).isFile() && db.open()) {
            try {
                if (services::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString() == u"ok")
                    count = services::scalar(db, QStringLiteral("SELECT count(*) FROM PRODUCERS")).toInt();
            } catch (const services::SqlError &) {
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy_reader"));
    return count;
}

} // namespace harness
