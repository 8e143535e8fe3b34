// The rate-chart import: the dairy's .xls files read through FreeXL (fixtures made by
// fixtures/make_fixtures.py), the rows checked before anything changes, the chart
// replaced in one go, and EXCEL_TO_ACCESS driven as the secretary drives it.

#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/access_codes.h"
#include "services/database.h"
#include "services/program_folder.h"
#include "services/sql.h"
#include "settings/rate_chart_import.h"
#include "settings/rate_chart_import_screen.h"
#include "settings/xls_workbook.h"
#include "society.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The access code stored, as a salted hash, in init(); tests queue it as the answer to the import
// prompt, and any other answer is refused.
const QString kCode = QStringLiteral("639");

// Fixture paths come from QUELM_TEST_DIR; when it is unset, QDir of an empty string is the current
// directory.
QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("QUELM_TEST_DIR")).filePath(QStringLiteral("fixtures/") + name);
}

// The rows of RATE_CHART in stored order, as "date fat snf lr rate type".
QStringList chartRows(const QString &table = QStringLiteral("RATE_CHART"))
{
    QStringList rows;
    QSqlQuery q = services::runSql(services::mainDb(),
                                   QStringLiteral("SELECT effective_date, FAT, snf, lr, Rate, milk_type FROM ") +
                                       table + QStringLiteral(" ORDER BY rowid"));
    while (q.next()) {
        QStringList cells;
        // Six values per row, matching the SELECT list, joined with single spaces just as
        // kGoodChart is written.
        for (int i = 0; i < 6; ++i)
            cells << q.value(i).toString();
        rows << cells.join(u' ');
    }
    return rows;
}

// The chart expected from good_chart.xls under 16/04/2019: the five data rows in sheet order, the
// cell read as 4.500000001 stored here as 4.5.
const QStringList kGoodChart{
    "2019-04-16 9.9 0.5 28 72 B",  "2019-04-16 10 0.5 28 73 B",    "2019-04-16 4.5 0.36 27 33.5 C",
    "2019-04-16 3.5 0.36 27 31 C", "2019-04-16 4 0.36 26 32.25 C",
};

// The open screen of one test.
struct Office {
    // load() runs before show(), so the date lists and grids are filled when the window first
    // appears.
    settings::RateChartImportScreen screen;
    Office()
    {
        screen.load();
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
    }
    // Finds a child of type W by object name; it returns null when none matches.
    template <class W> W *get(const char *name) { return screen.findChild<W *>(QLatin1String(name)); }
    ui::Grid *grid() { return get<ui::Grid>("MSFlexGrid1"); }
    void click(const char *name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }

    // Chooses the file and loads the worksheet, as the buttons do.
    void load(const QString &file, const QString &sheet)
    {
        settings::setXlsFileChooser([file](QWidget *) { return fixture(file); });
        click("Command1");
        get<QComboBox>("Combo1")->setEditText(sheet);
        click("Command2");
    }
};

} // namespace

// init and cleanup wrap every slot, so each case gets its own sandbox, fixed clock, access code
// and older chart row.
class RateChartImportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsTheWorksheetsOfAWorkbook();
    void theUsedRangeStartsWhereTheDataStarts();
    void sheetChecks_data();
    void sheetChecks();
    void importsTheGoodSheetUnderTheEffectiveDate();
    void aBadSheetLeavesTheChartAsItWas();
    void aWrongCodeImportsNothing();
    void damagedFilesImportNothing_data();
    void damagedFilesImportNothing();
    void theGridAsksTheCodeToo();
    void aSheetStartingAtB2Imports();
    void loadingNeedsAWorksheet();
    void theReportShowsTheChartOfOneDate();
    void looksRight();

private:
    // Held by pointer so init can build a fresh sandbox for each test and cleanup can destroy it
    // before the next one starts.
    std::unique_ptr<harness::Sandbox> sandbox_;
    // Template names handed to the report opener, recorded in place of opening any report.
    QStringList reports_;
};

void RateChartImportTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    // A fixed clock, so the screen's default dates are the same on every run.
    sandbox_->setClock(QDateTime(QDate(2019, 4, 16), QTime(10, 0)));
    // The code is stored only as its salted hash in the site settings; kCode typed at the prompt
    // is accepted, while "quelm" is refused.
    services::siteSettings()->setValue(QStringLiteral("access_codes/rate_chart_import"), services::saltedHash(kCode));
    reports_.clear();
    ui::setReportTemplateOpener([this](const QString &name) { reports_ << name; });
    // An older chart that every import replaces, whatever its date.
    harness::rateChartRow(
        {.effectiveDate = QDate(2019, 4, 1), .fat = 9.9, .snf = 0.5, .lr = 28, .rate = 70, .milkType = "B"});
}

// Both hooks are reset before the sandbox goes, so the capturing lambdas, one of which holds this,
// do not outlive the test.
void RateChartImportTest::cleanup()
{
    ui::setReportTemplateOpener({});
    settings::setXlsFileChooser({});
    sandbox_.reset();
}

void RateChartImportTest::readsTheWorksheetsOfAWorkbook()
{
    QCOMPARE(settings::xlsWorksheetNames(fixture("good_chart.xls")),
             std::optional<QStringList>(QStringList{"Notes", "Sheet1"}));
    // A missing file and a file that is not a workbook both give nullopt, not an empty list.
    QCOMPARE(settings::xlsWorksheetNames(fixture("missing.xls")), std::nullopt);
    QCOMPARE(settings::xlsWorksheetNames(fixture("make_fixtures.py")), std::nullopt);

    // The sheet is found despite the different case, and cells keep the text as read, 4.500000001
    // rather than 4.5.
    const auto read = settings::readXlsWorksheet(fixture("good_chart.xls"), QStringLiteral("sheet1"));
    QVERIFY(!read.error);
    QCOMPARE(read.sheet.cells.size(), 6);
    QCOMPARE(read.sheet.cells.at(0), QStringList({"FAT", "SNF", "LR", "RATE", "TYPE"}));
    QCOMPARE(read.sheet.cells.at(3), QStringList({"4.500000001", "0.36", "27", "33.5", "C"}));

    // An unknown sheet sets error and leaves cells empty.
    const auto gone = settings::readXlsWorksheet(fixture("good_chart.xls"), QStringLiteral("Sheet2"));
    QVERIFY(gone.error);
    QVERIFY(gone.sheet.cells.isEmpty());
    QVERIFY(settings::readXlsWorksheet(fixture("missing.xls"), QStringLiteral("Sheet1")).error);
}

// firstRow and firstColumn count from zero, so data starting at B2 gives 1 and 1, and cells begins
// at the heading rather than at A1.
void RateChartImportTest::theUsedRangeStartsWhereTheDataStarts()
{
    const auto read = settings::readXlsWorksheet(fixture("starts_at_b2.xls"), QStringLiteral("Chart"));
    QVERIFY(!read.error);
    QCOMPARE(read.sheet.firstRow, 1);
    QCOMPARE(read.sheet.firstColumn, 1);
    QCOMPARE(read.sheet.cells.size(), 6);
    QCOMPARE(read.sheet.cells.at(0).first(), QStringLiteral("FAT"));
    QCOMPARE(read.sheet.cells.at(5), QStringList({"4", "0.36", "26", "32.25", "C"}));
}

// Refusals name rows from 1, heading included, so with 1 as the second argument list index 2 is
// reported as Row 3, and index 1 as Row 2.
void RateChartImportTest::sheetChecks_data()
{
    QTest::addColumn<QList<QStringList>>("grid");
    QTest::addColumn<QString>("refusal");
    const QStringList heading{"FAT", "SNF", "LR", "RATE", "TYPE"};
    QTest::newRow("a good sheet") << QList<QStringList>{heading, {"4.5", "0.36", "27", "33.5", "C"}} << "";
    // Blanks around a number do not make it fail the number check.
    QTest::newRow("blanks around a number") << QList<QStringList>{heading, {" 4.5 ", "0.36", "27", "33.5", "C"}} << "";
    QTest::newRow("headings only")
        << QList<QStringList>{heading}
        << "The sheet has no rate chart rows below its heading row. The rate chart is unchanged.";
    QTest::newRow("four columns")
        << QList<QStringList>{{"FAT", "SNF", "LR", "RATE"}, {"4.5", "0.36", "27", "33.5"}}
        << "The sheet has 4 columns; a rate chart needs five: FAT, SNF, LR, rate and milk type. "
           "The rate chart is unchanged.";
    QTest::newRow("an empty rate") << QList<QStringList>{heading,
                                                         {"4.5", "0.36", "27", "33.5", "C"},
                                                         {"4.6", "0.36", "27", "", "C"}}
                                   << "Row 3: the rate \"\" is not a number. The rate chart is unchanged.";
    QTest::newRow("an LR with a bracket") << QList<QStringList>{heading, {"4.5", "0.36", "(27", "33.5", "C"}}
                                          << "Row 2: the LR \"(27\" is not a number. The rate chart is unchanged.";
}

// On acceptance every row below the heading becomes one checked row (a heading plus one row gives
// one); on refusal no rows come back at all.
void RateChartImportTest::sheetChecks()
{
    QFETCH(QList<QStringList>, grid);
    QFETCH(QString, refusal);
    const auto check = settings::checkChartSheet(grid, 1);
    QCOMPARE(check.refusal, refusal);
    QCOMPARE(check.rows.size(), refusal.isEmpty() ? grid.size() - 1 : 0);
}

void RateChartImportTest::importsTheGoodSheetUnderTheEffectiveDate()
{
    Office office;
    office.get<QDateEdit>("dtpEffectiveDate")->setDate(QDate(2019, 4, 16));
    office.load(QStringLiteral("good_chart.xls"), QStringLiteral("Sheet1"));
    QCOMPARE(office.get<QLineEdit>("Text1")->text(), fixture("good_chart.xls"));
    QCOMPARE(office.get<QComboBox>("Combo1")->count(), 2);
    QCOMPARE(office.grid()->rows(), 6);
    QCOMPARE(office.grid()->cols(), 5);
    QCOMPARE(office.grid()->textMatrix(0, 0), QStringLiteral("FAT"));
    QCOMPARE(office.grid()->textMatrix(3, 0), QStringLiteral("4.500000001"));
    QCOMPARE(office.get<QLabel>("lblExcelData")->text(), QStringLiteral("Excel Data"));

    // inputAnswers queues the reply the sandbox gives to the next input prompt, and inputs records
    // each prompt shown.
    sandbox_->inputAnswers.push_back(kCode);
    office.click("cmdImportData");
    QCOMPARE(sandbox_->inputs.size(), 1);
    QCOMPARE(sandbox_->inputs.first().prompt, QStringLiteral("Enter Rate Chart Code"));
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Data Successfully Imported"});
    // Exactly the sheet's rows, in its order, under the chosen date; the formula tail is gone.
    QCOMPARE(chartRows(), kGoodChart);
    // A good import empties the grid to its heading row and clears Combo1, so the same sheet is
    // not imported twice by accident.
    QCOMPARE(office.grid()->rows(), 1);
    QCOMPARE(office.get<QComboBox>("Combo1")->currentText(), QString());
    QCOMPARE(office.get<QLabel>("lblExcelData")->text(), QStringLiteral("Imported Data"));
    QVERIFY(office.get<ui::Grid>("flgLeaves")->isVisible());
    auto *dates = office.get<QComboBox>("cmbEffectiveDates");
    QCOMPARE(dates->count(), 1);
    // The chart from init is gone, so exactly one effective date is listed, shown as
    // day/month/year.
    QCOMPARE(dates->itemText(0), QStringLiteral("16/04/2019"));
}

void RateChartImportTest::aBadSheetLeavesTheChartAsItWas()
{
    const QStringList before = chartRows();
    Office office;
    office.load(QStringLiteral("text_in_fat.xls"), QStringLiteral("Sheet1"));
    // The bad cell sits at grid row 3, which the message reports as Row 4.
    QCOMPARE(office.grid()->textMatrix(3, 0), QStringLiteral("4.5a"));
    sandbox_->inputAnswers.push_back(kCode);
    office.click("cmdImportData");
    QCOMPARE(sandbox_->messages.size(), 1);
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(sandbox_->messages.first().text,
             QStringLiteral("Row 4: the FAT \"4.5a\" is not a number. The rate chart is unchanged."));
    QCOMPARE(chartRows(), before);
    // The sheet stays loaded for the secretary to see.
    QCOMPARE(office.grid()->rows(), 6);

    // Nothing loaded at all: nothing to import, nothing lost.
    sandbox_->messages.clear();
    Office fresh;
    sandbox_->inputAnswers.push_back(kCode);
    fresh.click("cmdImportData");
    QCOMPARE(sandbox_->messageTexts(),
             QStringList{"The sheet has no rate chart rows below its heading row. The rate chart is unchanged."});
    QCOMPARE(chartRows(), before);
}

// Each damaged file gives three messages in turn: the reader's error when chosen, "Select the
// worksheet!" when Command2 finds no listed sheet, then the empty-rows refusal on import.
void RateChartImportTest::damagedFilesImportNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("messages");
    const QString notAWorkbook = QStringLiteral(" - The file is not an Excel 97-2003 workbook (.xls) or it is damaged");
    const QStringList noSheet{"Select the worksheet!",
                              "The sheet has no rate chart rows below its heading row. The rate chart is unchanged."};
    // Each file is told apart when it is chosen; nothing reaches the chart.
    QTest::newRow("cut short") << "truncated.xls" << (QStringList{QStringLiteral("%1") + notAWorkbook} + noSheet);
    QTest::newRow("random bytes") << "random_bytes.xls" << (QStringList{QStringLiteral("%1") + notAWorkbook} + noSheet);
    QTest::newRow("empty file") << "empty.xls" << (QStringList{QStringLiteral("%1") + notAWorkbook} + noSheet);
    QTest::newRow("an .xlsx named .xls") << "workbook_xlsx.xls"
                                         << (QStringList{QStringLiteral("%1") + notAWorkbook} + noSheet);
    // A cell holding "0.4", a NUL and more is seen whole, not as 0.4.
    QTest::newRow("NUL inside a FAT cell")
        << "nul_in_fat.xls" << QStringList{"Row 4: the FAT \"0.4?more\" is not a number. The rate chart is unchanged."};
}

void RateChartImportTest::damagedFilesImportNothing()
{
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    const QStringList before = chartRows();
    Office office;
    office.load(file, QStringLiteral("Sheet1"));
    sandbox_->inputAnswers.push_back(kCode);
    office.click("cmdImportData");
    QStringList seen = sandbox_->messageTexts();
    // The reader's own error number differs by the kind of damage; the text is the same.
    if (!seen.isEmpty() && messages.first().startsWith(QStringLiteral("%1")))
        seen.first().replace(QRegularExpression(QStringLiteral("^-?\\d+")), QStringLiteral("%1"));
    QCOMPARE(seen, messages);
    QCOMPARE(chartRows(), before);
}

// A refused code shows one message and leaves both the chart and the loaded sheet untouched.
void RateChartImportTest::aWrongCodeImportsNothing()
{
    const QStringList before = chartRows();
    Office office;
    office.load(QStringLiteral("good_chart.xls"), QStringLiteral("Sheet1"));
    sandbox_->inputAnswers.push_back(QStringLiteral("quelm"));
    office.click("cmdImportData");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Rate Chart Code"});
    QCOMPARE(chartRows(), before);
    QCOMPARE(office.grid()->rows(), 6);
}

void RateChartImportTest::theGridAsksTheCodeToo()
{
    const QStringList before = chartRows();
    Office office;
    office.get<QDateEdit>("dtpEffectiveDate")->setDate(QDate(2019, 4, 16));
    office.load(QStringLiteral("good_chart.xls"), QStringLiteral("Sheet1"));
    auto *grid = office.grid();
    const auto doubleClick = [grid](int row) {
        // Rows are counted as textMatrix counts them, heading at 0, hence row - 1 for the model
        // index; a single click selects the cell before the double-click.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // The double-click acts only on the first data row; the second is refused before any code is
    // asked for.
    doubleClick(2);
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select Second Row Only"});
    QVERIFY(sandbox_->inputs.isEmpty());
    QCOMPARE(chartRows(), before);

    sandbox_->messages.clear();
    // With no answer queued, the prompt is still shown once and the import is refused as an
    // invalid code.
    doubleClick(1);
    QCOMPARE(sandbox_->inputs.size(), 1);
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Rate Chart Code"});
    QCOMPARE(chartRows(), before);

    sandbox_->messages.clear();
    sandbox_->inputAnswers.push_back(kCode);
    doubleClick(1);
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Data Successfully Imported"});
    QCOMPARE(chartRows(), kGoodChart);
}

// A sheet whose data starts at B2 gives the same grid and the same chart as good_chart.xls: the
// offset is dropped and FAT lands in column 0.
void RateChartImportTest::aSheetStartingAtB2Imports()
{
    Office office;
    office.get<QDateEdit>("dtpEffectiveDate")->setDate(QDate(2019, 4, 16));
    office.load(QStringLiteral("starts_at_b2.xls"), QStringLiteral("Chart"));
    QCOMPARE(office.grid()->cols(), 5);
    QCOMPARE(office.grid()->textMatrix(0, 0), QStringLiteral("FAT"));
    QCOMPARE(office.grid()->textMatrix(1, 0), QStringLiteral("9.9"));
    sandbox_->inputAnswers.push_back(kCode);
    office.click("cmdImportData");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Data Successfully Imported"});
    QCOMPARE(chartRows(), kGoodChart);
}

void RateChartImportTest::loadingNeedsAWorksheet()
{
    Office office;
    // An empty path from the chooser counts as Cancel and gives a plain message with no icon.
    settings::setXlsFileChooser([](QWidget *) { return QString(); });
    office.click("Command1");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Cancel was pressed"});
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::None);

    sandbox_->messages.clear();
    // Command2 before any workbook is chosen asks for a worksheet instead of reading anything.
    office.click("Command2");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select Work Sheet To Load"});

    // Typing completes a worksheet name from the list.
    settings::setXlsFileChooser([](QWidget *) { return fixture(QStringLiteral("good_chart.xls")); });
    office.click("Command1");
    auto *combo = office.get<QComboBox>("Combo1");
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QString());
    combo->setFocus();
    // Typing "sh" completes to Sheet1 with the rest selected, so further typing replaces the
    // completed part.
    QTest::keyClicks(combo, QStringLiteral("sh"));
    QCOMPARE(combo->currentText(), QStringLiteral("Sheet1"));
    QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("eet1"));

    sandbox_->messages.clear();
    // A name that is not among the listed sheets is refused.
    combo->setEditText(QStringLiteral("Rates"));
    office.click("Command2");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select the worksheet!"});

    // The file went away after its worksheets were listed.
    sandbox_->messages.clear();
    combo->setEditText(QStringLiteral("Sheet1"));
    // Text1 holds the path Command2 reads, so pointing it at a missing file makes the load fail
    // and leaves only the heading row in the grid.
    office.get<QLineEdit>("Text1")->setText(fixture(QStringLiteral("missing.xls")));
    office.click("Command2");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"-1 - The file does not exist or cannot be opened"});
    QCOMPARE(office.grid()->rows(), 1);
}

void RateChartImportTest::theReportShowsTheChartOfOneDate()
{
    // With the chart emptied there are no effective dates, so Command3 refuses and no report
    // opens.
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM RATE_CHART"));
    Office office;
    office.click("Command3");
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select Effective Date."});
    QVERIFY(reports_.isEmpty());

    // One row is written through replaceRateChart, then a second dated chart row and a stale
    // report row from 2018 are added.
    settings::replaceRateChart(services::mainDb(), QDate(2019, 4, 16), {{4, 0.36, 26, 32.25, "C"}});
    harness::rateChartRow(
        {.effectiveDate = QDate(2019, 4, 1), .fat = 9.9, .snf = 0.5, .lr = 28, .rate = 70, .milkType = "B"});
    harness::rateChartReportRow(
        {.effectiveDate = QDate(2018, 1, 1), .fat = 1, .snf = 1, .lr = 1, .rate = 1, .milkType = "B"});
    // After the reload the dates are listed newest first, 16/04/2019 then 01/04/2019; choosing
    // index 1 sets the report date picker to that date.
    office.screen.loadEffectiveDates();
    auto *dates = office.get<QComboBox>("cmbEffectiveDates");
    QCOMPARE(dates->count(), 2);
    QCOMPARE(dates->itemText(0), QStringLiteral("16/04/2019"));
    dates->setCurrentIndex(1);
    QCOMPARE(office.get<QDateEdit>("dtpReportEffectiveDate")->date(), QDate(2019, 4, 1));

    sandbox_->messages.clear();
    office.click("Command3");
    QVERIFY(sandbox_->messages.isEmpty());
    // The report table is rebuilt to hold only the chosen date's rows, the 2018 row gone, and then
    // the RATE_CHART template is opened.
    QCOMPARE(reports_, QStringList{"RATE_CHART"});
    QCOMPARE(chartRows(QStringLiteral("RATE_CHART_REPORT")), QStringList{"2019-04-01 9.9 0.5 28 70 B"});

    // A date without chart rows opens the template on an empty table.
    office.get<QDateEdit>("dtpReportEffectiveDate")->setDate(QDate(2019, 5, 1));
    office.click("Command3");
    QCOMPARE(reports_.size(), 2);
    QVERIFY(chartRows(QStringLiteral("RATE_CHART_REPORT")).isEmpty());
}

void RateChartImportTest::looksRight()
{
    // Registration makes EXCEL_TO_ACCESS known by name to the screen registry.
    settings::registerRateChartScreens();
    QVERIFY(ui::screenExists(QStringLiteral("EXCEL_TO_ACCESS")));
    Office office;
    office.load(QStringLiteral("good_chart.xls"), QStringLiteral("Sheet1"));
    // At minimum size the import button must still be visible while Text1 stays hidden; the
    // screenshot is saved only when QUELM_SHOT_DIR is set.
    office.screen.resize(office.screen.minimumSize());
    const QString out = qEnvironmentVariable("QUELM_SHOT_DIR");
    if (!out.isEmpty())
        QVERIFY(office.screen.grab().save(QDir(out).filePath(QStringLiteral("EXCEL_TO_ACCESS.png"))));
    QVERIFY(office.get<QPushButton>("cmdImportData")->isVisible());
    QVERIFY(!office.get<QLineEdit>("Text1")->isVisible());
}

// QTEST_MAIN runs every slot between init and cleanup; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(RateChartImportTest)
#include "tst_rate_chart_import.moc"
