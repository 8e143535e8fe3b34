#pragma once
// A grid handed to the spreadsheet program: every cell of the grid, the heading row and
// the running-number column included, is written into a new .xlsx in the export folder
// (a folder of the system's temporary space when none is set) and the file is opened
// with the desktop's program for it. The user works on in the spreadsheet. The workbooks
// hold names, bank accounts and amounts: each file is readable by its owner alone, and
// so is the folder in the temporary space.
//
// A cell keeps its text exactly: it goes in as a number only when the number writes back
// as the same text and has at most 11 digits, so "007", "1.50" and account numbers stay
// text and keep all their digits; a dd/MM/yyyy date goes in as a date shown the same way. The formatted
// form makes its owner's columns text columns ("@", 15 wide) whatever they hold.

#include "services/private_files.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ui {

class Grid;

// The cells of a sheet, row by row.
using SheetCells = QList<QStringList>;

// The grid as the sheet receives it: row 0 the headings, column 0 the running numbers.
SheetCells gridCells(const Grid &grid);

// A range of whole columns in the sheet's letters ("A:F", "C"), 0-based and inclusive.
struct ColumnRange {
    int first = 0;
    int last = 0;
    bool operator==(const ColumnRange &) const = default;
};
std::optional<ColumnRange> parseColumnRange(const QString &letters);

// Writes `cells` to the .xlsx `path`, a file made new (owner-only; a name that already
// holds anything is refused); `textColumns` (empty: none) are text columns. The error text
// on failure, when no file is left behind.
std::optional<QString> writeWorkbook(const QString &path, const SheetCells &cells,
                                     std::optional<ColumnRange> textColumns = std::nullopt);

// The column settings of an export whose text columns are not one run: the text columns
// and the columns set 15 wide.
struct SheetColumns {
    QList<ColumnRange> text;
    std::optional<ColumnRange> width;
};
std::optional<QString> writeWorkbook(const QString &path, const SheetCells &cells, const SheetColumns &columns);

// The folder exports go to, held open: the export folder when it exists, as the site set
// it up, otherwise the user's own "Quelm" folder in the system's temporary space (another
// user's folder of that name, or a link, is left alone for "Quelm-<user id>" or a fresh
// one); neither open nor named when no such folder can be had.
services::HeldFolder spreadsheetFolder();

// The plain export, and the formatted one with its owner's text columns ("A:F"). Returns
// the written file, or empty after a critical box naming what failed.
QString exportGridToExcel(const Grid &grid);
QString exportGridToExcel(const Grid &grid, const QString &textColumns);
// The export with several runs of text columns ({"A:C", "E:E", "G:K"}) and its own run
// of 15-wide columns ("A:K").
QString exportGridToExcel(const Grid &grid, const QStringList &textColumns, const QString &widthColumns);

// Opens a written file with the desktop's program; true when it was handed over. Tests
// put their own opener in place; an empty one restores the desktop's.
using SpreadsheetOpener = std::function<bool(const QString &path)>;
void setSpreadsheetOpener(SpreadsheetOpener opener);

} // namespace ui
