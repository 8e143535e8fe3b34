#pragma once
// What the tests of the template screens share: the shipped templates copied into the
// sandbox's REPORTS/, the rows a work table holds, the controls of a screen by name and
// the REPORT screen a template opened in.

#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>

namespace harness {

// Copies the repository's REPORTS/*.json into the sandbox's REPORTS/.
inline bool copyShippedTemplates(const Sandbox &sandbox)
{
    const QDir shipped(QDir(qEnvironmentVariable("QUELM_TEST_DIR")).absoluteFilePath(QStringLiteral("../../REPORTS")));
    QDir().mkpath(sandbox.path(QStringLiteral("REPORTS")));
    for (const QString &file : shipped.entryList({QStringLiteral("*.json")}, QDir::Files))
        if (!QFile::copy(shipped.filePath(file), sandbox.path(QStringLiteral("REPORTS/") + file)))
            return false;
    return true;
}

// The rows of a select on the main database, each row's values joined by "|" ("NULL"
// for a null).
inline QStringList rowsOf(const QString &sql)
{
    QSqlQuery q = services::runSql(services::mainDb(), sql);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

template <class W = QWidget> W *child(QWidget *screen, const char *name)
{
    auto *w = screen->findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

// The open REPORT screen, or nullptr.
inline ui::ReportScreen *reportScreen()
{
    return qobject_cast<ui::ReportScreen *>(ui::openScreen(QStringLiteral("REPORT")));
}

// The text of an exported report as pdftotext reads it: "-layout" keeps each printed line
// with its cells spaced as on the page, "-raw" keeps the order the text was drawn in.
inline QString pdfText(const QString &pdf, const char *mode = "-layout")
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QLatin1String(mode), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // The typeface joins "ff" into one glyph; compatibility normalisation splits it again.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Keeps a copy of an exported report in the folder QUELM_SHOT_DIR names, for a reader to
// look at; nothing without it.
inline void keepForReader(const QString &file)
{
    const QString dir = qEnvironmentVariable("QUELM_SHOT_DIR");
    if (!dir.isEmpty())
        QFile::copy(file, QDir(dir).filePath(QFileInfo(file).fileName()));
}

} // namespace harness
