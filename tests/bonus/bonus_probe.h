#pragma once
// Reading a bonus screen from outside, as a test does: its controls by name, its list
// and grid as text, the report file as lines, a spreadsheet export and a picture.

#include "services/report_file.h"
#include "ui/grid.h"
#include "ui/spreadsheet.h"

#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

namespace bonus_probe {

template <class W = QWidget> W *child(QWidget *screen, const char *name)
{
    auto *w = screen->findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

inline void click(QWidget *screen, const char *name)
{
    child<QPushButton>(screen, name)->click();
}

inline QStringList listLines(QWidget *screen)
{
    auto *list = child<QListWidget>(screen, "List1");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

inline QStringList reportFileLines()
{
    QStringList lines;
    for (const QByteArray &line : services::splitReportLines(services::readReportBytes()))
        lines << QString::fromLatin1(line);
    return lines;
}

// The grid as text: the heading row, then each row, cells joined by TABs.
inline QStringList gridLines(QWidget *screen)
{
    auto *grid = child<ui::Grid>(screen, "flgEntryGrid");
    QStringList rows;
    for (int r = 0; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join(u'\t');
    }
    return rows;
}

// Pictures of a filled screen for a reader, written only when QUELM_SCREEN_SHOTS names a folder.
inline void screenshot(QWidget *screen, const char *name)
{
    const QString folder = qEnvironmentVariable("QUELM_SCREEN_SHOTS");
    if (!folder.isEmpty())
        screen->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

inline QByteArray unzipped(const QString &xlsx, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

inline QStringList exported(QWidget *screen, const char *button)
{
    QStringList opened;
    ui::setSpreadsheetOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    click(screen, button);
    ui::setSpreadsheetOpener({});
    return opened;
}

} // namespace bonus_probe
