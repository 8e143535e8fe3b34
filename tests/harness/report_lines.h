#pragma once
// What the tests of the text report screens read back: the lines of a screen's list, of
// the report text file and of a grid.

#include "services/report_file.h"
#include "ui/grid.h"

#include <QListWidget>
#include <QStringList>

namespace harness {

inline QStringList listLines(const QListWidget *list)
{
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

// Each row from row 1, its cells joined by `separator`.
inline QStringList gridRows(const ui::Grid *grid, QChar separator = u'|')
{
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join(separator);
    }
    return rows;
}

} // namespace harness
