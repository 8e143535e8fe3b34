// The dairy register report and the dairy register on a small fixture of invoices and
// day book receipts: the listed and printed lines against golden files, byte for byte,
// the worked line of a session, the totals under their headings and the refusals.

#include "sales/dairy_register.h"
#include "sales/dairy_register_screen.h"
#include "sales_desk.h"
#include "services/schema.h"
#include "society.h"

#include <QRadioButton>

using namespace sales_test;

namespace {

// The period runs from 30 January to 1 February 2024. The fixture also has rows on the day after
// kTo, which no line or total may include.
const QDate kFrom(2024, 1, 30);
const QDate kTo(2024, 2, 1);

// Inserts an invoice straight into the table with the amounts as given. The register shows these
// stored amounts, while the report prices from its own rate.
void invoice(const char *date, const char *session, const char *milkType, double kgs, double ltrs, double fat,
             double snf, double dairyAmount, double producerAmount)
{
    store::insertRow(services::mainDb(), QStringLiteral("DAIRY_INVOICE"),
                     {{"receipt_date", QLatin1String(date)},
                      {"milk_session", QLatin1String(session)},
                      {"milk_type", QLatin1String(milkType)},
                      {"kgs", kgs},
                      {"ltrs", ltrs},
                      {"fat", fat},
                      {"snf", snf},
                      {"dairy_amount", dairyAmount},
                      {"producer_amount", producerAmount}});
}

// Receipts default to Active, and only a status of "Deleted" is passed to take one back.
void receipt(const QDate &date, const char *session, const char *code, double ltrs, double amount,
             const char *status = "Active")
{
    harness::receipt({.date = date,
                      .session = QLatin1String(session),
                      .milkType = QLatin1String(code),
                      .ltrs = ltrs,
                      .amount = amount,
                      .recordStatus = QLatin1String(status)});
}

// A request holds from, to, the buffalo choice and the dairy rate as typed text, 650 unless given.
sales::DairyRegisterRequest request(bool buffalo, const char *rate = "650")
{
    return {kFrom, kTo, buffalo, QLatin1String(rate)};
}

} // namespace

class DairyRegistersTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        desk_ = std::make_unique<SalesDesk>();
        services::schema::startupGroup1(services::mainDb());
        harness::society({.name = QStringLiteral("SRI LAKSHMI MPCS"), .registrationNo = QStringLiteral("R-77")});
        // The worked session: 101 litres and 4700.00 of active receipts, one taken back.
        receipt(kFrom, "AM", "B", 60, 2800);
        receipt(kFrom, "AM", "B", 41, 1900);
        receipt(kFrom, "AM", "B", 5, 250, "Deleted");
        invoice("2024-01-30", "AM", "BUFFALO", 103.5, 100.4, 7.2, 9, 4843.8, 4698.72);
        // Receipts without an invoice.
        receipt(kFrom, "PM", "B", 50.25, 2300.5);
        // Receipts all taken back, with an invoice.
        receipt(kFrom.addDays(1), "AM", "B", 10, 450, "Deleted");
        invoice("2024-01-31", "AM", "BUFFALO", 10.3, 10, 7, 9, 468.65, 455);
        // An invoice without receipts: no line, but in the totals.
        invoice("2024-02-01", "PM", "BUFFALO", 20.6, 20, 6.8, 9, 910.52, 884);
        // Cow milk, priced on FAT and SNF.
        receipt(kTo, "AM", "C", 30, 1050);
        invoice("2024-02-01", "AM", "COW", 30.9, 30, 4.1, 8.4, 1158.75, 1125);
        // After the period.
        receipt(kTo.addDays(1), "AM", "B", 70, 3000);
        invoice("2024-02-02", "AM", "BUFFALO", 70, 70, 7, 9, 3000, 3000);
    }
    void cleanup()
    {
        for (const char *name : {"RPT_DAIRY_REGISTER_NEW_REPORT", "RPT_DAIRY_REGISTER_NEW"}) {
            if (QWidget *w = ui::openScreen(QLatin1String(name)))
                w->close();
        }
        desk_.reset();
    }

    void linesMatchTheGoldenFiles_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("buffalo");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        using sales::ReportForm;
        QTest::newRow("report buffalo view")
            << false << true << int(ReportForm::View) << "dairy_report_buffalo_view.txt";
        QTest::newRow("report buffalo print")
            << false << true << int(ReportForm::Print) << "dairy_report_buffalo_print.txt";
        QTest::newRow("report cow view") << false << false << int(ReportForm::View) << "dairy_report_cow_view.txt";
        QTest::newRow("register buffalo view")
            << true << true << int(ReportForm::View) << "dairy_register_buffalo_view.txt";
        QTest::newRow("register buffalo print")
            << true << true << int(ReportForm::Print) << "dairy_register_buffalo_print.txt";
    }
    void linesMatchTheGoldenFiles()
    {
        QFETCH(bool, stored);
        QFETCH(bool, buffalo);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Each row picks the stored register or the priced report, and the View or Print form.
        const auto r = request(buffalo);
        const QStringList lines = stored ? sales::dairyRegister(services::mainDb(), r, sales::ReportForm(form))
                                         : sales::dairyRegisterReport(services::mainDb(), r, sales::ReportForm(form));
        QVERIFY(matchesGolden(lines, golden));
    }

    void workedSessionLine()
    {
        // The AM line at rate 650: 650*7.2/100 = 46.8, so 46.8*103.5 = 4843.8 and 46.8*100.4 =
        // 4698.72. The society side is 101 litres and 4700. The differences are 100.4-101 = -0.6,
        // 4843.8-4700 = 143.8 and 4698.72-4700 = -1.28.
        const QStringList view = sales::dairyRegisterReport(services::mainDb(), request(true), sales::ReportForm::View);
        QVERIFY(view.contains(
            QStringLiteral("30     AM     103.5\t100.4\t7.2\t9\t4843.8\t4698.72\t101\t4700\t-0.6\t143.8\t-1.28")));
        // Receipts without an invoice: the dairy's figures are 0, the differences the
        // society's with a minus sign; receipts all taken back still give a line.
        QVERIFY(view.contains(QStringLiteral("30     PM     0\t0\t0\t0\t0\t0\t50.2\t2300.5\t-50.2\t-2300.5\t-2300.5")));
        QVERIFY(view.contains(QStringLiteral("31     AM     10.3\t10\t7\t9\t468.65\t455\t0\t0\t10\t468.65\t455")));
        // Cow at 300 gives 300*(4.1+8.4)/100 = 37.5, so 37.5*30.9 = 1158.75 and 37.5*30 = 1125.
        // The differences are 0, 108.75 and 75.
        const QStringList cow =
            sales::dairyRegisterReport(services::mainDb(), request(false, "300"), sales::ReportForm::View);
        QVERIFY(
            cow.contains(QStringLiteral("1     AM     30.9\t30\t4.1\t8.4\t1158.75\t1125\t30\t1050\t0\t108.75\t75")));
        // The dairy register shows the amounts the invoice stored, whatever the rate.
        const QStringList stored = sales::dairyRegister(services::mainDb(), request(true), sales::ReportForm::View);
        // The register's lines use tabs between date and session, whereas the report uses spaces.
        QVERIFY(stored.contains(QStringLiteral("31\tAM\t10.3\t10\t7\t9\t468.65\t455\t0\t0\t10\t468.65\t455")));
    }

    void printedTotalsStandUnderTheirHeadings_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("label");
        QTest::newRow("report") << false << "Total : ";
        QTest::newRow("register") << true << "Grand Total :";
    }
    void printedTotalsStandUnderTheirHeadings()
    {
        QFETCH(bool, stored);
        QFETCH(QString, label);
        const QStringList lines =
            stored ? sales::dairyRegister(services::mainDb(), request(true), sales::ReportForm::Print)
                   : sales::dairyRegisterReport(services::mainDb(), request(true), sales::ReportForm::Print);
        const QStringList heading = lines.at(stored ? 4 : 4).split(u'\t');
        QCOMPARE(heading.first(), QStringLiteral("Date"));
        QString totalLine;
        for (const QString &line : lines) {
            if (line.startsWith(label))
                totalLine = line;
        }
        const QStringList total = totalLine.split(u'\t');
        QCOMPARE(total.size(), heading.size());
        // The period's kilograms and litres cover the invoice without receipts as well.
        QCOMPARE(total.at(heading.indexOf(QStringLiteral("KGs"))), QStringLiteral("134.4"));
        QCOMPARE(total.at(heading.indexOf(QStringLiteral("SAmt"))), QStringLiteral("7000.5"));
        QVERIFY(total.at(heading.indexOf(QStringLiteral("FAT"))).isEmpty());
        QVERIFY(total.at(heading.indexOf(QStringLiteral("SNF"))).isEmpty());
    }

    void screensListAndPrint_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("print");
        QTest::newRow("report") << "RPT_DAIRY_REGISTER_NEW_REPORT"
                                << "dairy_report_buffalo_view.txt"
                                << "dairy_report_buffalo_print.txt";
        QTest::newRow("register") << "RPT_DAIRY_REGISTER_NEW"
                                  << "dairy_register_buffalo_view.txt"
                                  << "dairy_register_buffalo_print.txt";
    }
    // Both screens carry the same title and start on buffalo, and only the report screen has a
    // rate field. Command1 lists into List1 without writing the report file. Command4 writes the
    // printed form, which ends with "Supervisor" and CRLF.
    void screensListAndPrint()
    {
        QFETCH(QString, screen);
        QFETCH(QString, view);
        QFETCH(QString, print);
        QWidget *s = desk_->open(screen);
        QCOMPARE(s->windowTitle(), QStringLiteral("DAIRY REGISTER REPORT"));
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kFrom);
        child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kTo);
        QVERIFY(child<QRadioButton>(s, "optBuffalo")->isChecked());
        const bool withRate = screen == QLatin1String("RPT_DAIRY_REGISTER_NEW_REPORT");
        QCOMPARE(s->findChild<QLineEdit *>(QStringLiteral("txtDairyRate")) != nullptr, withRate);
        if (withRate)
            setText(s, "txtDairyRate", QStringLiteral("650"));
        click(s, "Command1");
        QVERIFY(matchesGolden(listLines(child<QListWidget>(s, "List1")), view));
        QVERIFY(services::readReportBytes().isEmpty());
        click(s, "Command4");
        QVERIFY(matchesGolden(reportFileLines(), print));
        QVERIFY(services::readReportBytes().endsWith("Supervisor\r\n"));
        QVERIFY(desk_->messages.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("listed");
        QTest::newRow("from after to") << kTo.addDays(1) << "650"
                                       << "Invalid From Or To Dates" << 0;
        QTest::newRow("no rate") << kFrom << ""
                                 << "Enter Dairy Rate" << 1;
    }
    // A from date after to empties the list, while a missing rate leaves the earlier item. Neither
    // writes report bytes.
    void refusals()
    {
        QFETCH(QDate, from);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(int, listed);
        QWidget *s = desk_->open(QStringLiteral("RPT_DAIRY_REGISTER_NEW_REPORT"));
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(from);
        child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kTo);
        setText(s, "txtDairyRate", rate);
        auto *list = child<QListWidget>(s, "List1");
        list->addItem(QStringLiteral("left from before"));
        click(s, "Command1");
        QCOMPARE(desk_->messageTexts(), QStringList{message});
        QCOMPARE(list->count(), listed);
        QVERIFY(services::readReportBytes().isEmpty());
    }

    // A rate of "." prices nothing. The dairy amounts are 0, so the differences are the society's
    // 4700 with a minus sign.
    void rateOfNothingPricesNothing()
    {
        const QStringList view =
            sales::dairyRegisterReport(services::mainDb(), request(true, "."), sales::ReportForm::View);
        QVERIFY(
            view.contains(QStringLiteral("30     AM     103.5\t100.4\t7.2\t9\t0\t0\t101\t4700\t-0.6\t-4700\t-4700")));
    }

private:
    std::unique_ptr<SalesDesk> desk_;
};

QTEST_MAIN(DairyRegistersTest)
#include "tst_dairy_registers.moc"
