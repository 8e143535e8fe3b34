// The launcher: the printer mode it keeps across runs and the gates of its buttons.

#include "app/launcher.h"
#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "society.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Joins every printer_model in PRINTER with commas; an empty table gives NULL and so an empty
// string, and a single name such as USB1 means exactly one row.
QString storedRows()
{
    return services::scalar(services::mainDb(), QStringLiteral("SELECT group_concat(printer_model, ',') FROM PRINTER"))
        .toString();
}

// Concatenates the object names of all checked radio buttons, so an empty result means none is
// checked and a match with one name means only that one is.
QString checkedOption(const app::Launcher &launcher)
{
    QString name;
    for (const QRadioButton *r : launcher.findChildren<QRadioButton *>())
        if (r->isChecked())
            name += r->objectName();
    return name;
}

// A stand-in screen that records being made; real screens register themselves the same way.
int made = 0;
// Registers a factory that bumps made and returns a bare QWidget as a top-level screen.
void registerRecordingScreen(const QString &name)
{
    ui::registerScreen(name, {[] {
                                  ++made;
                                  return new QWidget;
                              },
                              ui::ScreenKind::TopLevel});
}

} // namespace

class LauncherTest : public QObject {
    Q_OBJECT
private slots:
    void storedModeSelectsItsOption_data();
    void storedModeSelectsItsOption();
    void choiceSurvivesARestart();
    void shortDateButtons();
    void schemaButtonsCreateTheirTablesFirst();
    void buttonsOfMissingScreensAreDisabled();
};

// Each row gives the stored PRINTER value (a null string for no row), the option expected checked,
// the printerMode left in app state and the table afterwards; for example USB1 checks Option1 and
// sets mode CLOSED, while usb3 differs only in case, matches nothing and is left stored as it was.
void LauncherTest::storedModeSelectsItsOption_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("rowAfter");
    QTest::newRow("empty table: Normal is added") << QString() << "optNormalPrinter"
                                                  << "Normal"
                                                  << "Normal";
    QTest::newRow("USB1 is USB Print 1") << "USB1"
                                         << "Option1"
                                         << "CLOSED"
                                         << "USB1";
    QTest::newRow("USB2 is USB Print 2") << "USB2"
                                         << "optUSBPrinter"
                                         << "USB"
                                         << "USB2";
    QTest::newRow("USB3") << "USB3"
                          << "optUSB3"
                          << "USB3"
                          << "USB3";
    QTest::newRow("Epson is the USB option") << "Epson"
                                             << "optEpson"
                                             << "Epson"
                                             << "Epson";
    QTest::newRow("Mini") << "Mini"
                          << "optMini"
                          << "Mini"
                          << "Mini";
    QTest::newRow("Mini2") << "Mini2"
                           << "optMini2"
                           << "Mini2"
                           << "Mini2";
    QTest::newRow("Mini3") << "Mini3"
                           << "optMini3"
                           << "Mini3"
                           << "Mini3";
    QTest::newRow("POS") << "POS"
                         << "optMiniPrinter"
                         << "POS"
                         << "POS";
    QTest::newRow("other capitals match nothing") << "usb3"
                                                  << ""
                                                  << ""
                                                  << "usb3";
    QTest::newRow("unknown value matches nothing") << "Laser"
                                                   << ""
                                                   << ""
                                                   << "Laser";
}

void LauncherTest::storedModeSelectsItsOption()
{
    QFETCH(QString, stored);
    QFETCH(QString, option);
    QFETCH(QString, mode);
    QFETCH(QString, rowAfter);
    // Each row gets its own sandbox, so stored rows never carry over between rows.
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    services::schema::startupGroup1(services::mainDb());
    // isNull separates the no-row case, given as QString(), from a stored value.
    if (!stored.isNull())
        harness::printer(stored);
    app::Launcher launcher;
    launcher.load();
    QCOMPARE(checkedOption(launcher), option);
    QCOMPARE(services::appState().printerMode, mode);
    QCOMPARE(storedRows(), rowAfter);
}

void LauncherTest::choiceSurvivesARestart()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    services::schema::startupGroup1(services::mainDb());
    {
        app::Launcher launcher;
        launcher.load();
        launcher.show();
        // Clicking POS and then USB Print 1 must leave a single USB1 row, so each choice replaces
        // the stored one rather than adding to it.
        QTest::mouseClick(launcher.findChild<QRadioButton *>(QStringLiteral("optMiniPrinter")), Qt::LeftButton);
        QCOMPARE(services::appState().printerMode, QStringLiteral("POS"));
        QTest::mouseClick(launcher.findChild<QRadioButton *>(QStringLiteral("Option1")), Qt::LeftButton);
        QCOMPARE(services::appState().printerMode, QStringLiteral("CLOSED"));
        QCOMPARE(storedRows(), QStringLiteral("USB1"));
    }
    // The first launcher is gone, the databases are closed and printerMode is cleared, so the
    // second launcher can only learn the mode from the stored row.
    services::closeDatabases();
    services::appState().printerMode.clear();
    sandbox.openDatabases();
    app::Launcher again;
    again.load();
    QCOMPARE(checkedOption(again), QStringLiteral("Option1"));
    QCOMPARE(services::appState().printerMode, QStringLiteral("CLOSED"));
    QCOMPARE(storedRows(), QStringLiteral("USB1"));
}

void LauncherTest::shortDateButtons()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    registerRecordingScreen(QStringLiteral("MILK_ENTRY_MANUAL"));
    app::Launcher launcher;
    auto *dayBook = launcher.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(dayBook->isEnabled());

    made = 0;
    // A setter that fails stands for the short date format not being set; the button then shows a
    // Critical message and makes no screen.
    services::setShortDateSetter([] { return false; });
    dayBook->click();
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Regional Settings Failed.")});
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(made, 0);

    // With an empty setter the second of two clicks must not make another screen, leaving made at
    // 1.
    services::setShortDateSetter({});
    dayBook->click();
    dayBook->click(); // an open screen is brought forward, not made again
    QCOMPARE(made, 1);
    QVERIFY(ui::openScreen(QStringLiteral("MILK_ENTRY_MANUAL")));
    // Deletes the screen this test opened.
    delete ui::openScreen(QStringLiteral("MILK_ENTRY_MANUAL"));
}

void LauncherTest::schemaButtonsCreateTheirTablesFirst()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    const struct {
        const char *button;
        const char *screen;
        QStringList tables;
    } cases[] = {
        {"Command10",
         "CASH_BOOK",
         {"CASH_BOOK_RECOVERIES", "CASH_BOOK_EXPENCES", "CASH_BOOK_CENTER_TRANSACTIONS", "CASH_BOOK_PASS_ORDER",
          "CASH_BOOK_DAIRY_ARREARS", "CASH_BOOK_DAIRY_RECOVERIES"}},
        {"Command15", "LOANS_RECOVERIES", {"FINANCE", "FINANCE_RECOVERIES"}},
        {"Command12", "LOCAL_SALES", {"LOCAL_SALE_RATES"}},
    };
    // For each button the factory records which of its tables exist when it is called; a full
    // match shows all were created before the screen was made.
    for (const auto &c : cases) {
        QStringList seen;
        const QStringList tables = c.tables;
        // seen is captured by reference so the check after the click sees what the factory found;
        // tables is copied into the factory.
        ui::registerScreen(QLatin1String(c.screen), {[&seen, tables] {
                                                         for (const QString &t : tables)
                                                             if (services::tableExists(services::mainDb(), t))
                                                                 seen << t;
                                                         return new QWidget;
                                                     },
                                                     ui::ScreenKind::TopLevel});
        app::Launcher launcher;
        launcher.findChild<QPushButton *>(QLatin1String(c.button))->click();
        QCOMPARE(seen, tables);
        delete ui::openScreen(QLatin1String(c.screen));
    }
    // None of the buttons raises a message.
    QVERIFY(sandbox.messages.isEmpty());
}

void LauncherTest::buttonsOfMissingScreensAreDisabled()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    app::Launcher launcher;
    // Screens no one has registered in this test program stay closed to the operator.
    QVERIFY(!launcher.findChild<QPushButton *>(QStringLiteral("Command17"))->isEnabled());
    QCOMPARE(launcher.findChild<QPushButton *>(QStringLiteral("Command18"))->text(),
             QStringLiteral("Day Book (EKO New)"));
}

QTEST_MAIN(LauncherTest)
#include "tst_launcher.moc"
