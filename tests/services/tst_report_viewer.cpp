// Template reports: the templates shipped in REPORTS/, what they read from their tables,
// the REPORT screen that shows them, and their pages as a PDF read back as text.

#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "society.h"
#include "store/rows.h"
#include "template_reports.h"
#include "ui/report_template.h"
#include "ui/report_viewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QSqlRecord>
#include <QTest>

namespace {

// Resolves the REPORTS folder two levels above the folder named by QUELM_TEST_DIR. init copies the
// shipped templates from here, and the data functions list them from here, so every test reads the
// same set.
QString repoReports()
{
    return QDir(qEnvironmentVariable("QUELM_TEST_DIR")).absoluteFilePath(QStringLiteral("../../REPORTS"));
}

// Runs a statement on the main database with named binds. The returned query is dropped, so this
// only suits statements whose effect lands in the tables, such as UPDATE.
void run(const QString &sql, const QVariantMap &binds = {})
{
    services::runSql(services::mainDb(), sql, binds);
}

// The date is ISO text such as "2026-12-01" and is parsed with Qt::ISODate. A malformed string
// gives an invalid QDate rather than an error here.
void addRate(const QString &date, double fat, double snf, double lr, double rate, const QString &type)
{
    harness::rateChartReportRow({.effectiveDate = QDate::fromString(date, Qt::ISODate),
                                 .fat = fat,
                                 .snf = snf,
                                 .lr = lr,
                                 .rate = rate,
                                 .milkType = type});
}

// Fixes milk type, LR, fat, SNF, rate and status, so only date, session, record, producer, name,
// litres, amount and flag vary between rows. flag defaults to 0; aSelectionNarrowsTheRows sets 8
// on one row to select it.
void addReceipt(const QString &date, const QString &session, int record, int producer, const QString &name, double ltrs,
                double amount, int flag = 0)
{
    harness::reportReceipt({.date = QDate::fromString(date, Qt::ISODate),
                            .producer = double(producer),
                            .producerName = name,
                            .milkType = "COW",
                            .session = session,
                            .ltrs = ltrs,
                            .lr = 28,
                            .fat = 4.1,
                            .snf = 8.5,
                            .rate = 35,
                            .amount = amount,
                            .recordNo = double(record),
                            .recordStatus = "Active",
                            .flag = double(flag)});
}

// Each line as "<kind> cell|cell|...".
QStringList linesOf(const ui::ReportContent &content)
{
    // Example: a Row with cells "3" and "O'BRIEN" becomes "row 3|O'BRIEN", and an empty cell shows
    // as nothing between two bars.
    QStringList lines;
    for (const ui::ReportLine &line : content.lines) {
        // Any kind other than Group, Row or Subtotal falls through to "total".
        const char *kind = line.kind == ui::ReportLine::Kind::Group      ? "group"
                           : line.kind == ui::ReportLine::Kind::Row      ? "row"
                           : line.kind == ui::ReportLine::Kind::Subtotal ? "subtotal"
                                                                         : "total";
        lines << QString::fromLatin1(kind) + u' ' + line.cells.join(u'|');
    }
    return lines;
}

ui::ReportScreen *reportScreen()
{
    // qobject_cast yields null when no ReportScreen is returned. Tests such as
    // missingTemplateOpensNothing use that null to show that no viewer is open.
    return qobject_cast<ui::ReportScreen *>(ui::openScreen(QStringLiteral("REPORT")));
}

// The text of a PDF in the order it was drawn, with no white space: a value that ran on
// over several lines of its cell reads as one again.
QString drawnText(const QString &pdf)
{
    // Every white space character is removed, including line breaks. A value wrapped as "NORVALE"
    // and "MPCS" on two lines reads as "NORVALEMPCS", so callers must strip white space from the
    // values they look for too.
    return harness::pdfText(pdf, "-raw").remove(QRegularExpression(QStringLiteral("\\s")));
}

// The longest value a column can hold: a text as wide as the column was declared, a date,
// or a number of the fifteen significant digits the program shows.
QVariant longestValue(const QString &field, const QString &type)
{
    // The prefix match is case-insensitive, so a DATETIME column also gets the fixed ten-character
    // date.
    if (type.startsWith(u"DATE", Qt::CaseInsensitive))
        return QStringLiteral("2026-12-31");
    // Every type that is neither DATE nor TEXT gets a number with twelve integer digits and three
    // decimals, fifteen significant digits in all.
    if (!type.startsWith(u"TEXT", Qt::CaseInsensitive))
        return 123456789012.345;
    // Takes the first parenthesised number of the declared type, so "TEXT(40)" gives 40. A bare
    // "TEXT" has no match and falls back to 255.
    static const QRegularExpression declared(QStringLiteral("\\((\\d+)\\)"));
    const auto m = declared.match(type);
    const int width = m.hasMatch() ? m.captured(1).toInt() : 255;
    // Words of the field's own name, so that a cut value cannot pass for another one.
    QString text;
    // Example: field "pname" declared TEXT(12) grows to "PNAME " and then "PNAME PNAME ", reaching
    // 12 characters. left(12) then cuts any overshoot when the width is not a multiple of the
    // word's length.
    while (text.size() < width)
        text += field.toUpper() + u' ';
    return text.left(width);
}

// A row of the longest values in every column of a table; the fields a template selects
// on keep the value it asks for.
void addLongestRow(const QString &table, const QVariantMap &where)
{
    QSqlQuery q = services::runSql(services::mainDb(), QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"),
                                   {{QStringLiteral("t"), table}});
    store::ColumnValues values;
    while (q.next()) {
        const QString field = q.value(0).toString();
        const QString type = q.value(1).toString();
        // BLOB columns get no value at all in the inserted row.
        if (type.compare(u"BLOB", Qt::CaseInsensitive) == 0)
            continue;
        bool selected = false;
        // Where-keys match field names case-insensitively. The template's own value replaces the
        // longest one, so the row still passes the template's selection and reaches the page.
        for (auto it = where.cbegin(); it != where.cend(); ++it)
            if (it.key().compare(field, Qt::CaseInsensitive) == 0) {
                values.append({field, it.value()});
                selected = true;
            }
        if (!selected)
            values.append({field, longestValue(field, type)});
    }
    store::insertRow(services::mainDb(), table, values);
}

// Screens are saved as pictures when QUELM_SHOT_DIR names a folder, to be looked at.
void shoot(QWidget *screen, const QString &name)
{
    const QString dir = qEnvironmentVariable("QUELM_SHOT_DIR");
    // Without a picture folder the screen is neither resized nor shown normal, so its maximised
    // state is left as the test found it.
    if (dir.isEmpty())
        return;
    // The offscreen platform does not size a maximised window: give it a desktop's size.
    screen->showNormal();
    screen->resize(1280, 1000);
    // Lets the resize and the layout it triggers take effect before the widget is grabbed.
    QCoreApplication::processEvents();
    screen->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Each test gets a fresh sandbox with copies of the shipped templates and a fixed clock from init.
// cleanup removes any viewer left open before the sandbox is dropped.
class ReportViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

private slots:
    void initTestCase()
    {
        // The viewer is registered once for the whole run. A null screen area makes screens open
        // without an MDI frame; only theViewerOpensMaximisedInTheMainWindow sets one, and it
        // resets it before returning.
        ui::registerReportViewer();
        ui::setScreenArea(nullptr);
    }

    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        // A fixed clock keeps any printed date stable; the rate chart's PDF is expected to carry
        // this day as "11/12/2026".
        sandbox_->setClock(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        QDir().mkpath(sandbox_->path(QStringLiteral("REPORTS")));
        // QFile::copy fails when the target already exists, so the new sandbox must start without
        // these files. Inside init, QVERIFY fails the current test.
        for (const QString &file : QDir(repoReports()).entryList({QStringLiteral("*.json")}, QDir::Files))
            QVERIFY(QFile::copy(QDir(repoReports()).filePath(file), sandbox_->path(QStringLiteral("REPORTS/") + file)));
        // These two values produce the society line "NORVALE MPCS -- Regd No :K-123" that several
        // tests check.
        harness::society({.name = "NORVALE MPCS", .registrationNo = "K-123"});
    }

    void cleanup()
    {
        // Deleting a null pointer does nothing, so tests that open no viewer pass through here
        // unharmed.
        delete reportScreen();
        sandbox_.reset();
    }

    // The rows are added with COW between two BUFFALO rows. The expected lines show BUFFALO
    // grouped first and COW after it. Rates show two decimals, so 48.125 reads 48.13; fat shows
    // one decimal and SNF two, so 9.1 reads 9.10.
    void rateChartShowsItsRows()
    {
        addRate(QStringLiteral("2026-12-01"), 6.5, 9.0, 28, 45.5, QStringLiteral("BUFFALO"));
        addRate(QStringLiteral("2026-12-01"), 3.5, 8.5, 27, 32.25, QStringLiteral("COW"));
        addRate(QStringLiteral("2026-12-01"), 7.0, 9.1, 29, 48.125, QStringLiteral("BUFFALO"));

        QVERIFY(ui::showCrystalReport(QStringLiteral("RATE_CHART")));
        ui::ReportScreen *screen = reportScreen();
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("REPORT"));
        QVERIFY(screen->isMaximized());
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("crtView")));
        QCOMPARE(screen->content().title, QStringLiteral("RATE CHART"));
        QCOMPARE(screen->content().societyLine, QStringLiteral("NORVALE MPCS -- Regd No :K-123"));
        QCOMPARE(linesOf(screen->content()), QStringList({
                                                 "group Milk Type : BUFFALO",
                                                 "row 01/12/2026|BUFFALO|28|6.5|9.00|45.50",
                                                 "row 01/12/2026|BUFFALO|29|7.0|9.10|48.13",
                                                 "group Milk Type : COW",
                                                 "row 01/12/2026|COW|27|3.5|8.50|32.25",
                                             }));
        // Three rows and two group lines fit on one page.
        QCOMPARE(screen->pageCount(), 1);
        QCOMPARE(sandbox_->messageTexts(), QStringList());
        shoot(screen, QStringLiteral("REPORT_RATE_CHART"));

        const QString pdf = sandbox_->path(QStringLiteral("rate_chart.pdf"));
        QVERIFY(screen->exportPdf(pdf));
        const QString text = harness::pdfText(pdf);
        // Plain substrings are checked against the layout text of the exported PDF, including the
        // footer "Page 1 of 1".
        for (const char *expected : {"RATE CHART", "NORVALE MPCS -- Regd No :K-123", "Milk Type : BUFFALO",
                                     "Effective Date", "11/12/2026", "Page 1 of 1"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        // " +" accepts any run of spaces between cells, because the gap in the extracted text
        // depends on column widths. On failure the whole text is printed to help diagnose.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("01/12/2026 +BUFFALO +29 +7\\.0 +9\\.10 +48\\.13"))),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("01/12/2026 +COW +27 +3\\.5 +8\\.50 +32\\.25"))));
    }

    // No rows were added, so the work table is empty. The viewer must still open, with no lines
    // and a single page.
    void emptyWorkTableOpensOnNoRows()
    {
        QVERIFY(ui::showCrystalReport(QStringLiteral("RATE_CHART")));
        QVERIFY(reportScreen());
        QCOMPARE(reportScreen()->content().lines.size(), 0);
        QCOMPARE(reportScreen()->pageCount(), 1);
    }

    // A new site's folder has no REPORTS/: the templates shipped with the program serve; a
    // template the site keeps there takes the shipped one's place.
    void shippedTemplatesServeAFreshFolder()
    {
        // Without a REPORTS folder, openReportTemplate must find both templates among those
        // shipped with the program. The loop opens RATE_CHART last, and a second open reuses the
        // same viewer, so the title check sees the rate chart.
        QVERIFY(QDir(sandbox_->path(QStringLiteral("REPORTS"))).removeRecursively());
        for (const char *name : {"PRODUCERS_LIST", "RATE_CHART"}) {
            ui::openReportTemplate(QLatin1String(name));
            QVERIFY2(reportScreen(), name);
            QVERIFY(!reportScreen()->content().title.isEmpty());
        }
        QCOMPARE(reportScreen()->content().title, QStringLiteral("RATE CHART"));
        QCOMPARE(sandbox_->messageTexts(), QStringList());

        QDir().mkpath(sandbox_->path(QStringLiteral("REPORTS")));
        // The shipped template is read from the Qt resource path. Only its quoted title is changed
        // before it is written into the site's folder, so the new title on screen proves the site
        // copy won.
        QFile shipped(QStringLiteral(":/REPORTS/RATE_CHART.json"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        harness::writeFile(sandbox_->path(QStringLiteral("REPORTS/RATE_CHART.json")),
                           shipped.readAll().replace("\"RATE CHART\"", "\"RATE CHART OF THE SOCIETY\""));
        ui::openReportTemplate(QStringLiteral("RATE_CHART"));
        QCOMPARE(reportScreen()->content().title, QStringLiteral("RATE CHART OF THE SOCIETY"));
    }

    void missingTemplateOpensNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("never shipped") << "NO_SUCH_REPORT"
                                       << "The report template NO_SUCH_REPORT does not exist.";
        // A name that climbs out of the folder gets the same "does not exist" message as an
        // unknown name. No viewer opens.
        QTest::newRow("a path, not a name") << "../DATA/Quelm"
                                            << "The report template ../DATA/Quelm does not exist.";
    }
    void missingTemplateOpensNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ui::openReportTemplate(name);
        QVERIFY(!reportScreen());
        // Exactly one message is expected, and it must be Critical.
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().text, message);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    }

    void unreadableTemplatesOpenNothing_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        // The same valid column fragment is reused across rows, so each row fails for its own
        // reason only.
        const QByteArray column = R"("columns": [{"field": "FAT", "width": 6}])";
        QTest::newRow("not JSON") << QByteArray("{title") << "cannot be read";
        QTest::newRow("no table") << QByteArray("{" + column + "}") << "\"table\" names no table";
        // A table value carrying SQL is refused as "names no table". The test body then checks
        // that PRODUCERS still exists, so the text was never run.
        QTest::newRow("table is SQL") << QByteArray(R"({"table": "RATE_CHART_REPORT; DROP TABLE PRODUCERS", )" +
                                                    column + "}")
                                      << "\"table\" names no table";
        QTest::newRow("no columns") << QByteArray(R"({"table": "RATE_CHART_REPORT"})") << "it has no columns";
        QTest::newRow("unknown format")
            << QByteArray(R"({"table": "RATE_CHART_REPORT", "columns": [{"field": "FAT", "format": "0.000"}]})")
            << "the column FAT has an unknown format";
        QTest::newRow("table missing") << QByteArray(R"({"table": "NO_SUCH_TABLE", )" + column + "}")
                                       << "reads the table NO_SUCH_TABLE, which does not exist.";
        QTest::newRow("field missing")
            << QByteArray(R"({"table": "RATE_CHART_REPORT", "columns": [{"field": "fat_kg", "width": 6}]})")
            << "reads the field fat_kg, which the table RATE_CHART_REPORT does not have.";
        // A field named in order_by is checked against the table like a column field. Trailing SQL
        // makes it an unknown field rather than part of a query.
        QTest::newRow("field is SQL")
            << QByteArray(R"({"table": "RATE_CHART_REPORT", "order_by": ["FAT; DELETE FROM PRODUCERS"], )" + column +
                          "}")
            << "reads the field FAT; DELETE FROM PRODUCERS";
        QTest::newRow("blank column naming a field")
            << QByteArray(R"({"table": "RATE_CHART_REPORT", "columns": [{"blank": true, "field": "FAT", "width": 6}]})")
            << "a blank column reads no field";
        // A section must name its own table. The message is prefixed "a section:", and a section's
        // missing table is reported like the report's own.
        QTest::newRow("section without table")
            << QByteArray(R"({"table": "RATE_CHART_REPORT", "sections": [{"title": "X", )" + column + "}], " + column +
                          "}")
            << "a section: \"table\" names no table";
        QTest::newRow("section table missing")
            << QByteArray(R"({"table": "RATE_CHART_REPORT", "sections": [{"table": "NO_SUCH_TABLE", )" + column +
                          "}], " + column + "}")
            << "reads the table NO_SUCH_TABLE, which does not exist.";
    }
    void unreadableTemplatesOpenNothing()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        // Each broken template is written as BROKEN.json. The message must name the template and
        // contain the row's reason.
        harness::writeFile(sandbox_->path(QStringLiteral("REPORTS/BROKEN.json")), json);
        QVERIFY(!ui::showCrystalReport(QStringLiteral("BROKEN")));
        QVERIFY(!reportScreen());
        QCOMPARE(sandbox_->messages.size(), 1);
        QVERIFY2(sandbox_->messages.first().text.contains(QStringLiteral("BROKEN")),
                 qPrintable(sandbox_->messages.first().text));
        QVERIFY2(sandbox_->messages.first().text.contains(reason), qPrintable(sandbox_->messages.first().text));
        QVERIFY(services::tableExists(services::mainDb(), QStringLiteral("PRODUCERS")));
    }

    // One data row per shipped template: "DAY_BOOK.json" gives the row name DAY_BOOK.json and the
    // template name DAY_BOOK. The two QVERIFYs stop a wrong or empty folder from yielding no rows
    // and passing silently.
    void everyShippedTemplateReadsItsTable_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &file : QDir(repoReports()).entryList({QStringLiteral("*.json")}, QDir::Files))
            QTest::newRow(qPrintable(file)) << QFileInfo(file).baseName();
        QVERIFY(QFileInfo::exists(QDir(repoReports()).filePath(QStringLiteral("PRODUCERS_LIST.json"))));
        QVERIFY(QFileInfo::exists(QDir(repoReports()).filePath(QStringLiteral("DAY_BOOK.json"))));
    }
    void everyShippedTemplateReadsItsTable()
    {
        QFETCH(QString, name);
        const ui::TemplateRead read = ui::readReportTemplate(name);
        QVERIFY2(read.report, qPrintable(read.error));
        // Fills against the empty tables of a fresh sandbox, reaching each table and field the
        // template reads.
        ui::fillReport(*read.report, services::mainDb());
    }

    // Whatever a column holds reaches the page whole: the viewer, the print and the PDF
    // share these pages.
    void everyShippedTemplateShowsTheLongestValuesWhole_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &file : QDir(repoReports()).entryList({QStringLiteral("*.json")}, QDir::Files))
            QTest::newRow(qPrintable(file)) << QFileInfo(file).baseName();
    }
    void everyShippedTemplateShowsTheLongestValuesWhole()
    {
        QFETCH(QString, name);
        // The society line gets 255 characters each for name and registration number, the widest
        // the columns below are given by longestValue.
        run(QStringLiteral("UPDATE SOCIETY_MASTER SET society_name = :n, registration_no = :r"),
            {{QStringLiteral("n"), longestValue(QStringLiteral("society_name"), QStringLiteral("TEXT(255)"))},
             {QStringLiteral("r"), longestValue(QStringLiteral("registration_no"), QStringLiteral("TEXT(255)"))}});
        const ui::TemplateRead read = ui::readReportTemplate(name);
        QVERIFY2(read.report, qPrintable(read.error));
        const ui::ReportTemplate &report = *read.report;
        // The template's where, and each section's where, go to addLongestRow. Each longest row
        // therefore passes the filter and is drawn.
        addLongestRow(report.table, report.where);
        for (const ui::ReportSection &section : report.sections)
            addLongestRow(section.table, section.where);

        QVERIFY(ui::showCrystalReport(name));
        const QString pdf = sandbox_->path(name + QStringLiteral(".pdf"));
        QVERIFY(reportScreen()->exportPdf(pdf));
        harness::keepForReader(pdf);
        const QString text = drawnText(pdf);
        const ui::ReportContent &content = reportScreen()->content();
        // Collects the society line, the report's column headings and every cell shown. White
        // space is stripped from each value to match drawnText, so "SOCIETY_NAME SOCIETY_NAME" is
        // looked for as "SOCIETY_NAMESOCIETY_NAME".
        QStringList shown{content.societyLine};
        for (const ui::ReportColumn &column : report.columns)
            shown << column.heading;
        for (const ui::ReportLine &line : content.lines)
            shown << line.cells;
        for (QString value : std::as_const(shown)) {
            value.remove(QRegularExpression(QStringLiteral("\\s")));
            QVERIFY2(text.contains(value), qPrintable(value));
        }
    }

    void producersListShowsTheCentresProducers()
    {
        // Two producers on centre 1 are listed by producer number, 3 before 12. The total sums
        // shares 2 + 1 = 3 and amounts 200 + 100.5 = 300.50.
        harness::producer({.pno = 12,
                           .pname = "RAMAN",
                           .fname = "KRISHNAN",
                           .age = 45,
                           .sex = "MALE",
                           .doj = QDate(2019, 4, 1),
                           .shares = 2,
                           .amount = 200});
        harness::producer({.pno = 3,
                           .pname = "O'BRIEN",
                           .fname = "JOSEPH",
                           .age = 51,
                           .sex = "MALE",
                           .doj = QDate(2020, 1, 15),
                           .shares = 1,
                           .amount = 100.5});
        // The menu item puts every producer under centre 1 before the list opens.
        run(QStringLiteral("UPDATE PRODUCERS SET society = 1"));
        // Added after the UPDATE, so it stays on centre 2 and must not appear in the list.
        harness::producer({.pno = 99, .pname = "OTHER CENTRE", .society = 2});
        ui::openReportTemplate(QStringLiteral("PRODUCERS_LIST"));
        QVERIFY(reportScreen());
        QCOMPARE(linesOf(reportScreen()->content()),
                 QStringList({"row 3|O'BRIEN|JOSEPH|51|MALE|15/01/2020|||1|100.50|",
                              "row 12|RAMAN|KRISHNAN|45|MALE|01/04/2019|||2|200.00|", "total Total||||||||3|300.50|"}));
        shoot(reportScreen(), QStringLiteral("REPORT_PRODUCERS_LIST"));
    }

    void dayBookGroupsDaysWithTotals()
    {
        // Receipts are added out of date and record order. The expected lines show days in date
        // order and, within a day, record 1 before record 2.
        addReceipt(QStringLiteral("2026-12-02"), QStringLiteral("PM"), 1, 7, QStringLiteral("LATHA"), 3, 105);
        addReceipt(QStringLiteral("2026-12-01"), QStringLiteral("AM"), 2, 4, QStringLiteral("RAMAN"), 5.5, 192.5);
        addReceipt(QStringLiteral("2026-12-01"), QStringLiteral("AM"), 1, 9, QStringLiteral("SUMA"), 2.25, 78.75);
        QVERIFY(ui::showCrystalReport(QStringLiteral("DAY_BOOK")));
        // Subtotals for the first day are 2.25 + 5.5 = 7.75 litres and 78.75 + 192.5 = 271.25. The
        // grand total is 10.75 litres and 376.25. Litres show without trailing zeros (3, 5.5),
        // while amounts keep two decimals.
        QCOMPARE(linesOf(reportScreen()->content()),
                 QStringList({
                     "group Date : 01/12/2026",
                     "row 01/12/2026|AM|1|9|SUMA|COW|2.25|28|4.1|8.50|35.00|78.75|Active",
                     "row 01/12/2026|AM|2|4|RAMAN|COW|5.5|28|4.1|8.50|35.00|192.50|Active",
                     "subtotal Total||||||7.75|||||271.25|",
                     "group Date : 02/12/2026",
                     "row 02/12/2026|PM|1|7|LATHA|COW|3|28|4.1|8.50|35.00|105.00|Active",
                     "subtotal Total||||||3|||||105.00|",
                     "total Grand Total||||||10.75|||||376.25|",
                 }));
        QCOMPARE(reportScreen()->content().records, 3);
    }

    void aSelectionNarrowsTheRows()
    {
        addReceipt(QStringLiteral("2026-12-01"), QStringLiteral("AM"), 1, 7, QStringLiteral("LATHA"), 3, 105, 8);
        addReceipt(QStringLiteral("2026-12-01"), QStringLiteral("AM"), 2, 4, QStringLiteral("RAMAN"), 5, 175, 0);
        // The selection map narrows the rows to flag 8, so only LATHA's receipt remains.
        QVERIFY(ui::showCrystalReport(QStringLiteral("DAY_BOOK"), {{QStringLiteral("flag"), 8}}));
        QCOMPARE(reportScreen()->content().records, 1);
        // Index 0 is the date group line, so index 1 is the first row.
        QVERIFY(reportScreen()->content().lines.at(1).cells.contains(QStringLiteral("LATHA")));
    }

    void longReportsRunOverPages()
    {
        // All 150 receipts share one date, so there is one group. Each is 1 litre and 35, giving
        // the grand total 150 and 150 × 35 = 5250.00 checked below.
        for (int n = 1; n <= 150; ++n)
            addReceipt(QStringLiteral("2026-12-01"), QStringLiteral("AM"), n, n, QStringLiteral("PRODUCER %1").arg(n),
                       1, 35);
        QVERIFY(ui::showCrystalReport(QStringLiteral("DAY_BOOK")));
        const int pages = reportScreen()->pageCount();
        QVERIFY(pages > 1);
        shoot(reportScreen(), QStringLiteral("REPORT_DAY_BOOK"));
        const QString pdf = sandbox_->path(QStringLiteral("day_book.pdf"));
        QVERIFY(reportScreen()->exportPdf(pdf));
        const QString text = harness::pdfText(pdf);
        for (int n = 1; n <= 150; ++n)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("PRODUCER %1 ").arg(n))), 1);
        // The title is expected once per page, so its count must equal the page count.
        QCOMPARE(text.count(QStringLiteral("DAY BOOK")), pages);
        QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Grand Total +150 +5250\\.00"))));
    }

    void aSecondReportReplacesTheFirst()
    {
        // The second report reuses the first viewer's widget, and only its content changes.
        QVERIFY(ui::showCrystalReport(QStringLiteral("RATE_CHART")));
        QWidget *first = reportScreen();
        QVERIFY(ui::showCrystalReport(QStringLiteral("DAY_BOOK")));
        QCOMPARE(reportScreen(), first);
        QCOMPARE(reportScreen()->content().title, QStringLiteral("DAY BOOK"));
    }

    void theViewerOpensMaximisedInTheMainWindow()
    {
        // The area is local to this test, so it is removed from the registry before it goes out of
        // scope.
        QMdiArea area;
        area.resize(1000, 700);
        area.show();
        ui::setScreenArea(&area);
        QVERIFY(ui::showCrystalReport(QStringLiteral("RATE_CHART")));
        // Inside an area, the viewer's parent is the QMdiSubWindow frame, and the frame is what
        // gets maximised.
        auto *frame = qobject_cast<QMdiSubWindow *>(reportScreen()->parentWidget());
        QVERIFY(frame);
        QVERIFY(frame->isMaximized());
        QCOMPARE(area.subWindowList().size(), 1);
        delete reportScreen();
        ui::setScreenArea(nullptr);
    }

    void exitClosesTheViewer()
    {
        QVERIFY(ui::showCrystalReport(QStringLiteral("RATE_CHART")));
        // QPointer turns null once the widget is destroyed. QTRY_VERIFY keeps processing events,
        // so a deferred deletion also satisfies the check.
        QPointer<QWidget> screen = reportScreen();
        auto *exit = screen->findChild<QAction *>(QStringLiteral("mnuExit"));
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("Exit"));
        exit->trigger();
        QTRY_VERIFY(!screen);
    }
};

QTEST_MAIN(ReportViewerTest)
#include "tst_report_viewer.moc"
