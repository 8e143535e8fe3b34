/*
 * Turns JSON report templates into printed tabular reports. readReportTemplate finds a template,
 * preferring the program folder's REPORTS copy to the built-in resource, and parseReportTemplate
 * checks it into a ReportTemplate. fillReport runs one SELECT per block (the template's own table,
 * then each section) and flattens the rows into ReportLine values with group headings, subtotals
 * and totals. ReportPages measures those lines in twips, fits the columns to the sheet, wraps or
 * shrinks cell text and splits the lines into pages; paint draws one page, and renderReport sets
 * up a device and draws every page. Layout and paint both go through setText with the same fonts,
 * so the line spans counted at layout match what is drawn.
 */
#include "ui/report_template.h"

#include "services/numbers.h"
#include "services/program_folder.h"
#include "services/sql.h"
#include "store/settings_tables.h"
#include "store/society.h"
#include "ui/grid.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QHash>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace ui {
using namespace services;
namespace {

// The painter's units are twips: 20 per point, 1440 per inch.
constexpr double kTwipsPerPoint = 20;
constexpr double kMargin = 720;      // half an inch round the page
constexpr double kCellPadding = 120; // between neighbouring columns

// Table and field names are written into the SQL text and cannot be bound as parameters, so each
// one must pass this check; template file names must pass it too.
bool isIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// Double quotes make the name an SQL identifier; a name that passes isIdentifier holds no quote
// that would need escaping.
QString quoted(const QString &identifier)
{
    return u'"' + identifier + u'"';
}

// A missing or empty format means text; any unknown name returns nullopt, and parseBlock then
// refuses the column.
std::optional<ReportFormat> formatNamed(const QString &name)
{
    if (name.isEmpty() || name == u"text")
        return ReportFormat::Text;
    if (name == u"number")
        return ReportFormat::Number;
    if (name == u"0.0")
        return ReportFormat::OneDecimal;
    if (name == u"0.00")
        return ReportFormat::TwoDecimals;
    if (name == u"date")
        return ReportFormat::Date;
    return std::nullopt;
}

bool isNumeric(ReportFormat format)
{
    return format == ReportFormat::Number || format == ReportFormat::OneDecimal || format == ReportFormat::TwoDecimals;
}

std::optional<Qt::Alignment> alignmentNamed(const QString &name)
{
    if (name == u"left")
        return Qt::AlignLeft;
    if (name == u"right")
        return Qt::AlignRight;
    if (name == u"center")
        return Qt::AlignHCenter;
    return std::nullopt;
}

// A stored value as the column shows it. A value that is no number stays as stored in a
// number column rather than showing as 0.
QString formatted(const QVariant &value, ReportFormat format)
{
    if (value.isNull())
        return QString();
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    switch (format) {
    case ReportFormat::Number:
        return isNumber ? shortText(number) : cellText(value);
    case ReportFormat::OneDecimal:
        return isNumber ? fixedText(number, 1) : cellText(value);
    case ReportFormat::TwoDecimals:
        return isNumber ? fixedText(number, 2) : cellText(value);
    case ReportFormat::Text:
    case ReportFormat::Date:
        break;
    }
    return cellText(value);
}

// Totals fall back to shortText, which also covers Text or Date columns marked as totals.
QString totalText(double sum, ReportFormat format)
{
    switch (format) {
    case ReportFormat::OneDecimal:
        return fixedText(sum, 1);
    case ReportFormat::TwoDecimals:
        return fixedText(sum, 2);
    default:
        return shortText(sum);
    }
}

// The fields of a table under their stored spelling, by their name in lower case.
QHash<QString, QString> tableFields(const QSqlDatabase &db, const QString &table)
{
    QHash<QString, QString> fields;
    QSqlQuery q =
        runSql(db, QStringLiteral("SELECT name FROM pragma_table_info(:table)"), {{QStringLiteral("table"), table}});
    while (q.next())
        fields.insert(q.value(0).toString().toLower(), q.value(0).toString());
    return fields;
}

QString fieldOf(const QHash<QString, QString> &fields, const ReportTemplate &report, const ReportSection &block,
                const QString &name)
{
    // A name the table lacks, or one that is not a plain identifier, throws an SqlError naming the
    // template, the field and the table. The stored spelling is what goes into the SQL.
    const QString stored = fields.value(name.toLower());
    if (stored.isEmpty() || !isIdentifier(name))
        throw SqlError(QStringLiteral("The report template %1 reads the field %2, which the table %3 does not have.")
                           .arg(report.name, name, block.table));
    return stored;
}

// The block of a template's own table, in the shape of its sections.
ReportSection mainBlock(const ReportTemplate &report)
{
    // Only sections have a title; the main block leaves it empty, and fillBlock uses section index
    // 0 for this block.
    return {QString(), report.table, report.where, report.orderBy, report.groupBy, report.details, report.columns};
}

// The fields a template and each of its sections share; the reason when refused.
std::optional<QString> parseBlock(const QJsonObject &o, ReportSection &block)
{
    // Missing keys take defaults: no where, no order, no grouping, details on, the heading taken
    // from the field, width 10, text format, and left alignment unless the format is numeric.
    block.table = o.value(u"table").toString();
    if (!isIdentifier(block.table))
        return QStringLiteral("\"table\" names no table");
    const QJsonObject where = o.value(u"where").toObject();
    for (auto it = where.begin(); it != where.end(); ++it)
        block.where.insert(it.key(), it.value().toVariant());
    for (const QJsonValue &field : o.value(u"order_by").toArray())
        block.orderBy << field.toString();
    block.groupBy = o.value(u"group_by").toString();
    block.details = o.value(u"details").toBool(true);
    for (const QJsonValue &value : o.value(u"columns").toArray()) {
        const QJsonObject c = value.toObject();
        ReportColumn column;
        column.blank = c.value(u"blank").toBool(false);
        // A blank column is a spacer: it may not name a field or ask for a total.
        if (column.blank && (c.contains(u"field") || c.value(u"total").toBool(false)))
            return QStringLiteral("a blank column reads no field");
        column.field = c.value(u"field").toString();
        column.heading = c.value(u"heading").toString(column.field);
        column.width = c.value(u"width").toInt(10);
        const auto format = formatNamed(c.value(u"format").toString());
        if (!format)
            return QStringLiteral("the column %1 has an unknown format").arg(column.field);
        column.format = *format;
        // Numeric formats align right by default. An explicit align overrides this, and an unknown
        // alignment name refuses the template.
        column.align = isNumeric(column.format) ? Qt::AlignRight : Qt::AlignLeft;
        if (c.contains(u"align")) {
            const auto align = alignmentNamed(c.value(u"align").toString());
            if (!align)
                return QStringLiteral("the column %1 has an unknown alignment").arg(column.field);
            column.align = *align;
        }
        column.total = c.value(u"total").toBool(false);
        // Checked after reading, so a blank column passes without a field; a width below 1 is
        // refused.
        if ((column.field.isEmpty() && !column.blank) || column.width < 1)
            return QStringLiteral("a column lacks its field or width");
        block.columns << column;
    }
    if (block.columns.isEmpty())
        return QStringLiteral("it has no columns");
    return std::nullopt;
}

} // namespace

// A file of the same name in the program folder's REPORTS directory takes the place of the
// built-in resource copy.
QString reportTemplatePath(const QString &name)
{
    const QString file = QStringLiteral("REPORTS/") + name + QStringLiteral(".json");
    const QString own = programPath(file);
    return QFile::exists(own) ? own : QStringLiteral(":/") + file;
}

TemplateRead readReportTemplate(const QString &name)
{
    // A template name is a plain name: it never reaches outside REPORTS/.
    if (!isIdentifier(name))
        return {std::nullopt, QStringLiteral("The report template %1 does not exist.").arg(name)};
    QFile file(reportTemplatePath(name));
    // QFile::exists also answers for resource paths, so a name with neither copy is reported as
    // missing.
    if (!file.exists())
        return {std::nullopt, QStringLiteral("The report template %1 does not exist.").arg(name)};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt,
                QStringLiteral("The report template %1 cannot be read: %2").arg(name, file.errorString())};
    return parseReportTemplate(name, file.readAll());
}

TemplateRead parseReportTemplate(const QString &name, const QByteArray &json)
{
    // Every refusal names the template and the reason, and carries no template.
    const auto refused = [&name](const QString &why) {
        return TemplateRead{std::nullopt, QStringLiteral("The report template %1 cannot be read: %2").arg(name, why)};
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // fromJson gives a null document on a syntax error, and parseError then holds Qt's reason.
    if (doc.isNull())
        return refused(parseError.errorString());
    if (!doc.isObject())
        return refused(QStringLiteral("it holds no template"));
    const QJsonObject o = doc.object();

    ReportTemplate report;
    report.name = name;
    report.title = o.value(u"title").toString();
    report.society = o.value(u"society").toBool(false);
    const QString orientation = o.value(u"orientation").toString(QStringLiteral("portrait"));
    if (orientation != u"portrait" && orientation != u"landscape")
        return refused(QStringLiteral("\"orientation\" is portrait or landscape"));
    report.orientation = orientation == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
    // font_size is in points, 9 by default; a value outside 4 to 40 refuses the template.
    report.fontSize = o.value(u"font_size").toDouble(9);
    if (report.fontSize < 4 || report.fontSize > 40)
        return refused(QStringLiteral("\"font_size\" lies outside 4 to 40"));

    ReportSection main;
    // The top-level object is itself a block: its table, filters, grouping and columns are copied
    // into the template's own fields.
    if (const auto why = parseBlock(o, main))
        return refused(*why);
    report.table = main.table;
    report.where = main.where;
    report.orderBy = main.orderBy;
    report.groupBy = main.groupBy;
    report.details = main.details;
    report.columns = main.columns;
    // Each section is parsed by the same rules; the first bad section refuses the whole template,
    // and the message says it was a section.
    for (const QJsonValue &value : o.value(u"sections").toArray()) {
        ReportSection section;
        section.title = value.toObject().value(u"title").toString();
        if (const auto why = parseBlock(value.toObject(), section))
            return refused(QStringLiteral("a section: ") + *why);
        report.sections << section;
    }
    return {report, QString()};
}

namespace {

// Adds one block's lines (its rows, group headings and totals) to the content.
void fillBlock(const ReportTemplate &report, const ReportSection &block, int section, const QSqlDatabase &db,
               const QVariantMap &selection, ReportContent &content)
{
    // Every field name used below is checked against this map before it is quoted into the SQL.
    const QHash<QString, QString> fields = tableFields(db, block.table);
    if (fields.isEmpty())
        throw SqlError(QStringLiteral("The report template %1 reads the table %2, which does not exist.")
                           .arg(report.name, block.table));

    // Where each column's value stands in the select; -1 for a blank column.
    QStringList select;
    // For example, columns [A, blank, B] give select ["A", "B"] and valueIndex [0, -1, 1].
    QList<int> valueIndex;
    for (const ReportColumn &column : block.columns) {
        valueIndex << (column.blank ? -1 : int(select.size()));
        if (!column.blank)
            select << quoted(fieldOf(fields, report, block, column.field));
    }
    // A block made only of blank columns still selects one value, so the statement is valid and
    // each row is still counted.
    if (select.isEmpty())
        select << QStringLiteral("NULL");
    // The group field comes after the column values, so its index equals the number of values
    // already selected.
    const int groupIndex = int(select.size());
    if (!block.groupBy.isEmpty())
        select << quoted(fieldOf(fields, report, block, block.groupBy));

    QStringList conditions;
    QVariantMap binds;
    // The screen's selection overrides the template's where for the same key; each pair becomes
    // field = :vN with its own bound value.
    QVariantMap equal = block.where;
    equal.insert(selection);
    // Bind names v0, v1, ... follow the map's key order.
    int n = 0;
    for (auto it = equal.cbegin(); it != equal.cend(); ++it, ++n) {
        const QString bind = QStringLiteral("v%1").arg(n);
        conditions << quoted(fieldOf(fields, report, block, it.key())) + QStringLiteral(" = :") + bind;
        binds.insert(bind, it.value());
    }
    QStringList order;
    // The group field sorts first, so each group's rows come together; rowid comes last, so rows
    // that are otherwise equal keep their stored order.
    if (!block.groupBy.isEmpty())
        order << quoted(fieldOf(fields, report, block, block.groupBy));
    for (const QString &field : block.orderBy)
        order << quoted(fieldOf(fields, report, block, field));
    order << QStringLiteral("rowid");

    QString sql =
        QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(block.table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    // A section (index above 0) opens with its title line and a line of its column headings. The
    // main block's headings are drawn by the page header instead.
    if (section > 0) {
        content.lines << ReportLine{ReportLine::Kind::Heading, {block.title}, section};
        QStringList headings;
        for (const ReportColumn &column : block.columns)
            headings << column.heading;
        content.lines << ReportLine{ReportLine::Kind::Columns, headings, section};
    }

    const int columns = int(block.columns.size());
    // Without any total column, no subtotal or total lines are made.
    const bool anyTotal =
        std::any_of(block.columns.cbegin(), block.columns.cend(), [](const ReportColumn &c) { return c.total; });
    QList<double> groupSums(columns, 0), grandSums(columns, 0);
    // Total columns get their summed figure, and the first column that is not a total gets the
    // label; every other cell stays empty.
    const auto totalLine = [&](ReportLine::Kind kind, const QList<double> &sums, const QString &label) {
        ReportLine line{kind, {}, section};
        for (int c = 0; c < columns; ++c)
            line.cells << (block.columns.at(c).total ? totalText(sums.at(c), block.columns.at(c).format) : QString());
        for (int c = 0; c < columns; ++c)
            if (!block.columns.at(c).total) {
                line.cells[c] = label;
                break;
            }
        content.lines << line;
    };
    // The group heading is the heading of the column that shows the group field, matched in any
    // case; failing that, it is the raw field name.
    const QString groupHeading = [&] {
        for (const ReportColumn &column : block.columns)
            if (!column.blank && column.field.compare(block.groupBy, Qt::CaseInsensitive) == 0)
                return column.heading;
        return block.groupBy;
    }();
    // Without the rows, a group's total line names the group it adds up.
    const auto subtotalLabel = [&](const QString &group) { return block.details ? QStringLiteral("Total") : group; };

    // runSql runs the statement with the bound values. fieldOf has already thrown for any unknown
    // field, so the SQL names only fields the table has.
    QSqlQuery rows = runSql(db, sql, binds);
    std::optional<QString> group;
    int records = 0;
    while (rows.next()) {
        if (!block.groupBy.isEmpty()) {
            // Group values are compared as displayed text, so a change of group follows the sorted
            // order of the query.
            const QString value = cellText(rows.value(groupIndex));
            // On a new group value, the previous group's subtotal goes out first, then the group
            // sums reset to 0.
            if (!group || *group != value) {
                if (group && anyTotal)
                    totalLine(ReportLine::Kind::Subtotal, groupSums, subtotalLabel(*group));
                groupSums.fill(0);
                group = value;
                if (block.details)
                    content.lines << ReportLine{
                        ReportLine::Kind::Group, {groupHeading + QStringLiteral(" : ") + value}, section};
            }
        }
        ReportLine line{ReportLine::Kind::Row, {}, section};
        for (int c = 0; c < columns; ++c) {
            // A blank column gets a null value: formatted shows nothing for it and it adds to no
            // sum.
            const QVariant value = valueIndex.at(c) < 0 ? QVariant() : rows.value(valueIndex.at(c));
            line.cells << formatted(value, block.columns.at(c).format);
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            // Only values that convert to a number count toward totals; text and null are skipped
            // rather than counted as 0.
            if (block.columns.at(c).total && isNumber && !value.isNull()) {
                groupSums[c] += number;
                grandSums[c] += number;
            }
        }
        if (block.details)
            content.lines << line;
        ++records;
    }
    // A failed step only shows in lastError once next() returns false, so this check follows the
    // loop.
    if (rows.lastError().isValid())
        throw SqlError(rows.lastError().text());
    // With no rows there are no total lines at all. Otherwise the last group's subtotal goes out
    // before the grand total: rows of A, subtotal A, rows of B, subtotal B, Grand Total.
    if (anyTotal && records > 0) {
        if (group)
            totalLine(ReportLine::Kind::Subtotal, groupSums, subtotalLabel(*group));
        totalLine(ReportLine::Kind::Total, grandSums, group ? QStringLiteral("Grand Total") : QStringLiteral("Total"));
    }
    // Only the main block's count becomes the report's record count.
    if (section == 0)
        content.records = records;
}

// The columns of a block: 0 the template's own, n its n-th section's.
const QList<ReportColumn> &blockColumns(const ReportTemplate &report, int section)
{
    // Any index outside 1 to the number of sections falls back to the template's own columns.
    return section > 0 && section <= report.sections.size() ? report.sections.at(section - 1).columns : report.columns;
}

bool blockDetails(const ReportTemplate &report, int section)
{
    return section > 0 && section <= report.sections.size() ? report.sections.at(section - 1).details : report.details;
}

// A text broken into the lines it takes in a box of this width: between words where it
// can, inside a word wider than the box where it must. No character is dropped, so an
// account number or a name reaches the paper whole however long it was stored.
QStringList wrappedLines(const QString &text, const QFont &font, double width)
{
    // Text that already fits comes back as one line, without a layout pass.
    if (text.isEmpty() || QFontMetricsF(font).horizontalAdvance(text) <= width)
        return {text};
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks at word boundaries first, and anywhere only when a word is wider than the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Clamped to 1, so a zero or negative box still yields lines.
        line.setLineWidth(qMax(1.0, width));
        // Trimming drops the spaces left at either side of a break.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The font that sets a text on one line of this width: the given one, or as much smaller
// as the text needs. Figures and dates are read as a whole, so they shrink, never break.
QFont fittedFont(QFont font, const QString &text, double width)
{
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    // An empty or zero-width text keeps its font, which also avoids a division by zero below.
    if (advance <= width || advance <= 0)
        return font;
    // Starts from the proportional size, then steps down one pixel at a time, since the advance
    // does not scale exactly with size. A 180-pixel text 3000 wide in a 2400 box starts at
    // floor(180 * 2400 / 3000) = 144.
    int size = qMax(1, int(std::floor(font.pixelSize() * width / advance)));
    font.setPixelSize(size);
    // Stops at 1 pixel even if the text still overflows.
    while (size > 1 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(--size);
    return font;
}

// One cell of a line placed on the page: its text, where it stands and whether it
// shrinks (a figure or a date) or runs on over further lines (any other text).
struct PlacedCell {
    QString text;
    double x = 0;
    double width = 0;
    Qt::Alignment align;
    bool shrinks = false;
};

enum class CellRole { Heading, Value, Total };

// The cells of a line on their columns. A total line's label runs on over the empty
// cells after it.
QList<PlacedCell> placeCells(const QList<ReportColumn> &columns, const QList<double> &xs, const QList<double> &widths,
                             const QStringList &cells, CellRole role)
{
    QList<PlacedCell> placed;
    // A line with fewer cells than columns places only the cells it has.
    for (int c = 0; c < columns.size() && c < cells.size(); ++c) {
        const ReportColumn &column = columns.at(c);
        const bool label = role == CellRole::Total && !column.total;
        double width = widths.at(c);
        // A total's label widens over the empty non-total cells that follow it. With "Grand Total"
        // in column 0, columns 1 and 2 empty and column 3 a total, the label spans columns 0 to 2.
        if (label)
            for (int next = c + 1; next < columns.size() && cells.value(next).isEmpty() && !columns.at(next).total;
                 ++next)
                width += widths.at(next);
        const bool figure = isNumeric(column.format) || column.format == ReportFormat::Date;
        // The text box is inset by half the padding on each side, so it is kCellPadding narrower
        // than the column.
        placed << PlacedCell{cells.at(c), xs.at(c) + kCellPadding / 2, width - kCellPadding, column.align,
                             role != CellRole::Heading && !label && figure};
    }
    return placed;
}

// A text a little wider than its column is set a little smaller rather than broken.
constexpr double kSmallerAtMost = 1.15;
// A value never makes its row taller than this many lines: a longer one is set smaller.
constexpr int kMostLines = 6;

// A cell's text as it is set: its font and its lines.
struct SetText {
    QFont font;
    QStringList lines;
};

// Gives the font and lines of a cell, computed the same way for layout and for paint.
SetText setText(const PlacedCell &cell, const QFont &font)
{
    // Figures and dates always shrink onto one line. Other text no more than 15 percent wider than
    // the box also shrinks rather than wraps.
    if (cell.shrinks || QFontMetricsF(font).horizontalAdvance(cell.text) <= cell.width * kSmallerAtMost)
        return {fittedFont(font, cell.text, cell.width), {cell.text}};
    QStringList lines = wrappedLines(cell.text, font, cell.width);
    // Up to six lines keep the given font.
    if (lines.size() <= kMostLines)
        return {font, lines};
    // The largest size at which the text takes no more lines than a row allows.
    QFont smaller = font;
    // Binary search over the sizes below the current one for the largest that wraps into six lines
    // or fewer. Rounding the midpoint up lets low rise without looping forever; if no size fits, 1
    // is used.
    int low = 1, high = font.pixelSize() - 1;
    while (low < high) {
        const int size = (low + high + 1) / 2;
        smaller.setPixelSize(size);
        if (wrappedLines(cell.text, smaller, cell.width).size() <= kMostLines)
            low = size;
        else
            high = size - 1;
    }
    smaller.setPixelSize(low);
    return {smaller, wrappedLines(cell.text, smaller, cell.width)};
}

// The lines the tallest of these cells takes.
int cellsSpan(const QList<PlacedCell> &cells, const QFont &font)
{
    // At least one line, even for an empty list of cells.
    int span = 1;
    for (const PlacedCell &cell : cells)
        span = qMax(span, int(setText(cell, font).lines.size()));
    return span;
}

// A text across the page (a group's heading, the society line).
PlacedCell acrossPage(const QString &text, double left, double width)
{
    // Does not shrink, so a long heading or society line wraps over several lines.
    return PlacedCell{text, left, width, Qt::AlignLeft, false};
}

} // namespace

// The society line first, then the main block, then each section in order, all into one list of
// lines.
ReportContent fillReport(const ReportTemplate &report, const QSqlDatabase &db, const QVariantMap &selection)
{
    ReportContent content;
    content.title = report.title;
    // Without a society record, the name and the number both read "NA".
    if (report.society) {
        const auto society = store::societyHeading(db);
        const QString name = society ? cellText(society->name) : QStringLiteral("NA");
        const QString number = society ? cellText(society->registrationNo) : QStringLiteral("NA");
        content.societyLine = name + QStringLiteral(" -- ") + QStringLiteral("Regd No :") + number;
    }
    // Only the main block takes the screen's selection; sections run with their own where alone.
    fillBlock(report, mainBlock(report), 0, db, selection, content);
    for (int i = 0; i < report.sections.size(); ++i)
        fillBlock(report, report.sections.at(i), i + 1, db, {}, content);
    return content;
}

// ---- pages ---------------------------------------------------------------------------

ReportPages::ReportPages(const ReportTemplate &report, const ReportContent &content, const QSizeF &pageTwips,
                         const QDate &printed)
    : report_(report), content_(content), page_(pageTwips), printed_(printed)
{
    // All layout happens once here; paint only reads the stored columns, spans and pages.
    layout();
}

QSizeF ReportPages::a4(const ReportTemplate &report)
{
    // The full A4 sheet in the template's orientation with no margins, converted from points to
    // twips: about 11900 by 16840 twips in portrait.
    const QPageLayout page(QPageSize(QPageSize::A4), report.orientation, QMarginsF());
    return page.fullRectPoints().size() * kTwipsPerPoint;
}

QFont ReportPages::font(bool bold, double scale) const
{
    // Sized in twips, the unit the painter is mapped to, so that a page looks the same on
    // the screen, on paper and in a PDF.
    QFont f = QGuiApplication::font();
    // For example, 9 points at scale 1 gives a pixel size of 180, which is 180 twips in the
    // painter's units.
    f.setPixelSize(qMax(1, qRound(report_.fontSize * kTwipsPerPoint * scale)));
    f.setBold(bold);
    return f;
}

double ReportPages::lineHeight() const
{
    // Adds 30 percent of leading to the font height; every line step and page measure uses this
    // value.
    return QFontMetricsF(font()).height() * 1.3;
}

// Works out, in order: each block's column widths and positions, the heading spans, the society
// lines, one span per content line, and finally the split into pages.
void ReportPages::layout()
{
    const QFontMetricsF metrics(font());
    const QFontMetricsF headingMetrics(font(true));
    // A column's width counts digits: width 10 means ten advances of "0" in the body font.
    const double digit = metrics.horizontalAdvance(u'0');
    const double usable = page_.width() - 2 * kMargin;
    int headingSpan = 1;
    // Block 0 holds the template's own columns and 1 to n its sections; columnWidth_, columnX_ and
    // headingSpan_ are indexed by block.
    for (int block = 0; block <= report_.sections.size(); ++block) {
        QList<double> widths, xs;
        double total = 0;
        QStringList headings;
        for (const ReportColumn &column : blockColumns(report_, block)) {
            // A column is never narrower than its heading.
            const double text = qMax(column.width * digit, headingMetrics.horizontalAdvance(column.heading));
            widths << std::ceil(text) + kCellPadding;
            total += widths.last();
            headings << column.heading;
        }
        // Columns wider than the page share it in proportion.
        const double shrink = total > usable ? usable / total : 1.0;
        // For example, a usable width of 10000 and columns totalling 12500 scale every column by
        // 0.8.
        double x = kMargin;
        for (double &width : widths) {
            width *= shrink;
            xs << x;
            x += width;
        }
        columnWidth_ << widths;
        columnX_ << xs;
        headingSpan_ << cellsSpan(placeCells(blockColumns(report_, block), xs, widths, headings, CellRole::Heading),
                                  font(true));
        // The tallest heading of any block sets the header space reserved on every page.
        headingSpan = qMax(headingSpan, headingSpan_.last());
    }
    // The society line is set here only to count its lines; paint sets it again the same way.
    societyLines_ = content_.societyLine.isEmpty()
                        ? QStringList()
                        : setText(acrossPage(content_.societyLine, kMargin, usable), font()).lines;

    // One span per content line, in lines of lineHeight, measured with the same font and role
    // paint uses for that kind of line.
    for (const ReportLine &l : std::as_const(content_.lines)) {
        const QList<ReportColumn> &columns = blockColumns(report_, l.section);
        const auto spanOf = [&](CellRole role, const QFont &f) {
            return cellsSpan(placeCells(columns, columnX_.at(l.section), columnWidth_.at(l.section), l.cells, role), f);
        };
        switch (l.kind) {
        case ReportLine::Kind::Group:
            span_ << cellsSpan({acrossPage(l.cells.value(0), kMargin, usable)}, font(true));
            break;
        case ReportLine::Kind::Heading:
            span_ << cellsSpan({acrossPage(l.cells.value(0), kMargin, usable)}, font(true, 1.15));
            break;
        case ReportLine::Kind::Row:
            span_ << spanOf(CellRole::Value, font());
            break;
        case ReportLine::Kind::Subtotal:
        case ReportLine::Kind::Total:
            // A subtotal in a block without details is drawn as a plain row, so it is measured in
            // the body font; other totals are measured in bold.
            span_ << spanOf(CellRole::Total, l.kind == ReportLine::Kind::Subtotal && !blockDetails(report_, l.section)
                                                 ? font()
                                                 : font(true));
            break;
        case ReportLine::Kind::Columns:
            span_ << spanOf(CellRole::Heading, font(true));
            break;
        }
    }

    const double line = lineHeight();
    // Header space: the title's 1.5 lines, the society lines, a half-line gap, and the tallest
    // heading plus 0.2 of a line for its rules.
    const double header = line * 1.5 + line * societyLines_.size() + line * 0.5 + line * (headingSpan + 0.2);
    const double footer = line * 2;
    // The whole lines left for content, at least one, so even a tiny page takes lines.
    const int perPage = qMax(1, int(std::floor((page_.height() - 2 * kMargin - header - footer) / line)));

    pages_ << QList<int>();
    int used = 0;
    for (int i = 0; i < content_.lines.size(); ++i) {
        const int span = span_.at(i);
        // A line that would overflow the page starts a new one.
        const bool full = used + span > perPage;
        // A group or section heading never stands alone at the foot of a page.
        const ReportLine::Kind kind = content_.lines.at(i).kind;
        // A section heading keeps with the two lines after it (its columns line and first row); a
        // group heading keeps with its first row.
        const int following = kind == ReportLine::Kind::Heading ? 2 : kind == ReportLine::Kind::Group ? 1 : 0;
        int followingSpan = 0;
        for (int next = i + 1; next <= i + following && next < span_.size(); ++next)
            followingSpan += span_.at(next);
        const bool lonelyHeading =
            following > 0 && used + span + followingSpan > perPage && i + following < content_.lines.size();
        // A page that is still empty takes the line anyway. A line taller than a page then stands
        // alone and overflows, rather than producing empty pages without end.
        if ((full || lonelyHeading) && !pages_.last().isEmpty()) {
            pages_ << QList<int>();
            used = 0;
        }
        pages_.last() << i;
        used += span;
    }
}

void ReportPages::paint(QPainter &painter, int page) const
{
    // A page outside the range draws nothing.
    if (page < 0 || page >= count())
        return;
    const double line = lineHeight();
    const double left = kMargin;
    const double width = page_.width() - 2 * kMargin;
    double y = kMargin;
    // Saving the painter state keeps the pen and font changes within this page; they are restored
    // at the end.
    painter.save();
    painter.setPen(Qt::black);

    // Text that runs over lines, each line drawn in turn so that the lines of one value
    // follow each other in the printed text too.
    const auto drawLines = [&](const QStringList &lines, const QRectF &first, Qt::Alignment align,
                               Qt::Alignment vertical = Qt::AlignVCenter) {
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(first.translated(0, i * line), align | vertical | Qt::TextDontClip, lines.at(i));
    };

    // The title is bold at 1.4 times the body size, centred in a 1.5-line band.
    painter.setFont(font(true, 1.4));
    painter.drawText(QRectF(left, y, width, line * 1.5), Qt::AlignHCenter | Qt::AlignVCenter, content_.title);
    y += line * 1.5;
    if (!societyLines_.isEmpty()) {
        // Set from the same text, width and font as in layout, so it takes societyLines_.size()
        // lines.
        const SetText society = setText(acrossPage(content_.societyLine, left, width), font());
        painter.setFont(society.font);
        drawLines(society.lines, QRectF(left, y, width, line), Qt::AlignHCenter);
        y += line * societyLines_.size();
    }
    y += line * 0.5;

    const auto drawCell = [&](const PlacedCell &cell, double top, const QFont &f,
                              Qt::Alignment vertical = Qt::AlignVCenter) {
        const SetText set = setText(cell, f);
        painter.setFont(set.font);
        drawLines(set.lines, QRectF(cell.x, top, cell.width, line), cell.align, vertical);
    };
    const auto drawCells = [&](const QStringList &cells, double top, const QFont &f, int block, CellRole role) {
        for (const PlacedCell &cell :
             placeCells(blockColumns(report_, block), columnX_.at(block), columnWidth_.at(block), cells, role))
            drawCell(cell, top, f);
    };
    // A page that goes on with a section heads its columns with the section's; one that
    // starts a section leaves that to the section's own heading.
    const ReportLine *first = pages_.at(page).isEmpty() ? nullptr : &content_.lines.at(pages_.at(page).first());
    // The page's columns belong to the block of its first line; an empty page uses block 0.
    const int pageBlock = first ? first->section : 0;
    QStringList headings;
    // A page that starts with a section heading gets no column headings here, since the section's
    // own columns line follows it.
    if (!first || first->kind != ReportLine::Kind::Heading)
        for (const ReportColumn &column : blockColumns(report_, pageBlock))
            headings << column.heading;
    // The rule pen is 15 twips wide, three quarters of a point.
    const double rule = 15;
    painter.setPen(QPen(Qt::black, rule));
    painter.drawLine(QPointF(left, y), QPointF(left + width, y));
    drawCells(headings, y + line * 0.1, font(true), pageBlock, CellRole::Heading);
    // Without headings the band still takes one line, which keeps the two rules apart.
    y += line * ((headings.isEmpty() ? 1 : headingSpan_.at(pageBlock)) + 0.2);
    painter.drawLine(QPointF(left, y), QPointF(left + width, y));

    // Each line moves y down by its stored span, the same value pagination counted.
    for (const int index : pages_.at(page)) {
        const ReportLine &l = content_.lines.at(index);
        const double span = span_.at(index);
        switch (l.kind) {
        case ReportLine::Kind::Group:
            drawCell(acrossPage(l.cells.value(0), left, width), y, font(true));
            break;
        case ReportLine::Kind::Row:
            drawCells(l.cells, y, font(), l.section, CellRole::Value);
            break;
        case ReportLine::Kind::Subtotal:
        case ReportLine::Kind::Total: {
            // In a block of group totals only, each group's total is a row of the list: it
            // stands plain, the rule and bold kept for the grand total under them.
            if (l.kind == ReportLine::Kind::Subtotal && !blockDetails(report_, l.section)) {
                drawCells(l.cells, y, font(), l.section, CellRole::Total);
                break;
            }
            const QList<ReportColumn> &columns = blockColumns(report_, l.section);
            const QList<double> &xs = columnX_.at(l.section);
            const QList<double> &widths = columnWidth_.at(l.section);
            // A rule is drawn above each total column, over the total figures.
            for (int c = 0; c < columns.size(); ++c)
                if (columns.at(c).total)
                    painter.drawLine(QPointF(xs.at(c), y), QPointF(xs.at(c) + widths.at(c), y));
            drawCells(l.cells, y, font(true), l.section, CellRole::Total);
            break;
        }
        case ReportLine::Kind::Heading:
            // The section title sits at the bottom of its band, close to the columns below.
            drawCell(acrossPage(l.cells.value(0), left, width), y, font(true, 1.15), Qt::AlignBottom);
            break;
        case ReportLine::Kind::Columns:
            drawCells(l.cells, y, font(true), l.section, CellRole::Heading);
            // A rule under the section's column headings, at the bottom of their span.
            painter.drawLine(QPointF(left, y + line * span), QPointF(left + width, y + line * span));
            break;
        }
        y += line * span;
    }

    // The footer sits one line above the bottom margin, with the print date on the left, "Page n
    // of m" on the right and a rule just above.
    const double footerTop = page_.height() - kMargin - line;
    painter.setFont(font());
    painter.drawLine(QPointF(left, footerTop - line * 0.3), QPointF(left + width, footerTop - line * 0.3));
    painter.drawText(QRectF(left, footerTop, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                     printed_.toString(QStringLiteral("dd/MM/yyyy")));
    painter.drawText(QRectF(left, footerTop, width, line), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
    painter.restore();
}

bool renderReport(const ReportTemplate &report, const ReportContent &content, QPagedPaintDevice &device,
                  const QDate &printed)
{
    // The report keeps its own margins: it is laid out on the whole sheet.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // Orientation and zero margins are set before measuring, so the sheet size read next is the
    // device's full page.
    device.setPageOrientation(report.orientation);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const QSizeF sheet = device.pageLayout().fullRectPoints().size() * kTwipsPerPoint;
    // The layout uses the device's own sheet size, not a fixed A4.
    const ReportPages pages(report, content, sheet, printed);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales twips to device pixels: at 1200 dpi, one twip is 1200 / 1440 of a pixel.
    painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    for (int p = 0; p < pages.count(); ++p) {
        // newPage comes before every page except the first; a refused page ends the painter and
        // reports failure.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        pages.paint(painter, p);
    }
    // True only when every page was drawn and the painter finished.
    return painter.end();
}

} // namespace ui
