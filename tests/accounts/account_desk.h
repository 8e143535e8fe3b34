#pragma once
// The accounts screens opened in a fresh program folder and driven as the operator
// drives them: keys typed into the fields, buttons and grid rows clicked.

#include "accounts/register_accounts.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/sql.h"
#include "store/rows.h"
#include "screen_desk.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace accounts_test {

const char *const kScreens[] = {
    "RECOVERIES_MASTER", "EXPENCES_MASTER",     "INCOMES_MASTER", "DAIRY_ARREARS_MASTER", "DAIRY_RECOVERIES_MASTER",
    "RECOVERIES_ENTRY",  "LOAN_BALANCES_ENTRY", "EXPENCES_ENTRY", "INCOMES_ENTRY",        "LOANS_RECOVERIES",
    "CASH_BOOK"};

// The day the tests work on.
const QDate kToday(2024, 3, 5);

struct Desk : harness::ScreenDesk {
    Desk() : ScreenDesk(kScreens)
    {
        setClock(QDateTime(kToday, QTime(9, 30)));
        openDatabases();
        services::runSql(services::mainDb(), QStringLiteral("CREATE TABLE IF NOT EXISTS MASTER_ARREARS_DAIRY "
                                                            "(arrear_code REAL, arrear_name TEXT(53) COLLATE NOCASE)"));
        services::runSql(services::mainDb(),
                         QStringLiteral("CREATE TABLE IF NOT EXISTS MASTER_RECOVERIES_DAIRY (recovery_code REAL, "
                                        "recovery_name TEXT(53) COLLATE NOCASE)"));
        accounts::registerAccountScreens();
    }
};

template <class W = QWidget> W *child(QWidget *screen, const char *name)
{
    return harness::control<W>(screen, name);
}

using harness::click;
using harness::clickAt;
// Focus on the field, its text selected away, then the keys.
inline void type(QWidget *screen, const char *field, const QString &keys)
{
    QWidget *w = child(screen, field);
    w->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->clear();
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(QString());
    QTest::keyClicks(w, keys);
}

using harness::setText;

inline QString text(QWidget *screen, const char *field)
{
    QWidget *w = child(screen, field);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return qobject_cast<QLineEdit *>(w)->text();
}

inline void setDate(QWidget *screen, const char *picker, const QDate &date)
{
    child<QDateEdit>(screen, picker)->setDate(date);
}

using harness::clickGridRow;
// The grid's data rows, each as its columns 1 to `cols` (empty rows left out).
inline QList<QStringList> gridRows(QWidget *screen, const char *grid, int cols)
{
    auto *g = child<ui::Grid>(screen, grid);
    QList<QStringList> rows;
    for (int r = 1; r < g->rows(); ++r) {
        if (g->textMatrix(r, 1).isEmpty())
            continue;
        QStringList row;
        for (int c = 1; c <= cols; ++c)
            row << g->textMatrix(r, c);
        rows << row;
    }
    return rows;
}

inline QVariant value(const QString &sql, const QVariantMap &binds = {})
{
    return services::scalar(services::mainDb(), sql, binds);
}

inline int count(const QString &table)
{
    return value(QStringLiteral("select count(*) from ") + table).toInt();
}

inline void typeName(const QString &table, const QString &codeColumn, const QString &nameColumn, double code,
                     const QString &name)
{
    store::insertRow(services::mainDb(), table, {{codeColumn, code}, {nameColumn, name}});
}

inline void producer(double pno, const QString &name, const QString &cat = QStringLiteral("M"))
{
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"), {{"pno", pno}, {"pname", name}, {"cat", cat}});
}

// The items of a report list.
inline QStringList listLines(QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The lines of the report text file.
inline QStringList reportFileLines()
{
    QStringList lines;
    for (const QByteArray &line : services::splitReportLines(services::readReportBytes()))
        lines << QString::fromLatin1(line);
    return lines;
}

// The lines against the test area's golden file, byte for byte. With QUELM_WRITE_GOLDEN
// set the file is written instead (for a reader to check by eye before it is committed).
inline bool matchesGolden(const QStringList &lines, const QString &name)
{
    QFile file(qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/") + name);
    const QByteArray bytes = lines.join(u'\n').toUtf8() + '\n';
    if (qEnvironmentVariableIsSet("QUELM_WRITE_GOLDEN")) {
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(bytes);
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("golden file %s missing", qPrintable(name));
        return false;
    }
    const QByteArray want = file.readAll();
    if (want != bytes)
        qWarning("%s differs, got:\n%s", qPrintable(name), bytes.constData());
    return want == bytes;
}

// The outside script the prints hand the report file to, doing nothing here.
inline void quietReportScript()
{
    services::appState().printerMode = QStringLiteral("Normal");
    harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace accounts_test
