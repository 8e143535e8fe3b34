// The local and sample sales reports on a small fixture: the listed and printed lines
// against golden files, byte for byte, and the refused date range.

#include "sales/sales_report.h"
#include "sales_desk.h"
#include "services/schema.h"
#include "society.h"

#include <QRadioButton>

using namespace sales_test;

namespace {

// Checks sales::salesReport for the local and sample sales from 30 January to 2 February against
// golden text files, in both view and print forms. Also checks the report screens that list those
// lines and write the print file. init builds a new desk and a fixed society heading before every
// test, then adds five local sales (one after the period) and one sample sale. The sale helper
// stores the amount as litres times rate, so 10.5 litres at 40 store 420.
void sale(const QString &table, const char *date, const char *session, const char *milkType, double ltrs, double rate)
{
    store::insertRow(services::mainDb(), table,
                     {{"receipt_date", QLatin1String(date)},
                      {"milk_session", QLatin1String(session)},
                      {"milk_type", QLatin1String(milkType)},
                      {"ltrs", ltrs},
                      {"rate", rate},
                      {"amount", ltrs * rate}});
}

// Both ends of the period are included. The sample sale on 2 February, the To date, appears in the
// report.
const QDate kFrom(2024, 1, 30);
const QDate kTo(2024, 2, 2);

} // namespace

class SalesReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        desk_ = std::make_unique<SalesDesk>();
        harness::society({.name = QStringLiteral("SRI LAKSHMI MPCS"), .registrationNo = QStringLiteral("R-77")});
        // The table is created before the direct inserts, since no screen is open yet.
        services::schema::localSalesTable(services::mainDb());
        const QString local = QStringLiteral("LOCAL_SALES");
        sale(local, "2024-01-30", "AM", "BUFFALO", 10.5, 40);
        sale(local, "2024-01-30", "PM", "BUFFALO", 4, 40);
        sale(local, "2024-02-01", "PM", "BUFFALO", 2.25, 42.5);
        sale(local, "2024-01-31", "AM", "COW", 6, 30.25);
        sale(local, "2024-02-03", "AM", "COW", 99, 30); // after the period
        sale(QStringLiteral("SAMPLE_SALES"), "2024-02-02", "AM", "COW", 1.5, 33);
    }
    void cleanup() { desk_.reset(); }

    void linesMatchTheGoldenFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("milk");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        using sales::MilkChoice;
        using sales::ReportForm;
        using sales::SaleKind;
        QTest::newRow("local buffalo view")
            << int(SaleKind::Local) << int(MilkChoice::Buffalo) << int(ReportForm::View) << "local_buffalo_view.txt";
        QTest::newRow("local cow print") << int(SaleKind::Local) << int(MilkChoice::Cow) << int(ReportForm::Print)
                                         << "local_cow_print.txt";
        QTest::newRow("local both view") << int(SaleKind::Local) << int(MilkChoice::Both) << int(ReportForm::View)
                                         << "local_both_view.txt";
        QTest::newRow("local both print")
            << int(SaleKind::Local) << int(MilkChoice::Both) << int(ReportForm::Print) << "local_both_print.txt";
        QTest::newRow("sample cow view") << int(SaleKind::Sample) << int(MilkChoice::Cow) << int(ReportForm::View)
                                         << "sample_cow_view.txt";
    }
    // The enum values travel through int data columns and are cast back before the request is
    // built.
    void linesMatchTheGoldenFiles()
    {
        QFETCH(int, kind);
        QFETCH(int, milk);
        QFETCH(int, form);
        QFETCH(QString, golden);
        const sales::SalesReportRequest request{sales::SaleKind(kind), kFrom, kTo, sales::MilkChoice(milk)};
        QVERIFY(matchesGolden(sales::salesReport(services::mainDb(), request, sales::ReportForm(form)), golden));
    }

    void screensListAndPrintTheLines()
    {
        QWidget *s = desk_->open(QStringLiteral("RPT_LOCAL_SALES"));
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kFrom);
        child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kTo);
        // Buffalo is the choice selected when the screen opens.
        QVERIFY(child<QRadioButton>(s, "optBuffalo")->isChecked());
        child<QRadioButton>(s, "optBuffaloCow")->setChecked(true);
        // Command1 fills List1 with the view lines and writes no report file. Command4 writes the
        // print lines, which end with the Supervisor line and CRLF.
        click(s, "Command1");
        QVERIFY(matchesGolden(listLines(child<QListWidget>(s, "List1")), "local_both_view.txt"));
        QVERIFY(services::readReportBytes().isEmpty());
        click(s, "Command4");
        QVERIFY(matchesGolden(reportFileLines(), "local_both_print.txt"));
        QVERIFY(services::readReportBytes().endsWith("Supervisor\r\n"));
        QVERIFY(desk_->messages.isEmpty());
    }

    // With both milk types, the report has a buffalo Total line, then a cow Total line, and ends
    // with a Grand line. Each Grand column is the sum of the two totals, for example 14.5 + 6
    // litres. A column left empty on the buffalo line is empty on the Grand line too.
    void grandLineAddsTheTwoTotals()
    {
        const QStringList lines = sales::salesReport(
            services::mainDb(), {sales::SaleKind::Local, kFrom, kTo, sales::MilkChoice::Both}, sales::ReportForm::View);
        QStringList totals;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("Total :")))
                totals << line;
        }
        QCOMPARE(totals.size(), 2);
        const QStringList buffalo = totals[0].split(u'\t');
        const QStringList cow = totals[1].split(u'\t');
        const QStringList grand = lines.last().split(u'\t');
        QCOMPARE(grand.first(), QStringLiteral("Grand :"));
        // Column 0 holds the label, so the comparison starts at column 1.
        for (int i = 1; i < grand.size(); ++i) {
            if (buffalo[i].isEmpty()) {
                QVERIFY(grand[i].isEmpty());
                continue;
            }
            QCOMPARE(grand[i].toDouble(), buffalo[i].toDouble() + cow[i].toDouble());
        }
    }

    void withoutSocietyTheHeadingSaysNA()
    {
        // With no society row, the name and registration number in the heading read NA.
        services::runSql(services::mainDb(), QStringLiteral("delete from SOCIETY_MASTER"));
        const QStringList lines = sales::salesReport(
            services::mainDb(), {sales::SaleKind::Sample, kTo, kTo, sales::MilkChoice::Cow}, sales::ReportForm::View);
        QCOMPARE(lines.first(), QStringLiteral("SAMPLE SALES REPORT    NA -- Regd No :NA "));
        QCOMPARE(lines.at(6), QStringLiteral("02\t1.5\t33.00\t49.50\t0.0\t0.00\t0.00\t1.5\t49.50"));
    }

    void fromLaterThanToIsRefused()
    {
        QWidget *s = desk_->open(QStringLiteral("RPT_SAMPLE_SALES_NEW"));
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kTo);
        child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kFrom);
        auto *list = child<QListWidget>(s, "List1");
        // The stale line shows that List1 is cleared even when the dates are refused.
        list->addItem(QStringLiteral("left from before"));
        click(s, "Command4");
        QCOMPARE(desk_->messageTexts(), QStringList{"Invalid From Or To Dates"});
        QCOMPARE(list->count(), 0);
        QVERIFY(services::readReportBytes().isEmpty());
    }

private:
    std::unique_ptr<SalesDesk> desk_;
};

QTEST_MAIN(SalesReportsTest)
#include "tst_sales_reports.moc"
