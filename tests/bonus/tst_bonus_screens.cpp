// The bonus screens of the current day book driven as the operator does: the figure and
// bank checks give each screen's messages, the views leave the bonus rows in the grid
// with their totals, the prints leave their lists in the report text file, the NEFT
// sheet goes to a spreadsheet with account numbers kept as text, and a failed run shows
// its error and nothing of an earlier one.

#include "../statements/fortnight_society.h"
#include "bonus/bonus_screen.h"
#include "bonus/register_bonus.h"
#include "bonus_probe.h"
#include "bonus_society.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/program_folder.h"
#include "services/report_file.h"
#include "services/sql.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/spreadsheet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace bonus;
using fortnight::matchesGolden;

using namespace bonus_probe;

namespace {

// Reads the litres, amount and bonus totals in that order; a cleared screen gives three empty
// strings.
QStringList totals(QWidget *screen)
{
    return {child<QLineEdit>(screen, "txtTotalLtrs")->text(), child<QLineEdit>(screen, "txtTotalAmount")->text(),
            child<QLineEdit>(screen, "txtBonusAmount")->text()};
}

// A view's grid, totals and heading in one text, for a golden file.
QStringList viewLines(QWidget *screen)
{
    // Putting list, totals and grid in one text means one golden file catches a change in any of
    // them.
    return listLines(screen) + QStringList{QStringLiteral("totals: ") + totals(screen).join(QStringLiteral(" | "))} +
           gridLines(screen);
}

} // namespace

// Each test slot gets a fresh sandbox from init and loses it in cleanup, so messages, databases
// and the report file never carry over.
class BonusScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // A screen of the basis with the month, the kind and the figure filled in.
    std::unique_ptr<BonusScreen> screen(Basis basis, const char *kind, const QString &figure,
                                        const QString &bank = QString())
    {
        // The screen is built but not shown; kind is the object name of the radio button to check.
        // An empty bank leaves the combo's text blank, which the bank checks refuse.
        auto s = std::make_unique<BonusScreen>(basis);
        child<QDateEdit>(s.get(), "DTPicker1")->setDate(bonus_society::kFrom);
        child<QDateEdit>(s.get(), "DTPicker2")->setDate(bonus_society::kTo);
        child<QRadioButton>(s.get(), kind)->setChecked(true);
        child<QLineEdit>(s.get(), "txtRs")->setText(figure);
        child<QComboBox>(s.get(), "cmbBankName")->setEditText(bank);
        return s;
    }

private slots:
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        // The exports land in the sandbox, not in the system's temporary space.
        sandbox_->keepTemporaryFilesInside();
        sandbox_->openDatabases();
        bonus_society::build();
        // Set before any print runs.
        services::appState().societyName = QStringLiteral("SRI LAKSHMI MPCS");
        // The prints hand the report file to the outside script, which does nothing here.
        services::appState().printerMode = QStringLiteral("Normal");
        // A script that only exits 0 stands where the prints hand over the report file. Owner
        // execute permission is needed for it to be run.
        harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void cleanup() { sandbox_.reset(); }

    void figureAndBankChecks_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("figure");
        // button is the object name of the push button clicked with the figure under test.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const int litres = int(Basis::PerLitre), percentage = int(Basis::Percentage),
                  fortnights = int(Basis::Fortnights);
        QTest::newRow("litres, empty") << litres << ""
                                       << "cmdview"
                                       << "Enter Rs Per Liter";
        QTest::newRow("litres, 0, print") << litres << "0"
                                          << "cmdprint"
                                          << "Enter Rs Per Liter";
        QTest::newRow("litres, 00") << litres << "00"
                                    << "Command4"
                                    << "Enter Rs Per Liter";
        QTest::newRow("percentage, 0") << percentage << "0"
                                       << "cmdview"
                                       << "Enter %";
        QTest::newRow("percentage, .0, acquittance") << percentage << ".0"
                                                     << "Command1"
                                                     << "Enter %";
        QTest::newRow("fortnights, 00") << fortnights << "00"
                                        << "cmdview"
                                        << "Enter No Of Months";
        QTest::newRow("fortnights, (") << fortnights << "("
                                       << "Command7"
                                       << "Enter No Of Months";
        QTest::newRow("fortnights, no bank") << fortnights << "24"
                                             << "Command5"
                                             << "Select The Bank Name";
        QTest::newRow("fortnights, no bank, NEFT") << fortnights << "24"
                                                   << "Command7"
                                                   << "Select The Bank Name";
    }
    void figureAndBankChecks()
    {
        QFETCH(int, basis);
        QFETCH(QString, figure);
        QFETCH(QString, button);
        QFETCH(QString, message);
        // A valid figure of 1 comes first, and a view is made with it (Command6 on the fortnights
        // screen, cmdview on the others). That puts content on screen for the later comparison to
        // prove untouched.
        auto s = screen(Basis(basis), "optBuffalo", QStringLiteral("1"));
        click(s.get(), basis == int(Basis::Fortnights) ? "Command6" : "cmdview");
        const QStringList before = viewLines(s.get());
        // The valid view must raise no message, so the one message checked below comes from the
        // refused click alone.
        QVERIFY(sandbox_->messages.isEmpty());
        child<QLineEdit>(s.get(), "txtRs")->setText(figure);
        click(s.get(), qPrintable(button));
        // Exactly one message, with the expected text; the two "no bank" rows pass a valid 24 and
        // fail only on the blank bank.
        QCOMPARE(sandbox_->messageTexts(), QStringList{message});
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        // A refused figure leaves what the screen shows as it was, and prints nothing.
        QCOMPARE(viewLines(s.get()), before);
        // Neither the first view nor the refused click wrote to the report file.
        QVERIFY(services::readReportBytes().isEmpty());
    }

    void litresViews()
    {
        auto s = screen(Basis::PerLitre, "optBuffaloAndCow", QStringLiteral("0.5"));
        // The grid's heading row is in place before any view is run.
        QCOMPARE(gridLines(s.get()).first(),
                 QStringLiteral("S No\tPr No\tProducer Name\tAC No\tLtrs\tAmount\tBonus\tMilk"));
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "litres_view_all.txt"));
        child<QComboBox>(s.get(), "cmbBankName")->setEditText(bonus_society::kStMarys);
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "litres_view_st_marys.txt"));
        click(s.get(), "Command4");
        QVERIFY(matchesGolden(viewLines(s.get()), "litres_view_no_account.txt"));
        // A bank with no producers is not an error. The totals stay empty, the grid keeps its
        // heading and one blank row, and no message appears.
        child<QComboBox>(s.get(), "cmbBankName")->setEditText(QStringLiteral("NO SUCH BANK"));
        click(s.get(), "cmdview");
        QCOMPARE(totals(s.get()), QStringList({"", "", ""}));
        QCOMPARE(gridLines(s.get()).size(), 2);
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void litresPrints()
    {
        auto s = screen(Basis::PerLitre, "optBuffalo", QStringLiteral("0.5"), bonus_society::kAndhra);
        click(s.get(), "cmdprint");
        // Each golden is checked right after its click, against what that print left in the report
        // file.
        QVERIFY(matchesGolden(reportFileLines(), "litres_statement_buffalo.txt"));
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(reportFileLines(), "litres_acquittance_buffalo.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void percentagePrintsAndViews()
    {
        auto s = screen(Basis::Percentage, "optBuffaloAndCow", QStringLiteral("2.5"));
        click(s.get(), "cmdprint");
        QVERIFY(matchesGolden(reportFileLines(), "percentage_statement_both.txt"));
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(reportFileLines(), "percentage_acquittance_both.txt"));
        // Switching the kind needs only the radio button and a new view; the figure stays 2.5.
        child<QRadioButton>(s.get(), "optCow")->setChecked(true);
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "percentage_view_cow.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void emptyPeriodPrints()
    {
        auto s = screen(Basis::Fortnights, "optCow", QStringLiteral("24"), bonus_society::kAndhra);
        // The first half of January 2023 holds no receipts, so each list is printed empty.
        child<QDateEdit>(s.get(), "DTPicker1")->setDate(QDate(2023, 1, 1));
        child<QDateEdit>(s.get(), "DTPicker2")->setDate(QDate(2023, 1, 15));
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(reportFileLines(), "fortnights_acquittance_empty.txt"));
        click(s.get(), "Command5");
        QVERIFY(matchesGolden(reportFileLines(), "fortnights_bank_empty.txt"));
        click(s.get(), "cmdview");
        QCOMPARE(totals(s.get()), QStringList({"", "", ""}));
        // The view's list still has six lines with no rows behind it.
        QCOMPARE(listLines(s.get()).size(), 6);
    }

    void fortnightViews()
    {
        auto s = screen(Basis::Fortnights, "optBuffalo", QStringLiteral("24"), bonus_society::kStMarys);
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "fortnights_view_sup_st_marys.txt"));
        screenshot(s.get(), "bonus_fortnights_bank_view");
        // On this screen Command4, Command2 and Command6 make further views from the same
        // filled-in fields.
        click(s.get(), "Command4");
        QVERIFY(matchesGolden(viewLines(s.get()), "fortnights_view_bank_st_marys.txt"));
        click(s.get(), "Command2");
        QVERIFY(matchesGolden(viewLines(s.get()), "fortnights_view_no_account.txt"));
        click(s.get(), "Command6");
        // The acquittance view narrows the grid to 7 columns.
        QCOMPARE(child<ui::Grid>(s.get(), "flgEntryGrid")->cols(), 7);
        QVERIFY(matchesGolden(viewLines(s.get()), "fortnights_view_acquittance.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void fortnightPrints()
    {
        auto s = screen(Basis::Fortnights, "optBuffaloAndCow", QStringLiteral("24"), bonus_society::kStMarys);
        click(s.get(), "cmdprint");
        QVERIFY(matchesGolden(reportFileLines(), "fortnights_sup_st_marys.txt"));
        // The bank list is printed for Andhra after changing only the combo's text.
        child<QComboBox>(s.get(), "cmbBankName")->setEditText(bonus_society::kAndhra);
        click(s.get(), "Command5");
        QVERIFY(matchesGolden(reportFileLines(), "fortnights_bank_andhra.txt"));
        click(s.get(), "Command3");
        QVERIFY(matchesGolden(reportFileLines(), "fortnights_no_account.txt"));
        // The no-account list ends with CRLF line endings after its closing line.
        QVERIFY(services::readReportBytes().endsWith("Unit Officer\r\n"));
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(reportFileLines(), "fortnights_acquittance_both.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void neftSheetToSpreadsheet()
    {
        auto s = screen(Basis::Fortnights, "optBuffaloAndCow", QStringLiteral("24"), bonus_society::kStMarys);
        click(s.get(), "Command7");
        QVERIFY(matchesGolden(viewLines(s.get()), "fortnights_neft_st_marys.txt"));
        child<QComboBox>(s.get(), "cmbBankName")->setEditText(bonus_society::kAndhra);
        click(s.get(), "Command7");
        QVERIFY(matchesGolden(viewLines(s.get()), "fortnights_neft_andhra.txt"));
        screenshot(s.get(), "bonus_fortnights_neft");
        // exported clicks the button and returns the files opened; each export must open exactly
        // one.
        const QStringList opened = exported(s.get(), "cmdExport");
        QCOMPARE(opened.size(), 1);
        // The exported file is an xlsx package. Its sheet and shared-string parts are unzipped to
        // check cell types.
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        const QByteArray strings = unzipped(opened.first(), "xl/sharedStrings.xml");
        // The debit and beneficiary accounts are text cells that keep their leading zeros.
        QVERIFY(strings.contains("<t>0012345678</t>"));
        QVERIFY(strings.contains("<t>00112233445566</t>"));
        // t="s" marks a cell as a shared string, so E2 and C2 hold text rather than numbers.
        QVERIFY(QRegularExpression(R"(<c r="E2" s="\d+" t="s">)").match(sheet).hasMatch());
        QVERIFY(QRegularExpression(R"(<c r="C2" s="\d+" t="s">)").match(sheet).hasMatch());
        QVERIFY(sandbox_->messages.isEmpty());
    }

    // The bank's upload sheet carries every transfer amount with two decimals: in the grid,
    // in the work table it is built in and in the exported sheet.
    void neftAmountsCarryTwoDecimals_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("transfer");
        QTest::newRow("one decimal") << 76.1 << "76.10";
        QTest::newRow("a trailing zero") << 18.9 << "18.90";
        QTest::newRow("whole rupees") << 10.0 << "10.00";
    }
    void neftAmountsCarryTwoDecimals()
    {
        QFETCH(double, amount);
        QFETCH(QString, transfer);
        const QString bank = QStringLiteral("CANARA BANK");
        // Gives producer 21 an account at this bank, so the NEFT sheet has a row for him.
        harness::account(21, bank, QStringLiteral("0021"), QStringLiteral("CNRB0000021"));
        bonus_society::receipt({QDate(2024, 3, 10), 21, "KOTAIAH", "B", 2, amount});
        // A figure of 1 divides the amount by 1, so the transfer is the receipt's amount: 76.1 / 1
        // shows as "76.10".
        auto s = screen(Basis::Fortnights, "optBuffaloAndCow", QStringLiteral("1"), bank);
        click(s.get(), "Command7");
        // Row 0 is the heading; row 1, column 3 holds the transfer text.
        QCOMPARE(child<ui::Grid>(s.get(), "flgEntryGrid")->textMatrix(1, 3), transfer);
        // The work table must store the amount as that text, not as a number.
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT amount FROM STATEMENT_ABSTRACT_REPORT")),
                 QVariant(transfer));
        const QStringList opened = exported(s.get(), "cmdExport");
        QCOMPARE(opened.size(), 1);
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        // D2 is a shared string, so the two decimals reach the sheet as written.
        QVERIFY(QRegularExpression(R"(<c r="D2" s="\d+" t="s">)").match(sheet).hasMatch());
        QVERIFY(unzipped(opened.first(), "xl/sharedStrings.xml").contains("<t>" + transfer.toUtf8() + "</t>"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    // A work table made when its amount was a number column is made again at the next
    // start: its rows stay, and the sheet's amounts then keep their two decimals.
    void olderStatementWorkTableKeepsTheSheetsTexts()
    {
        const QSqlDatabase db = services::mainDb();
        services::runSql(db, QStringLiteral("DROP TABLE STATEMENT_ABSTRACT_REPORT"));
        // Rebuilds the work table with amount as a REAL column, as an older start would have left
        // it.
        services::runSql(db, QStringLiteral(R"(CREATE TABLE STATEMENT_ABSTRACT_REPORT (
            from_date DATE_TEXT, to_date DATE_TEXT, producer_no REAL, producer_name TEXT(255) COLLATE NOCASE,
            milk_session TEXT(255) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE, ltrs REAL, amount REAL,
            bank_name TEXT(255) COLLATE NOCASE, account_no TEXT(255) COLLATE NOCASE,
            society_bank_name TEXT(255) COLLATE NOCASE, society_account_no TEXT(255) COLLATE NOCASE,
            Type TEXT(255) COLLATE NOCASE, recovery_amount REAL))"));
        services::runSql(db, QStringLiteral("INSERT INTO STATEMENT_ABSTRACT_REPORT (producer_no, amount, Type) "
                                            "VALUES (4, 288.75, 'COLLECTION')"));
        // Closing and reopening makes the start-up step meet the older table.
        services::closeDatabases();
        sandbox_->openDatabases();
        // The older row survives the remake, with its producer number, amount and Type unchanged.
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT producer_no || '|' || amount || '|' || "
                                                                     "Type FROM STATEMENT_ABSTRACT_REPORT"))
                     .toString(),
                 QStringLiteral("4.0|288.75|COLLECTION"));
        auto s = screen(Basis::Fortnights, "optBuffaloAndCow", QStringLiteral("24"), bonus_society::kStMarys);
        click(s.get(), "Command7");
        // After the NEFT run the table holds only this run's two transfers, 13.75 and 41.67.
        QCOMPARE(services::scalar(services::mainDb(),
                                  QStringLiteral("SELECT group_concat(amount, ' ') FROM "
                                                 "(SELECT amount FROM STATEMENT_ABSTRACT_REPORT ORDER BY amount)"))
                     .toString(),
                 QStringLiteral("13.75 41.67"));
        // typeof returns text, so the remade column keeps the amounts as texts.
        QCOMPARE(services::scalar(services::mainDb(), QStringLiteral("SELECT typeof(amount) FROM "
                                                                     "STATEMENT_ABSTRACT_REPORT LIMIT 1"))
                     .toString(),
                 QStringLiteral("text"));
    }

    void bankViewExportKeepsAccountsAsText()
    {
        auto s = screen(Basis::PerLitre, "optBuffaloAndCow", QStringLiteral("1"), bonus_society::kAndhra);
        click(s.get(), "cmdview");
        const QStringList opened = exported(s.get(), "cmdExport");
        QCOMPARE(opened.size(), 1);
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        // Columns A to F are text, the litres a number.
        QVERIFY(QRegularExpression(R"(<c r="F2" s="\d+" t="s">)").match(sheet).hasMatch());
        QVERIFY(QRegularExpression(R"(<c r="B2" s="\d+" t="s">)").match(sheet).hasMatch());
        // G2 has no type attribute and a plain value, so the litres export as a number.
        QVERIFY(QRegularExpression(R"(<c r="G2"[^>]*><v>12.5</v>)").match(sheet).hasMatch());
        // The account number keeps its leading zeros because its column is exported as text.
        QVERIFY(unzipped(opened.first(), "xl/sharedStrings.xml").contains("<t>0098765</t>"));
    }

    // The percentage screen's second export copies the grid as it is: numbers stay numbers.
    void plainExportSetsNoTextColumns()
    {
        auto s = screen(Basis::Percentage, "optBuffaloAndCow", QStringLiteral("2.5"), bonus_society::kAndhra);
        click(s.get(), "cmdview");
        const QStringList opened = exported(s.get(), "cmdExport");
        QCOMPARE(opened.size(), 1);
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        // cmdExport writes B2 as the number 1, and no <cols> element sets any column's format.
        QVERIFY(QRegularExpression(R"(<c r="B2"[^>]*><v>1</v>)").match(sheet).hasMatch());
        QVERIFY(!sheet.contains(QStringLiteral("<cols>")));
        // On this screen Command3 is the formatted export, where B2 becomes a shared-string text
        // cell.
        const QStringList formatted = exported(s.get(), "Command3");
        QCOMPARE(formatted.size(), 1);
        const QString textSheet = QString::fromUtf8(unzipped(formatted.first(), "xl/worksheets/sheet1.xml"));
        QVERIFY(QRegularExpression(R"(<c r="B2" s="\d+" t="s">)").match(textSheet).hasMatch());
    }

    void createMdbStaysHidden()
    {
        auto s = screen(Basis::Percentage, "optBuffalo", QString());
        // Even on a shown screen the button stays invisible; click() still fires it from code.
        s->show();
        auto *createMdb = child<QPushButton>(s.get(), "Command2");
        QCOMPARE(createMdb->text(), QStringLiteral("Create MDB"));
        QVERIFY(!createMdb->isVisible());
        const QString file = services::programPath(QStringLiteral("mydb.mdb"));
        createMdb->click();
        QVERIFY(QFile::exists(file));
        // The file is an ordinary empty database that opens without any password.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mydb"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("mydb"));
        // Bytes are appended so a second click that rewrote the file would change its size.
        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        f.write("kept");
        f.close();
        const qint64 size = QFileInfo(file).size();
        createMdb->click();
        // An existing file is left as it is.
        QCOMPARE(QFileInfo(file).size(), size);
        QVERIFY(sandbox_->messages.isEmpty());
        QVERIFY(!createMdb->isVisible());
    }

    // A view that cannot be made says why and shows nothing of the view before it.
    void failedViewHidesTheLastOne()
    {
        auto s = screen(Basis::Fortnights, "optBuffaloAndCow", QStringLiteral("24"), bonus_society::kAndhra);
        // A first good view fills the totals, so the later clearing can be seen.
        click(s.get(), "Command6");
        QVERIFY(!totals(s.get()).first().isEmpty());
        // Without this table the next view cannot be built.
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE PRODUCERS_ADDITIONAL_DETAILS"));
        click(s.get(), "Command6");
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QVERIFY(sandbox_->messages.first().text.contains(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")));
        QCOMPARE(totals(s.get()), QStringList({"", "", ""}));
        QCOMPARE(listLines(s.get()), QStringList());
        // Row 1 of the grid is blank once the tab separators are removed, so no earlier figure is
        // left.
        QCOMPARE(QString(gridLines(s.get()).at(1)).remove(u'\t'), QString());
        click(s.get(), "Command1");
        // Clicking Command1 after the failure adds no second message.
        QCOMPARE(sandbox_->messages.size(), 1);
    }

    void escapeCloses()
    {
        auto s = screen(Basis::Percentage, "optBuffalo", QString());
        s->show();
        s->activateWindow();
        // The window must be active for the key press to reach it.
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        QVERIFY(!child<QPushButton>(s.get(), "cmdexit")->isVisible());
        child<QLineEdit>(s.get(), "txtRs")->setFocus();
        QTest::keyClick(child<QLineEdit>(s.get(), "txtRs"), Qt::Key_Escape);
        // QTRY_VERIFY waits for the screen to close after Escape, since the exit button is hidden.
        QTRY_VERIFY(!s->isVisible());
    }

    void menuItemsOpenTheScreens()
    {
        // Registration must happen before the menu names can be looked up.
        registerBonusScreens();
        for (const char *name :
             {"BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA", "BONUS_CALCULATION_REPORT_BY_PERCENTAGE_NEW_DATA",
              "BONUS_CALCULATION_REPORT_BY_MONTHS_NEW_DATA"}) {
            QVERIFY(ui::screenExists(QLatin1String(name)));
            QWidget *s = ui::showScreen(QLatin1String(name));
            QVERIFY(s);
            QCOMPARE(s->objectName(), QLatin1String(name));
            // Each screen opens with two entries in the bank combo and the buffalo kind checked.
            QCOMPARE(child<QComboBox>(s, "cmbBankName")->count(), 2);
            QVERIFY(child<QRadioButton>(s, "optBuffalo")->isChecked());
            s->close();
            // The test closes and deletes each screen itself, so none leaks into the next name's
            // check.
            delete s;
        }
    }
};

QTEST_MAIN(BonusScreensTest)
#include "tst_bonus_screens.moc"
