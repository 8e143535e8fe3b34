#pragma once
// The texts of a worksheet's cells as the .xls file holds them, whole. The spreadsheet
// reader hands each text out as a C string, so a text holding a NUL character would
// arrive cut at the NUL ("0.4", a NUL and more bytes would read as "0.4"). These are read
// from the file's own records with their stored lengths, so such a cell is seen whole.

#include <QHash>
#include <QPair>
#include <QString>

namespace settings {

// (row, column) from 0 -> the cell's whole text, for the text cells of the named
// worksheet (case of letters ignored). Empty when the file is not an Excel 97-2003
// workbook this can read; the caller then keeps the reader's texts.
using XlsCellTexts = QHash<QPair<int, int>, QString>;
XlsCellTexts xlsWholeTexts(const QString &path, const QString &worksheet);

} // namespace settings
