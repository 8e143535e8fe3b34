// The producers' recoveries and the loan balances sheet on their screens, on a real
// database: what a save stores or refuses, the day's record numbers, the grid and the
// taking back of a recovery, and what the fortnight statements then deduct.

#include "account_desk.h"
#include "store/statements.h"
#include "ui/grid.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace accounts_test;

// Each test slot runs between init, which builds a new Desk and fills in two recovery types and
// two producers, and cleanup, which destroys that desk again.
class RecoveriesEntryTest : public QObject {
    Q_OBJECT
private slots:
    // Sets up what the recovery screens look up: FEED as recovery code 1 and ADVANCE as code 2,
    // then producers 12 and 15.
    void init();
    // Resetting the desk after every slot means the next init starts from a newly built one rather
    // than from the screens and messages of the last test.
    void cleanup() { desk_.reset(); }
    void saveRefusals_data();
    void saveRefusals();
    void saveStoresTheRecovery();
    void recordNumbersCountTakenBackRows();
    void deleteTakesBackTheChosenRecovery();
    void gridOrderAndTypes();
    void loanBalancesSheet();
    void namelessProducerIsAccepted_data();
    void namelessProducerIsAccepted();
    void olderRecoveriesTableGainsItsColumns();

private:
    // Owned by the test and replaced in each init; screens are opened through it and the messages
    // they raise are collected on it.
    std::unique_ptr<Desk> desk_;
};

void RecoveriesEntryTest::init()
{
    // The desk is built first; the type names and producers below are what the recovery screens
    // find when a producer number or type is checked.
    desk_ = std::make_unique<Desk>();
    typeName(QStringLiteral("MASTER_RECOVERIES"), QStringLiteral("recovery_code"), QStringLiteral("recovery_name"), 1,
             QStringLiteral("FEED"));
    typeName(QStringLiteral("MASTER_RECOVERIES"), QStringLiteral("recovery_code"), QStringLiteral("recovery_name"), 2,
             QStringLiteral("ADVANCE"));
    // Producer 12 takes the helper's default category, which saveStoresTheRecovery reads back on
    // screen as M; producer 15 is given N explicitly.
    producer(12, QStringLiteral("Ramaiah"));
    producer(15, QStringLiteral("Lakshmi"), QStringLiteral("N"));
}

// Each row leaves exactly one field empty or malformed and gives the message the save must raise
// first, so a row shows which check catches that one fault.
void RecoveriesEntryTest::saveRefusals_data()
{
    QTest::addColumn<QString>("producer");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("no producer") << ""
                                 << "FEED"
                                 << "50"
                                 << "Enter Producer Number";
    QTest::newRow("no type") << "12"
                             << ""
                             << "50"
                             << "Select Recovery Name";
    QTest::newRow("no amount") << "12"
                               << "FEED"
                               << ""
                               << "Enter Amount";
    // Amounts are refused with one shared message for a stray bracket, a second point, zero, a
    // negative value and five decimals; the saved 125.50 in saveStoresTheRecovery shows two
    // decimals pass.
    QTest::newRow("amount with a bracket") << "12"
                                           << "FEED"
                                           << "50)"
                                           << "Invalid Amount";
    QTest::newRow("amount with two points") << "12"
                                            << "FEED"
                                            << "1.2.3"
                                            << "Invalid Amount";
    QTest::newRow("amount of nothing") << "12"
                                       << "FEED"
                                       << "0"
                                       << "Invalid Amount";
    QTest::newRow("amount below nothing") << "12"
                                          << "FEED"
                                          << "-5"
                                          << "Invalid Amount";
    QTest::newRow("amount of five decimals") << "12"
                                             << "FEED"
                                             << "1.23456"
                                             << "Invalid Amount";
    // Producer 99 is well formed but has no register row, so only the lookup can refuse it.
    QTest::newRow("producer not registered") << "99"
                                             << "FEED"
                                             << "50"
                                             << "Invalid Producer Number";
    // Producer 12 is registered, yet "(12" is still refused, so the bracket is not stripped before
    // the number is looked up.
    QTest::newRow("producer number with a bracket") << "(12"
                                                    << "FEED"
                                                    << "50"
                                                    << "Invalid Producer Number";
    // FODDER is not one of the two types registered in init.
    QTest::newRow("type not in the list") << "12"
                                          << "FODDER"
                                          << "50"
                                          << "Invalid Recovery Type";
}

// Nothing is stored for a refused save; the first message of the save says why.
void RecoveriesEntryTest::saveRefusals()
{
    QFETCH(QString, producer);
    QFETCH(QString, type);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    // The type combo is filled before the producer number and amount, in the same order the user
    // works down the screen.
    QWidget *screen = desk_->open("RECOVERIES_ENTRY");
    setText(screen, "cmbRecoveryName", type);
    setText(screen, "txtProducerNo", producer);
    setText(screen, "txtAmount", amount);
    click(screen, "cmdSave");
    // Guards the next line, since first() must not be called on an empty message list.
    QVERIFY(!desk_->messageTexts().isEmpty());
    QCOMPARE(desk_->messageTexts().first(), message);
    QCOMPARE(desk_->messages.first().icon, services::MessageIcon::Critical);
    // A zero row count proves the refusal stored nothing, not even a partial row.
    QCOMPARE(count(QStringLiteral("RECOVERIES_ENTRY")), 0);
}

// One save walked through on screen: completion of the type, the producer lookup, the stored row,
// the state left for the next entry, the grid, and the statements.
void RecoveriesEntryTest::saveStoresTheRecovery()
{
    QWidget *screen = desk_->open("RECOVERIES_ENTRY");
    // Typing a single f completes the combo to FEED, the only registered type that begins with F.
    type(screen, "cmbRecoveryName", QStringLiteral("f"));
    QCOMPARE(text(screen, "cmbRecoveryName"), QStringLiteral("FEED"));
    type(screen, "txtProducerNo", QStringLiteral("12"));
    // Name and member category come from the producer register as soon as the number is typed.
    QCOMPARE(text(screen, "txtProducerName"), QStringLiteral("Ramaiah"));
    QCOMPARE(text(screen, "txtMember"), QStringLiteral("M"));
    type(screen, "txtAmount", QStringLiteral("125.50"));
    click(screen, "cmdSave");
    // If the save was not silent, the failure text shows every message joined by a bar.
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    QSqlQuery q =
        services::runSql(services::mainDb(), QStringLiteral("select recovery_date, producer_no, producer_name, "
                                                            "recovery_name, amount, record_no from RECOVERIES_ENTRY"));
    QVERIFY(q.next());
    // recovery_date is stored as year-month-day text, while the grid below shows the same day as
    // day/month/year.
    QCOMPARE(q.value(0).toString(), QStringLiteral("2024-03-05"));
    QCOMPARE(q.value(1).toDouble(), 12.0);
    // The register holds "Ramaiah" but the stored name is upper case.
    QCOMPARE(q.value(2).toString(), QStringLiteral("RAMAIAH"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("FEED"));
    QCOMPARE(q.value(4).toDouble(), 125.5);
    // record_no 1 because this is the first recovery of the day.
    QCOMPARE(q.value(5).toDouble(), 1.0);
    QVERIFY(text(screen, "txtProducerNo").isEmpty());
    QVERIFY(text(screen, "txtProducerName").isEmpty());
    QVERIFY(text(screen, "txtAmount").isEmpty());
    // The type stays chosen while number, name and amount are cleared, so a run of recoveries of
    // one type needs only a number and an amount each.
    QCOMPARE(text(screen, "cmbRecoveryName"), QStringLiteral("FEED"));
    QCOMPARE(QApplication::focusWidget(), child(screen, "txtProducerNo"));
    // Six columns are read: date, producer number, name, type, amount and record number; 125.50 is
    // shown without its trailing zero.
    QCOMPARE(gridRows(screen, "flgRecoveries", 6),
             (QList<QStringList>{{"05/03/2024", "12", "RAMAIAH", "FEED", "125.5", "1"}}));

    // The fortnight statements deduct what the screen stored.
    const store::Period fortnight{QDate(2024, 3, 1), QDate(2024, 3, 15)};
    // recoveryTotals is keyed by producer number and namedRecoveries lists each producer's
    // recoveries by type name, both over the period given.
    QCOMPARE(store::recoveryTotals(services::mainDb(), fortnight).value(12), 125.5);
    QCOMPARE(store::namedRecoveries(services::mainDb(), fortnight).value(12).first().name, QStringLiteral("FEED"));
}

// The fifth recovery of a date is number 5, also when two earlier ones were taken back.
void RecoveriesEntryTest::recordNumbersCountTakenBackRows()
{
    // Two saves, then both rows are taken back, then three more saves: five rows for one day in
    // all.
    QWidget *screen = desk_->open("RECOVERIES_ENTRY");
    setText(screen, "cmbRecoveryName", QStringLiteral("FEED"));
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            // Deleting grid row 1 twice removes both earlier recoveries, because after the first
            // delete the remaining one moves up to row 1.
            clickGridRow(screen, "flgRecoveries", 1);
            click(screen, "Command1");
            clickGridRow(screen, "flgRecoveries", 1);
            click(screen, "Command1");
        }
        setText(screen, "txtProducerNo", QStringLiteral("12"));
        setText(screen, "txtAmount", QStringLiteral("10"));
        // The saves at i 2, 3 and 4 are the third, fourth and fifth rows of the day.
        click(screen, "cmdSave");
    }
    QVERIFY(desk_->messages.isEmpty());
    // The last save is numbered 5, not 3, because the two taken-back rows still count.
    QCOMPARE(value(QStringLiteral("select max(record_no) from RECOVERIES_ENTRY")).toInt(), 5);
    // Taking back zeroes the amount but keeps the row in the table.
    QCOMPARE(value(QStringLiteral("select count(*) from RECOVERIES_ENTRY where amount = 0")).toInt(), 2);
    // Only the three live rows show in the grid; rows with a zero amount are hidden.
    QCOMPARE(gridRows(screen, "flgRecoveries", 6).size(), 3);
}

void RecoveriesEntryTest::deleteTakesBackTheChosenRecovery()
{
    // Command1 is the delete button on this screen.
    QWidget *screen = desk_->open("RECOVERIES_ENTRY");
    // Delete before any row is chosen finds nothing.
    setText(screen, "cmbRecoveryName", QStringLiteral("FEED"));
    setText(screen, "txtProducerNo", QStringLiteral("12"));
    setText(screen, "txtAmount", QStringLiteral("40"));
    click(screen, "cmdSave");
    setText(screen, "txtProducerNo", QStringLiteral("15"));
    setText(screen, "txtAmount", QStringLiteral("60"));
    click(screen, "cmdSave");
    click(screen, "Command1");
    // total(amount) is 40 + 60 = 100, so the delete clicked before any row was chosen took nothing
    // back.
    QCOMPARE(value(QStringLiteral("select total(amount) from RECOVERIES_ENTRY")).toDouble(), 100.0);

    // Newest first: row 1 is producer 15's.
    clickGridRow(screen, "flgRecoveries", 2);
    click(screen, "Command1");
    QVERIFY(desk_->messages.isEmpty());
    // Producer 12's row is zeroed, not removed, while producer 15's 60 is untouched.
    QCOMPARE(value(QStringLiteral("select amount from RECOVERIES_ENTRY where producer_no = 12")).toDouble(), 0.0);
    QCOMPARE(value(QStringLiteral("select amount from RECOVERIES_ENTRY where producer_no = 15")).toDouble(), 60.0);
    // Both rows are still in the table after the delete.
    QCOMPARE(count(QStringLiteral("RECOVERIES_ENTRY")), 2);
    // Only the first two columns are read; the zeroed row has left the grid.
    QCOMPARE(gridRows(screen, "flgRecoveries", 2), (QList<QStringList>{{"05/03/2024", "15"}}));
    const store::Period fortnight{QDate(2024, 3, 1), QDate(2024, 3, 15)};
    // The statement total for producer 12 comes out as 0 once his only recovery has been taken
    // back.
    QCOMPARE(store::recoveryTotals(services::mainDb(), fortnight).value(12), 0.0);
}

void RecoveriesEntryTest::gridOrderAndTypes()
{
    // Three rows of one day with record numbers 1 to 3 are written straight to the table, so the
    // screen finds them when it opens.
    for (const auto &[pno, name, amount, rec] :
         {std::tuple{15.0, "FEED", 10.0, 1.0}, std::tuple{12.0, "ADVANCE", 20.0, 2.0},
          std::tuple{12.0, "FEED", 30.0, 3.0}})
        store::insertRow(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"),
                         {{"recovery_date", QStringLiteral("2024-03-05")},
                          {"producer_no", pno},
                          {"producer_name", QStringLiteral("X")},
                          {"recovery_name", QLatin1String(name)},
                          {"amount", amount},
                          {"record_no", rec}});
    QWidget *screen = desk_->open("RECOVERIES_ENTRY");
    // Collects one column from every grid row, each row read over all six columns.
    const auto column = [&](int col) {
        QStringList values;
        for (const QStringList &row : gridRows(screen, "flgRecoveries", 6))
            values << row.at(col);
        return values;
    };
    // By default the grid lists the highest record number first.
    QCOMPARE(column(5), (QStringList{"3", "2", "1"}));
    // Ordering by producer number puts producer 12's two rows (records 2 and 3) ahead of producer
    // 15's record 1.
    click(screen, "optPrducerNoOrder");
    QCOMPARE(column(5), (QStringList{"2", "3", "1"}));
    // Choosing a type limits the grid to rows of that type, here records 3 and 1.
    setText(screen, "cmbRecoveryName", QStringLiteral("FEED"));
    QCOMPARE(column(5), (QStringList{"3", "1"}));
    // Clearing the type lists all three rows again.
    setText(screen, "cmbRecoveryName", QString());
    QCOMPARE(column(5).size(), 3);
}

void RecoveriesEntryTest::loanBalancesSheet()
{
    // The same entry controls (combo, producer number, amount, save, delete and grid) are used on
    // the loan balances screen, which writes to LOAN_BALANCE_SHEET instead.
    QWidget *screen = desk_->open("LOAN_BALANCES_ENTRY");
    // LOAN_BALANCE_SHEET exists once the screen is open, before anything is saved.
    QVERIFY(services::tableExists(services::mainDb(), QStringLiteral("LOAN_BALANCE_SHEET")));
    QCOMPARE(screen->windowTitle(), QStringLiteral("LOAN BALANCES ENTRY"));
    // This screen has no entry-order option.
    QVERIFY(!screen->findChild<QRadioButton *>(QStringLiteral("optEntryOrder")));
    type(screen, "txtAmount", QStringLiteral("1.5"));
    // Typed keys pass a filter that drops the point, so 1.5 becomes 15.
    QCOMPARE(text(screen, "txtAmount"), QStringLiteral("15"));

    setText(screen, "cmbRecoveryName", QStringLiteral("ADVANCE"));
    setText(screen, "txtProducerNo", QStringLiteral("15"));
    // setText puts the text into the box without the key filter, so the save's own amount check is
    // what refuses it.
    setText(screen, "txtAmount", QStringLiteral("abc"));
    click(screen, "cmdSave");
    // Comparing the whole list shows the refused save raised exactly one message.
    QCOMPARE(desk_->messageTexts(), QStringList{QStringLiteral("Invalid Amount")});
    QCOMPARE(count(QStringLiteral("LOAN_BALANCE_SHEET")), 0);

    // Emptied so the isEmpty check below sees only the second save's messages.
    desk_->messages.clear();
    setText(screen, "txtAmount", QStringLiteral("2500"));
    click(screen, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    QSqlQuery q = services::runSql(services::mainDb(),
                                   QStringLiteral("select loan_date, loan_recovery_name, producer_no, producer_name, "
                                                  "ob, recovered_amount, cb from LOAN_BALANCE_SHEET"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2024-03-05"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("ADVANCE"));
    QCOMPARE(q.value(2).toDouble(), 15.0);
    QCOMPARE(q.value(3).toString(), QStringLiteral("LAKSHMI"));
    // The entered 2500 goes into both ob and cb, with recovered_amount 0.
    QCOMPARE(q.value(4).toDouble(), 2500.0);
    QCOMPARE(q.value(5).toDouble(), 0.0);
    QCOMPARE(q.value(6).toDouble(), 2500.0);
    // This grid has seven columns, the last three being ob, recovered_amount and cb.
    QCOMPARE(gridRows(screen, "flgRecoveries", 7),
             (QList<QStringList>{{"05/03/2024", "15", "LAKSHMI", "ADVANCE", "2500", "0", "2500"}}));
    // Delete does nothing on the sheet.
    clickGridRow(screen, "flgRecoveries", 1);
    click(screen, "Command1");
    // After the delete the row still holds 2500 in ob.
    QCOMPARE(value(QStringLiteral("select ob from LOAN_BALANCE_SHEET")).toDouble(), 2500.0);
}

// Each screen is tried with producer 30, whose name is an empty string, and producer 31, whose
// name is null.
void RecoveriesEntryTest::namelessProducerIsAccepted_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("producer");
    QTest::newRow("recovery, empty name") << "RECOVERIES_ENTRY"
                                          << "RECOVERIES_ENTRY"
                                          << "30";
    QTest::newRow("recovery, no name") << "RECOVERIES_ENTRY"
                                       << "RECOVERIES_ENTRY"
                                       << "31";
    QTest::newRow("loan balance, empty name") << "LOAN_BALANCES_ENTRY"
                                              << "LOAN_BALANCE_SHEET"
                                              << "30";
    QTest::newRow("loan balance, no name") << "LOAN_BALANCES_ENTRY"
                                           << "LOAN_BALANCE_SHEET"
                                           << "31";
}

// A producer in the register is taken whatever his name holds: only a number without a
// register row is refused.
void RecoveriesEntryTest::namelessProducerIsAccepted()
{
    QFETCH(QString, screen);
    QFETCH(QString, table);
    QFETCH(QString, producer);
    // Both producers are added for every row, each with category M; 30 gets an empty name and 31 a
    // null one through QVariant().
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"),
                     {{"pno", 30}, {"pname", QLatin1String("")}, {"cat", QStringLiteral("M")}});
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"),
                     {{"pno", 31}, {"pname", QVariant()}, {"cat", QStringLiteral("M")}});
    QWidget *form = desk_->open(qPrintable(screen));
    setText(form, "cmbRecoveryName", QStringLiteral("FEED"));
    setText(form, "txtProducerNo", producer);
    setText(form, "txtAmount", QStringLiteral("50"));
    click(form, "cmdSave");
    QVERIFY2(desk_->messages.isEmpty(), qPrintable(desk_->messageTexts().join(u'|')));
    // The producer number is compared as a double on both sides, whether the column gives it back
    // as an integer or a real.
    QCOMPARE(value(QStringLiteral("select producer_no from %1").arg(table)).toDouble(), producer.toDouble());
    // The cleared number box shows the save ran through to its end.
    QVERIFY(text(form, "txtProducerNo").isEmpty());
}

// A recoveries table made before the entry kept names and record numbers gains the two
// columns at the next start; its rows and what the statements deduct stay.
void RecoveriesEntryTest::olderRecoveriesTableGainsItsColumns()
{
    // The table is rebuilt with four columns only, with no producer_name and no record_no, and
    // given one row of 40 for producer 12.
    services::runSql(services::mainDb(), QStringLiteral("DROP TABLE RECOVERIES_ENTRY"));
    services::runSql(services::mainDb(),
                     QStringLiteral("CREATE TABLE RECOVERIES_ENTRY (recovery_date DATE_TEXT, "
                                    "recovery_name TEXT(255) COLLATE NOCASE, producer_no REAL, amount REAL)"));
    services::runSql(services::mainDb(),
                     QStringLiteral("INSERT INTO RECOVERIES_ENTRY VALUES ('2024-03-05', 'FEED', 12, 40)"));
    // Closing and reopening the databases is what adds the two columns; the screen is opened only
    // after that.
    services::closeDatabases();
    desk_->openDatabases();
    QVERIFY(services::columnExists(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"),
                                   QStringLiteral("producer_name")));
    QVERIFY(
        services::columnExists(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"), QStringLiteral("record_no")));
    QWidget *screen = desk_->open("RECOVERIES_ENTRY");
    setText(screen, "cmbRecoveryName", QStringLiteral("FEED"));
    setText(screen, "txtProducerNo", QStringLiteral("12"));
    setText(screen, "txtAmount", QStringLiteral("60"));
    click(screen, "cmdSave");
    QVERIFY(desk_->messages.isEmpty());
    // The older row of the same day is counted, so the new save is numbered 2.
    QCOMPARE(value(QStringLiteral("select record_no from RECOVERIES_ENTRY where amount = 60")).toInt(), 2);
    const store::Period fortnight{QDate(2024, 3, 1), QDate(2024, 3, 15)};
    // 40 from the older row plus 60 from the new save gives 100, so the older row survived the
    // change of table.
    QCOMPARE(store::recoveryTotals(services::mainDb(), fortnight).value(12), 100.0);
}

QTEST_MAIN(RecoveriesEntryTest)
#include "tst_recoveries_entry.moc"
