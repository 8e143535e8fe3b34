// The five type lists: adding, renaming and choosing a type on their screens, on a real
// database, with the messages of each list.

#include "account_desk.h"
#include "ui/grid.h"

#include <QLineEdit>

using namespace accounts_test;

namespace {

// One type-list screen: the name to open it by, its table and its code and name columns, the
// grid's object name, the word used in its messages, and the message raised for an empty name.
struct ListCase {
    const char *screen;
    const char *table;
    const char *code;
    const char *name;
    const char *grid;
    const char *word;
    const char *emptyName;
};

// Three of the five screens name their grid flgRecoveries; every screen uses the same
// txtRecoveryName and txtRecoveryCode boxes.
const ListCase kLists[] = {
    {"RECOVERIES_MASTER", "MASTER_RECOVERIES", "recovery_code", "recovery_name", "flgRecoveries", "Recovery",
     "Enter Recovery Name"},
    {"EXPENCES_MASTER", "MASTER_EXPENCES", "expence_code", "expence_name", "flgExpences", "Expence",
     "Enter Expence Name"},
    {"INCOMES_MASTER", "MASTER_INCOMES", "income_code", "income_name", "flgIncomes", "Income", "Enter Income Name"},
    {"DAIRY_ARREARS_MASTER", "MASTER_ARREARS_DAIRY", "arrear_code", "arrear_name", "flgRecoveries", "Arrear",
     "Enter Arrear Name"},
    {"DAIRY_RECOVERIES_MASTER", "MASTER_RECOVERIES_DAIRY", "recovery_code", "recovery_name", "flgRecoveries",
     "Recovery", "Enter Recovery Name"},
};

} // namespace

// Every slot builds its own Desk on the stack, so no state is shared between runs.
class TypeListsTest : public QObject {
    Q_OBJECT
private slots:
    void saveAndModify_data();
    void saveAndModify();
    void modifyWithoutAChosenRow_data();
    void modifyWithoutAChosenRow();
    void modifyOfARowNoLongerThere();
    void nameBoxTakesLettersOnly();
    void spareRowOfAnEmptyGridChoosesNothing();
};

// One row per list, named after its screen and carrying the index into kLists.
void TypeListsTest::saveAndModify_data()
{
    QTest::addColumn<int>("list");
    for (int i = 0; i < int(std::size(kLists)); ++i)
        QTest::newRow(kLists[i].screen) << i;
}

// One run through a list: the first name gets code 1 and is stored in upper case; the
// same name in mixed case is refused; a second name gets code 2; a rename keeps the code
// and leaves recoveries entered under the old name as they were; renaming to the row's
// own name is refused.
void TypeListsTest::saveAndModify()
{
    QFETCH(int, list);
    const ListCase &c = kLists[list];
    const QString table = QLatin1String(c.table), code = QLatin1String(c.code), name = QLatin1String(c.name);
    const QString word = QLatin1String(c.word);
    Desk desk;
    QWidget *screen = desk.open(c.screen);
    QVERIFY(screen);

    // Add with an empty name box is refused, and the table stays empty.
    click(screen, "cmdAdd");
    QCOMPARE(desk.messageTexts(), QStringList{QLatin1String(c.emptyName)});
    QCOMPARE(count(table), 0);

    type(screen, "txtRecoveryName", QStringLiteral("Cattle feed"));
    click(screen, "cmdAdd");
    QCOMPARE(value(QStringLiteral("select %1 from %2 where %3 = 1").arg(name, table, code)).toString(),
             QStringLiteral("CATTLE FEED"));
    QCOMPARE(gridRows(screen, c.grid, 2), (QList<QStringList>{{QStringLiteral("CATTLE FEED"), QStringLiteral("1")}}));
    QCOMPARE(child<ui::Grid>(screen, c.grid)->textMatrix(1, 0), QStringLiteral("1"));
    QVERIFY(text(screen, "txtRecoveryName").isEmpty());

    desk.messages.clear();
    // A repeat in different case is refused, so the name check ignores case; still one row.
    type(screen, "txtRecoveryName", QStringLiteral("cAttle FEED"));
    click(screen, "cmdAdd");
    QCOMPARE(desk.messageTexts(), QStringList{word + QStringLiteral(" Name Already Exists")});
    QCOMPARE(count(table), 1);

    type(screen, "txtRecoveryName", QStringLiteral("Advance"));
    click(screen, "cmdAdd");
    QCOMPARE(value(QStringLiteral("select %1 from %2 where %3 = 2").arg(name, table, code)).toString(),
             QStringLiteral("ADVANCE"));

    // The grid lists by name: ADVANCE (2) before CATTLE FEED (1).
    clickGridRow(screen, c.grid, 2);
    QCOMPARE(text(screen, "txtRecoveryName"), QStringLiteral("CATTLE FEED"));
    QCOMPARE(text(screen, "txtRecoveryCode"), QStringLiteral("1"));
    desk.messages.clear();
    // Modifying without changing the name is refused, and the chosen code stays in its box.
    click(screen, "cmdModify");
    QCOMPARE(desk.messageTexts(), QStringList{word + QStringLiteral(" Name Exists. Check And Try Another Name.")});
    QCOMPARE(text(screen, "txtRecoveryCode"), QStringLiteral("1"));

    // A recovery stored under the old name, to show the rename does not touch entries.
    store::insertRow(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"),
                     {{"recovery_date", QStringLiteral("2024-03-01")},
                      {"recovery_name", QStringLiteral("CATTLE FEED")},
                      {"producer_no", 12},
                      {"amount", 50},
                      {"record_no", 1}});
    type(screen, "txtRecoveryName", QStringLiteral("Feed"));
    click(screen, "cmdModify");
    QCOMPARE(value(QStringLiteral("select %1 from %2 where %3 = 1").arg(name, table, code)).toString(),
             QStringLiteral("FEED"));
    // The rename replaced the row rather than adding one: still two rows.
    QCOMPARE(count(table), 2);
    QCOMPARE(value(QStringLiteral("select recovery_name from RECOVERIES_ENTRY")).toString(),
             QStringLiteral("CATTLE FEED"));
    QVERIFY(text(screen, "txtRecoveryCode").isEmpty());
    QVERIFY(text(screen, "txtRecoveryName").isEmpty());
    QCOMPARE(gridRows(screen, c.grid, 2), (QList<QStringList>{{QStringLiteral("ADVANCE"), QStringLiteral("2")},
                                                              {QStringLiteral("FEED"), QStringLiteral("1")}}));
}

void TypeListsTest::modifyWithoutAChosenRow_data()
{
    // The same one row per list as saveAndModify.
    saveAndModify_data();
}

void TypeListsTest::modifyWithoutAChosenRow()
{
    QFETCH(int, list);
    const ListCase &c = kLists[list];
    Desk desk;
    // One existing type is stored so a refused modify can be seen to leave it as it was.
    typeName(QLatin1String(c.table), QLatin1String(c.code), QLatin1String(c.name), 1, QStringLiteral("RENT"));
    QWidget *screen = desk.open(c.screen);
    type(screen, "txtRecoveryName", QStringLiteral("Power"));
    click(screen, "cmdModify");
    QCOMPARE(desk.messageTexts(),
             QStringList{QStringLiteral("Select %1 Name From Grid To Modify").arg(QLatin1String(c.word))});
    // After the refusal the name box is cleared and focus moves to the grid so a row can be
    // chosen.
    QVERIFY(text(screen, "txtRecoveryName").isEmpty());
    QCOMPARE(QApplication::focusWidget(), child(screen, c.grid));
    QCOMPARE(value(QStringLiteral("select %1 from %2").arg(QLatin1String(c.name), QLatin1String(c.table))).toString(),
             QStringLiteral("RENT"));
}

void TypeListsTest::modifyOfARowNoLongerThere()
{
    Desk desk;
    typeName(QStringLiteral("MASTER_INCOMES"), QStringLiteral("income_code"), QStringLiteral("income_name"), 1,
             QStringLiteral("MILK SALE"));
    QWidget *screen = desk.open("INCOMES_MASTER");
    clickGridRow(screen, "flgIncomes", 1);
    // The chosen row's code changes under the screen, so Modify no longer finds the code it holds.
    services::runSql(services::mainDb(), QStringLiteral("UPDATE MASTER_INCOMES SET income_code = 7"));
    type(screen, "txtRecoveryName", QStringLiteral("Curd sale"));
    click(screen, "cmdModify");
    // A chosen row that has vanished gets the same message as no row chosen, and the stored name
    // is kept.
    QCOMPARE(desk.messageTexts(), QStringList{QStringLiteral("Select Income Name From Grid To Modify")});
    QCOMPARE(value(QStringLiteral("select income_name from MASTER_INCOMES")).toString(), QStringLiteral("MILK SALE"));
    QVERIFY(text(screen, "txtRecoveryCode").isEmpty());
    QVERIFY(text(screen, "txtRecoveryName").isEmpty());
    QCOMPARE(QApplication::focusWidget(), child(screen, "flgIncomes"));
}

void TypeListsTest::nameBoxTakesLettersOnly()
{
    Desk desk;
    QWidget *screen = desk.open("RECOVERIES_MASTER");
    type(screen, "txtRecoveryName", QStringLiteral("Loan (2.5) a"));
    // Digits and the point are dropped as typed; letters, brackets and spaces stay.
    QCOMPARE(text(screen, "txtRecoveryName"), QStringLiteral("Loan () a"));
}

void TypeListsTest::spareRowOfAnEmptyGridChoosesNothing()
{
    Desk desk;
    QWidget *screen = desk.open("EXPENCES_MASTER");
    type(screen, "txtRecoveryName", QStringLiteral("Rent"));
    // Clicking row 1 of an empty grid leaves the typed name and chooses no code.
    clickGridRow(screen, "flgExpences", 1);
    QCOMPARE(text(screen, "txtRecoveryName"), QStringLiteral("Rent"));
    QVERIFY(text(screen, "txtRecoveryCode").isEmpty());
}

QTEST_MAIN(TypeListsTest)
#include "tst_type_lists.moc"
