// The fortnight report screens driven as the operator does: their controls fit the
// counter PC's screen, their checks give the system's messages, their views show the
// statement and the lists, their prints leave the report in the report text file, and
// the transfer sheet goes to a spreadsheet with account numbers kept as text.

#include "fortnight_society.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "statements/bank_statement_screen.h"
#include "statements/payments_report_screen.h"
#include "statements/register_statements.h"
#include "statements/statement_report_screen.h"
#include "services/sql.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/spreadsheet.h"

#include <QApplication>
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

using namespace statements;

namespace {

// Pictures of the screens for a reader, written only when QUELM_SCREENSHOTS names a folder.
void screenshot(QWidget *screen, const char *name)
{
    const QString folder = qEnvironmentVariable("QUELM_SCREENSHOTS");
    if (!folder.isEmpty())
        screen->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

// Finds a descendant of the given type by object name. When none matches it logs the name and
// returns null, so a missing control shows up in the test output.
template <class W = QWidget> W *child(QWidget *screen, const char *name)
{
    auto *w = screen->findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s", name);
    return w;
}

void click(QWidget *screen, const char *name)
{
    // A left click on the button emits its clicked signal, just as the operator's click would.
    QTest::mouseClick(child<QPushButton>(screen, name), Qt::LeftButton);
}

QStringList listLines(QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Reads the whole report file, splits it with the service's own line splitter, and decodes each
// line as Latin-1 for comparison with the golden files.
QStringList reportFileLines()
{
    QStringList lines;
    for (const QByteArray &line : services::splitReportLines(services::readReportBytes()))
        lines << QString::fromLatin1(line);
    return lines;
}

QStringList gridRows(ui::Grid *grid)
{
    QStringList rows;
    // Row 0 is the header, which the tests check separately with `textMatrix(0, …)`, so only data
    // rows are collected here.
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join(u'\t');
    }
    return rows;
}

QByteArray unzipped(const QString &xlsx, const QString &member)
{
    QProcess unzip;
    // `unzip -p` writes the named workbook member to standard output without extracting files.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    // A run that does not finish within 30 seconds, or that exits non-zero, yields empty bytes.
    // The later `contains` and regex checks then fail instead of hanging.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

// The workbooks an export button hands to the spreadsheet program.
QStringList exported(QWidget *screen, const char *button)
{
    QStringList opened;
    // The opener records each path and reports success, so no spreadsheet program is started.
    ui::setSpreadsheetOpener([&](const QString &path) {
        opened << path;
        return true;
    });
    click(screen, button);
    // The opener is reset after the click because the lambda holds a reference to `opened`, which
    // is destroyed when this function returns.
    ui::setSpreadsheetOpener({});
    return opened;
}

} // namespace

class StatementScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // All three screens name their period controls alike, so one helper sets the fortnight on any
    // of them.
    void setPeriod(QWidget *screen)
    {
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(fortnight::kFrom);
        child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(fortnight::kTo);
    }

private slots:
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        // The exports land in the sandbox, not in the system's temporary space.
        sandbox_->keepTemporaryFilesInside();
        sandbox_->openDatabases();
        fortnight::build();
        // The prints hand the report file to the outside script, which does nothing here.
        services::appState().printerMode = QStringLiteral("Normal");
        // A script that only exits 0 is written where the print step looks for it. It is made
        // executable by its owner so the print can run it.
        harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void cleanup() { sandbox_.reset(); }

    void controlsFitTheCounterScreen_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QStringList>("controls");
        // The statement and payments screens share these controls. Each test row below adds the
        // controls peculiar to that screen.
        const QStringList reportControls{"Label1",
                                         "Label5",
                                         "dtpFromDateConsolidated",
                                         "Label4",
                                         "dtpToDateConsolidated",
                                         "Label6",
                                         "txtProducerNoFrom",
                                         "Label7",
                                         "txtProducerNoTo",
                                         "Command1",
                                         "Command4",
                                         "List1",
                                         "cmdExit"};
        QTest::newRow("RPT_STATEMENT_NEW")
            << "RPT_STATEMENT_NEW"
            << reportControls + QStringList{"optBuffalo", "optCow", "optBuffaloAndCow", "Frame2"};
        QTest::newRow("RPT_PAYMENTS_NEW") << "RPT_PAYMENTS_NEW" << reportControls + QStringList{"Frame2"};
        QTest::newRow("RPT_BANK_STATEMENT") << "RPT_BANK_STATEMENT"
                                            << QStringList{"Label1",
                                                           "cmbBankName",
                                                           "dtpFromDateConsolidated",
                                                           "dtpToDateConsolidated",
                                                           "flgEntryGrid",
                                                           "txtTotalAmount",
                                                           "Command1",
                                                           "Command5",
                                                           "Command4",
                                                           "Command6",
                                                           "Command7",
                                                           "Command9",
                                                           "Command8",
                                                           "Command10",
                                                           "Command15",
                                                           "Command11",
                                                           "Command16",
                                                           "Command12",
                                                           "Command17",
                                                           "Command2",
                                                           "Command18",
                                                           "cmdExit"};
    }
    void controlsFitTheCounterScreen()
    {
        QFETCH(QString, screenName);
        QFETCH(QStringList, controls);
        std::unique_ptr<QWidget> screen;
        if (screenName == u"RPT_STATEMENT_NEW")
            screen = std::make_unique<StatementReportScreen>();
        else if (screenName == u"RPT_PAYMENTS_NEW")
            screen = std::make_unique<PaymentsReportScreen>();
        else
            screen = std::make_unique<BankStatementScreen>();
        // The screen is shrunk to at most 1024 by 680 before it is shown. After it is exposed, the
        // check confirms it stayed inside that size.
        screen->resize(screen->size().boundedTo(QSize(1024, 680)));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QVERIFY(screen->width() <= 1024 && screen->height() <= 680);
        const QRect inside = screen->rect();
        for (const QString &name : controls) {
            auto *w = screen->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            QVERIFY2(w->isVisible(), qPrintable(name));
            // `mapTo` gives the control's top-left corner in the screen's coordinates, so nested
            // controls are checked against the whole screen rectangle.
            const QRect at(w->mapTo(screen.get(), QPoint(0, 0)), w->size());
            QVERIFY2(inside.contains(at), qPrintable(name));
        }
        screenshot(screen.get(), qPrintable(screenName));
    }

    void statementViewAndPrint()
    {
        StatementReportScreen screen;
        setPeriod(&screen);
        child<QRadioButton>(&screen, "optBuffaloAndCow")->setChecked(true);
        click(&screen, "Command1");
        // The view puts 0 into the empty From box before listing.
        QCOMPARE(child<QLineEdit>(&screen, "txtProducerNoFrom")->text(), QStringLiteral("0"));
        QVERIFY(fortnight::matchesGolden(listLines(child<QListWidget>(&screen, "List1")), "statement_view_both.txt"));
        // Viewing must leave the report file empty. Only the print writes it.
        QVERIFY(services::readReportBytes().isEmpty());
        click(&screen, "Command4");
        QVERIFY(fortnight::matchesGolden(reportFileLines(), "statement_print_both.txt"));
        // The printed report ends with the Supervisor line and a CRLF line ending.
        QVERIFY(services::readReportBytes().endsWith("Supervisor\r\n"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void statementProducerRange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("9 to 10 passes") << "9"
                                        << "10" << QStringList{};
        QTest::newRow("10 to 9 is refused") << "10"
                                            << "9" << QStringList{kProducerFromMustBeLess};
        // An empty To box is refused with the same message as a reversed range.
        QTest::newRow("5 to an empty box is refused") << "5"
                                                      << "" << QStringList{kProducerFromMustBeLess};
    }
    void statementProducerRange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, messages);
        StatementReportScreen screen;
        child<QLineEdit>(&screen, "txtProducerNoFrom")->setText(from);
        child<QLineEdit>(&screen, "txtProducerNoTo")->setText(to);
        click(&screen, "Command1");
        QCOMPARE(sandbox_->messageTexts(), messages);
    }

    void paymentsViewAndChecks()
    {
        PaymentsReportScreen screen;
        setPeriod(&screen);
        click(&screen, "Command1");
        // With both producer boxes empty, the first check reports the From box.
        QCOMPARE(sandbox_->messageTexts(), QStringList{"Enter Producer No From"});
        child<QLineEdit>(&screen, "txtProducerNoFrom")->setText("1");
        child<QLineEdit>(&screen, "txtProducerNoTo")->setText("7");
        click(&screen, "Command1");
        QVERIFY(fortnight::matchesGolden(listLines(child<QListWidget>(&screen, "List1")), "payments_view.txt"));
        click(&screen, "Command4");
        QVERIFY(fortnight::matchesGolden(reportFileLines(), "payments_print.txt"));
        // The single message is the earlier one, so the view and the print added none.
        QCOMPARE(sandbox_->messages.size(), 1);
    }

    void bankListsFromTheButtons()
    {
        BankStatementScreen screen;
        setPeriod(&screen);
        auto *bank = child<QComboBox>(&screen, "cmbBankName");
        // The bank box offers two banks but starts with no current text, so the first click is
        // refused with kSelectTheBankName.
        QCOMPARE(bank->count(), 2);
        QCOMPARE(bank->currentText(), QString());
        click(&screen, "Command1");
        QCOMPARE(sandbox_->messageTexts(), QStringList{kSelectTheBankName});

        bank->setEditText(fortnight::kStMarys);
        click(&screen, "Command5");
        auto *grid = child<ui::Grid>(&screen, "flgEntryGrid");
        QCOMPARE(child<QLineEdit>(&screen, "txtTotalAmount")->text(), QString());
        // The St Mary's list here has no rows. The grid keeps one blank row of seven cells and the
        // total box stays empty.
        QCOMPARE(gridRows(grid), QStringList{"\t\t\t\t\t\t"});

        bank->setEditText(fortnight::kAndhra);
        click(&screen, "Command1");
        QCOMPARE(child<QLineEdit>(&screen, "txtTotalAmount")->text(), QStringLiteral("664.38"));
        // The grid row begins with S No 1, then Pr No 1. The header check below confirms column 1
        // is the producer number.
        QCOMPARE(gridRows(grid), QStringList{"1\t1\tRAMA KRISHNA REDDY\tANDHRA BANK\tANDB0000123\t0012345678\t664.38"});
        QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("Pr No"));

        click(&screen, "Command16");
        QVERIFY(fortnight::matchesGolden(reportFileLines(), "print_all_plus.txt"));
        click(&screen, "Command11");
        // Command11 replaces the total with the minus figure, -142.37.
        QCOMPARE(child<QLineEdit>(&screen, "txtTotalAmount")->text(), QStringLiteral("-142.37"));
        // Only the select-bank message from the first click was raised.
        QCOMPARE(sandbox_->messages.size(), 1);
    }

    void transferSheetToSpreadsheet()
    {
        BankStatementScreen screen;
        setPeriod(&screen);
        child<QComboBox>(&screen, "cmbBankName")->setEditText(fortnight::kAndhra);
        click(&screen, "Command17");
        auto *grid = child<ui::Grid>(&screen, "flgEntryGrid");
        QCOMPARE(child<QLineEdit>(&screen, "txtTotalAmount")->text(), QStringLiteral("664.38"));
        // The row holds eleven cells, ending with the transfer information built from 1 to 15
        // March 2024.
        QCOMPARE(gridRows(grid), QStringList{"1\tNEFT\t00112233445566\t664.38\t0012345678\t10\tRAMA KRISHNA "
                                             "REDDY\tSRI LAKSHMI MPCS\tNA\tANDB0000123\tMPFrom010324To150324"});
        QCOMPARE(grid->textMatrix(0, 10), QStringLiteral("SENDER TO RECEIVER INFO"));
        const QStringList opened = exported(&screen, "Command18");
        QCOMPARE(opened.size(), 1);
        // An xlsx workbook is a zip archive. The sheet cells and the shared string table are read
        // as separate members.
        const QByteArray sheet = unzipped(opened.first(), "xl/worksheets/sheet1.xml");
        const QByteArray strings = unzipped(opened.first(), "xl/sharedStrings.xml");
        // Account numbers are text cells that keep their leading zeros; the amount and
        // the account type are numbers.
        QVERIFY(strings.contains("<t>0012345678</t>"));
        QVERIFY(strings.contains("<t>00112233445566</t>"));
        // `t="s"` marks a shared-string cell, so E2, the account column, holds text. Numbers
        // appear as plain `<v>` values, as in D2 and F2.
        QVERIFY(QRegularExpression(R"(<c r="E2" s="\d+" t="s">)").match(QString::fromUtf8(sheet)).hasMatch());
        QVERIFY(QRegularExpression(R"(<c r="D2"[^>]*><v>664.38</v>)").match(QString::fromUtf8(sheet)).hasMatch());
        QVERIFY(QRegularExpression(R"(<c r="F2"[^>]*><v>10</v>)").match(QString::fromUtf8(sheet)).hasMatch());
        // Columns 1 to 3 are given a fixed width.
        QVERIFY(sheet.contains(R"(<col min="1" max="3" width="15.7109375" style=)"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void statementListToSpreadsheet()
    {
        BankStatementScreen screen;
        setPeriod(&screen);
        child<QComboBox>(&screen, "cmbBankName")->setEditText(fortnight::kAndhra);
        // Command5 fills the list that Command2 then exports.
        click(&screen, "Command5");
        const QStringList opened = exported(&screen, "Command2");
        QCOMPARE(opened.size(), 1);
        // A2 through F2 are text cells and G2 is the number -142.37. The account 0098765 keeps its
        // leading zeros in the shared strings.
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        // S No to Account No are text, the amount a number.
        QVERIFY(QRegularExpression(R"(<c r="F2" s="\d+" t="s">)").match(sheet).hasMatch());
        QVERIFY(QRegularExpression(R"(<c r="A2" s="\d+" t="s">)").match(sheet).hasMatch());
        QVERIFY(QRegularExpression(R"(<c r="G2"[^>]*><v>-142.37</v>)").match(sheet).hasMatch());
        QVERIFY(unzipped(opened.first(), "xl/sharedStrings.xml").contains("<t>0098765</t>"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    // A list that cannot read every figure is never shown half-made: the one critical box
    // names the error.
    void databaseErrorStopsTheList()
    {
        BankStatementScreen screen;
        setPeriod(&screen);
        // The table is dropped after the screen is built, so the failure happens while the list
        // runs.
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE RECOVERIES_ENTRY"));
        click(&screen, "Command15");
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QVERIFY(sandbox_->messages.first().text.contains(QStringLiteral("RECOVERIES_ENTRY")));
        // The total box stays empty, so no partial total is shown.
        QCOMPARE(child<QLineEdit>(&screen, "txtTotalAmount")->text(), QString());
    }

    void enterMovesThroughTheFields()
    {
        StatementReportScreen screen;
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        const QStringList order{"dtpFromDateConsolidated", "dtpToDateConsolidated", "txtProducerNoFrom",
                                "txtProducerNoTo", "Command1"};
        // Focus starts in the From date, and each Return must move it to the next field in
        // `order`.
        child(&screen, "dtpFromDateConsolidated")->setFocus();
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget *field = child(&screen, qPrintable(order.at(i)));
            // A date edit's focus may sit on its inner editor, so a descendant having focus also
            // counts. QTRY_COMPARE waits for focus changes that arrive after the key event.
            QTRY_COMPARE(QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()),
                         true);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTRY_COMPARE(QApplication::focusWidget(), child(&screen, "Command1"));
        child(&screen, "txtProducerNoTo")->setFocus();
        // Left in the To box moves focus back to the From box.
        QTest::keyClick(child(&screen, "txtProducerNoTo"), Qt::Key_Left);
        QTRY_COMPARE(QApplication::focusWidget(), child(&screen, "txtProducerNoFrom"));
    }

    void menuItemsOpenTheScreens()
    {
        // Registration comes first, because `screenExists` and `showScreen` look the screens up by
        // name.
        registerStatementScreens();
        for (const char *name : {"RPT_STATEMENT_NEW", "RPT_PAYMENTS_NEW", "RPT_BANK_STATEMENT"}) {
            QVERIFY(ui::screenExists(QLatin1String(name)));
            // Each name opens a screen whose object name equals that name. The test closes and
            // deletes it itself.
            QWidget *screen = ui::showScreen(QLatin1String(name));
            QVERIFY(screen);
            QCOMPARE(screen->objectName(), QLatin1String(name));
            screen->close();
            delete screen;
        }
    }
};

// Unlike the list tests, these screens need a full QApplication.
QTEST_MAIN(StatementScreensTest)
#include "tst_statement_screens.moc"
