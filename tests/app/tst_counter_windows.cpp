// The counter's windows in the main window: the day book views that the entry screens
// open ("View Report", "Show Double Entries", "XL Style Day Book") and what the operator
// finds when one of them closes.

#include "app/main_window.h"
#include "app/screens.h"
#include "daybook/entry_screen.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

// Clock time init gives the sandbox for every test; the period screens expect their From picker to
// show day 12 from it, and the XL day book test dates one receipt the day before it so that
// receipt is left out.
const QDateTime kMorning(QDate(2026, 12, 12), QTime(6, 5, 0));

// Returns the QMdiSubWindow wrapping a screen, or null for a null screen or a parent of another
// type; tests compare it with QMdiArea::activeSubWindow and close it to shut a view as its close
// box would.
QMdiSubWindow *frameOf(QWidget *screen)
{
    return screen ? qobject_cast<QMdiSubWindow *>(screen->parentWidget()) : nullptr;
}

// Reads MILK_RECEIPTS_REPORT, the table the XL Style Day Book button fills, as one space-joined
// line per row in record_no order, so the whole table compares with a QStringList; a NULL column
// prints empty, which is why the untouched row in xlStyleDayBookRefusals reads "99 AM 2  Active"
// with two spaces.
QStringList workTable()
{
    QSqlQuery q =
        services::runSql(services::mainDb(), QStringLiteral("SELECT record_no, milk_session, ltrs, s_no, record_status "
                                                            "FROM MILK_RECEIPTS_REPORT ORDER BY record_no"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         q.value(4).toString());
    return rows;
}

} // namespace

// Each test runs on a fresh sandbox and main window made by init and dropped by cleanup; screens
// are reached by registry name through ui::showScreen and ui::openScreen, their controls by object
// name.
class CounterWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aClosedViewHandsBackToTheEntryScreen_data();
    void aClosedViewHandsBackToTheEntryScreen();
    void aMaximisedReportLeavesTheNextScreenAsItIs();
    void theDoubleEntryViewHasAFixedFrame();
    void theFixedFormsHaveAFixedFrame_data();
    void theFixedFormsHaveAFixedFrame();
    void theInstrumentScreensStayMaximised_data();
    void theInstrumentScreensStayMaximised();
    void aPeriodScreenClosesWithoutAWord_data();
    void aPeriodScreenClosesWithoutAWord();
    void theLauncherStaysInItsPlace();
    void xlStyleDayBookShowsTheSessionsReceipts_data();
    void xlStyleDayBookShowsTheSessionsReceipts();
    void xlStyleDayBookRefusals_data();
    void xlStyleDayBookRefusals();

private:
    // Opens the entry screen in the main window as the launcher does.
    QWidget *openEntry(const QString &name);
    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<app::MainWindow> window_;
};

void CounterWindowsTest::initTestCase()
{
    // The screen registry is filled once for the whole run, before any init, so the names the
    // tests open can be found.
    app::registerAllScreens();
}

void CounterWindowsTest::init()
{
    // Databases must be open before the schema groups and seed rows below write to them.
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    sandbox_->setClock(kMorning);
    const auto db = services::mainDb();
    services::schema::startupGroup1(db);
    services::schema::startupGroup2(db);
    harness::rateSettings({.snf = 0.36, .buffaloRate = 600, .cowRate = 250});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    window_ = std::make_unique<app::MainWindow>();
    window_->resize(1024, 768);
    window_->show();
    window_->activateWindow();
    // Keyboard focus, which several tests compare, only goes to widgets of an active window, so
    // init waits for activation.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void CounterWindowsTest::cleanup()
{
    // The window and its screens go before the sandbox that holds their databases.
    window_.reset();
    sandbox_.reset();
}

QWidget *CounterWindowsTest::openEntry(const QString &name)
{
    // Gives the screen's queued opening steps 50 ms to run before the caller looks at its focus or
    // buttons.
    QWidget *entry = ui::showScreen(name);
    QTest::qWait(50); // the screen's queued opening steps
    return entry;
}

// Each row names an entry screen, the button that opens a view from it, the view's registry name
// and the field holding focus when the button is pressed; the litres row shows the hand-back is
// not tied to the producer field.
void CounterWindowsTest::aClosedViewHandsBackToTheEntryScreen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("fieldLeft");
    QTest::newRow("View Report") << "MILK_ENTRY_MANUAL"
                                 << "Command2"
                                 << "RPT_DAY_BOOK_INSTANT"
                                 << "txtProducerNo";
    QTest::newRow("Show Double Entries") << "MILK_ENTRY_MANUAL"
                                         << "Command4"
                                         << "DAY_BOOK_VERIFICATION"
                                         << "txtProducerNo";
    QTest::newRow("View Report from the litres") << "MILK_ENTRY_MANUAL"
                                                 << "Command2"
                                                 << "RPT_DAY_BOOK_INSTANT"
                                                 << "txtLtrs";
    QTest::newRow("View Day Book") << "MILK_ENTRY_MANUAL_ON_ERROR"
                                   << "Command2"
                                   << "RPT_DAY_BOOK_INSTANT"
                                   << "txtProducerNo";
    QTest::newRow("XL Style Day Book") << "MILK_ENTRY_MANUAL"
                                       << "Command3"
                                       << "REPORT"
                                       << "txtProducerNo";
}

void CounterWindowsTest::aClosedViewHandsBackToTheEntryScreen()
{
    QFETCH(QString, entry);
    QFETCH(QString, button);
    QFETCH(QString, view);
    QFETCH(QString, fieldLeft);
    QWidget *screen = openEntry(entry);
    QVERIFY(screen);
    auto *field = screen->findChild<QLineEdit *>(fieldLeft);
    // Focus is set and confirmed on the chosen field first, so the final check shows focus
    // returning to that field and not merely to the screen.
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::mouseClick(screen->findChild<QPushButton *>(button), Qt::LeftButton);
    QWidget *opened = ui::openScreen(view);
    QVERIFY(opened);
    // The view must be the active frame before it closes, or the later activeSubWindow check would
    // prove nothing.
    QTRY_COMPARE(window_->findChild<QMdiArea *>()->activeSubWindow(), frameOf(opened));

    QTest::keyClick(opened, Qt::Key_Escape);
    // Esc is tried first and a view that stays open is shut by its frame, so the test checks what
    // follows the close rather than the Esc key itself.
    if (ui::openScreen(view))
        frameOf(ui::openScreen(view))->close();
    QTRY_VERIFY(!ui::openScreen(view));
    QTRY_COMPARE(window_->findChild<QMdiArea *>()->activeSubWindow(), frameOf(screen));
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Typed digits reach the field.
    field->clear();
    // Keys go to whatever QApplication reports as focused; the text landing in the field proves
    // the focus is real.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(field->text(), QStringLiteral("12"));
}

// The instant day book opens maximised, and in QMdiArea a frame activated while another is
// maximised can be shown maximised too; each step checks that the entry screen and the double
// entry view keep their normal state after the report or while it stays open behind them.
void CounterWindowsTest::aMaximisedReportLeavesTheNextScreenAsItIs()
{
    QWidget *screen = openEntry(QStringLiteral("MILK_ENTRY_MANUAL"));
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QWidget *report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    QTRY_VERIFY(frameOf(report) && frameOf(report)->isMaximized());
    frameOf(report)->close();
    QTRY_VERIFY(!ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT")));
    QTest::qWait(50);
    QVERIFY(!frameOf(screen)->isMaximized());

    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    QWidget *verification = ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION"));
    QVERIFY(verification);
    QTest::qWait(50);
    QVERIFY(!frameOf(verification)->isMaximized());
    QVERIFY(!frameOf(screen)->isMaximized());
    // The double entry view sits at its maximum size, the fixed size
    // theDoubleEntryViewHasAFixedFrame also checks.
    QCOMPARE(verification->size(), verification->maximumSize());
    frameOf(verification)->close();
    QTRY_VERIFY(!ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")));

    // With the maximised report still open behind it.
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    QTRY_VERIFY(frameOf(report) && frameOf(report)->isMaximized());
    // Opened from the registry rather than the button, the view and then the older entry screen
    // still come up in their normal state.
    verification = ui::showScreen(QStringLiteral("DAY_BOOK_VERIFICATION"));
    QTest::qWait(50);
    QVERIFY(!frameOf(verification)->isMaximized());
    QCOMPARE(verification->size(), verification->maximumSize());
    QWidget *older = ui::showScreen(QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR"));
    QTest::qWait(50);
    QVERIFY(!frameOf(older)->isMaximized());
    frameOf(verification)->close();
    QTRY_VERIFY(!ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")));

    // From an entry screen that is itself shown maximised.
    QWidget *ekomilk = openEntry(QStringLiteral("MILK_ENTRY_EKOMILK"));
    // Here the entry screen is itself maximised; the view opened from it is still normal, and
    // closing the view hands the active frame back to the entry screen, still maximised.
    QTRY_VERIFY(frameOf(ekomilk)->isMaximized());
    QTest::mouseClick(ekomilk->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    verification = ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION"));
    QVERIFY(verification);
    QTest::qWait(50);
    QVERIFY(!frameOf(verification)->isMaximized());
    QCOMPARE(verification->size(), verification->maximumSize());
    frameOf(verification)->close();
    QTRY_VERIFY(!ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION")));
    QTRY_COMPARE(window_->findChild<QMdiArea *>()->activeSubWindow(), frameOf(ekomilk));
    QVERIFY(frameOf(ekomilk)->isMaximized());
}

// Opening and closing a maximised report, then closing the entry screen, must leave the launcher
// frame where start-up put it.
void CounterWindowsTest::theLauncherStaysInItsPlace()
{
    // start() is run from closed databases, as at program start.
    services::closeDatabases();
    QVERIFY(window_->start());
    auto *launcherFrame = window_->findChild<QMdiSubWindow *>(QStringLiteral("SHORT_MENU_FRAME"));
    QVERIFY(launcherFrame);
    QTest::qWait(50);
    const QPoint place = launcherFrame->pos();
    QWidget *screen = openEntry(QStringLiteral("MILK_ENTRY_MANUAL"));
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QWidget *report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    QTRY_VERIFY(frameOf(report) && frameOf(report)->isMaximized());
    // The frame is closed after Esc in case Esc left the report open.
    QTest::keyClick(report, Qt::Key_Escape);
    frameOf(report)->close();
    QTRY_VERIFY(!ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT")));
    QTest::qWait(50);
    QCOMPARE(launcherFrame->pos(), place);
    frameOf(screen)->close();
    QTest::qWait(50);
    QCOMPARE(launcherFrame->pos(), place);
}

namespace {
// No minimise or maximise box, a fixed size, and a drag on the title bar leaves it where
// it is.
void verifyFixedFrame(QMdiSubWindow *frame)
{
    // QVERIFY returns from this helper on failure, so a null frame stops here before it is used.
    QVERIFY(frame);
    QTest::qWait(50);
    QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(frame->minimumSize(), frame->maximumSize());
    const QPoint place = frame->pos();
    // Half way across and half a title bar down puts the press on the title bar whatever the
    // style's title height; the drag then moves 60 px right and 40 px down.
    const QPoint title(frame->width() / 2, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame) / 2);
    QTest::mousePress(frame, Qt::LeftButton, {}, title);
    QTest::mouseMove(frame, title + QPoint(60, 40));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, title + QPoint(60, 40));
    QCOMPARE(frame->pos(), place);
}
} // namespace

// Opens the double entry view the operator's way, from Command4 on the manual entry screen.
void CounterWindowsTest::theDoubleEntryViewHasAFixedFrame()
{
    QWidget *screen = openEntry(QStringLiteral("MILK_ENTRY_MANUAL"));
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    verifyFixedFrame(frameOf(ui::openScreen(QStringLiteral("DAY_BOOK_VERIFICATION"))));
}

// Forms opened straight from the registry, with no entry screen behind them; each must show a
// fixed frame.
void CounterWindowsTest::theFixedFormsHaveAFixedFrame_data()
{
    QTest::addColumn<QString>("screen");
    for (const char *name :
         {"RPT_STATEMENT", "RPT_DAY_BOOK", "RPT_PAYMENTS", "RPT_AQUDANCE", "RPT_SAMPLE_SALES", "RPT_STATEMENT_NEW",
          "RPT_EXCESS_RATE_AMOUNT", "RPT_EXPENCES", "RPT_MONTHLY", "BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA",
          "DAY_BOOK_VERIFICATION_LATER", "DAY_BOOK_VERIFICATION_AMPM", "DELETE_DAY_BOOK"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void CounterWindowsTest::theFixedFormsHaveAFixedFrame()
{
    QFETCH(QString, screen);
    QWidget *form = ui::showScreen(screen);
    QVERIFY(form);
    verifyFixedFrame(frameOf(form));
    frameOf(form)->close();
}

void CounterWindowsTest::theInstrumentScreensStayMaximised_data()
{
    QTest::addColumn<QString>("screen");
    for (const char *name : {"MILK_ENTRY_LACTOSCAN", "MILK_ENTRY_MILKCO_TESTER", "MILK_ENTRY_EKOMILK"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// They fill the area: no minimise, maximise or restore box, no system menu, and neither a
// double click nor a drag on the frame gives them a normal size or moves them.
void CounterWindowsTest::theInstrumentScreensStayMaximised()
{
    QFETCH(QString, screen);
    QMdiSubWindow *frame = frameOf(openEntry(screen));
    QVERIFY(frame);
    // QTRY_VERIFY waits because the maximised state may arrive after openEntry's 50 ms.
    QTRY_VERIFY(frame->isMaximized());
    // Both hints are tested in one mask, which is zero only when neither is set.
    QVERIFY(!(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!frame->systemMenu());
    const QRect place = frame->geometry();
    const QPoint title(frame->width() / 2, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame) / 2);
    // A double click on a title bar normally toggles maximised and normal; it is followed by a
    // drag, and the geometry taken before both must be unchanged.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, title);
    QTest::mousePress(frame, Qt::LeftButton, {}, title);
    QTest::mouseMove(frame, title + QPoint(60, 40));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, title + QPoint(60, 40));
    QTest::qWait(50);
    QVERIFY(frame->isMaximized());
    QCOMPARE(frame->geometry(), place);
    frame->close();
}

void CounterWindowsTest::aPeriodScreenClosesWithoutAWord_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("byEsc"); // else by the frame's close box
    // Each period screen appears twice, once closed by Esc on the From picker and once by the
    // frame's close box, with the row name saying which.
    for (const char *name :
         {"RPT_ABSTRACT_NEW", "RPT_ABSTRACT_STATEMENT_REPORT", "RPT_MONTHLY_FORT_NIGHT", "CASH_BOOK"}) {
        QTest::addRow("%s by Esc", name) << QString::fromLatin1(name) << true;
        QTest::addRow("%s by its close box", name) << QString::fromLatin1(name) << false;
    }
}

// The From picker holds a day the period rule refuses (today, the 12th) and has the
// focus; the screen goes without the rule's message.
void CounterWindowsTest::aPeriodScreenClosesWithoutAWord()
{
    QFETCH(QString, screen);
    QFETCH(bool, byEsc);
    QWidget *form = ui::showScreen(screen);
    QVERIFY(form);
    auto *from = form->findChild<QDateEdit *>(QStringLiteral("dtpFromDateConsolidated"));
    from->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), from);
    // Confirms the close really happens with a refused date in the focused picker.
    QCOMPARE(from->date().day(), 12);
    if (byEsc)
        QTest::keyClick(from, Qt::Key_Escape);
    else
        frameOf(form)->close();
    QTRY_VERIFY(!ui::openScreen(screen));
    // The extra 20 ms lets a message raised while the screen closes be recorded before the check.
    QTest::qWait(20);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
}

void CounterWindowsTest::xlStyleDayBookShowsTheSessionsReceipts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("manual") << "MILK_ENTRY_MANUAL";
    QTest::newRow("older") << "MILK_ENTRY_MANUAL_ON_ERROR";
}

void CounterWindowsTest::xlStyleDayBookShowsTheSessionsReceipts()
{
    QFETCH(QString, entry);
    // Of these receipts only 1 and 5 are expected: zero litres, the Deleted status, the PM session
    // and the day before are each left out, while the EKO receipt type is kept.
    harness::receipt({.producer = 21, .ltrs = 4});                              // 1: listed
    harness::receipt({.producer = 22, .ltrs = 0});                              // 2: no litres
    harness::receipt({.producer = 23, .ltrs = 5, .recordStatus = "Deleted"});   // 3: deleted
    harness::receipt({.session = "PM", .producer = 24, .ltrs = 6});             // 4: the evening
    harness::receipt({.producer = 25, .ltrs = 7.5, .receiptType = "EKO"});      // 5: listed
    harness::receipt({.date = QDate(2026, 12, 11), .producer = 26, .ltrs = 3}); // the day before
    // Record 99 must be gone after the click, so the button clears the table before filling it.
    harness::reportReceipt({.recordNo = 99});                                   // left from an earlier view

    QWidget *screen = openEntry(entry);
    auto *xl = screen->findChild<QPushButton *>(QStringLiteral("Command3"));
    QVERIFY(xl->isVisible());
    QVERIFY(xl->isEnabled());
    QCOMPARE(xl->text(), QStringLiteral("XL Style Day Book"));
    QTest::mouseClick(xl, Qt::LeftButton);
    // No message is raised, even with a leftover row and zero-litre or deleted receipts in the
    // day.
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QCOMPARE(workTable(), (QStringList{"1 AM 4 1 Active", "5 AM 7.5 1 Active"}));
    QWidget *viewer = ui::openScreen(QStringLiteral("REPORT"));
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
}

void CounterWindowsTest::xlStyleDayBookRefusals_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("message");
    // An empty session is refused with Select Session and an unknown one such as XM with Invalid
    // Session.
    QTest::newRow("no session") << ""
                                << "Select Session";
    QTest::newRow("another session") << "XM"
                                     << "Invalid Session";
}

void CounterWindowsTest::xlStyleDayBookRefusals()
{
    QFETCH(QString, session);
    QFETCH(QString, message);
    // A listed receipt and a leftover row are present, so an unchanged table afterwards shows the
    // refusal came before any clearing or filling.
    harness::receipt({.producer = 21, .ltrs = 4});
    harness::reportReceipt({.recordNo = 99});
    QWidget *screen = openEntry(QStringLiteral("MILK_ENTRY_MANUAL"));
    auto *combo = screen->findChild<QComboBox *>(QStringLiteral("cmbSession"));
    combo->setEditText(session);
    screen->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    // Exactly one Critical message is shown, and focus goes back to the session box for a new
    // choice.
    QCOMPARE(sandbox_->messageTexts(), QStringList{message});
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    // Row 99 is still the only row and no REPORT viewer has opened.
    QCOMPARE(workTable(), QStringList{"99 AM 2  Active"});
    QVERIFY(!ui::openScreen(QStringLiteral("REPORT")));
}

QTEST_MAIN(CounterWindowsTest)
#include "tst_counter_windows.moc"
