// A screen destroyed while one of its fields has the focus runs none of its handlers:
// neither its fields' signals, nor the application's focus change, nor its fields' focus
// hooks reach it once its destruction has begun, when it is no longer whole.

#include "app/screens.h"
#include "day_book_fixture.h"
#include "screen_desk.h"
#include "society.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"
#include "ui/screen_teardown.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// A screen with a handler on each way its destruction reaches one: the field's signal as
// it loses the focus, the application's focus change, the field's focus hook and a
// control going away.
class ProbeScreen : public QWidget {
public:
    explicit ProbeScreen(int &runs)
    {
        field = new QLineEdit(this);
        other = new QLineEdit(this);
        const auto count = [](int &n) { return ui::guarded([&n] { ++n; }); };
        connect(field, &QLineEdit::editingFinished, this, count(runs));
        connect(qApp, &QApplication::focusChanged, this, count(runs));
        ui::onFocusLost(field, [&runs] { ++runs; });
        connect(other, &QObject::destroyed, this, count(runs));
    }

    QLineEdit *field = nullptr;
    QLineEdit *other = nullptr;

private:
    ui::ScreenTeardown teardown_{this};
};

// The screen that holds the focus at the counter, its field with the operator in it.
bool focusInto(QWidget *screen, QWidget *field, const QString &keys)
{
    screen->activateWindow();
    if (!QTest::qWaitForWindowActive(screen))
        return false;
    field->setFocus();
    QTest::keyClicks(field, keys);
    return field->hasFocus();
}

const char *const kScreens[] = {
    "MILK_ENTRY_MANUAL",       "MILK_ENTRY_MANUAL_ON_ERROR", "MILK_ENTRY_EKOMILK",
    "MILK_ENTRY_EKOMILK_YLM2", "MILK_ENTRY_LACTOSCAN",       "MILK_ENTRY_MILKCO_TESTER",
    "MILK_ENTRY_INDIZ",        "CONSOLIDATED_MILK_ENTRY",    "UPLOAD_VERIFICATIONS",
};

} // namespace

class ScreenTeardownTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aScreenGoingRunsNoHandler();
    void screensGoWithAFieldInFocus_data();
    void screensGoWithAFieldInFocus();
};

void ScreenTeardownTest::initTestCase()
{
    app::registerAllScreens();
}

void ScreenTeardownTest::aScreenGoingRunsNoHandler()
{
    int runs = 0;
    auto *screen = new ProbeScreen(runs);
    screen->show();
    QVERIFY(focusInto(screen, screen->field, QStringLiteral("12")));
    // The handlers are there: leaving the field runs its signal, the focus change and
    // the hook.
    runs = 0;
    screen->other->setFocus();
    QCOMPARE(runs, 3);

    screen->field->setFocus();
    runs = 0;
    delete screen;
    QCOMPARE(runs, 0);
}

void ScreenTeardownTest::screensGoWithAFieldInFocus_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    // Every entry screen keeps the field the operator is in through the application's
    // focus change.
    for (const char *entry : kScreens) {
        if (QLatin1String(entry) != QLatin1String("UPLOAD_VERIFICATIONS"))
            QTest::addRow("%s producer code", entry) << entry << "txtProducerNo"
                                                     << "12";
    }
    // LR ends its editing as it loses the focus.
    QTest::newRow("manual entry LR") << "MILK_ENTRY_MANUAL"
                                     << "txtLR"
                                     << "30";
    // A session typed but not chosen from the list is chosen as the combo loses the focus.
    QTest::newRow("manual entry session") << "MILK_ENTRY_MANUAL"
                                          << "cmbSession"
                                          << "AM";
    QTest::newRow("upload session") << "UPLOAD_VERIFICATIONS"
                                    << "cmbSession"
                                    << "AM";
}

void ScreenTeardownTest::screensGoWithAFieldInFocus()
{
    QFETCH(QString, screen);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    harness::ScreenDesk desk(kScreens);
    desk.openDatabases();
    desk.setClock(harness::kMorning);
    harness::createDayBookTables();
    harness::rateSettings({.snf = 0.36, .buffaloRate = 600, .cowRate = 250});
    harness::producer({.pno = 12, .pname = QStringLiteral("RAMAIAH")});
    harness::receipt({.producer = 12, .ltrs = 4, .fat = 7, .lr = 28});

    QPointer<QWidget> opened = desk.open(qPrintable(screen));
    QVERIFY(opened);
    // The opening steps the menu leaves to the event loop.
    QCoreApplication::sendPostedEvents(opened, QEvent::MetaCall);
    QVERIFY(focusInto(opened, harness::control(opened, qPrintable(field)), keys));
    const qsizetype shown = desk.messages.size();

    delete opened.data();
    QVERIFY(!opened);
    QCOMPARE(desk.messages.size(), shown);
}

QTEST_MAIN(ScreenTeardownTest)
#include "tst_screen_teardown.moc"
