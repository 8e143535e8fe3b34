// The expenses and incomes entries on their screens, on a real database: saving,
// numbering and removing expenses, the one income line per date and type, and the
// amounts and types each refuses.

#include "account_desk.h"
#include "ui/grid.h"

#include <QLineEdit>

using namespace accounts_test;

// Each test gets a new Desk, and its messages list records every box the screens show.
class ExpensesIncomesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { desk_.reset(); }
    void saveRefusals_data();
    void saveRefusals();
    void gridWaitsForTheDate();
    void expensesAreNumberedAboveTheDaysHighest();
    void deleteRemovesExactlyTheClickedRow();
    void incomeOfATypeIsOneLine();
    void amountKeys_data();
    void amountKeys();
    void leftArrowInTheTypeStartsAgain();

private:
    std::unique_ptr<Desk> desk_;
};

// RENT and POWER are registered only as expense types, and COMMISSION only as an income type. The
// cross-list rows in saveRefusals depend on this: each name exists, but in the other screen's
// list.
void ExpensesIncomesTest::init()
{
    desk_ = std::make_unique<Desk>();
    typeName(QStringLiteral("MASTER_EXPENCES"), QStringLiteral("expence_code"), QStringLiteral("expence_name"), 1,
             QStringLiteral("RENT"));
    typeName(QStringLiteral("MASTER_EXPENCES"), QStringLiteral("expence_code"), QStringLiteral("expence_name"), 2,
             QStringLiteral("POWER"));
    typeName(QStringLiteral("MASTER_INCOMES"), QStringLiteral("income_code"), QStringLiteral("income_name"), 1,
             QStringLiteral("COMMISSION"));
}

// Each row gives the screen to open, the text for the type box, the text for the amount, and the
// message expected first.
void ExpensesIncomesTest::saveRefusals_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("expense without type") << "EXPENCES_ENTRY"
                                          << ""
                                          << "50"
                                          << "Select Expence Name";
    QTest::newRow("expense without amount") << "EXPENCES_ENTRY"
                                            << "RENT"
                                            << ""
                                            << "Enter Amount";
    // "1.2.3", "(50)" and "0" are all refused with the same "Invalid Amount" message, so a second
    // point, brackets and a zero amount are each rejected.
    QTest::newRow("expense with two points") << "EXPENCES_ENTRY"
                                             << "RENT"
                                             << "1.2.3"
                                             << "Invalid Amount";
    QTest::newRow("expense with brackets") << "EXPENCES_ENTRY"
                                           << "RENT"
                                           << "(50)"
                                           << "Invalid Amount";
    QTest::newRow("expense of nothing") << "EXPENCES_ENTRY"
                                        << "RENT"
                                        << "0"
                                        << "Invalid Amount";
    // COMMISSION is a real type but is registered only in MASTER_INCOMES, so the expense screen
    // refuses it as a type.
    QTest::newRow("expense of another list") << "EXPENCES_ENTRY"
                                             << "COMMISSION"
                                             << "50"
                                             << "Invalid Expence Type";
    QTest::newRow("income without type") << "INCOMES_ENTRY"
                                         << ""
                                         << "50"
                                         << "Select Income Name";
    QTest::newRow("income without amount") << "INCOMES_ENTRY"
                                           << "COMMISSION"
                                           << ""
                                           << "Enter Amount";
    // On the income screen a single closing bracket is enough to refuse the amount.
    QTest::newRow("income with a bracket") << "INCOMES_ENTRY"
                                           << "COMMISSION"
                                           << "50)"
                                           << "Invalid Amount";
    QTest::newRow("income of another list") << "INCOMES_ENTRY"
                                            << "RENT"
                                            << "50"
                                            << "Invalid Income Type";
}

// Both screens name their type box cmbRecoveryName and their amount txtAmount, which is why one
// test body can drive either screen.
void ExpensesIncomesTest::saveRefusals()
{
    QFETCH(QString, screen);
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QWidget *s = desk_->open(qPrintable(screen));
    QVERIFY(s);
    setText(s, "cmbRecoveryName", type);
    setText(s, "txtAmount", amount);
    click(s, "cmdSave");
    // Every refusal shows a Critical box, and neither table gains a row, whichever screen refused.
    QVERIFY(!desk_->messages.isEmpty());
    QCOMPARE(desk_->messageTexts().first(), message);
    QCOMPARE(desk_->messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(count(QStringLiteral("EXPENCES_ENTRY")) + count(QStringLiteral("INCOMES_ENTRY")), 0);
}

void ExpensesIncomesTest::gridWaitsForTheDate()
{
    // This row is written before the screen opens. Its date, 2024-03-05, is the date the screen
    // opens on, as the expected grid below shows.
    store::insertRow(services::mainDb(), QStringLiteral("EXPENCES_ENTRY"),
                     {{"expence_date", QStringLiteral("2024-03-05")},
                      {"expence_name", QStringLiteral("RENT")},
                      {"amount", 300},
                      {"record_no", 1}});
    QWidget *screen = desk_->open("EXPENCES_ENTRY");
    // The grid starts empty even though a row exists for the shown date.
    QVERIFY(gridRows(screen, "flgRecoveries", 4).isEmpty());
    // Moving focus out of the date box is what fills the grid with that date's rows.
    child(screen, "dtpReceiptDate")->setFocus();
    child(screen, "cmbRecoveryName")->setFocus();
    QCOMPARE(gridRows(screen, "flgRecoveries", 4), (QList<QStringList>{{"05/03/2024", "RENT", "300", "1"}}));
}

void ExpensesIncomesTest::expensesAreNumberedAboveTheDaysHighest()
{
    QWidget *screen = desk_->open("EXPENCES_ENTRY");
    // Three saves in a row on the opening date get record numbers 1, 2 and 3.
    for (const char *amount : {"100", "200.5", "300"}) {
        setText(screen, "cmbRecoveryName", QStringLiteral("RENT"));
        setText(screen, "txtAmount", QLatin1String(amount));
        click(screen, "cmdSave");
    }
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(gridRows(screen, "flgRecoveries", 4), (QList<QStringList>{{"05/03/2024", "RENT", "100", "1"},
                                                                       {"05/03/2024", "RENT", "200.5", "2"},
                                                                       {"05/03/2024", "RENT", "300", "3"}}));
    // Clicking grid row 1 chooses the 100 RENT row, and Command1 removes it.
    clickGridRow(screen, "flgRecoveries", 1);
    click(screen, "Command1");
    setText(screen, "cmbRecoveryName", QStringLiteral("POWER"));
    setText(screen, "txtAmount", QStringLiteral("40"));
    click(screen, "cmdSave");
    // The new POWER row is numbered 4: one above the highest number left, 3. Counting the
    // remaining rows plus one would give 3 instead.
    QCOMPARE(gridRows(screen, "flgRecoveries", 4), (QList<QStringList>{{"05/03/2024", "RENT", "200.5", "2"},
                                                                       {"05/03/2024", "RENT", "300", "3"},
                                                                       {"05/03/2024", "POWER", "40", "4"}}));
    // Another date starts at 1.
    setDate(screen, "dtpReceiptDate", QDate(2024, 3, 6));
    setText(screen, "cmbRecoveryName", QStringLiteral("POWER"));
    setText(screen, "txtAmount", QStringLiteral("40"));
    click(screen, "cmdSave");
    // Reads the number straight from the table, since the grid still shows the earlier date.
    QCOMPARE(value(QStringLiteral("select record_no from EXPENCES_ENTRY where expence_date = '2024-03-06'")).toInt(),
             1);
}

// Rows kept from when a number could be given twice: two RENT lines numbered 2. The
// clicked one goes, its twin stays.
void ExpensesIncomesTest::deleteRemovesExactlyTheClickedRow()
{
    // Three rows are inserted directly, two of them with record_no 2, so a delete by date and
    // number alone could not tell the twins apart.
    for (const auto &[amount, rec] : {std::pair{100.0, 1.0}, std::pair{200.0, 2.0}, std::pair{250.0, 2.0}})
        store::insertRow(services::mainDb(), QStringLiteral("EXPENCES_ENTRY"),
                         {{"expence_date", QStringLiteral("2024-03-05")},
                          {"expence_name", QStringLiteral("RENT")},
                          {"amount", amount},
                          {"record_no", rec}});
    QWidget *screen = desk_->open("EXPENCES_ENTRY");
    click(screen, "Command1"); // nothing chosen: nothing removed
    QCOMPARE(count(QStringLiteral("EXPENCES_ENTRY")), 3);
    // Moving focus from the date to the type fills the grid before a row can be clicked.
    child(screen, "dtpReceiptDate")->setFocus();
    child(screen, "cmbRecoveryName")->setFocus();
    clickGridRow(screen, "flgRecoveries", 3);
    // The chosen row's cell is marked red.
    QCOMPARE(child<ui::Grid>(screen, "flgRecoveries")->item(2, 1)->foreground().color(), QColor(255, 0, 0));
    click(screen, "Command1");
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(gridRows(screen, "flgRecoveries", 4),
             (QList<QStringList>{{"05/03/2024", "RENT", "100", "1"}, {"05/03/2024", "RENT", "200", "2"}}));
    // 300 is 100 + 200: the 250 twin is the only row that went.
    QCOMPARE(value(QStringLiteral("select total(amount) from EXPENCES_ENTRY")).toDouble(), 300.0);
}

void ExpensesIncomesTest::incomeOfATypeIsOneLine()
{
    // The income screen has no Command1, so a line cannot be removed from it.
    QWidget *screen = desk_->open("INCOMES_ENTRY");
    QCOMPARE(screen->windowTitle(), QStringLiteral("INCOMES_ENTRY"));
    QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("Command1")));
    const auto save = [&](const char *amount) {
        // Typing "comm" completes the box to COMMISSION.
        type(screen, "cmbRecoveryName", QStringLiteral("comm"));
        QCOMPARE(text(screen, "cmbRecoveryName"), QStringLiteral("COMMISSION"));
        setText(screen, "txtAmount", QLatin1String(amount));
        click(screen, "cmdSave");
    };
    // Two saves of the same type on the same date leave one row holding the later amount, 650,
    // with record_no 2.
    save("500");
    save("650");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    QCOMPARE(count(QStringLiteral("INCOMES_ENTRY")), 1);
    QCOMPARE(value(QStringLiteral("select amount from INCOMES_ENTRY")).toDouble(), 650.0);
    QCOMPARE(value(QStringLiteral("select record_no from INCOMES_ENTRY")).toInt(), 2);
    QCOMPARE(gridRows(screen, "flgRecoveries", 3), (QList<QStringList>{{"05/03/2024", "COMMISSION", "650"}}));
    // Saved again at 0, the line is taken back and still listed.
    save("0");
    QVERIFY(desk_->messages.isEmpty());
    QCOMPARE(value(QStringLiteral("select amount from INCOMES_ENTRY")).toDouble(), 0.0);
    QCOMPARE(gridRows(screen, "flgRecoveries", 3), (QList<QStringList>{{"05/03/2024", "COMMISSION", "0"}}));
}

// Both screens get the same keys, "12.5a". The expense box keeps the point and shows 12.5; the
// income box drops it and shows 125. Both drop the letter.
void ExpensesIncomesTest::amountKeys_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("shown");
    QTest::newRow("expense takes the point") << "EXPENCES_ENTRY"
                                             << "12.5";
    QTest::newRow("income drops the point") << "INCOMES_ENTRY"
                                            << "125";
}

void ExpensesIncomesTest::amountKeys()
{
    QFETCH(QString, screen);
    QFETCH(QString, shown);
    QWidget *s = desk_->open(qPrintable(screen));
    type(s, "txtAmount", QStringLiteral("12.5a"));
    QCOMPARE(text(s, "txtAmount"), shown);
}

void ExpensesIncomesTest::leftArrowInTheTypeStartsAgain()
{
    QWidget *screen = desk_->open("EXPENCES_ENTRY");
    setText(screen, "txtAmount", QStringLiteral("70"));
    // Typing "r" completes the type to RENT while the amount already holds 70.
    type(screen, "cmbRecoveryName", QStringLiteral("r"));
    QCOMPARE(text(screen, "cmbRecoveryName"), QStringLiteral("RENT"));
    // The key goes to whatever has focus after typing. The Left arrow clears both the type and the
    // amount and sends focus back to the date box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(text(screen, "cmbRecoveryName").isEmpty());
    QVERIFY(text(screen, "txtAmount").isEmpty());
    QCOMPARE(QApplication::focusWidget(), child(screen, "dtpReceiptDate"));
}

QTEST_MAIN(ExpensesIncomesTest)
#include "tst_expenses_incomes.moc"
