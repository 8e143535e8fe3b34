/*
 * Tests the main menu that app::buildMainMenu puts on a bare QMenuBar: its order, captions and
 * hidden items, and what triggering an item does before its screen opens. Every screen in kScreens
 * is registered once with a factory that, when a probe table is set, records whether that table or
 * column existed at the moment the screen was made, so tests can tell whether schema changes come
 * before or after the screen. The sandbox feeds queued answers to code prompts and Yes/No
 * questions and records the prompts and messages shown. init clears the probe, stores fresh access
 * codes and rebuilds the menu; cleanup deletes any open screen and resets the template opener.
 */
#include "app/main_menu.h"
#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/access_codes.h"
#include "services/database.h"
#include "services/program_folder.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "society.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Every screen the cases below open; RPT_BANK_STATEMENT stays unregistered on purpose.
const char *const kScreens[] = {
    "PRODUCERS",
    "BACKUP",
    "INCOMES_MASTER",
    "RPT_VARENTA",
    "EXCEL_TO_ACCESS",
    "SAMPLE_SALE_RATES",
    "DAIRY_INVOICE_RATES",
    "RATE_CHART_OLD_MODEL",
    "RPT_DELETED_LIST",
    "CONSOLIDATED_MILK_ENTRY",
    "DELETE_DAY_BOOK",
    "DAIRY_ARREARS_MASTER",
    "DAIRY_RECOVERIES_MASTER",
    "CHANGE_PW",
    "BONUS_CALCULATION_REPORT_BY_PERCENTAGE_NEW_DATA",
    "BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA",
    "BONUS_CALCULATION_REPORT_BY_MONTHS_NEW_DATA",
};

// What a screen's factory saw of the database when it ran: the table (and column) named
// here existed or not.
QString probeTable;
QString probeColumn;
// Stays empty when no factory ran with a probe set, so comparing with an engaged value also fails
// when the screen was never made.
std::optional<bool> seenAtOpen;

// An empty column checks only that the table exists.
bool schemaHas(const QString &table, const QString &column)
{
    const auto db = services::mainDb();
    return column.isEmpty() ? services::tableExists(db, table) : services::columnExists(db, table, column);
}

bool isOpen(const QString &screen)
{
    return ui::openScreen(screen) != nullptr;
}

// Adds one for each screen of kScreens currently open.
int openCount()
{
    int n = 0;
    for (const char *screen : kScreens)
        n += isOpen(QString::fromLatin1(screen));
    return n;
}

// Our own codes, so that the cases do not depend on the program's built-in ones.
void writeCodes()
{
    // The menu checks typed codes against these salted hashes, so each case's right code comes
    // from here.
    auto ini = services::siteSettings();
    ini->setValue(QStringLiteral("access_codes/rate_chart"), services::saltedHash(QStringLiteral("QUELM")));
    ini->setValue(QStringLiteral("access_codes/manual_rates"), services::saltedHash(QStringLiteral("4321")));
    ini->setValue(QStringLiteral("access_codes/deleted_records"), services::saltedHash(QStringLiteral("87654321")));
    ini->setValue(QStringLiteral("access_codes/statement_entry"), services::saltedHash(QStringLiteral("135790")));
}

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

    QAction *item(const QString &name) { return bar_->findChild<QAction *>(name); }
    // QVERIFY2 returns only from this helper, but the failure is already recorded under the
    // missing item's name.
    void trigger(const QString &name)
    {
        QAction *a = item(name);
        QVERIFY2(a, qPrintable(name));
        a->trigger();
    }

    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<QMenuBar> bar_;

private slots:
    void initTestCase()
    {
        for (const char *name : kScreens)
            ui::registerScreen(QString::fromLatin1(name), {[] {
                                   // Checks the schema at the moment the screen is made, before
                                   // the menu's later steps.
                                   if (!probeTable.isEmpty())
                                       seenAtOpen = schemaHas(probeTable, probeColumn);
                                   return new QWidget;
                               }});
    }

    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        writeCodes();
        probeTable.clear();
        probeColumn.clear();
        seenAtOpen.reset();
        // No template opener is set when the menu is built here; the producers list tests set one
        // and rebuild the bar.
        ui::setReportTemplateOpener({});
        bar_ = std::make_unique<QMenuBar>();
        app::buildMainMenu(bar_.get());
    }

    void cleanup()
    {
        // Deleting open screens makes each test start with openCount at zero.
        for (const char *screen : kScreens)
            delete ui::openScreen(QString::fromLatin1(screen));
        ui::setReportTemplateOpener({});
        bar_.reset();
        sandbox_.reset();
    }

    void menuBarOrder()
    {
        QStringList names;
        for (QAction *a : bar_->actions())
            names << a->objectName();
        // The list includes items that hiddenNeverVisibleNorWired expects hidden, such as
        // mnuOldDataReport, so order covers hidden actions as well.
        QCOMPARE(names, QStringList({"mnuMasters", "mnuRates", "mnuReports", "mnuOldData", "mnuOldDataReport",
                                     "mnuVerification", "mnuBackUP", "mnuPortSettings", "mnuNA", "mnuQuit",
                                     "mnuOnError", "mnuOthers", "mnuDeleteDayBook", "mnuStatementEntry"}));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Captions are kept exactly as written, leading dashes and trailing blank included, and
        // the item named mnuQuit reads XLReportS.
        QTest::newRow("menu named Quit") << "mnuQuit"
                                         << "XLReportS";
        QTest::newRow("item on the bar") << "mnuNA"
                                         << "AM-PM SearcH";
        QTest::newRow("leading dashes") << "mnuDairyArrears"
                                        << "--------Types Of Dairy Arrears";
        QTest::newRow("old data FN's") << "mnuBonusCalculationReportNew"
                                       << "Bonus Calculation On ( Amt / FN's )";
        QTest::newRow("new data FN's, trailing blank") << "mnuNewBonusFNS"
                                                       << "Bonus Calculation On ( Amt / FN's) ";
        QTest::newRow("submenu") << "mnuOldDataBonus"
                                 << "Old Data";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QVERIFY(item(name));
        QCOMPARE(item(name)->text(), caption);
        QVERIFY(item(QStringLiteral("mnu10"))->isSeparator());
        QCOMPARE(bar_->findChild<QMenu *>(QStringLiteral("mnuOldDataBonus"))->title(), QStringLiteral("Old Data"));
    }

    void hiddenNeverVisibleNorWired()
    {
        const QStringList hidden = {"mnuTypesOfIncomes",
                                    "mnuProducersBalance",
                                    "mnuBonusReportAmountAndMonth",
                                    "mnuBonusCalculation",
                                    "mnuBonusReportPercentageBasis",
                                    "mnuJanasreeeReport",
                                    "mnuOldDataReport",
                                    "mnuOnError",
                                    "mnuEditDayBook",
                                    "mnuOthers"};
        for (const QString &name : hidden) {
            QVERIFY2(item(name), qPrintable(name));
            // Hidden items still exist as actions; triggering one, or an item under a hidden menu,
            // must open no screen.
            QVERIFY2(!item(name)->isVisible(), qPrintable(name));
        }
        trigger(QStringLiteral("mnuTypesOfIncomes"));
        trigger(QStringLiteral("mnuYearlyForVarenta")); // under the hidden "Old Reports"
        QCOMPARE(openCount(), 0);
    }

    void unregisteredScreenDisabled()
    {
        // RPT_BANK_STATEMENT is never registered, so its item is disabled, while a registered
        // screen's item is enabled.
        QVERIFY(!item(QStringLiteral("mnuBankStatement"))->isEnabled());
        QVERIFY(item(QStringLiteral("mnuProducers"))->isEnabled());
    }

    void plainItemsOpenTheirScreen()
    {
        trigger(QStringLiteral("mnuProducers"));
        trigger(QStringLiteral("mnuBackUP"));
        QVERIFY(isOpen(QStringLiteral("PRODUCERS")));
        QVERIFY(isOpen(QStringLiteral("BACKUP")));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void accessCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: the screen opens

        // A refusal column left empty means the screen opens; otherwise it holds the message
        // expected. The codes are case-sensitive, and a cancelled prompt gets the same refusal as
        // a wrong code.
        const QString rate = "mnuImportRateChart", rateScreen = "EXCEL_TO_ACCESS", ratePrompt = "Enter Rate Chart Code";
        QTest::newRow("rate chart right") << rate << rateScreen << ratePrompt << false << "QUELM"
                                          << "";
        QTest::newRow("rate chart lower-case") << rate << rateScreen << ratePrompt << false << "quelm"
                                               << "Invalid Rate Code";
        QTest::newRow("rate chart wrong") << rate << rateScreen << ratePrompt << false << "ABCDE"
                                          << "Invalid Rate Code";
        QTest::newRow("rate chart cancelled") << rate << rateScreen << ratePrompt << true << ""
                                              << "Invalid Rate Code";

        const QString manual = "mnuOldModelRateChart", manualScreen = "RATE_CHART_OLD_MODEL";
        QTest::newRow("manual rates right") << manual << manualScreen << "Enter Code" << false << "4321"
                                            << "";
        QTest::newRow("manual rates wrong") << manual << manualScreen << "Enter Code" << false << "1234"
                                            << "Invalid Code";
        QTest::newRow("manual rates cancelled") << manual << manualScreen << "Enter Code" << true << ""
                                                << "Invalid Code";

        const QString deleted = "mnuDeletedRecordsFromDayBook", deletedScreen = "RPT_DELETED_LIST";
        QTest::newRow("deleted records right") << deleted << deletedScreen << "Enter Code" << false << "87654321"
                                               << "";
        QTest::newRow("deleted records wrong") << deleted << deletedScreen << "Enter Code" << false << "87654320"
                                               << "Invalid Code";
        QTest::newRow("deleted records cancelled") << deleted << deletedScreen << "Enter Code" << true << ""
                                                   << "Invalid Code";

        const QString statement = "mnuStatementEntry", statementScreen = "CONSOLIDATED_MILK_ENTRY";
        QTest::newRow("statement entry right") << statement << statementScreen << "Enter Code" << false << "135790"
                                               << "";
        QTest::newRow("statement entry wrong") << statement << statementScreen << "Enter Code" << false << "4321"
                                               << "Invalid Code";
        QTest::newRow("statement entry empty") << statement << statementScreen << "Enter Code" << false << ""
                                               << "Invalid Code";
        QTest::newRow("statement entry cancelled") << statement << statementScreen << "Enter Code" << true << ""
                                                   << "Invalid Code";
    }
    void accessCodes()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        QFETCH(QString, prompt);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        // One queued answer per case; nullopt stands for cancelling the prompt.
        sandbox_->inputAnswers.push_back(cancel ? std::nullopt : std::optional<QString>(typed));

        trigger(name);

        // Exactly one prompt is asked, the screen opens only when no refusal is expected, and a
        // refusal carries the Critical icon.
        QCOMPARE(sandbox_->inputs.size(), 1);
        QCOMPARE(sandbox_->inputs.first().prompt, prompt);
        QCOMPARE(isOpen(screen), refusal.isEmpty());
        QCOMPARE(sandbox_->messageTexts(), refusal.isEmpty() ? QStringList() : QStringList(refusal));
        if (!refusal.isEmpty())
            QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    }

    void shortDateFailure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::newRow("sample milk rates") << "mnuSampleMilkRates"
                                           << "SAMPLE_SALE_RATES";
        QTest::newRow("dairy invoice rates") << "mnuDairyInvoiceRates"
                                             << "DAIRY_INVOICE_RATES";
        QTest::newRow("LR based rate chart asks no code") << "mnuImportRateChart"
                                                          << "EXCEL_TO_ACCESS";
    }
    void shortDateFailure()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        // With the date format failing, the item stops before any code prompt, so the queued code
        // stays unused until the retry.
        services::setShortDateSetter([] { return false; });
        sandbox_->inputAnswers.push_back(QStringLiteral("QUELM"));

        trigger(name);

        QCOMPARE(sandbox_->messageTexts(), QStringList("Regional Settings Failed."));
        QVERIFY(sandbox_->inputs.isEmpty());
        QVERIFY(!isOpen(screen));

        // Once the format can be set the item goes on (the queued code serves the rate chart).
        services::setShortDateSetter({});
        trigger(name);
        QVERIFY(isOpen(screen));
    }

    void deleteDayBook_data()
    {
        QTest::addColumn<services::MessageAnswer>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Yes opens") << services::MessageAnswer::Yes << true;
        QTest::newRow("No opens nothing") << services::MessageAnswer::No << false;
    }
    void deleteDayBook()
    {
        QFETCH(services::MessageAnswer, answer);
        QFETCH(bool, opens);
        sandbox_->answers.push_back(answer);

        trigger(QStringLiteral("mnuDeleteDayBook"));

        // The item asks one Yes/No question without an icon before deciding to open.
        QCOMPARE(sandbox_->messages.size(), 1);
        const services::Message &asked = sandbox_->messages.first();
        QCOMPARE(asked.text, QStringLiteral("This Screen Allows You To Delete The Complete Day Book?"));
        QCOMPARE(asked.buttons, services::MessageButtons::YesNo);
        QCOMPARE(asked.icon, services::MessageIcon::None);
        QCOMPARE(isOpen(QStringLiteral("DELETE_DAY_BOOK")), opens);
    }

    void manualRatesMakeTheirTableOnlyAfterTheCode()
    {
        // The table is dropped so the checks can see when it is made again.
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE IF EXISTS RATE_CHART_OLD_MODEL"));
        probeTable = QStringLiteral("RATE_CHART_OLD_MODEL");

        sandbox_->inputAnswers.push_back(QStringLiteral("9999"));
        trigger(QStringLiteral("mnuOldModelRateChart"));
        // A wrong code leaves the table missing and the screen closed; the table name is also the
        // screen's registry name.
        QVERIFY(!schemaHas(probeTable, {}));
        QVERIFY(!isOpen(probeTable));

        sandbox_->inputAnswers.push_back(QStringLiteral("4321"));
        trigger(QStringLiteral("mnuOldModelRateChart"));
        // The right code makes the table before the screen is created.
        QCOMPARE(seenAtOpen, std::optional<bool>(true));
        QVERIFY(isOpen(QStringLiteral("RATE_CHART_OLD_MODEL")));
    }

    void schemaBeforeScreen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::newRow("dairy arrears") << "mnuDairyArrears"
                                       << "DAIRY_ARREARS_MASTER"
                                       << "MASTER_ARREARS_DAIRY";
        QTest::newRow("dairy recoveries") << "mnuDairyRecoveries"
                                          << "DAIRY_RECOVERIES_MASTER"
                                          << "MASTER_RECOVERIES_DAIRY";
        QTest::newRow("bank password") << "mnuBankPassword"
                                       << "CHANGE_PW"
                                       << "BANK_PASSWORD";
    }
    void schemaBeforeScreen()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        QFETCH(QString, table);
        // Dropping the table first shows the item recreates it before the screen's factory runs.
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        probeTable = table;

        trigger(name);

        QCOMPARE(seenAtOpen, std::optional<bool>(true));
        QVERIFY(isOpen(screen));
    }

    void newDataBonusShowsThenAddsIfsc_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::newRow("percentage") << "mnuBonusNewPercentage"
                                    << "BONUS_CALCULATION_REPORT_BY_PERCENTAGE_NEW_DATA";
        QTest::newRow("liters") << "mnuBonusNewLiters"
                                << "BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA";
        QTest::newRow("fortnights") << "mnuNewBonusFNS"
                                    << "BONUS_CALCULATION_REPORT_BY_MONTHS_NEW_DATA";
    }
    void newDataBonusShowsThenAddsIfsc()
    {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        probeTable = QStringLiteral("MILK_RECEIPTS_REPORT");
        probeColumn = QStringLiteral("ifsc_code");
        // Without the column beforehand, the factory seeing false and the column present
        // afterwards shows it is added only after the screen is made.
        QVERIFY(!schemaHas(probeTable, probeColumn));

        trigger(name);

        QCOMPARE(seenAtOpen, std::optional<bool>(false));
        QVERIFY(isOpen(screen));
        QVERIFY(schemaHas(probeTable, probeColumn));
    }

    void producersListSetsSocietyBeforeTheTemplate()
    {
        const auto db = services::mainDb();
        // Producers with society 0, NULL and 5, so none starts in centre 1.
        harness::producer({.pno = 1, .society = 0});
        harness::producer({.pno = 2, .society = std::nullopt});
        harness::producer({.pno = 3, .society = 5});
        QStringList opened;
        int notInCentreOne = -1;
        ui::setReportTemplateOpener([&](const QString &templateName) {
            opened << templateName;
            // Counted at the moment the template opens; IS NOT 1 also counts NULL societies, so
            // zero means all three were set to 1 first.
            notInCentreOne =
                services::scalar(db, QStringLiteral("SELECT count(*) FROM PRODUCERS WHERE society IS NOT 1")).toInt();
        });
        // The bar is rebuilt because init built it with no opener.
        bar_ = std::make_unique<QMenuBar>();
        app::buildMainMenu(bar_.get());

        trigger(QStringLiteral("mnuProducersList"));

        QCOMPARE(opened, QStringList("PRODUCERS_LIST"));
        QCOMPARE(notInCentreOne, 0);
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void producersListFailingUpdateStillOpens()
    {
        // Without PRODUCERS the society update fails; one Critical message naming the table is
        // shown, and the template still opens.
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE PRODUCERS"));
        QStringList opened;
        ui::setReportTemplateOpener([&](const QString &templateName) { opened << templateName; });
        bar_ = std::make_unique<QMenuBar>();
        app::buildMainMenu(bar_.get());

        trigger(QStringLiteral("mnuProducersList"));

        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QVERIFY(sandbox_->messages.first().text.contains(QStringLiteral("PRODUCERS")));
        QCOMPARE(opened, QStringList("PRODUCERS_LIST"));
    }

    // init builds the menu with no report template opener, and then this item is disabled.
    void producersListDisabledWithoutViewer() { QVERIFY(!item(QStringLiteral("mnuProducersList"))->isEnabled()); }
};

QTEST_MAIN(MainMenuTest)
#include "tst_main_menu.moc"
