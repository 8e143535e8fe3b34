#pragma once
// Reading the dairy's .xls spreadsheets (FreeXL): the names of a workbook's worksheets and
// the values of one worksheet's used range, each cell as the text the spreadsheet shows
// for its value.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace settings {

// A failure of the reader, shown to the user as its number, " - " and its description.
struct XlsError {
    int number = 0;
    QString description;
};
QString xlsErrorText(const XlsError &error);

// The worksheet names in workbook order; nothing when the file cannot be read as a
// workbook.
std::optional<QStringList> xlsWorksheetNames(const QString &path);

// The same with the reason when the file is not a readable workbook (missing, empty,
// cut short, not an Excel 97-2003 file), so the user hears it when choosing the file.
struct XlsNamesRead {
    QStringList names;
    std::optional<XlsError> error;
};
XlsNamesRead readXlsWorksheetNames(const QString &path);

// The used range of a worksheet: the smallest block that holds every cell with a value,
// so a sheet whose data starts at B2 gives B2 as the first cell. Every row has the same
// number of cells; a cell without a value is "". Numbers take their shortest text, dates
// the dd/MM/yyyy form.
struct XlsSheet {
    QList<QStringList> cells;
    int firstRow = 0; // where the block starts on the sheet, from 0
    int firstColumn = 0;
};

struct XlsSheetRead {
    XlsSheet sheet;
    std::optional<XlsError> error; // the file or the worksheet could not be read
};

// The worksheet of that name (as listed; the case of letters does not count).
XlsSheetRead readXlsWorksheet(const QString &path, const QString &worksheet);

} // namespace settings
