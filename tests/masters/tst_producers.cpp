// PRODUCERS driven on real widgets against the program folder's database: save, the
// duplicate and missing numbers, Modify keeping the date of joining, the photo stored
// byte for byte, Delete behind its code, and the way to the bank details.

#include "master_screens.h"
#include "masters/producers_screen.h"
#include "services/access_codes.h"
#include "services/program_folder.h"
#include "services/schema.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>

using namespace masters_test;

class ProducersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void saveWithTheRequiredFieldsOnly();
    void enterWalksTheFormToSave();
    void requiredFields_data();
    void requiredFields();
    void numbersAndLists_data();
    void numbersAndLists();
    void duplicateNumber();
    void modifyKeepsTheDateOfJoining();
    void modifyOfAMissingNumber();
    void typingTheNumberLoadsTheProducer();
    void memberBox_data();
    void memberBox();
    void deleteProducer_data();
    void deleteProducer();
    void deleteRefusals_data();
    void deleteRefusals();
    void photoStoredByteForByte_data();
    void photoStoredByteForByte();
    void photoShownFromTheRow();
    void photoRefusals_data();
    void photoRefusals();
    void wayToTheBankDetails_data();
    void wayToTheBankDetails();
};

namespace {

// The code Delete asks for. useDeleteCode stores its salted hash, so the deleteProducer rows can
// tell 246 from near misses such as 247 or " 246".
const QString kDeleteCode = QStringLiteral("246");

// Encodes a one-colour PNG of the given size. A stored photo then decodes to a pixmap whose size
// the tests can compare, e.g. 40 by 50 for storeRamaiah's default.
QByteArray pictureBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fills n bytes with random values from 0 to 255. They are not an image, so a read-back can only
// match if the photo column keeps exactly the bytes of the file. For n of 0 the array is empty.
QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Producer 12, joined 1 May 2010, with his bank row, a receipt and a photo.
void storeRamaiah(const QByteArray &photo = pictureBytes(40, 50))
{
    // Inserts straight into the tables rather than through the screen, so the screen reads and
    // refuses against a row it did not write.
    const auto db = services::mainDb();
    services::runSql(
        db,
        QStringLiteral(
            "insert into PRODUCERS "
            "(pno,pname,fname,age,doj,sex,caste,occupation,cat,efee,shares,amount,nominee,relation,photo) "
            "values (12,'RAMAIAH','VENKAIAH',45,'2010-05-01','MALE','BC','FARMER','M',100,2,200,'SITA','WIFE',:photo)"),
        {{QStringLiteral("photo"), photo}});
    // The additional-details row lets deleteProducer check that Delete clears this table along
    // with PRODUCERS.
    services::runSql(
        db,
        QStringLiteral("insert into PRODUCERS_ADDITIONAL_DETAILS (pno,pname,bank_name) values (12,'RAMAIAH','SBI')"));
    // The receipt lets deleteProducer check that MILK_RECEIPTS rows outlive the producer.
    services::runSql(db, QStringLiteral("insert into MILK_RECEIPTS (receipt_date,milk_session,producer_no,ltrs) values "
                                        "('2026-12-12','AM',12,5.5)"));
}

// Every required field filled as an operator would leave it.
void fillRequired(QWidget *s, const QString &pno = QStringLiteral("31"))
{
    // The number goes in first because the screen empties the fields after it when the number
    // changes; set last, it would wipe the rest.
    child<QLineEdit>(s, "txtProducerNo")->setText(pno);
    child<QLineEdit>(s, "txtProducerName")->setText(QStringLiteral("lakshmamma"));
    child<QLineEdit>(s, "txtFatherName")->setText(QStringLiteral("subbaiah"));
    child<QLineEdit>(s, "txtAge")->setText(QStringLiteral("38"));
    // Combo boxes get edit text, not a list index, so the screen judges the words themselves.
    // FEMALE, SC, labour and NO all pass a save, and NO stores cat N, as enterWalksTheFormToSave
    // shows.
    child<QComboBox>(s, "cmbSex")->setEditText(QStringLiteral("FEMALE"));
    child<QComboBox>(s, "cmbCaste")->setEditText(QStringLiteral("SC"));
    child<QComboBox>(s, "cmbOccupation")->setEditText(QStringLiteral("labour"));
    child<QComboBox>(s, "cmbMember")->setEditText(QStringLiteral("NO"));
}

// The column and number are spliced into the SQL text, so column must be a plain column name. pno
// defaults to 12, storeRamaiah's producer.
QVariant producerValue(const QString &column, int pno = 12)
{
    return value(QStringLiteral("select %1 from PRODUCERS where pno = %2").arg(column).arg(pno));
}

// After this the Delete button accepts 246 as its code. The value is saved under the settings key
// named here as a salted hash, not as the plain code.
void useDeleteCode()
{
    services::siteSettings()->setValue(QStringLiteral("access_codes/rate_chart_import"),
                                       services::saltedHash(kDeleteCode));
}

QString focusName()
{
    // Gives an empty name when nothing has focus, so a focus check fails on the comparison instead
    // of dereferencing null.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace

// Qt Test calls this after each test function. Emptying the chooser stops a photo test's lambda
// and its file path from reaching the next test.
void ProducersTest::cleanup()
{
    masters::setPictureChooser({});
}

void ProducersTest::saveWithTheRequiredFieldsOnly()
{
    Desk desk;
    QWidget *s = desk.open("PRODUCERS");
    // A fresh screen shows this date of joining, and a save that leaves it stores it as doj
    // (2015-04-17 below).
    QCOMPARE(child<QDateEdit>(s, "dtpDateOfJoin")->date(), QDate(2015, 4, 17));

    // type() keys the text in, so completion runs: m becomes MALE, far becomes FARMER, yes stores
    // cat M, and names come out upper-cased.
    type(s, "txtProducerNo", QStringLiteral("12"));
    type(s, "txtProducerName", QStringLiteral("ramaiah"));
    type(s, "txtFatherName", QStringLiteral("venkaiah"));
    type(s, "txtAge", QStringLiteral("45"));
    type(s, "cmbSex", QStringLiteral("m"));
    type(s, "cmbCaste", QStringLiteral("bc"));
    type(s, "cmbOccupation", QStringLiteral("far"));
    type(s, "cmbMember", QStringLiteral("yes"));
    click(s, "cmdSave");

    QCOMPARE(desk.messageTexts(), QStringList());
    QSqlQuery q = services::runSql(
        services::mainDb(),
        QStringLiteral(
            "select pno,pname,fname,age,doj,sex,caste,occupation,cat,efee,shares,amount,nominee,relation,photo from "
            "PRODUCERS"));
    QVERIFY(q.next());
    QStringList row;
    // Only the first 14 columns are compared as text. The photo at index 14 is checked for null
    // separately, since no picture was chosen.
    for (int i = 0; i < 14; ++i)
        row << q.value(i).toString();
    // Optional fields left blank are stored as 0 for entry fee, shares and amount, and NA for
    // nominee and relation.
    QCOMPARE(row, (QStringList{"12", "RAMAIAH", "VENKAIAH", "45", "2015-04-17", "MALE", "BC", "FARMER", "M", "0", "0",
                               "0", "NA", "NA"}));
    QVERIFY(q.value(14).isNull());
    QVERIFY(!q.next());
    // A good save empties the form and puts focus back on the date picker, ready for the next
    // producer.
    QVERIFY(child<QLineEdit>(s, "txtProducerNo")->text().isEmpty());
    QVERIFY(child<QComboBox>(s, "cmbMember")->currentText().isEmpty());
    QCOMPARE(focusName(), QStringLiteral("dtpDateOfJoin"));
    // Grid row 1 is the first data row: column 1 shows the date as day/month/year, column 2 the
    // number.
    QCOMPARE(child<ui::Grid>(s, "flgProducersGrid")->textMatrix(1, 1), QStringLiteral("17/04/2015"));
    QCOMPARE(child<ui::Grid>(s, "flgProducersGrid")->textMatrix(1, 2), QStringLiteral("12"));
}

void ProducersTest::enterWalksTheFormToSave()
{
    Desk desk;
    QWidget *s = desk.open("PRODUCERS");
    fillRequired(s);
    // Return is pressed starting from the date picker, so the walk starts at the field after it.
    child(s, "dtpDateOfJoin")->setFocus();
    const QStringList order{"txtProducerNo",  "txtProducerName", "txtFatherName",      "txtAge",       "cmbSex",
                            "cmbCaste",       "cmbOccupation",   "cmbMember",          "txtEntryFees", "txtNoOfShares",
                            "txtShareAmount", "txtNomineeName",  "cmbNomineeRelation", "cmdSave"};
    // Each Return moves focus one step along this order, and passing through the fields saves
    // nothing.
    for (const QString &next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(focusName(), next);
    }
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 0);
    // Return on the focused Save button saves, as a click does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 1);
    // Member NO is stored as cat N, the counterpart of YES storing M.
    QCOMPARE(producerValue(QStringLiteral("cat"), 31).toString(), QStringLiteral("N"));
}

void ProducersTest::requiredFields_data()
{
    // clang-format off
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "txtProducerNo" << "Enter Producer Number";
    QTest::newRow("name") << "txtProducerName" << "Enter Producer Name";
    QTest::newRow("father") << "txtFatherName" << "Enter Father Name";
    QTest::newRow("age") << "txtAge" << "Enter Age";
    QTest::newRow("sex") << "cmbSex" << "Enter Sex";
    QTest::newRow("caste") << "cmbCaste" << "Enter Caste";
    QTest::newRow("occupation") << "cmbOccupation" << "Enter Occupation";
    QTest::newRow("member") << "cmbMember" << "Enter Member Or Non Member";
    // clang-format on
}

void ProducersTest::requiredFields()
{
    // empty is the object name of the field left blank; message is the text the screen must show
    // for it.
    QFETCH(QString, empty);
    QFETCH(QString, message);
    Desk desk;
    QWidget *s = desk.open("PRODUCERS");
    fillRequired(s);
    // Only one field is cleared after all are filled, so the message shows which check fired.
    setText(s, qPrintable(empty), QString());
    // Save and Modify share these required-field checks. Messages are cleared between presses so
    // each press is judged alone, and both presses must put focus on the blank field.
    for (const char *button : {"cmdSave", "cmdModify"}) {
        desk.messages.clear();
        click(s, button);
        QCOMPARE(desk.messageTexts(), QStringList{message});
        QCOMPARE(focusName(), empty);
    }
    // The required check comes before Modify's lookup of number 31, which is not stored and would
    // otherwise be reported missing.
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 0);
    // A refused save leaves the optional fields as they were.
    QVERIFY(child<QLineEdit>(s, "txtEntryFees")->text().isEmpty());
}

void ProducersTest::numbersAndLists_data()
{
    // clang-format off
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A bracket anywhere in a number field is refused as not a number.
    QTest::newRow("number with a bracket") << "txtProducerNo" << "(31" << "Producer Number Must Be A Number";
    QTest::newRow("age with a bracket") << "txtAge" << "3(8" << "Age Must Be A Number";
    QTest::newRow("entry fee with a bracket") << "txtEntryFees" << "10)" << "Entry Fees Must Be A Number";
    QTest::newRow("shares") << "txtNoOfShares" << "()" << "No Of Shares Must Be A Number";
    QTest::newRow("share amount") << "txtShareAmount" << "2(0" << "Share Amount Must Be A Number";
    // Set directly, female is not completed. The list check minds case, since FEMALE from
    // fillRequired passes.
    QTest::newRow("sex outside the list") << "cmbSex" << "female" << "Invalid Sex";
    QTest::newRow("caste outside the list") << "cmbCaste" << "XX" << "Invalid Caste";
    QTest::newRow("member outside the list") << "cmbMember" << "MEMBER" << "Invalid Member. Must Be Yes Or No";
    // 256 characters is one over the 255-character limit the message names.
    QTest::newRow("name longer than its column")
        << "txtProducerName" << QString(256, u'A') << "Producer Name Must Not Be More Than 255 Characters";
    QTest::newRow("relation longer than its column")
        << "cmbNomineeRelation" << QString(260, u'B') << "Relation Must Not Be More Than 255 Characters";
    // clang-format on
}

void ProducersTest::numbersAndLists()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Desk desk;
    QWidget *s = desk.open("PRODUCERS");
    // The number is typed first: a new number empties the fields after it.
    fillRequired(s, field == u"txtProducerNo" ? text : QStringLiteral("31"));
    // Any other field is overwritten after the fill, so its bad text is the only fault.
    if (field != u"txtProducerNo")
        setText(s, qPrintable(field), text);
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), QStringList{message});
    // These refusals carry a critical icon and move focus to the faulty field.
    QCOMPARE(desk.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(focusName(), field);
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 0);
}

void ProducersTest::duplicateNumber()
{
    Desk desk;
    // Ramaiah is stored before the screen opens, so number 12 is already taken when Save is
    // pressed.
    storeRamaiah();
    QWidget *s = desk.open("PRODUCERS");
    fillRequired(s, QStringLiteral("12"));
    click(s, "cmdSave");
    QCOMPARE(desk.messageTexts(), QStringList{"The Producer No Already Exists"});
    QCOMPARE(focusName(), QStringLiteral("txtProducerNo"));
    // The refused save leaves the single row and its stored name untouched.
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 1);
    QCOMPARE(producerValue(QStringLiteral("pname")).toString(), QStringLiteral("RAMAIAH"));
    // The fields keep what they show, the member box its stored flag.
    QCOMPARE(child<QComboBox>(s, "cmbMember")->currentText(), QStringLiteral("N"));
    QCOMPARE(child<QLineEdit>(s, "txtProducerName")->text(), QStringLiteral("lakshmamma"));
}

void ProducersTest::modifyKeepsTheDateOfJoining()
{
    Desk desk;
    const QByteArray photo = pictureBytes(40, 50);
    storeRamaiah(photo);
    QWidget *s = desk.open("PRODUCERS");
    // Clicking grid row 1 loads the producer into the form, date of joining included.
    clickGridRow(s, "flgProducersGrid", 1);
    QCOMPARE(child<QLineEdit>(s, "txtProducerNo")->text(), QStringLiteral("12"));
    QCOMPARE(child<QDateEdit>(s, "dtpDateOfJoin")->date(), QDate(2010, 5, 1));

    child<QLineEdit>(s, "txtProducerName")->setText(QStringLiteral("ramaiah k"));
    // A cleared share count is stored as 0, as in the required-only save.
    child<QLineEdit>(s, "txtNoOfShares")->clear();
    // Modify rewrites the fields but not doj. The photo also stays as stored, since no new picture
    // was chosen.
    click(s, "cmdModify");
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 1);
    QCOMPARE(producerValue(QStringLiteral("pname")).toString(), QStringLiteral("RAMAIAH K"));
    QCOMPARE(producerValue(QStringLiteral("doj")).toString(), QStringLiteral("2010-05-01"));
    QCOMPARE(producerValue(QStringLiteral("shares")).toDouble(), 0.0);
    QCOMPARE(producerValue(QStringLiteral("photo")).toByteArray(), photo);
    QCOMPARE(focusName(), QStringLiteral("dtpDateOfJoin"));
    // The picker keeps the last date shown until another producer brings his own.
    QCOMPARE(child<QDateEdit>(s, "dtpDateOfJoin")->date(), QDate(2010, 5, 1));
}

void ProducersTest::modifyOfAMissingNumber()
{
    Desk desk;
    storeRamaiah();
    QWidget *s = desk.open("PRODUCERS");
    // Number 99 is not stored, so Modify refuses rather than inserting, leaving only Ramaiah's
    // row.
    fillRequired(s, QStringLiteral("99"));
    click(s, "cmdModify");
    QCOMPARE(desk.messageTexts(), QStringList{"The Producer Number Not Exist"});
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 1);
}

void ProducersTest::typingTheNumberLoadsTheProducer()
{
    Desk desk;
    storeRamaiah();
    QWidget *s = desk.open("PRODUCERS");
    // Typing 012 loads producer 12. The box shows the number without its leading zero, and the
    // stored cat M shows as YES.
    type(s, "txtProducerNo", QStringLiteral("012"));
    QCOMPARE(child<QLineEdit>(s, "txtProducerNo")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(s, "txtProducerName")->text(), QStringLiteral("RAMAIAH"));
    QCOMPARE(child<QLineEdit>(s, "txtFatherName")->text(), QStringLiteral("VENKAIAH"));
    QCOMPARE(child<QComboBox>(s, "cmbMember")->currentText(), QStringLiteral("YES"));
    QCOMPARE(child<QComboBox>(s, "cmbNomineeRelation")->currentText(), QStringLiteral("WIFE"));
    QCOMPARE(child<QLineEdit>(s, "txtShareAmount")->text(), QStringLiteral("200"));
    // The stored 40 by 50 PNG is decoded into the picture label.
    QCOMPARE(child<QLabel>(s, "Picture1")->pixmap().size(), QSize(40, 50));

    // Adding a 3 makes 123, which is not stored. The form and picture empty, but the date picker
    // keeps the last date shown.
    QTest::keyClicks(child(s, "txtProducerNo"), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(s, "txtProducerNo")->text(), QStringLiteral("123"));
    QVERIFY(child<QLineEdit>(s, "txtProducerName")->text().isEmpty());
    QVERIFY(child<QComboBox>(s, "cmbSex")->currentText().isEmpty());
    QVERIFY(child<QLabel>(s, "Picture1")->pixmap().isNull());
    QCOMPARE(child<QDateEdit>(s, "dtpDateOfJoin")->date(), QDate(2010, 5, 1));
}

void ProducersTest::memberBox_data()
{
    // clang-format off
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Return in the member box completes the typed text; if the result is YES or NO, focus moves
    // on to the entry fee.
    QTest::newRow("yes completes") << "yes" << "YES" << "" << "txtEntryFees";
    // A single Y completes to YES just as the full word does.
    QTest::newRow("Y completes and is accepted") << "Y" << "YES" << "" << "txtEntryFees";
    // MEMBER has no completion, so it stays as typed, is refused, and keeps focus.
    QTest::newRow("MEMBER is refused") << "MEMBER" << "MEMBER" << "Invalid Member. Must Be Yes Or No" << "cmbMember";
    // clang-format on
}

void ProducersTest::memberBox()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Desk desk;
    QWidget *s = desk.open("PRODUCERS");
    type(s, "cmbMember", keys);
    QTest::keyClick(child(s, "cmbMember"), Qt::Key_Return);
    QCOMPARE(child<QComboBox>(s, "cmbMember")->currentText(), shown);
    QCOMPARE(desk.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(focusName(), focus);
}

void ProducersTest::deleteProducer_data()
{
    // clang-format off
    QTest::addColumn<std::optional<QString>>("code");
    // code answers the code box, and an empty optional cancels it; yes answers the delete
    // question.
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");
    const QString question = QStringLiteral("Are You Sure To Delete The Producer?");
    QTest::newRow("wrong code")
        << std::optional<QString>(QStringLiteral("247")) << true << QStringList{"Invalid Code"} << false;
    QTest::newRow("code with a blank")
        << std::optional<QString>(QStringLiteral(" 246")) << true << QStringList{"Invalid Code"} << false;
    // Cancelling the code box is treated as a wrong code.
    QTest::newRow("cancelled") << std::optional<QString>() << true << QStringList{"Invalid Code"} << false;
    // The right code leads to the question, and only a Yes answer deletes.
    QTest::newRow("right code, No") << std::optional<QString>(kDeleteCode) << false << QStringList{question} << false;
    QTest::newRow("right code, Yes") << std::optional<QString>(kDeleteCode) << true << QStringList{question} << true;
    // clang-format on
}

void ProducersTest::deleteProducer()
{
    QFETCH(std::optional<QString>, code);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);
    Desk desk;
    useDeleteCode();
    storeRamaiah();
    QWidget *s = desk.open("PRODUCERS");
    type(s, "txtProducerNo", QStringLiteral("12"));
    // One code answer and one Yes/No answer are queued before Delete is pressed, for the boxes the
    // press may raise.
    desk.inputAnswers.push_back(code);
    desk.answers.push_back(yes ? services::MessageAnswer::Yes : services::MessageAnswer::No);
    click(s, "Command2");
    // Every row asks for the code exactly once, with input masked by | characters.
    QCOMPARE(desk.inputs.size(), 1);
    QCOMPARE(desk.inputs.first().prompt, QStringLiteral("Enter Code"));
    QCOMPARE(desk.inputs.first().passwordChar, QStringLiteral("|"));
    // A wrong or cancelled code stops before the question is asked.
    QCOMPARE(desk.messageTexts(), messages);
    QCOMPARE(count(QStringLiteral("PRODUCERS")), deleted ? 0 : 1);
    // Delete removes the additional-details row together with the producer.
    QCOMPARE(count(QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS")), deleted ? 0 : 1);
    // His receipts are never touched.
    QCOMPARE(count(QStringLiteral("MILK_RECEIPTS")), 1);
    // Only a delete empties the number box; a refusal leaves 12 in it.
    QCOMPARE(child<QLineEdit>(s, "txtProducerNo")->text().isEmpty(), deleted);
    if (deleted) {
        QCOMPARE(focusName(), QStringLiteral("txtProducerNo"));
        // After a delete, grid row 1 holds no number and the picture is cleared.
        QVERIFY(child<ui::Grid>(s, "flgProducersGrid")->textMatrix(1, 2).isEmpty());
        QVERIFY(child<QLabel>(s, "Picture1")->pixmap().isNull());
    }
}

void ProducersTest::deleteRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("number");
    // codesAsked is how many times the code box must open before the refusal.
    QTest::addColumn<int>("codesAsked");
    QTest::addColumn<QString>("message");
    // An empty number is refused before any code is asked.
    QTest::newRow("no number") << "" << 0 << "Enter Producer No To Delete.";
    QTest::newRow("number not in the register") << "99" << 1 << "The Producer Number Not Exist";
    // 1(2 gets the code box, then is refused as missing, the same as 99.
    QTest::newRow("number with a bracket") << "1(2" << 1 << "The Producer Number Not Exist";
    // clang-format on
}

void ProducersTest::deleteRefusals()
{
    QFETCH(QString, number);
    QFETCH(int, codesAsked);
    QFETCH(QString, message);
    Desk desk;
    useDeleteCode();
    storeRamaiah();
    QWidget *s = desk.open("PRODUCERS");
    type(s, "txtProducerNo", number);
    // The right code is queued, so each refusal comes from the number, not the code.
    desk.inputAnswers.push_back(kDeleteCode);
    click(s, "Command2");
    QCOMPARE(desk.inputs.size(), codesAsked);
    QCOMPARE(desk.messageTexts(), QStringList{message});
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 1);
}

void ProducersTest::photoStoredByteForByte_data()
{
    // clang-format off
    QTest::addColumn<int>("size");
    // Sizes on both sides of 1,000 and 3,000 check that no length is cut or padded. A 0-byte file
    // leaves the old photo in place.
    QTest::newRow("2,600 bytes") << 2600;
    QTest::newRow("exactly 3,000 bytes") << 3000;
    QTest::newRow("under a thousand bytes") << 999;
    QTest::newRow("an empty file keeps the old photo") << 0;
    // clang-format on
}

void ProducersTest::photoStoredByteForByte()
{
    QFETCH(int, size);
    Desk desk;
    const QByteArray old = pictureBytes(40, 50);
    storeRamaiah(old);
    // Random bytes, not an image, so only a byte-for-byte copy will match.
    const QByteArray bytes = randomBytes(size);
    const QString file = desk.path(QStringLiteral("pictures/ramaiah.jpg"));
    harness::writeFile(file, bytes);
    // Command1 asks this chooser instead of a file dialog and puts the returned path in
    // txtFilePath.
    masters::setPictureChooser([file](QWidget *) { return file; });
    QWidget *s = desk.open("PRODUCERS");
    type(s, "txtProducerNo", QStringLiteral("12"));
    // Command1 picks the file; Command3 stores it against the producer whose number is typed.
    click(s, "Command1");
    QCOMPARE(child<QLineEdit>(s, "txtFilePath")->text(), file);
    click(s, "Command3");
    QCOMPARE(desk.messageTexts(), QStringList());
    const QByteArray stored = producerValue(QStringLiteral("photo")).toByteArray();
    // For size 0 the stored photo keeps old's length and bytes; otherwise, e.g. 2600 random bytes
    // read back as the same 2600.
    QCOMPARE(stored.size(), size ? size : old.size());
    QVERIFY(stored == (size ? bytes : old));
    QCOMPARE(count(QStringLiteral("PRODUCERS")), 1);
}

void ProducersTest::photoShownFromTheRow()
{
    Desk desk;
    // An empty photo is stored, so loading producer 12 shows no picture.
    storeRamaiah(QByteArray());
    const QByteArray picture = pictureBytes(64, 80);
    const QString file = desk.path(QStringLiteral("ramaiah.png"));
    harness::writeFile(file, picture);
    masters::setPictureChooser([file](QWidget *) { return file; });
    QWidget *s = desk.open("PRODUCERS");
    type(s, "txtProducerNo", QStringLiteral("12"));
    QVERIFY(child<QLabel>(s, "Picture1")->pixmap().isNull());
    // Choosing a file previews it at once, at the PNG's own 64 by 80.
    click(s, "Command1");
    QCOMPARE(child<QLabel>(s, "Picture1")->pixmap().size(), QSize(64, 80));
    // Storing the photo clears the preview.
    click(s, "Command3");
    QVERIFY(child<QLabel>(s, "Picture1")->pixmap().isNull());

    // The file goes; the photo lives in the row and shows from it.
    QFile::remove(file);
    // The box is emptied first so that typing 12 counts as a change of number and loads the row
    // again.
    child<QLineEdit>(s, "txtProducerNo")->clear();
    type(s, "txtProducerNo", QStringLiteral("12"));
    QCOMPARE(child<QLabel>(s, "Picture1")->pixmap().size(), QSize(64, 80));

    // Cancelling the dialog shows the file chosen before again: now gone, so nothing.
    masters::setPictureChooser([](QWidget *) { return QString(); });
    // The chooser now returns an empty path. The screen keeps the earlier path and previews from
    // it.
    click(s, "Command1");
    QCOMPARE(child<QLineEdit>(s, "txtFilePath")->text(), file);
    QVERIFY(child<QLabel>(s, "Picture1")->pixmap().isNull());
}

void ProducersTest::photoRefusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("number");
    // chosen says whether Command1 is pressed before Command3.
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no number") << "" << true << "Enter Producer No" << "txtProducerNo";
    // With a number but no picture chosen, focus is not checked.
    QTest::newRow("no picture chosen") << "12" << false << "Select Picture" << "";
    QTest::newRow("number not in the register") << "99" << true << "Invalid Producer" << "txtProducerNo";
    // clang-format on
}

void ProducersTest::photoRefusals()
{
    QFETCH(QString, number);
    QFETCH(bool, chosen);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Desk desk;
    const QByteArray old = pictureBytes(40, 50);
    storeRamaiah(old);
    const QString file = desk.path(QStringLiteral("new.jpg"));
    // A real 1,500-byte file is in place for rows that choose it, so each refusal comes from the
    // number or the missing choice.
    harness::writeFile(file, randomBytes(1500));
    masters::setPictureChooser([file](QWidget *) { return file; });
    QWidget *s = desk.open("PRODUCERS");
    type(s, "txtProducerNo", number);
    if (chosen)
        click(s, "Command1");
    click(s, "Command3");
    QCOMPARE(desk.messageTexts(), QStringList{message});
    if (!focus.isEmpty())
        QCOMPARE(focusName(), focus);
    // Every refusal leaves Ramaiah's photo exactly as stored.
    QVERIFY(producerValue(QStringLiteral("photo")).toByteArray() == old);
}

void ProducersTest::wayToTheBankDetails_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    // Both controls lead through the same password check.
    QTest::newRow("the button") << "Command4";
    QTest::newRow("the Bank check box") << "chkPrintSlip";
    // clang-format on
}

void ProducersTest::wayToTheBankDetails()
{
    QFETCH(QString, control);
    Desk desk;
    QWidget *s = desk.open("PRODUCERS");
    // press clicks whichever control the row names.
    const auto press = [&] { click(s, qPrintable(control)); };
    auto *bank = child<QCheckBox>(s, "chkPrintSlip");

    // Never set up: the way says where the password is made.
    press();
    QCOMPARE(desk.messageTexts(),
             QStringList{"Create Bank Details Entry Password From Masters - Bank Details Entry Password"});
    QVERIFY(!bank->isChecked());

    // Set up without a password: the way stays shut without a word.
    services::schema::bankPasswordTable(services::mainDb());
    desk.messages.clear();
    press();
    QCOMPARE(desk.messageTexts(), QStringList());
    QCOMPARE(desk.inputs.size(), 0);
    QVERIFY(!ui::openScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS")));

    services::runSql(services::mainDb(), QStringLiteral("insert into BANK_PASSWORD values (:p)"),
                     {{QStringLiteral("p"), services::saltedHash(QStringLiteral("Kavali#7"))}});
    // The same letters with a lower-case k are refused, so the password check minds case.
    desk.inputAnswers = {QStringLiteral("kavali#7")};
    press();
    QCOMPARE(desk.messageTexts(), QStringList{"Invalid Password"});
    QCOMPARE(desk.inputs.last().prompt, QStringLiteral("Enter Password"));
    QCOMPARE(desk.inputs.last().title, QStringLiteral("InputBoxEx"));
    // A refused password leaves the check box unticked and no other-details screen open.
    QVERIFY(!bank->isChecked());
    QVERIFY(!ui::openScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS")));

    desk.messages.clear();
    desk.inputAnswers = {QStringLiteral("Kavali#7")};
    press();
    QCOMPARE(desk.messageTexts(), QStringList());
    // The right password opens the other-details screen.
    QVERIFY(ui::openScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS")));
    // The producers screen has only been scheduled for deletion. Running the deferred deletions
    // removes it, after which no PRODUCERS screen is open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!ui::openScreen(QStringLiteral("PRODUCERS")));
}

QTEST_MAIN(ProducersTest)
#include "tst_producers.moc"
