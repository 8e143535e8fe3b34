#pragma once
// What the day book tests share: the morning the counter opens, the tables of a fresh
// society, the rows a table holds and the golden files of printed bytes.

#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <memory>

namespace harness {

// The clock of the morning session the receipts are typed in.
inline const QDateTime kMorning(QDate(2026, 12, 12), QTime(6, 5, 0));

// A fresh program folder with its databases open, its clock at the counter's morning.
inline std::unique_ptr<Sandbox> morningSandbox()
{
    auto sandbox = std::make_unique<Sandbox>();
    sandbox->openDatabases();
    sandbox->setClock(kMorning);
    return sandbox;
}

// The tables the program creates at its start, empty.
inline void createDayBookTables()
{
    const auto db = services::mainDb();
    services::schema::startupGroup1(db);
    services::schema::startupGroup2(db);
}

// Without the row of the fixed rate tables the screens fall back on the dated chart.
inline void dropSettingsRow()
{
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM RATE_CHART_OLD_MODEL"));
}

inline int rows(const QString &table)
{
    return services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

// The bytes of tests/<area>/golden/<name>.
inline QByteArray golden(const QString &name)
{
    QFile f(qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("golden file %s missing", qPrintable(name));
    return f.readAll();
}

} // namespace harness
