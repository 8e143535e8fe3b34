// SOCIETY and BCC driven on real widgets against the program folder's database: the
// one row each keeps, the fillers of empty fields, and the order of the checks.

#include "master_screens.h"
#include "masters/society.h"
#include "services/schema.h"

#include <QFocusEvent>
#include <QLineEdit>

using namespace masters_test;

// Each slot makes its own Desk and opens the screen by its registry name.
class SocietyTest : public QObject {
    Q_OBJECT
private slots:
    void societyWithOnlyAName();
    void societyRefusals_data();
    void societyRefusals();
    void gridClickCopiesTheRowBack();
    void fillers_data();
    void fillers();
    void bccChecks_data();
    void bccChecks();
    void bccKeepsOneRow();
};

namespace {

// Field names in the order storedSociety reads the columns (name, registration, president,
// secretary, bank, account), so lists compare position by position.
const char *const kSocietyFields[] = {"txtSocietyName",   "txtRegistrationNo", "txtPresidentName",
                                      "txtSecretaryName", "txtBankName",       "txtAccountNo"};

// Returns the first row's six columns as text, or an empty list when the table has no row.
QStringList storedSociety()
{
    QSqlQuery q = store::societyGridRows(services::mainDb());
    QStringList row;
    if (q.next()) {
        for (int i = 0; i < 6; ++i)
            row << q.value(i).toString();
    }
    return row;
}

} // namespace

// With only the name typed, the name is stored upper-cased and the other five get fillers.
// Registration, president and secretary get NA, the bank gets 22 underscores and the account 24.
// Every field then clears, focus returns to the name, and grid row 1 shows it.
void SocietyTest::societyWithOnlyAName()
{
    Desk desk;
    QWidget *s = desk.open("SOCIETY");
    QVERIFY(s);

    type(s, "txtSocietyName", QStringLiteral("sri lakshmi mpcs"));
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(storedSociety(),
             (QStringList{"SRI LAKSHMI MPCS", "NA", "NA", "NA", QString(22, u'_'), QString(24, u'_')}));
    for (const char *name : kSocietyFields)
        QVERIFY2(child<QLineEdit>(s, name)->text().isEmpty(), name);
    QCOMPARE(QApplication::focusWidget(), child(s, "txtSocietyName"));
    QCOMPARE(child<ui::Grid>(s, "flgSociety")->textMatrix(1, 1), QStringLiteral("SRI LAKSHMI MPCS"));

    // A second save changes the one row in place.
    type(s, "txtSocietyName", QStringLiteral("Gandhi Nagar MPCS"));
    // Punctuation survives upper-casing: APGB, Kavali is stored as APGB, KAVALI, while the
    // still-empty fields get the same fillers as before.
    type(s, "txtBankName", QStringLiteral("APGB, Kavali"));
    click(s, "cmdSave");
    QCOMPARE(count(QStringLiteral("SOCIETY_MASTER")), 1);
    QCOMPARE(storedSociety(), (QStringList{"GANDHI NAGAR MPCS", "NA", "NA", "NA", "APGB, KAVALI", QString(24, u'_')}));
}

// Each case puts text into one field and expects one critical message, focus on the named field,
// and nothing stored.
void SocietyTest::societyRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no name") << "txtRegistrationNo" << "R 12" << "Enter Society Name" << "txtSocietyName";
    // 256 characters is one past the 255 allowed.
    QTest::newRow("registration number longer than its column")
        << "txtRegistrationNo" << QString(256, u'9') << "Reg No Must Not Be More Than 255 Characters" << "txtRegistrationNo";
    QTest::newRow("account number longer than its column")
        << "txtAccountNo" << QString(300, u'1') << "Bank Account Number Must Not Be More Than 255 Characters" << "txtAccountNo";
    // clang-format on
}

void SocietyTest::societyRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Desk desk;
    QWidget *s = desk.open("SOCIETY");
    // Every case but the missing name needs a name first, or Enter Society Name would come before
    // the length check.
    if (message != u"Enter Society Name")
        type(s, "txtSocietyName", QStringLiteral("MPCS"));
    child<QLineEdit>(s, qPrintable(field))->setText(keys);
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), QStringList{message});
    // first() depends on the comparison above having found exactly one message; a failed QCOMPARE
    // returns from the slot before this line.
    QCOMPARE(desk.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(count(QStringLiteral("SOCIETY_MASTER")), 0);
}

void SocietyTest::gridClickCopiesTheRowBack()
{
    Desk desk;
    QWidget *s = desk.open("SOCIETY");

    // The empty grid's blank row copies nothing.
    clickGridRow(s, "flgSociety", 1);
    for (const char *name : kSocietyFields)
        QVERIFY2(child<QLineEdit>(s, name)->text().isEmpty(), name);

    type(s, "txtSocietyName", QStringLiteral("MPCS"));
    type(s, "txtPresidentName", QStringLiteral("k. rao"));
    click(s, "cmdSave");
    // stored already holds the fillers, so the fields copied from the grid show NA and
    // underscores, not blanks.
    const QStringList stored = storedSociety();
    clickGridRow(s, "flgSociety", 1);
    QStringList shown;
    for (const char *name : kSocietyFields)
        shown << child<QLineEdit>(s, name)->text();
    QCOMPARE(shown, stored);

    // Saved unchanged, the same row is written again.
    click(s, "cmdSave");
    // The fillers now in the fields are saved as they stand, so the single row matches what was
    // stored before.
    QCOMPARE(count(QStringLiteral("SOCIETY_MASTER")), 1);
    QCOMPARE(storedSociety(), stored);
}

// Cases for withFillers alone, without a screen; typed and expected values are in field order.
void SocietyTest::fillers_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown");
    const QString bank(22, u'_'), account(24, u'_');
    QTest::newRow("only the name")
        << QStringList{"A", "", "", "", "", ""} << QStringList{"A", "NA", "NA", "NA", bank, account};
    QTest::newRow("every field typed")
        << QStringList{"A", "R", "P", "S", "B", "1"} << QStringList{"A", "R", "P", "S", "B", "1"};
    // Bank and account are filled independently: a typed bank keeps its text while the empty
    // account still gets 24 underscores.
    QTest::newRow("bank without account")
        << QStringList{"A", "", "P", "", "B", ""} << QStringList{"A", "NA", "P", "NA", "B", account};
    // clang-format on
}

void SocietyTest::fillers()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    // Indexes 0 to 5 assume each row lists six values.
    const masters::SocietyFields f = masters::withFillers({typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]});
    QCOMPARE((QStringList{f.societyName, f.registrationNo, f.presidentName, f.secretaryName, f.bankName, f.accountNo}),
             shown);
}

// The BCC screen reuses the society screen's widget names: txtSocietyName takes the BCC code,
// txtRegistrationNo the name and txtSecretaryName the society code.
void SocietyTest::bccChecks_data()
{
    // clang-format off
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("societyCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Empty checks come in the order code, name, society code, each moving focus to its own field.
    QTest::newRow("nothing typed") << "" << "" << "" << "Enter BCC Code" << "txtSocietyName";
    QTest::newRow("no name, no society code") << "101" << "" << "" << "Enter BCC Name" << "txtRegistrationNo";
    QTest::newRow("no society code") << "101" << "kavali" << "" << "Enter Society Code" << "txtSecretaryName";
    // The empty name is reported although the code (5 is also not a number, so every empty check
    // precedes the number checks.
    QTest::newRow("empty name before a bad code") << "(5" << "" << "7" << "Enter BCC Name" << "txtRegistrationNo";
    QTest::newRow("centre code not a number")
        << "(5" << "kavali" << "7" << "BCC Code Must Be A Number" << "txtSocietyName";
    QTest::newRow("society code not a number")
        << "101" << "kavali" << "12)" << "Society Code Must Be A Number" << "txtSecretaryName";
    // 54 characters is one past the 53 allowed for the name.
    QTest::newRow("name longer than its column")
        << "101" << QString(54, u'k') << "7" << "BCC Name Must Not Be More Than 53 Characters" << "txtRegistrationNo";
    // A saved row stores code 101, the name upper-cased, and society code 0045 as the number 45,
    // which grid column 3 shows without the zeros.
    QTest::newRow("stored") << "101" << "kavali" << "0045" << "" << "txtSocietyName";
    // clang-format on
}

void SocietyTest::bccChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, societyCode);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Desk desk;
    // startupGroup1 runs on the main database before BCC opens; the society tests never call it.
    services::schema::startupGroup1(services::mainDb());
    QWidget *s = desk.open("BCC");
    type(s, "txtSocietyName", code);
    type(s, "txtRegistrationNo", name);
    type(s, "txtSecretaryName", societyCode);
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // A refusal must leave BCC empty; a success writes exactly one row.
    QCOMPARE(count(QStringLiteral("BCC")), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        QCOMPARE(value(QStringLiteral("select bcc_code from BCC")).toDouble(), 101.0);
        QCOMPARE(value(QStringLiteral("select bcc_name from BCC")).toString(), QStringLiteral("KAVALI"));
        QCOMPARE(value(QStringLiteral("select society_code from BCC")).toDouble(), 45.0);
        QCOMPARE(child<ui::Grid>(s, "flgSociety")->textMatrix(1, 3), QStringLiteral("45"));
    }
}

// Two saves with codes 101 and 102 leave one row holding 102, so the second save replaces the
// first. Clicking grid row 1 copies it back with the name as stored, KAVALI.
void SocietyTest::bccKeepsOneRow()
{
    Desk desk;
    services::schema::startupGroup1(services::mainDb());
    QWidget *s = desk.open("BCC");
    for (const QString &code : {QStringLiteral("101"), QStringLiteral("102")}) {
        type(s, "txtSocietyName", code);
        type(s, "txtRegistrationNo", QStringLiteral("kavali"));
        type(s, "txtSecretaryName", QStringLiteral("45"));
        click(s, "cmdSave");
    }
    QCOMPARE(count(QStringLiteral("BCC")), 1);
    QCOMPARE(value(QStringLiteral("select bcc_code from BCC")).toDouble(), 102.0);
    clickGridRow(s, "flgSociety", 1);
    QCOMPARE(child<QLineEdit>(s, "txtSocietyName")->text(), QStringLiteral("102"));
    QCOMPARE(child<QLineEdit>(s, "txtRegistrationNo")->text(), QStringLiteral("KAVALI"));
    QCOMPARE(child<QLineEdit>(s, "txtSecretaryName")->text(), QStringLiteral("45"));
}

QTEST_MAIN(SocietyTest)
#include "tst_society.moc"
