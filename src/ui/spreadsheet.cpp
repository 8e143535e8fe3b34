#include "ui/spreadsheet.h"

#include "services/app_state.h"
#include "services/backup.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/private_files.h"
#include "ui/grid.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>
#include <xlsxwriter.h>

namespace ui {
using namespace services;
namespace {

SpreadsheetOpener &opener()
{
    static SpreadsheetOpener o;
    return o;
}

bool openWithDesktop(const QString &path)
{
    return opener() ? opener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Excel counts columns A..XFD.
constexpr int kMaxSheetColumns = 16384;
constexpr int kMaxSheetRows = 1048576;

int columnIndex(const QString &letters)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (!pattern.match(letters).hasMatch())
        return -1;
    int index = 0;
    for (const QChar c : letters)
        index = index * 26 + (c.toUpper().unicode() - u'A' + 1);
    return index - 1 < kMaxSheetColumns ? index - 1 : -1;
}

// Longer digit runs are identifiers (account, Aadhaar numbers), which the spreadsheet
// would show in exponent form.
constexpr int kMaxNumberDigits = 11;

// A number goes in as a number only when nothing of its text is lost by it.
std::optional<double> exactNumber(const QString &text)
{
    const auto value = wholeNumber(text);
    if (!value || shortText(*value) != text)
        return std::nullopt;
    if (std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }) > kMaxNumberDigits)
        return std::nullopt;
    return value;
}

std::optional<QDate> shortDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{2}/\d{2}/\d{4}$)"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    // Excel's calendar starts in 1900.
    if (!date.isValid() || date.year() < 1900)
        return std::nullopt;
    return date;
}

// The screen a grid stands on, for the file's name.
QString ownerName(const Grid &grid)
{
    for (const QWidget *w = grid.parentWidget(); w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget())) {
            QString name = w->objectName();
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
            return name.isEmpty() ? QStringLiteral("Quelm") : name;
        }
    return QStringLiteral("Quelm");
}

// Excel's own text format "@".
constexpr int kTextFormat = 49;

struct Workbook {
    QByteArray bytes;
    std::optional<QString> error;
};

// The .xlsx of the cells. libxlsxwriter writes a workbook only by name, so it is made in a
// fresh folder of the user's alone and read back from there; the folder goes with it.
Workbook workbookBytes(const SheetCells &cells, const SheetColumns &columns)
{
    if (cells.size() > kMaxSheetRows)
        return {{}, QStringLiteral("%1 rows do not fit a sheet.").arg(cells.size())};
    for (const QStringList &row : cells)
        if (row.size() > kMaxSheetColumns)
            return {{}, QStringLiteral("%1 columns do not fit a sheet.").arg(row.size())};

    HeldFolder work = makeFreshFolder(QDir::tempPath(), QStringLiteral("quelm-workbook"));
    if (!work.isOpen())
        return {{}, QStringLiteral("no private folder can be made to build it: %1").arg(work.error())};
    const auto removeWork = qScopeGuard([&work] { removeFreshFolder(work); });
    const QString name = QStringLiteral("book.xlsx");
    const QByteArray file = QFile::encodeName(QDir(work.path()).filePath(name));
    QByteArray scratch = QFile::encodeName(work.path());
    lxw_workbook_options options{};
    options.tmpdir = scratch.data();
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    if (!book)
        return {{}, QStringLiteral("the file cannot be made.")};
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *text = workbook_add_format(book);
    format_set_num_format_index(text, kTextFormat);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");

    lxw_error error = LXW_NO_ERROR;
    if (columns.width && columns.width != columns.text.value(0))
        error =
            worksheet_set_column(sheet, lxw_col_t(columns.width->first), lxw_col_t(columns.width->last), 15, nullptr);
    for (const ColumnRange &range : columns.text)
        if (error == LXW_NO_ERROR)
            error = worksheet_set_column(sheet, lxw_col_t(range.first), lxw_col_t(range.last), 15, text);
    const auto isTextColumn = [&](int c) {
        return std::any_of(columns.text.cbegin(), columns.text.cend(),
                           [c](const ColumnRange &r) { return c >= r.first && c <= r.last; });
    };

    for (int r = 0; r < cells.size() && error == LXW_NO_ERROR; ++r) {
        const QStringList &row = cells.at(r);
        for (int c = 0; c < row.size() && error == LXW_NO_ERROR; ++c) {
            const QString &cell = row.at(c);
            if (cell.isEmpty())
                continue;
            const lxw_row_t at = lxw_row_t(r);
            const lxw_col_t col = lxw_col_t(c);
            if (isTextColumn(c)) {
                error = worksheet_write_string(sheet, at, col, cell.toUtf8().constData(), text);
            } else if (const auto number = exactNumber(cell)) {
                error = worksheet_write_number(sheet, at, col, *number, nullptr);
            } else if (const auto day = shortDate(cell)) {
                lxw_datetime when{day->year(), day->month(), day->day(), 0, 0, 0};
                error = worksheet_write_datetime(sheet, at, col, &when, date);
            } else {
                error = worksheet_write_string(sheet, at, col, cell.toUtf8().constData(), nullptr);
            }
        }
    }
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return {{}, QString::fromUtf8(lxw_strerror(error))};
    auto bytes = readOwnFile(work, name);
    if (!bytes)
        return {{}, QStringLiteral("the built workbook cannot be read back.")};
    return {std::move(*bytes), std::nullopt};
}

// How many names of one second an export tries before it gives up.
constexpr int kMaxNamesTried = 1000;

QString exportCells(const Grid &grid, const SheetColumns &columns)
{
    const HeldFolder folder = spreadsheetFolder();
    if (!folder.isOpen() && folder.path().isEmpty()) {
        critical(QStringLiteral("No folder can be made for the spreadsheet."));
        return QString();
    }
    // The names can be foreseen and the folder may be one that others can write: a name
    // that holds anything (a file, a link, dangling or not) is taken, and the next is tried.
    const QString base = ownerName(grid) + u'_' + now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const auto nameOf = [&base](int n) {
        return n == 1 ? base + QStringLiteral(".xlsx") : base + u'_' + QString::number(n) + QStringLiteral(".xlsx");
    };
    const Workbook book = workbookBytes(gridCells(grid), columns);
    std::optional<QString> error = book.error;
    QString path = QDir(folder.path()).filePath(nameOf(1));
    for (int n = 1; !error; ++n) {
        path = QDir(folder.path()).filePath(nameOf(n));
        const NewFileResult written = writeNewFile(folder, nameOf(n), book.bytes);
        if (written.written)
            break;
        if (!written.taken || n == kMaxNamesTried)
            error = written.error;
    }
    if (error) {
        critical(
            QStringLiteral("The spreadsheet %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), *error));
        return QString();
    }
    if (!openWithDesktop(path))
        critical(QStringLiteral("The spreadsheet was saved as %1 but no program opened it.")
                     .arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace

SheetCells gridCells(const Grid &grid)
{
    SheetCells cells;
    cells.reserve(grid.rows());
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList row;
        row.reserve(grid.cols());
        for (int c = 0; c < grid.cols(); ++c)
            row << grid.textMatrix(r, c);
        cells << row;
    }
    return cells;
}

std::optional<ColumnRange> parseColumnRange(const QString &letters)
{
    const QStringList parts = letters.trimmed().split(u':');
    if (parts.size() > 2)
        return std::nullopt;
    const int first = columnIndex(parts.first());
    const int last = columnIndex(parts.last());
    if (first < 0 || last < first)
        return std::nullopt;
    return ColumnRange{first, last};
}

std::optional<QString> writeWorkbook(const QString &path, const SheetCells &cells,
                                     std::optional<ColumnRange> textColumns)
{
    if (!textColumns)
        return writeWorkbook(path, cells, SheetColumns{});
    return writeWorkbook(path, cells, SheetColumns{{*textColumns}, textColumns});
}

std::optional<QString> writeWorkbook(const QString &path, const SheetCells &cells, const SheetColumns &columns)
{
    const Workbook book = workbookBytes(cells, columns);
    if (book.error)
        return book.error;
    const QFileInfo file(path);
    const NewFileResult written = writeNewFile(openFolder(file.absolutePath()), file.fileName(), book.bytes);
    if (!written.written)
        return written.error;
    return std::nullopt;
}

HeldFolder spreadsheetFolder()
{
    const QString folder = exportFolder();
    // The site's own folder keeps the permissions the site gave it.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return openFolder(folder);
    // The system's temporary space is everybody's; the exports hold names, bank accounts
    // and amounts, so their folder there is the user's alone, also when an earlier run
    // left it open. Another user's folder of that name, or a link, is left as it stands
    // and a folder of this user's own is taken instead.
    return ownTemporaryFolder(QStringLiteral("Quelm"));
}

QString exportGridToExcel(const Grid &grid)
{
    return exportCells(grid, SheetColumns{});
}

QString exportGridToExcel(const Grid &grid, const QString &textColumns)
{
    const auto range = parseColumnRange(textColumns);
    if (!range) {
        critical(QStringLiteral("The columns %1 are no columns of a sheet.").arg(textColumns));
        return QString();
    }
    return exportCells(grid, SheetColumns{{*range}, range});
}

QString exportGridToExcel(const Grid &grid, const QStringList &textColumns, const QString &widthColumns)
{
    SheetColumns columns;
    for (const QString &letters : textColumns + QStringList{widthColumns}) {
        if (!parseColumnRange(letters)) {
            critical(QStringLiteral("The columns %1 are no columns of a sheet.").arg(letters));
            return QString();
        }
    }
    for (const QString &letters : textColumns)
        columns.text << *parseColumnRange(letters);
    columns.width = parseColumnRange(widthColumns);
    return exportCells(grid, columns);
}

void setSpreadsheetOpener(SpreadsheetOpener o)
{
    opener() = std::move(o);
}

} // namespace ui
