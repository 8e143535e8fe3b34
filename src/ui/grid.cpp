#include "ui/grid.h"

#include "services/messages.h"
#include "services/numbers.h"

#include <QDate>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>
#include <vector>

namespace ui {
using namespace services;

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setRows(2);
    setCols(2);
}

void Grid::setRows(int rows)
{
    setRowCount(qMax(0, rows - 1));
}

void Grid::setCols(int cols)
{
    const int before = columnCount();
    setColumnCount(qMax(0, cols));
    // A new column's heading is empty until the screen names it (not "1", "2", ...).
    for (int c = before; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

QString Grid::textMatrix(int row, int col) const
{
    if (row == 0) {
        const QTableWidgetItem *heading = horizontalHeaderItem(col);
        return heading ? heading->text() : QString();
    }
    const QTableWidgetItem *cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (row == 0) {
        setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    QTableWidgetItem *cell = item(row - 1, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        if (col == 0)
            cell->setBackground(palette().button());
        setItem(row - 1, col, cell);
    }
    cell->setText(text);
}

void Grid::clearCells()
{
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    clearContents();
}

void Grid::setHeadings(const QStringList &headings)
{
    if (headings.size() > columnCount())
        setCols(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c)
        setTextMatrix(0, c, headings.at(c));
}

void Grid::setColWidthTwips(int col, int twips)
{
    setColumnWidth(col, qRound(twips / 15.0));
}

void Grid::setFormatString(const QString &format)
{
    const QStringList columns = format.split(u'|');
    if (columns.size() > cols())
        setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        QString text = columns.at(c);
        Qt::Alignment align = Qt::AlignLeft;
        if (!text.isEmpty() && QStringLiteral("<^>").contains(text.at(0))) {
            align = text.at(0) == u'^' ? Qt::AlignHCenter : text.at(0) == u'>' ? Qt::AlignRight : Qt::AlignLeft;
            text.remove(0, 1);
        }
        auto *heading = new QTableWidgetItem(text.trimmed());
        heading->setTextAlignment(align | Qt::AlignVCenter);
        setHorizontalHeaderItem(c, heading);
        setColumnWidth(c, fontMetrics().horizontalAdvance(text) + 8);
    }
}

void Grid::setCurrent(int row, int col)
{
    setCurrentCell(row - 1, col);
}

QString cellText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return shortText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        break;
    }
    const QString text = value.toString();
    // Dates are kept as ISO text; they show as the short date, a time-only value (day
    // 1899-12-30) as the time alone.
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?: (\d{2}:\d{2}:\d{2}))?$)"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return text;
    const QString day = m.captured(3) + u'/' + m.captured(2) + u'/' + m.captured(1);
    const QString time = m.captured(4);
    if (time.isEmpty())
        return day;
    if (m.captured(1) == u"1899" && m.captured(2) == u"12" && m.captured(3) == u"30")
        return time;
    if (time == u"00:00:00")
        return day;
    return day + u' ' + time;
}

void fillGridFromRecordset(QSqlQuery &query, Grid &grid)
{
    try {
        // A query that never ran, or whose statement failed, is an error, not an empty
        // result: the screen must not show an empty list as if there were no records.
        if (!query.isActive() || !query.isSelect()) {
            const QString text = query.lastError().isValid()
                                     ? query.lastError().text()
                                     : QStringLiteral("Operation is not allowed when the object is closed.");
            throw std::runtime_error(text.toStdString());
        }
        const int fields = query.record().count();
        // Screens step onto the first record to see whether there is one before they fill
        // the grid; every record is shown all the same, and a scrollable query is left on
        // the record it was on.
        const int position = query.at();
        bool onRecord = query.isForwardOnly() ? (query.isValid() || query.next()) : query.first();
        // Read every row first: the grid's row count is set once, as the filler always
        // sized the grid before writing a cell.
        std::vector<QStringList> rows;
        while (onRecord) {
            QStringList cells;
            cells.reserve(fields);
            for (int f = 0; f < fields; ++f)
                cells << cellText(query.value(f));
            rows.push_back(std::move(cells));
            onRecord = query.next();
        }
        if (query.lastError().isValid())
            throw std::runtime_error(query.lastError().text().toStdString());
        if (!query.isForwardOnly() && position != QSql::AfterLastRow)
            query.seek(position);
        const int records = int(rows.size());
        // Columns before rows: the table widget widens every row one by one, so widening
        // after a long list has been made costs as much as the list squared.
        if (fields >= grid.cols() - 1)
            grid.setCols(fields + 1);
        if (records >= grid.rows() - 1)
            grid.setRows(records + 1);
        grid.setUpdatesEnabled(false);
        for (int i = 1; i <= records; ++i) {
            const QStringList &cells = rows[size_t(i - 1)];
            for (int j = 1; j <= fields; ++j)
                grid.setTextMatrix(i, j, cells.at(j - 1));
            grid.setTextMatrix(i, 0, QString::number(i));
        }
        grid.setUpdatesEnabled(true);
    } catch (const std::exception &e) {
        // The filler says what went wrong and the screen goes on with the grid as it
        // stands, as every screen that fills a grid expects.
        grid.setUpdatesEnabled(true);
        critical(QString::fromStdString(e.what()));
    }
}

} // namespace ui
