#pragma once
// Report templates: the layout of a template report, kept in the program folder's
// REPORTS/<name>.json and read afresh each time the report is shown. A template names
// the one table it reads (the work table its screen has just refilled, or a master
// table), the columns it shows with their headings, widths and formats, the order of
// the rows, an optional grouping and the columns it totals:
//
//   {
//     "title": "RATE CHART",
//     "society": true,                     // the society line under the title
//     "table": "RATE_CHART_REPORT",
//     "where": {"society": 1},             // optional: rows whose fields equal these values
//     "order_by": ["effective_date", "lr"],
//     "group_by": "milk_type",             // optional: a heading (and subtotals) per value
//     "orientation": "portrait",           // or "landscape"
//     "font_size": 9,                      // points
//     "columns": [
//       {"field": "effective_date", "heading": "Date", "width": 11, "format": "date"},
//       {"field": "FAT", "heading": "FAT", "width": 6, "format": "0.0", "align": "right"},
//       {"field": "Rate", "heading": "Rate", "width": 8, "format": "0.00", "total": true},
//       {"blank": true, "heading": "Signature", "width": 20}   // reads nothing: room to write in
//     ]
//   }
//
// A template may add "details": false, which shows each group's subtotal line (labelled
// with the group's value) and the grand total instead of the rows, and "sections": further
// blocks of other tables printed after the main one, each with its own "title", "table",
// "where", "order_by", "group_by", "details" and "columns":
//
//     "sections": [{"title": "RECOVERIES", "table": "RECOVERIES_REPORT", "columns": [...]}]
//
// Widths count digits of the report font. Formats: "text" (as stored; ISO dates show as
// dd/MM/yyyy), "number" (the shortest text of the number), "0.0" and "0.00" (fixed
// decimals) and "date" (dd/MM/yyyy). Numbers align right unless "align" says otherwise.
// A value wider than its column is never cut: a text runs on over further lines of its
// row, a figure or a date is set smaller. Every page repeats the title, the society line
// and the column headings, and ends with the date printed and "Page n of m". Names of
// tables and fields are checked against the database before anything is read, and
// values of "where" are bound, never pasted into the statement.

#include <QList>
#include <QDate>
#include <QFont>
#include <QPageLayout>
#include <QSizeF>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QPainter;
class QPagedPaintDevice;

namespace ui {

enum class ReportFormat { Text, Number, OneDecimal, TwoDecimals, Date };

struct ReportColumn {
    QString field; // empty for a blank column
    bool blank = false;
    QString heading;
    int width = 10;
    ReportFormat format = ReportFormat::Text;
    Qt::Alignment align = Qt::AlignLeft;
    bool total = false;
};

// A further block of a template: another table, printed after the main one under its title.
struct ReportSection {
    QString title;
    QString table;
    QVariantMap where;
    QStringList orderBy;
    QString groupBy;
    bool details = true;
    QList<ReportColumn> columns;
};

struct ReportTemplate {
    QString name;
    QString title;
    bool society = false;
    QString table;
    QVariantMap where;
    QStringList orderBy;
    QString groupBy;
    bool details = true; // false: group subtotals and the grand total only
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double fontSize = 9;
    QList<ReportColumn> columns;
    QList<ReportSection> sections;
};

// The template file of a template name: REPORTS/<name>.json in the program folder when
// the site keeps its own there, otherwise the one shipped with the program.
QString reportTemplatePath(const QString &name);

struct TemplateRead {
    std::optional<ReportTemplate> report;
    QString error; // the reason, when there is no template
};
TemplateRead readReportTemplate(const QString &name);
// The same from the text of a template (tests, and the reader above).
TemplateRead parseReportTemplate(const QString &name, const QByteArray &json);

struct ReportLine {
    // Heading: a section's title; Columns: a section's column headings.
    enum class Kind { Group, Row, Subtotal, Total, Heading, Columns };
    Kind kind = Kind::Row;
    QStringList cells; // one per column; a group heading has its text in the first
    int section = 0;   // 0 the main block, n the template's n-th section
};

// What a report shows: filled from the database when it is opened.
struct ReportContent {
    QString title;
    QString societyLine; // empty when the template asks for none
    QList<ReportLine> lines;
    int records = 0;
};

// Reads the template's table. `selection` adds equalities to the template's own "where",
// as a caller's record selection does. Throws SqlError (a name the database lacks
// included).
ReportContent fillReport(const ReportTemplate &report, const QSqlDatabase &db, const QVariantMap &selection = {});

// The report laid out on pages of one size, all measures in twips.
class ReportPages {
public:
    ReportPages(const ReportTemplate &report, const ReportContent &content, const QSizeF &pageTwips,
                const QDate &printed);

    int count() const { return int(pages_.size()); }
    QSizeF pageSize() const { return page_; }
    // The lines of each page, by index into the content's lines.
    QList<int> linesOf(int page) const { return pages_.value(page); }

    // Paints one page with the painter already mapped to twips.
    void paint(QPainter &painter, int page) const;

    // The page size (twips) of the template's orientation on A4, as the viewer shows it.
    static QSizeF a4(const ReportTemplate &report);

private:
    void layout();
    QFont font(bool bold = false, double scale = 1.0) const;
    double lineHeight() const;

    ReportTemplate report_;
    ReportContent content_;
    QSizeF page_;
    QDate printed_;
    // Per block (the main one, then each section).
    QList<QList<double>> columnX_;
    QList<QList<double>> columnWidth_;
    QList<int> headingSpan_;   // the lines its column headings take
    QList<int> span_;          // per content line, the lines it takes
    QStringList societyLines_; // the society line as it runs over the page width
    QList<QList<int>> pages_;
};

// Prints or writes the report on a paged device (a printer, a PDF writer): the pages
// are laid out for the device's page, whose margins the report keeps itself. False when
// the device cannot be painted on.
bool renderReport(const ReportTemplate &report, const ReportContent &content, QPagedPaintDevice &device,
                  const QDate &printed);

} // namespace ui
