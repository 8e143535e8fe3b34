// The sample sales and the dairy acknowledgement on their report forms: the work tables
// each refills from a small fixture, and the templates that open on them, print and
// export.

#include "sales/register_sales.h"
#include "sales/sales_template_rows.h"
#include "sales/sales_template_screen.h"
#include "services/app_state.h"
#include "services/schema.h"
#include "society.h"
#include "store/rows.h"
#include "template_reports.h"
#include "ui/report_template.h"

#include <QDateEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

namespace {
using harness::child;
using harness::reportScreen;
using harness::rowsOf;

// Fills the work tables SAMPLE_SALES_REPORT and DAIRY_INVOICE_REPORT from a fixture of milk
// receipts, dairy invoices and sample sales, then opens the report templates over them. Each
// template is exported to PDF and printed to a PDF printer, and the text is read back with
// pdftotext. init gives every test a new sandbox with its own databases, copied templates, society
// row and fixture. cleanup deletes any report screens still open before dropping the sandbox.
// openWithPeriod shows a screen by name and sets its period, by default 1 to 2 March.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 2);

QSqlDatabase db()
{
    return services::mainDb();
}

void insert(const char *table, const store::ColumnValues &row)
{
    store::insertRow(db(), QLatin1String(table), row);
}

// Every invoice row carries the same litres, fat, kg fat, kg SNF, rate and dairy amount of 4017.
// Only the date, session, milk type, KGs and SNF vary.
void invoice(const char *date, const char *session, const char *type, const QVariant &kgs, const QVariant &snf)
{
    insert("DAIRY_INVOICE", {{"receipt_date", QLatin1String(date)},
                             {"milk_session", QLatin1String(session)},
                             {"milk_type", QLatin1String(type)},
                             {"kgs", kgs},
                             {"ltrs", 100},
                             {"fat", 6.5},
                             {"snf", snf},
                             {"kg_fat", 6.7},
                             {"kg_snf", 9.27},
                             {"dairy_rate", 39},
                             {"dairy_amount", 4017}});
}

void sampleSale(const char *date, const char *session, const char *type, double ltrs, double rate)
{
    insert("SAMPLE_SALES", {{"receipt_date", QLatin1String(date)},
                            {"milk_session", QLatin1String(session)},
                            {"milk_type", QLatin1String(type)},
                            {"ltrs", ltrs},
                            {"rate", rate},
                            {"amount", ltrs * rate}});
}

// Runs pdftotext in layout mode with its output sent to stdout, and waits up to 30 seconds. If the
// tool cannot start, the result is empty, and the text checks that follow fail.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Rows come back in insertion order, with the society kg fat and kg SNF rounded to 2 places.
const QString kAcknowledgementRows = QStringLiteral(
    "SELECT receipt_date, milk_session, milk_type, kgs, snf, dairy_amount, soc_kgs, soc_ltrs, soc_fat, soc_snf, "
    "round(soc_kg_fat, 2), round(soc_kg_snf, 2), society_rate, society_amount FROM DAIRY_INVOICE_REPORT ORDER BY "
    "rowid");

} // namespace

class SalesTemplatesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // Returns null if no screen opens under that name, and the dates are set only when one does.
    QWidget *openWithPeriod(const char *name, const QDate &from = kFrom, const QDate &to = kTo)
    {
        QWidget *screen = ui::showScreen(QLatin1String(name));
        if (screen) {
            child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(from);
            child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(to);
        }
        return screen;
    }

private slots:
    void initTestCase()
    {
        sales::registerSalesScreens();
        ui::registerReportViewer();
        ui::setScreenArea(nullptr);
    }

    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        QVERIFY(harness::copyShippedTemplates(*sandbox_));
        services::schema::startupGroup1(db());
        harness::society({.name = QStringLiteral("SRI LAKSHMI MPCS"), .registrationNo = QStringLiteral("R-77")});
        // The day book of 1 March AM, buffalo: 412 KGs, 400 litres, 27.19 kg fat,
        // 37.08 kg SNF and 15000 rupees active, one receipt taken back.
        harness::receipt(
            {.date = kFrom, .milkType = "B", .ltrs = 250, .amount = 9000, .kgs = 257, .kgFat = 17, .kgSnf = 23});
        harness::receipt(
            {.date = kFrom, .milkType = "B", .ltrs = 150, .amount = 6000, .kgs = 155, .kgFat = 10.19, .kgSnf = 14.08});
        // The deleted receipt's 9 litres and 900 rupees stay out of the day book sums.
        harness::receipt(
            {.date = kFrom, .milkType = "B", .ltrs = 9, .amount = 900, .recordStatus = "Deleted", .kgs = 9});
        // Receipts without an invoice give no row.
        harness::receipt({.date = kTo, .milkType = "C", .ltrs = 20, .amount = 700, .kgs = 20.6});
        invoice("2024-03-01", "AM", "BUFFALO", 103, 9);
        // No receipts; the SNF and KGs missing: 0, not the previous row's.
        invoice("2024-03-01", "PM", "COW", QVariant(), QVariant());
        invoice("2024-03-03", "AM", "BUFFALO", 50, 9); // after the period

        sampleSale("2024-03-01", "AM", "BUFFALO", 1.5, 50);
        sampleSale("2024-03-01", "AM", "COW", 2, 33);
        sampleSale("2024-03-01", "PM", "BUFFALO", 0, 50); // no litres: no row
        sampleSale("2024-03-02", "PM", "COW", 1, 34);
        sampleSale("2024-03-05", "AM", "COW", 9, 34); // after the period
    }

    void cleanup()
    {
        for (const char *name : {"REPORT", "RPT_SAMPLE_SALES", "RPT_DAIRY_ACKNOWLEDGEMENT_VALUES"})
            delete ui::openScreen(QLatin1String(name));
        sandbox_.reset();
    }

    // The society figures for 1 March AM follow from the receipts. Fat is 6.6 (27.19 / 412 × 100 =
    // 6.5995), SNF is 9 (37.08 / 412 × 100) and the rate is 37.5 (15000 / 400). The March 3
    // invoice lies outside the period and gives no row.
    void acknowledgementSetsTheInvoiceBesideTheSociety()
    {
        insert("DAIRY_INVOICE_REPORT", {{"kgs", 1}}); // a row of an earlier run goes
        sales::fillAcknowledgementRows(db(), kFrom, kTo);
        QCOMPARE(rowsOf(kAcknowledgementRows),
                 QStringList({"2024-03-01|AM|BUFFALO|103|9|4017|412|400|6.6|9|27.19|37.08|37.5|15000",
                              "2024-03-01|PM|COW|0|0|4017|0|0|0|0|0|0|0|0"}));
    }

    // The zero-litre sale and the one after the period are dropped. from_date is left NULL in
    // every row kept.
    void sampleSalesKeepTheSalesWithLitres()
    {
        sales::fillSampleSalesRows(db(), kFrom, kTo);
        QCOMPARE(rowsOf(QStringLiteral("SELECT receipt_date, from_date, milk_session, milk_type, ltrs, Rate, amount "
                                       "FROM SAMPLE_SALES_REPORT ORDER BY rowid")),
                 QStringList({"2024-03-01|NULL|AM|BUFFALO|1.5|50|75", "2024-03-01|NULL|AM|COW|2|33|66",
                              "2024-03-02|NULL|PM|COW|1|34|34"}));
    }

    void templatesOpenPrintAndExport_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        // 66.00 is the cow sale of 2 litres at 33.
        QTest::newRow("sample sales") << "RPT_SAMPLE_SALES"
                                      << "SAMPLE SALES" << QStringList{"BUFFALO", "66.00", "SRI LAKSHMI MPCS"};
        QTest::newRow("dairy acknowledgement")
            << "RPT_DAIRY_ACKNOWLEDGEMENT_VALUES"
            << "DAIRY ACKNOWLEDGEMENT (VALUES)" << QStringList{"4017.00", "27.19", "37.50", "15000.00"};
    }
    void templatesOpenPrintAndExport()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QWidget *s = openWithPeriod(qPrintable(screen));
        QVERIFY(s);
        // Command2 fills the work table and opens the report screen over it. A message here means
        // it was refused, and the messages are printed when the check fails.
        child<QPushButton>(s, "Command2")->click();
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
        ui::ReportScreen *report = reportScreen();
        QVERIFY(report);
        QCOMPARE(report->content().title, title);

        const QString pdf = sandbox_->path(screen + QStringLiteral(".pdf"));
        QVERIFY(report->exportPdf(pdf));
        harness::keepForReader(pdf);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(title));
        for (const QString &t : shown)
            QVERIFY2(text.contains(t), qPrintable(t));

        // Printing goes through printOn with a high-resolution PDF printer, a separate path from
        // exportPdf. Only the title is checked in that output.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = sandbox_->path(screen + QStringLiteral("_printed.pdf"));
        printer.setOutputFileName(printed);
        QVERIFY(report->printOn(printer));
        QVERIFY(pdfText(printed).contains(title));
    }

    // The reversed period is refused before anything is refilled. The three rows from the earlier
    // fill stay, and no report screen opens.
    void reversedPeriodKeepsTheWorkTable()
    {
        sales::fillSampleSalesRows(db(), kFrom, kTo);
        QWidget *s = openWithPeriod("RPT_SAMPLE_SALES", kTo, kFrom);
        child<QPushButton>(s, "Command2")->click();
        QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid From Or To Dates"});
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM SAMPLE_SALES_REPORT")), QStringList{"3"});
        QVERIFY(!reportScreen());
    }
};

QTEST_MAIN(SalesTemplatesTest)
#include "tst_sales_templates.moc"
