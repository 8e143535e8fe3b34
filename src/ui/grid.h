#pragma once
// The data grid of every screen. It keeps the shape rules of the grid the program was
// built around: row 0 is the fixed heading row (shown as the column headings), column 0
// the fixed running-number column, rows() and cols() count both, and clear() empties
// every cell but keeps the size, so checks such as "the selected row's column 1 is
// empty" behave as they always did. There is no limit on rows or columns.

#include <QStringList>
#include <QTableWidget>

class QSqlQuery;

namespace ui {

class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    int rows() const { return rowCount() + 1; }
    int cols() const { return columnCount(); }
    void setRows(int rows);
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // Empties every cell, headings included, and keeps the size.
    void clearCells();

    // The headings of columns 0, 1, ... (row 0).
    void setHeadings(const QStringList &headings);
    void setColWidthTwips(int col, int twips);

    // Headings and widths in the old grid's notation: "|" separates columns, a leading
    // "<", "^" or ">" aligns the column, and each heading's text sets its width.
    void setFormatString(const QString &format);

    // The current cell in grid coordinates (row 1 is the first data row).
    int row() const { return currentRow() + 1; }
    int col() const { return currentColumn(); }
    void setCurrent(int row, int col);
};

// Copies every row of `query` into `grid` from row 1: column 0 gets the running number,
// column j the query's field j-1 as text ("" for null, dates as dd/MM/yyyy, numbers in
// full). The grid only grows. An error shows its text in a critical box and keeps the
// cells already filled.
void fillGridFromRecordset(QSqlQuery &query, Grid &grid);

// The text a stored value shows in a grid cell.
QString cellText(const QVariant &value);

} // namespace ui
