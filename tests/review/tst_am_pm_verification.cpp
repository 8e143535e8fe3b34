// DAY_BOOK_VERIFICATION_AMPM: a day's active receipts listed whole, or those of the
// producers who did not deliver in both sessions, and the soft delete of the receipt on
// the double-clicked row by its own milk type and session.

#include "review/am_pm_verification_screen.h"
#include "review/register_review.h"
#include "review_day.h"
#include "services/app_state.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QPushButton>

using namespace review_day;

class AmPmVerificationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void list_data();
    void list();
    void aDoubleClickDeletesTheRowsOwnReceipt_data();
    void aDoubleClickDeletesTheRowsOwnReceipt();
    void registeredAndFitsTheMainWindow();

private:
    void list(const QDate &date, const char *button);
    ui::Grid *grid() const { return screen_->findChild<ui::Grid *>(QStringLiteral("flgEntryGrid")); }
    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<review::AmPmVerificationScreen> screen_;
};

void AmPmVerificationTest::init()
{
    sandbox_ = sandboxWithDay();
    screen_ = std::make_unique<review::AmPmVerificationScreen>();
    screen_->show();
}

void AmPmVerificationTest::cleanup()
{
    screen_.reset();
    sandbox_.reset();
}

void AmPmVerificationTest::list(const QDate &date, const char *button)
{
    screen_->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(date);
    QTest::mouseClick(screen_->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

void AmPmVerificationTest::list_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rows"); // producer, milk type, session and record of each row
    QTest::newRow("the whole day, by producer")
        << kDay << "Command2" << QStringList{"7 B AM 1",  "7 B AM 3",  "7 B PM 7",  "21 C AM 2", "21 C AM 4",
                                             "30 B AM 5", "40 B AM 8", "40 C PM 9", "50 B am 10"};
    // Producer 7 delivered in both sessions and producer 40 buffalo milk in the morning
    // and cow milk in the evening; 21 twice in the morning alone; 30's evening receipt is
    // deleted; 50's "am" is no session.
    QTest::newRow("the producers missing a session")
        << kDay << "Command3" << QStringList{"21 C AM 2", "21 C AM 4", "30 B AM 5", "50 B am 10"};
    QTest::newRow("the day before: one session") << kDay.addDays(-1) << "Command3" << QStringList{"7 B AM 1"};
    QTest::newRow("a day without receipts") << kDay.addDays(1) << "Command2" << QStringList{"   "};
}

void AmPmVerificationTest::list()
{
    QFETCH(QDate, date);
    QFETCH(QString, button);
    QFETCH(QStringList, rows);
    services::appState().currentSession = QStringLiteral("PM");
    list(date, qPrintable(button));
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
    QStringList found;
    for (int row = 1; row < grid()->rows(); ++row) {
        QStringList cells;
        for (int col : {3, 5, 6, 12})
            cells << grid()->textMatrix(row, col);
        found << cells.join(u' ');
    }
    QCOMPARE(found, rows);
    QCOMPARE(grid()->textMatrix(0, 0).trimmed(), QStringLiteral("S No"));
    QCOMPARE(grid()->textMatrix(1, 0), rows.first().trimmed().isEmpty() ? QString() : QStringLiteral("1"));
    QCOMPARE(services::appState().currentReceiptDate, date);
    QCOMPARE(services::appState().currentSession, QStringLiteral("PM"));
    if (button == u"Command2" && date == kDay)
        screenshot(screen_.get(), "day_book_verification_ampm");
}

void AmPmVerificationTest::aDoubleClickDeletesTheRowsOwnReceipt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("deleted");
    QTest::newRow("buffalo milk of the morning") << 1 << QStringList{} << QList<int>{1, 6};
    QTest::newRow("cow milk of the evening") << 8 << QStringList{} << QList<int>{6, 9};
    QTest::newRow("a receipt of no session") << 9 << QStringList{"Invalid Milk Session"} << QList<int>{6};
}

void AmPmVerificationTest::aDoubleClickDeletesTheRowsOwnReceipt()
{
    QFETCH(int, row);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, deleted);
    list(kDay, "Command2");
    // The picker moves on; the row's own date counts.
    screen_->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(kDay.addDays(-1));
    doubleClick(grid(), row);
    QCOMPARE(sandbox_->messageTexts(), messages);
    QCOMPARE(deletedRecords(), deleted);
    QCOMPARE(status(kDay.addDays(-1), 1), kActive);
    // The grid is read again from the work table: the deleted receipt's row is gone.
    QCOMPARE(grid()->rows() - 1, messages.isEmpty() ? 8 : 9);
}

void AmPmVerificationTest::registeredAndFitsTheMainWindow()
{
    review::registerReviewScreens();
    QVERIFY(ui::screenExists(QStringLiteral("DAY_BOOK_VERIFICATION_AMPM")));
    QVERIFY(ui::screenExists(QStringLiteral("DAY_BOOK_VERIFICATION_LATER")));
    QVERIFY(fitsTheMainWindow(screen_.get()));
    QCOMPARE(tabOrder(screen_.get()),
             (QStringList{"dtpReceiptDate", "Command2", "Command3", "flgEntryGrid", "cmdExit"}));
}

QTEST_MAIN(AmPmVerificationTest)
#include "tst_am_pm_verification.moc"
