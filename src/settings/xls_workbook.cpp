/*
 * Wraps the FreeXL library to list a workbook's worksheets and to read one worksheet as a grid of
 * display texts. Workbook opens the file and closes it on scope exit; each read opens its own
 * Workbook, so no handle outlives a call. readXlsWorksheet selects the sheet by case-insensitive
 * name, reads every cell through cellText, then trims to the used range. Text cells are swapped
 * for the longer texts that xlsWholeTexts recovers from the file's records. FreeXL failure codes
 * become XlsError values through errorOf.
 */
#include "settings/xls_workbook.h"

#include "services/numbers.h"
#include "settings/xls_whole_texts.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <freexl.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace settings {
namespace {

QString describe(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("The file does not exist or cannot be opened");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("Not enough memory to read the workbook");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_UNSELECTED_SHEET:
        return QStringLiteral("The worksheet is not in the workbook");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("The workbook's text is in a character set that cannot be read");
    default:
        // Any other code gets this generic message.
        return QStringLiteral("The file is not an Excel 97-2003 workbook (.xls) or it is damaged");
    }
}

XlsError errorOf(int code)
{
    return {code, describe(code)};
}

// One open workbook, closed whatever happens.
class Workbook {
public:
    // The open status is stored rather than thrown. On failure handle_ may stay null, which the
    // destructor checks.
    explicit Workbook(const QString &path) { status_ = freexl_open(QFile::encodeName(path).constData(), &handle_); }
    ~Workbook()
    {
        if (handle_)
            freexl_close(handle_);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    int status() const { return status_; }
    const void *handle() const { return handle_; }

    QStringList sheetNames() const
    {
        QStringList names;
        unsigned int count = 0;
        // A failed count gives an empty list.
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            return names;
        // Indices stop at USHRT_MAX because the name call takes an unsigned short; a name the
        // library does not return is skipped.
        for (unsigned int i = 0; i < count && i <= USHRT_MAX; ++i) {
            const char *name = nullptr;
            if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
                names << QString::fromUtf8(name);
        }
        return names;
    }

private:
    const void *handle_ = nullptr;
    int status_ = FREEXL_OK;
};

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return services::shortText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        // The library's ISO date text is rewritten as day/month/year. Text that does not parse
        // becomes an invalid date and so an empty string.
        return QDate::fromString(QString::fromUtf8(cell.value.text_value), Qt::ISODate)
            .toString(QStringLiteral("dd/MM/yyyy"));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromUtf8(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return QString();
    }
}

} // namespace

QString xlsErrorText(const XlsError &error)
{
    return QString::number(error.number) + QStringLiteral(" - ") + error.description;
}

std::optional<QStringList> xlsWorksheetNames(const QString &path)
{
    const XlsNamesRead read = readXlsWorksheetNames(path);
    // Any reader error collapses to nullopt; callers needing the reason use readXlsWorksheetNames.
    if (read.error)
        return std::nullopt;
    return read.names;
}

XlsNamesRead readXlsWorksheetNames(const QString &path)
{
    XlsNamesRead read;
    const Workbook book(path);
    if (book.status() != FREEXL_OK) {
        read.error = errorOf(book.status());
        return read;
    }
    read.names = book.sheetNames();
    return read;
}

XlsSheetRead readXlsWorksheet(const QString &path, const QString &worksheet)
{
    XlsSheetRead read;
    const Workbook book(path);
    if (book.status() != FREEXL_OK) {
        read.error = errorOf(book.status());
        return read;
    }
    const QStringList names = book.sheetNames();
    const auto found = std::find_if(names.begin(), names.end(), [&worksheet](const QString &name) {
        return name.compare(worksheet, Qt::CaseInsensitive) == 0;
    });
    if (found == names.end()) {
        // A name not in the list is reported with the illegal-index code, so the user sees the
        // missing-worksheet message.
        read.error = errorOf(FREEXL_BIFF_ILLEGAL_SHEET_INDEX);
        return read;
    }
    if (const int status =
            freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(found - names.begin()));
        status != FREEXL_OK) {
        read.error = errorOf(status);
        return read;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int status = freexl_worksheet_dimensions(book.handle(), &rows, &columns); status != FREEXL_OK) {
        read.error = errorOf(status);
        return read;
    }

    // A text is taken whole from the file's records: the reader's copy stops at a NUL
    // character, and a cell such as "0.4", a NUL and more must not pass for 0.4.
    const XlsCellTexts wholeTexts = xlsWholeTexts(path, *found);
    // The whole text replaces the reader's only when it is longer, and NULs in it are shown as
    // '?'. For example, a read "0.4" whose whole text is "0.4", NUL, "5" becomes "0.4?5".
    auto textOf = [&wholeTexts](unsigned int r, unsigned short c, const QString &read) {
        const auto whole = wholeTexts.constFind({int(r), int(c)});
        if (whole == wholeTexts.cend() || whole->size() <= read.size())
            return read;
        QString shown = *whole;
        return shown.replace(QChar(u'\0'), QChar(u'?'));
    };

    // Every cell first, then the smallest block holding the cells with a value.
    std::vector<QStringList> all(rows, QStringList(columns, QString()));
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book.handle(), r, c, &cell) != FREEXL_OK || cell.type == FREEXL_CELL_NULL)
                continue;
            const bool text = cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT;
            all[r][c] = text ? textOf(r, c, cellText(cell)) : cellText(cell);
            top = std::min(top, int(r));
            bottom = std::max(bottom, int(r));
            left = std::min(left, int(c));
            right = std::max(right, int(c));
        }
    }
    // With no cell holding a value, the result is an empty sheet with no error.
    if (bottom < 0)
        return read;
    read.sheet.firstRow = top;
    read.sheet.firstColumn = left;
    for (int r = top; r <= bottom; ++r)
        read.sheet.cells << all[size_t(r)].mid(left, right - left + 1);
    return read;
}

} // namespace settings
