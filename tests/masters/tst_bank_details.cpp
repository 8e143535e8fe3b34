// PRODUCERS_OTHER_DETAILS and CHANGE_PW driven on real widgets against the program
// folder's database: each producer's own IFSC code, the fill from the bank name, the
// fillers of empty fields, and the bank-details password from "never set up" to changed.

#include "master_screens.h"
#include "services/access_codes.h"
#include "services/schema.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

using namespace masters_test;

// Each slot builds its own Desk, a fresh program folder with its databases open, so the counts a
// test checks start from its own rows; each _data slot feeds the slot of the same name one row at
// a time.
class BankDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void openingAddsTheIfscColumn();
    void typingTheNumber();
    void emptyFieldsAtSave_data();
    void emptyFieldsAtSave();
    void twoProducersAtOneBank();
    void bankNameWithAQuote();
    void saveRefusals_data();
    void saveRefusals();
    void deleteTouchesOnlyTheBankRow();
    void changePasswordChecks_data();
    void changePasswordChecks();
    void passwordLifeCycle();
    void passwordOfAnOlderDatabase();
};

namespace {

// A 30 by 40 dark blue PNG held in memory, stored as producer 12's photo so that typingTheNumber
// can check the size of the pixmap the screen loads.
QByteArray picture()
{
    QImage image(30, 40, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Producers 12 (with a photo), 15 and 20 of the register; none has bank details yet.
void storeProducers()
{
    const auto db = services::mainDb();
    services::runSql(db, QStringLiteral("insert into PRODUCERS (pno,pname,cat,photo) values (12,'RAMAIAH','M',:photo)"),
                     {{QStringLiteral("photo"), picture()}});
    services::runSql(db, QStringLiteral("insert into PRODUCERS (pno,pname,cat) values (15,'SUBBAMMA','N')"));
    services::runSql(db, QStringLiteral("insert into PRODUCERS (pno,pname,cat) values (20,'KRISHNA','M')"));
}

// The named field as a line edit; findChild gives null when the control of that name is of another
// kind, so this is only for line edits.
QLineEdit *box(QWidget *s, const char *name)
{
    return child<QLineEdit>(s, name);
}

// One column of a producer's row in PRODUCERS_ADDITIONAL_DETAILS, as text; a NULL reads as an
// empty string, which is how emptyFieldsAtSave checks mobile_no.
QString detail(const QString &column, int pno)
{
    return value(QStringLiteral("select %1 from PRODUCERS_ADDITIONAL_DETAILS where pno = %2").arg(column).arg(pno))
        .toString();
}

// The operator's way through the screen: the number, then the bank and its code.
void enterDetails(QWidget *s, const QString &pno, const QString &bank, const QString &ifsc = QString())
{
    type(s, "txtProducerNo", pno);
    type(s, "txtBankName", bank);
    // A null ifsc leaves the field alone with whatever the bank name filled in; an empty but
    // non-null one still gives the field focus.
    if (!ifsc.isNull())
        type(s, "txtIFSCCode", ifsc);
    // The account number is 3021 followed by the producer number, e.g. 302112 for producer 12.
    type(s, "txtAccountNo", QStringLiteral("3021") + pno);
}

// Empty when no widget of the application has focus.
QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The first BANK_PASSWORD row in rowid order, read as text.
QString storedPassword()
{
    return value(QStringLiteral("select bank_password from BANK_PASSWORD order by rowid")).toString();
}

// Fills the three boxes in screen order and presses Change; each goes through type(), so each box
// has focus before its keys arrive.
void changePassword(QWidget *pw, const QString &old, const QString &fresh, const QString &confirm)
{
    type(pw, "txtOldPassword", old);
    type(pw, "txtNewPassword", fresh);
    type(pw, "txtConfirmPassword", confirm);
    click(pw, "cmdChange");
}

} // namespace

void BankDetailsTest::openingAddsTheIfscColumn()
{
    Desk desk;
    const auto db = services::mainDb();
    // A fresh database lacks ifsc_code; opening the details screen is what adds it.
    QVERIFY(!services::columnExists(db, QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS"), QStringLiteral("ifsc_code")));
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");
    QVERIFY(services::columnExists(db, QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS"), QStringLiteral("ifsc_code")));
    // Closing and flushing the deferred deletes disposes of the first screen, so the second open
    // runs its column check again on a table that already has the column.
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(desk.open("PRODUCERS_OTHER_DETAILS"));
    // Exactly one ifsc_code column and no message show that reopening leaves the table as it is.
    QCOMPARE(
        value(QStringLiteral(
                  "select count(*) from pragma_table_info('PRODUCERS_ADDITIONAL_DETAILS') where name = 'ifsc_code'"))
            .toInt(),
        1);
    QCOMPARE(desk.messageTexts(), QStringList());
}

void BankDetailsTest::typingTheNumber()
{
    Desk desk;
    storeProducers();
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");
    // Typing a known number fills name and photo at once, before Enter, and leaves every detail
    // field empty, since producer 12 has no bank row.
    type(s, "txtProducerNo", QStringLiteral("12"));
    QCOMPARE(box(s, "txtProducerName")->text(), QStringLiteral("RAMAIAH"));
    QCOMPARE(child<QLabel>(s, "Picture1")->pixmap().size(), QSize(30, 40));
    for (const char *name : {"txtMobileNo", "txtRationCardNo", "txtAadharCardNo", "txtAccountNo", "txtIFSCCode"})
        QVERIFY2(box(s, name)->text().isEmpty(), name);

    // A number not in the register empties the name and photo; Enter stays, leaving refuses.
    QTest::keyClicks(child(s, "txtProducerNo"), QStringLiteral("3"));
    // Appending 3 gives 123, a number storeProducers never added.
    QVERIFY(box(s, "txtProducerName")->text().isEmpty());
    QVERIFY(child<QLabel>(s, "Picture1")->pixmap().isNull());
    QTest::keyClick(child(s, "txtProducerNo"), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("txtProducerNo"));
    // Return raised no message; Tab raises the one message and focus comes back to the number.
    QTest::keyClick(child(s, "txtProducerNo"), Qt::Key_Tab);
    QCOMPARE(desk.messageTexts(), QStringList{"Invalid Producer Number"});
    QCOMPARE(focusName(), QStringLiteral("txtProducerNo"));

    // A producer of the register: Enter moves on to the mobile number.
    box(s, "txtProducerNo")->setText(QStringLiteral("15"));
    QTest::keyClick(child(s, "txtProducerNo"), Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("txtMobileNo"));
    // Still one message: the Return on a valid number raised none.
    QCOMPARE(desk.messageTexts().size(), 1);
}

// Each row types a bank and an account for producer 15 and gives what is stored: typed text is
// stored upper-cased, an empty account is stored as 24 underscores whether or not a bank was
// given, and an empty bank stays empty.
void BankDetailsTest::emptyFieldsAtSave_data()
{
    // clang-format off
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("storedBank");
    QTest::addColumn<QString>("storedAccount");
    const QString line(24, u'_');
    QTest::newRow("every optional field empty") << "" << "" << "" << line;
    QTest::newRow("an account without a bank") << "" << "30211" << "" << line;
    QTest::newRow("a bank without an account") << "sbi kavali" << "" << "SBI KAVALI" << line;
    QTest::newRow("bank and account") << "sbi kavali" << "30211a" << "SBI KAVALI" << "30211A";
    // clang-format on
}

void BankDetailsTest::emptyFieldsAtSave()
{
    QFETCH(QString, bank);
    QFETCH(QString, account);
    QFETCH(QString, storedBank);
    QFETCH(QString, storedAccount);
    Desk desk;
    storeProducers();
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");
    type(s, "txtProducerNo", QStringLiteral("15"));
    type(s, "txtBankName", bank);
    type(s, "txtAccountNo", account);
    // Only the number and the two optional fields are typed; the save still goes through with no
    // message.
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), 1);
    QCOMPARE(detail(QStringLiteral("pname"), 15), QStringLiteral("SUBBAMMA"));
    // The empty ration card, Aadhar and IFSC fields are stored as NA, while the empty mobile
    // number is stored empty.
    QCOMPARE(detail(QStringLiteral("ration_card_no"), 15), QStringLiteral("NA"));
    QCOMPARE(detail(QStringLiteral("aadhar_card_no"), 15), QStringLiteral("NA"));
    QCOMPARE(detail(QStringLiteral("ifsc_code"), 15), QStringLiteral("NA"));
    QCOMPARE(detail(QStringLiteral("mobile_no"), 15), QString());
    QCOMPARE(detail(QStringLiteral("bank_name"), 15), storedBank);
    QCOMPARE(detail(QStringLiteral("account_no"), 15), storedAccount);
    // After a save the form is cleared, focus returns to the number and grid row 1 shows the saved
    // producer.
    for (const char *name : {"txtProducerNo", "txtProducerName", "txtAccountNo", "txtIFSCCode", "txtRationCardNo"})
        QVERIFY2(box(s, name)->text().isEmpty(), name);
    QCOMPARE(focusName(), QStringLiteral("txtProducerNo"));
    QCOMPARE(child<ui::Grid>(s, "flgSociety")->textMatrix(1, 1), QStringLiteral("15"));

    // Saved again, the producer keeps one row, changed in place.
    type(s, "txtProducerNo", QStringLiteral("15"));
    // Only the mobile number is typed this time, yet the bank name stays as the first save stored
    // it.
    type(s, "txtMobileNo", QStringLiteral("9848012345"));
    click(s, "cmdSave");
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), 1);
    QCOMPARE(detail(QStringLiteral("mobile_no"), 15), QStringLiteral("9848012345"));
    QCOMPARE(detail(QStringLiteral("bank_name"), 15), storedBank);
}

void BankDetailsTest::twoProducersAtOneBank()
{
    Desk desk;
    storeProducers();
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");

    enterDetails(s, QStringLiteral("12"), QStringLiteral("sbi kavali"), QStringLiteral("sbin0001"));
    click(s, "cmdSave");
    // After a save the bank's upper-cased name is offered as the first item of the bank list.
    QCOMPARE(child<QComboBox>(s, "txtBankName")->itemText(0), QStringLiteral("SBI KAVALI"));

    // The second producer's bank brings the first one's code; he types his own over it.
    type(s, "txtProducerNo", QStringLiteral("20"));
    // Typing s completes to the one saved bank that starts with it, and the IFSC field takes
    // producer 12's code.
    type(s, "txtBankName", QStringLiteral("s"));
    QCOMPARE(child<QComboBox>(s, "txtBankName")->currentText(), QStringLiteral("SBI KAVALI"));
    QCOMPARE(box(s, "txtIFSCCode")->text(), QStringLiteral("SBIN0001"));
    type(s, "txtIFSCCode", QStringLiteral("SBIN0002"));
    type(s, "txtAccountNo", QStringLiteral("777"));
    click(s, "cmdSave");
    // Each producer keeps his own code in his own row; the second save leaves the first producer's
    // code as it was.
    QCOMPARE(detail(QStringLiteral("ifsc_code"), 12), QStringLiteral("SBIN0001"));
    QCOMPARE(detail(QStringLiteral("ifsc_code"), 20), QStringLiteral("SBIN0002"));

    // Loaded again, each shows his own code, and a save without edits keeps it.
    clickGridRow(s, "flgSociety", 1);
    QCOMPARE(box(s, "txtProducerNo")->text(), QStringLiteral("20"));
    QCOMPARE(child<QComboBox>(s, "txtBankName")->currentText(), QStringLiteral("SBI KAVALI"));
    QCOMPARE(box(s, "txtIFSCCode")->text(), QStringLiteral("SBIN0002"));
    // A save with no edits keeps SBIN0002 rather than taking the code the bank name would fill in.
    click(s, "cmdSave");
    QCOMPARE(detail(QStringLiteral("ifsc_code"), 20), QStringLiteral("SBIN0002"));
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), 2);

    // Choosing a bank nobody uses gives "NA"; emptying the bank empties the code.
    type(s, "txtProducerNo", QStringLiteral("15"));
    // apgb matches no saved bank, so the field is given NA rather than left empty.
    type(s, "txtBankName", QStringLiteral("apgb"));
    QCOMPARE(box(s, "txtIFSCCode")->text(), QStringLiteral("NA"));
    QTest::keyClick(child(s, "txtBankName"), Qt::Key_Backspace);
    QCOMPARE(box(s, "txtIFSCCode")->text(), QString());
    QCOMPARE(desk.messageTexts(), QStringList());
}

void BankDetailsTest::bankNameWithAQuote()
{
    Desk desk;
    storeProducers();
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");
    // The apostrophe in the bank name goes through the save, the bank list and the lookup that
    // fills the code, with no message at any step.
    enterDetails(s, QStringLiteral("12"), QStringLiteral("st. mary's bank"), QStringLiteral("SMCB0000123"));
    click(s, "cmdSave");
    QCOMPARE(detail(QStringLiteral("bank_name"), 12), QStringLiteral("ST. MARY'S BANK"));
    type(s, "txtProducerNo", QStringLiteral("15"));
    auto *bank = child<QComboBox>(s, "txtBankName");
    bank->setFocus();
    // The popup is driven by keys: Down moves to the saved bank's item and Return picks it, which
    // must fill the code as typing does.
    bank->showPopup();
    QTest::keyClick(bank->view(), Qt::Key_Down);
    QTest::keyClick(bank->view(), Qt::Key_Return);
    QCOMPARE(bank->currentText(), QStringLiteral("ST. MARY'S BANK"));
    QCOMPARE(box(s, "txtIFSCCode")->text(), QStringLiteral("SMCB0000123"));
    QCOMPARE(desk.messageTexts(), QStringList());
}

// Each row is a save that must be refused with one message, focus on the field at fault and no row
// written; 1(2 is refused as not in the register, the same as 99, and 256 fours are one more than
// the 255 the message names.
void BankDetailsTest::saveRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("aadhar");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no number") << "" << "" << "Enter Producer Number" << "txtProducerNo";
    QTest::newRow("number not in the register") << "99" << "" << "Invalid Producer Number" << "txtProducerNo";
    QTest::newRow("number with a bracket") << "1(2" << "" << "Invalid Producer Number" << "txtProducerNo";
    QTest::newRow("Aadhar number longer than its column")
        << "12" << QString(256, u'4') << "Aadhar Card No Must Not Be More Than 255 Characters" << "txtAadharCardNo";
    // clang-format on
}

void BankDetailsTest::saveRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, aadhar);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Desk desk;
    storeProducers();
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");
    type(s, "txtProducerNo", number);
    // setText puts the Aadhar number in directly, without the focus and key events that type()
    // sends.
    box(s, "txtAadharCardNo")->setText(aadhar);
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), QStringList{message});
    QCOMPARE(focusName(), focus);
    // No row even for producer 12, a valid number: the Aadhar check refuses before anything is
    // written.
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), 0);
}

void BankDetailsTest::deleteTouchesOnlyTheBankRow()
{
    Desk desk;
    storeProducers();
    QWidget *s = desk.open("PRODUCERS_OTHER_DETAILS");
    enterDetails(s, QStringLiteral("12"), QStringLiteral("sbi"), QStringLiteral("SBIN0001"));
    click(s, "cmdSave");

    // A producer without a bank row: nothing said, nothing changed.
    type(s, "txtProducerNo", QStringLiteral("15"));
    // Command2 deletes the bank row of the number in the field.
    click(s, "Command2");
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), 1);

    type(s, "txtProducerNo", QStringLiteral("12"));
    click(s, "Command2");
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), 0);
    // The register's three producers stay; only the bank row is gone.
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 3);
    QVERIFY(box(s, "txtProducerNo")->text().isEmpty());
    QCOMPARE(focusName(), QStringLiteral("txtProducerNo"));

    // The delete cleared the field, so a further delete asks for a number.
    click(s, "Command2");
    QCOMPARE(desk.messageTexts(), QStringList{"Enter Producer Number"});
}

// Rows give the stored password (empty: no row), the three boxes and the one message expected;
// they show the order of the checks: new password, then confirmation, then whether the two match,
// then the old password, compared case-sensitively.
void BankDetailsTest::changePasswordChecks_data()
{
    // clang-format off
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("no new password") << "" << "" << "" << "x" << "Enter New Password";
    QTest::newRow("no confirmation") << "" << "" << "Kavali#7" << "" << "Enter Confirm Password";
    QTest::newRow("confirmation differs, before the old password")
        << "Kavali#7" << "wrong" << "Nellore" << "Nellur" << "New Password And Confirm Password Must Be Same";
    QTest::newRow("old password differs in case")
        << "Kavali#7" << "kavali#7" << "Nellore" << "Nellore" << "Invalid Old Password";
    QTest::newRow("old password with a quote")
        << "Kavali#7" << "it's" << "Nellore" << "Nellore" << "Invalid Old Password";
    QTest::newRow("an old password typed while none is set")
        << "" << "x" << "Nellore" << "Nellore" << "Invalid Old Password";
    QTest::newRow("first password with the old box empty")
        << "" << "" << "Kavali#7" << "Kavali#7" << "Password Successfully Changed";
    QTest::newRow("changed with the current one")
        << "Kavali#7" << "Kavali#7" << "Nellore" << "Nellore" << "Password Successfully Changed";
    // clang-format on
}

void BankDetailsTest::changePasswordChecks()
{
    QFETCH(QString, stored);
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    Desk desk;
    // The table is made first and a stored password goes in as a salted hash, the form in which
    // the screen itself stores one.
    services::schema::bankPasswordTable(services::mainDb());
    if (!stored.isEmpty())
        services::runSql(services::mainDb(), QStringLiteral("insert into BANK_PASSWORD values (:p)"),
                         {{QStringLiteral("p"), services::saltedHash(stored)}});
    const QString before = storedPassword();
    QWidget *pw = desk.open("CHANGE_PW");
    changePassword(pw, old, fresh, confirm);
    QCOMPARE(desk.messageTexts(), QStringList{message});
    // A success shows with no icon, every refusal with the critical icon.
    const bool changed = message == u"Password Successfully Changed";
    QCOMPARE(desk.messages.first().icon, changed ? services::MessageIcon::None : services::MessageIcon::Critical);
    // A row exists after a success or when one was stored before; a refused first password leaves
    // the table empty.
    QCOMPARE(count(QStringLiteral("BANK_PASSWORD")), changed || !stored.isEmpty() ? 1 : 0);
    if (changed) {
        // The stored value is a hash that matches the new password, and the three boxes are
        // cleared for another change.
        QVERIFY(services::matchesHash(fresh, storedPassword()));
        for (const char *name : {"txtOldPassword", "txtNewPassword", "txtConfirmPassword"})
            QVERIFY2(child<QLineEdit>(pw, name)->text().isEmpty(), name);
    } else {
        // A refusal leaves the stored value exactly as it was.
        QCOMPARE(storedPassword(), before);
    }
}

void BankDetailsTest::passwordLifeCycle()
{
    Desk desk;
    QWidget *producers = desk.open("PRODUCERS");
    // Command4 is the gate to the bank details; with no password table yet it only says where the
    // password is created.
    click(producers, "Command4");
    QCOMPARE(desk.messageTexts(),
             QStringList{"Create Bank Details Entry Password From Masters - Bank Details Entry Password"});

    // "Bank Details Entry Password" makes the table before it opens the screen.
    services::schema::bankPasswordTable(services::mainDb());
    QWidget *pw = desk.open("CHANGE_PW");
    // The new-password box hides what is typed.
    QCOMPARE(child<QLineEdit>(pw, "txtNewPassword")->echoMode(), QLineEdit::Password);
    desk.messages.clear();
    // With the table made but still without a row, the gate raises no message and asks for no
    // password.
    click(producers, "Command4");
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(desk.inputs.size(), 0);

    changePassword(pw, QString(), QStringLiteral("Kavali#7"), QStringLiteral("Kavali#7"));
    QCOMPARE(desk.messageTexts(), QStringList{"Password Successfully Changed"});
    // The stored text is a salted hash, not the password in the clear.
    QVERIFY(!storedPassword().contains(QStringLiteral("Kavali#7")));
    QVERIFY(services::isSaltedHash(storedPassword()));

    changePassword(pw, QStringLiteral("Kavali#7"), QStringLiteral("Nellore-9"), QStringLiteral("Nellore-9"));
    QCOMPARE(desk.messageTexts().last(), QStringLiteral("Password Successfully Changed"));
    QCOMPARE(count(QStringLiteral("BANK_PASSWORD")), 1);

    // The gate reads the password afresh: the old one is refused, the new one opens.
    desk.messages.clear();
    // Each click's password prompt is answered from inputAnswers.
    desk.inputAnswers = {QStringLiteral("Kavali#7")};
    click(producers, "Command4");
    QCOMPARE(desk.messageTexts(), QStringList{"Invalid Password"});
    desk.inputAnswers = {QStringLiteral("Nellore-9")};
    click(producers, "Command4");
    // Still only the earlier refusal: the new password opens PRODUCERS_OTHER_DETAILS with no
    // further message.
    QCOMPARE(desk.messageTexts().size(), 1);
    QVERIFY(ui::openScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS")));
}

void BankDetailsTest::passwordOfAnOlderDatabase()
{
    Desk desk;
    services::schema::bankPasswordTable(services::mainDb());
    // A plain-text row, not a salted hash.
    services::runSql(services::mainDb(), QStringLiteral("insert into BANK_PASSWORD values ('ongole')"));
    QWidget *producers = desk.open("PRODUCERS");
    // Two answers for two clicks: the upper-case one is refused because the comparison is
    // case-sensitive, and the row stays in the clear after that refusal.
    desk.inputAnswers = {QStringLiteral("ONGOLE"), QStringLiteral("ongole")};
    click(producers, "Command4");
    QCOMPARE(desk.messageTexts(), QStringList{"Invalid Password"});
    QCOMPARE(storedPassword(), QStringLiteral("ongole"));
    click(producers, "Command4");
    QCOMPARE(desk.messageTexts().size(), 1);
    // Accepted once in the clear, it is kept hashed from now on.
    QVERIFY(services::isSaltedHash(storedPassword()));
    QVERIFY(services::matchesHash(QStringLiteral("ongole"), storedPassword()));
    QCOMPARE(count(QStringLiteral("BANK_PASSWORD")), 1);

    // "Back" returns to the register.
    QWidget *details = ui::openScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS"));
    QVERIFY(details);
    click(details, "Command1");
    QVERIFY(ui::openScreen(QStringLiteral("PRODUCERS")));
}

QTEST_MAIN(BankDetailsTest)
#include "tst_bank_details.moc"
