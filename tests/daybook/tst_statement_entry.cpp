// The statement entry screen, CONSOLIDATED_MILK_ENTRY, driven with real keys: a receipt
// known from an old statement typed as litres and a rate, stored with its audit row and
// zeros for the quality, shown on the display board (pty) and printed (private CUPS),
// never queued for the dairy's upload; the rate proposed from FAT and LR by the fixed
// tables or the dated chart; the day book buttons and "Rate Formula Verification".

#include "app/main_menu.h"
#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/register_daybook.h"
#include "daybook/slips.h"
#include "daybook/statement_entry/statement_entry.h"
#include "daybook/statement_entry/statement_pricing.h"
#include "entry_counter.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/access_codes.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/program_folder.h"
#include "services/report_file.h"
#include "services/schema.h"
#include "services/spooler.h"
#include "services/sql.h"
#include "settings/upload.h"
#include "society.h"
#include "store/receipts.h"
#include "ui/grid.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"
#include "virtual_ports.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>

namespace {

using harness::kMorning;

// Settings 0.36 / buffalo 700 / cow 250 / excess 0.08 and 0.20. Producers: 457 with the
// category "M", 12 with the word "MEMBER", 15 a non-member whose name is stored empty.
// The board on port 3.
void fillFixture()
{
    harness::createDayBookTables();
    harness::rateSettings(
        {.snf = 0.36, .buffaloRate = 700, .cowRate = 250, .buffaloExcessFatRate = 0.08, .cowExcessFatRate = 0.20});
    harness::producer({.pno = 457, .pname = "SOMAIAH", .cat = "M"});
    // The category spelled MEMBER is stored with the flag M, the same as the category M.
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "MEMBER"});
    // Producer 15 has an empty name; amountsNamesAndMemberFlags expects his receipt to be stored
    // under the name "PName 15".
    harness::producer({.pno = 15, .pname = QStringLiteral(""), .cat = "N"});
    // Port 3 is the display board; Board opens its virtual pair for this port.
    harness::portSetting({.port = 3, .device = "DISPLAY", .speed = "9600,n,8,1"});
}

// The dated chart of the cow examples: an older chart from 1 November and the one in
// force from 1 December, whose highest FAT is 4.5; 0.50 per 0.1 FAT above it.
void fillChart()
{
    // Emptying RATE_CHART_OLD_MODEL makes pricing use the dated RATE_CHART rows instead of the
    // fixed tables. rateFormulaVerification switches between the two the same way.
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM RATE_CHART_OLD_MODEL"));
    const QDate older(2026, 11, 1), inForce(2026, 12, 1);
    // The older chart has a single row, 4.0 / 27 at 30, which the 20 November row of proposal_data
    // picks up.
    harness::rateChartRow({.effectiveDate = older, .fat = 4, .snf = 0.36, .lr = 27, .rate = 30, .milkType = "C"});
    // Rows of the chart in force, given as FAT, LR, rate and SNF constant. Its highest FAT is 4.5,
    // and only LR 27 and LR 30 have a row at 4.5, so FAT 4.8 with LR 29 finds no base row to add a
    // premium to.
    for (const auto &[fat, lr, rate, snf] :
         {std::tuple{4.0, 27.0, 33.33, 0.36}, std::tuple{4.5, 27.0, 35.0, 0.36}, std::tuple{4.0, 30.0, 34.0, 0.5},
          std::tuple{4.5, 30.0, 36.0, 0.5}, std::tuple{4.0, 29.0, 33.5, 0.4}})
        harness::rateChartRow(
            {.effectiveDate = inForce, .fat = fat, .snf = snf, .lr = lr, .rate = rate, .milkType = "C"});
    // At 0.50 per 0.1 FAT above 4.5, FAT 4.8 with LR 27 proposes 35 + 3 × 0.50 = 36.5.
    harness::paiseAfter10Fat(0.5);
}

struct Counter : harness::EntryCounter<daybook::EntryScreen> {
    // Opens the entry screen in its statement variant. The type, text, get, box, save and
    // clickEntryRow helpers used by the tests come from harness::EntryCounter.
    Counter() : EntryCounter(daybook::statementEntry()) {}

    // The normal road: code, litres, rate, each with Enter.
    void typeStatement(const QString &code, const QString &ltrs, const QString &rate)
    {
        type("txtProducerNo", code);
        type("txtLtrs", ltrs);
        type("txtRate", rate);
    }
    // A field reached with the mouse, as LR and FAT are.
    void click(const char *name)
    {
        QWidget *w = get<QWidget>(name);
        QTest::mouseClick(w, Qt::LeftButton);
        // Focus is also set directly, so the keys sent next land in this field. The field that had
        // focus is left, and theScreenProposesAndTheFatSendsItsFrames relies on that: leaving the
        // empty FAT clears the rate.
        w->setFocus();
    }
};

// The display board on port 3, as the test reads it.
struct Board {
    // The pair stands for port 3, the port the fixture names DISPLAY; the test reads the other end
    // through port.
    harness::VirtualPortPair line{3};
    QSerialPort port;

    QString open()
    {
        // Returns an empty string once the board's end is open for reading; otherwise it returns
        // the reason, either the pair's own error text or the serial port's.
        if (!line.isReady())
            return line.errorText();
        port.setPortName(line.deviceEnd());
        return port.open(QIODevice::ReadOnly) ? QString() : port.errorString();
    }
    // Everything the board has received since the last read.
    QByteArray read()
    {
        QByteArray bytes;
        // Reads until 200 ms pass with nothing new, then adds whatever is left. Each call
        // therefore empties what has arrived so far, and tests call it once to discard the frames
        // that come before the part they check.
        while (port.waitForReadyRead(200))
            bytes += port.readAll();
        return bytes + port.readAll();
    }
};

int count(const QString &sql)
{
    // Returns the first column of the first row as an int, whatever the query selects. With
    // count(*) that is a row count; with any other column it is the first row's value.
    return services::scalar(services::mainDb(), sql).toInt();
}

using harness::golden;

} // namespace

class StatementEntryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aStatementReceiptIsStoredShownAndNeverUploaded();
    void amountsNamesAndMemberFlags_data();
    void amountsNamesAndMemberFlags();
    void saveChecks_data();
    void saveChecks();
    void aRateThatIsNoNumberIsRefused();
    void fatLeaveCheck_data();
    void fatLeaveCheck();
    void anyReceiptDateIsTaken();
    void proposal_data();
    void proposal();
    void theScreenProposesAndTheFatSendsItsFrames();
    void aFailedSaveKeepsTheFieldsAndSendsNothing();
    void slips_data();
    void slips();
    void xlStyleDayBook();
    void rateFormulaVerification_data();
    void rateFormulaVerification();
    void layout();
    void theMenuOpensItBehindItsCode();
    void aFrameThatDoesNotFitIsSentBlank();
    void deleteRecord();
    void slipTargets_data();
    void slipTargets();

private:
    // Created anew in init and destroyed in cleanup, so each test function and each data row
    // starts with fresh databases and the fixture.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void StatementEntryTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    // The app state is cleared before the clock and the fixture are set, so a printer mode or
    // society name from the previous row cannot carry over.
    services::appState() = {};
    sandbox_->setClock(kMorning);
    fillFixture();
}

void StatementEntryTest::cleanup()
{
    sandbox_.reset();
}

void StatementEntryTest::aStatementReceiptIsStoredShownAndNeverUploaded()
{
    Board board;
    const QString boardError = board.open();
    QVERIFY2(boardError.isEmpty(), qPrintable(boardError));
    // A receipt of the manual screen, the day before, waits for the upload.
    store::NewReceipt manual;
    manual.receiptDate = QDate(2026, 12, 11);
    manual.session = QStringLiteral("AM");
    manual.producerNo = 12;
    manual.milkType = QStringLiteral("C");
    manual.ltrs = 4;
    manual.receiptType = QStringLiteral("MNL");
    // A manual-screen receipt of the day before is stored directly, so the upload check below has
    // exactly one date it must list.
    store::saveReceipt(services::mainDb(), manual, kMorning.addDays(-1));

    Counter counter;
    // The typed 4571 shows as 457 because the code's last digit is dropped. Producer 457 brings
    // the milk type BUFFALO and the member flag M, and focus then moves to the litres.
    counter.type("txtProducerNo", QStringLiteral("4571"));
    QCOMPARE(counter.text("txtProducerNo"), QStringLiteral("457"));
    QCOMPARE(counter.text("txtMilkType"), QStringLiteral("BUFFALO"));
    QCOMPARE(counter.text("txtMember"), QStringLiteral("M"));
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtLtrs"));
    counter.type("txtLtrs", QStringLiteral("12.5"));
    // Litres go on to the typed rate, the rate to Save.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtRate"));
    counter.type("txtRate", QStringLiteral("32"));
    // 12.5 litres at 32 give 400.
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("400"));
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("cmdSave"));
    // Enter on the focused Save button saves the receipt, just as a click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));

    QSqlQuery saved = services::runSql(
        services::mainDb(),
        QStringLiteral("SELECT producer_no, ltrs, rate, amount, fat, lr, snf, kgs, kg_fat, kg_snf, weighing_ltrs, "
                       "s_no, record_no, receipt_type, milk_type, society_name, session_date, e_date, upload_status, "
                       "record_status, producer_name FROM MILK_RECEIPTS WHERE receipt_date = '2026-12-12'"));
    QVERIFY(saved.next());
    // The first thirteen columns in SELECT order. Producer, litres, rate and amount are stored as
    // typed. The seven quality and weighing fields are all 0, since a statement receipt carries no
    // measured quality. Then come s_no 1 and record_no 1, the first receipt of 12 December.
    const QList<double> numbers = {457, 12.5, 32, 400, 0, 0, 0, 0, 0, 0, 0, 1, 1};
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(saved.value(i).toDouble(), numbers.at(i));
    QCOMPARE(saved.value(13).toString(), QStringLiteral("STMENTRY"));
    QCOMPARE(saved.value(14).toString(), QStringLiteral("B"));
    // The category "M" is a member, as on the other screens.
    QCOMPARE(saved.value(15).toString(), QStringLiteral("M"));
    // session_date and e_date are stored as dd/MM/yyyy text, unlike the ISO receipt_date used in
    // the WHERE clause.
    QCOMPARE(saved.value(16).toString(), QStringLiteral("12/12/2026"));
    QCOMPARE(saved.value(17).toString(), QStringLiteral("12/12/2026"));
    QVERIFY(saved.value(18).isNull());
    QCOMPARE(saved.value(19).toString(), QStringLiteral("Active"));
    QCOMPARE(saved.value(20).toString(), QStringLiteral("SOMAIAH"));
    QVERIFY(!saved.next());

    QSqlQuery log = services::runSql(
        services::mainDb(), QStringLiteral("SELECT weighing_ltrs, edited_ltrs, fat, edited_fat, lr, snf, rate, "
                                           "amount, record_no, receipt_type FROM MILK_RECEIPTS_LOG "
                                           "WHERE receipt_date = '2026-12-12'"));
    QVERIFY(log.next());
    // The log's weighing litres are 0 and the typed 12.5 goes to edited_ltrs. FAT, edited FAT, LR
    // and SNF are 0, followed by rate 32, amount 400 and record 1.
    const QList<double> logged = {0, 12.5, 0, 0, 0, 0, 32, 400, 1};
    for (int i = 0; i < logged.size(); ++i)
        QCOMPARE(log.value(i).toDouble(), logged.at(i));
    QCOMPARE(log.value(9).toString(), QStringLiteral("STMENTRY"));

    QCOMPARE(board.read(), QByteArray("(H)(A0457)(DB)"
                                      "(S00001.00)(S00012.00)(S00012.00)(S00012.50)"
                                      "(A0457)(DB)(F00.000.000.0)(S00012.50)(J3200)(G00400.00)"));

    // The upload takes the manual screen's receipt and never the statement's.
    QSqlQuery pending = settings::pendingUploadDates(services::mainDb());
    QStringList dates;
    while (pending.next())
        dates << pending.value(0).toString();
    QCOMPARE(dates, QStringList{"2026-12-11"});

    // After a save the fields are cleared and focus returns to the producer code. The new receipt
    // heads the grid with its type in column 12.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtProducerNo"));
    for (const char *name : {"txtProducerNo", "txtProducerName", "txtLtrs", "txtRate", "txtAmount", "txtMember"})
        QVERIFY2(counter.text(name).isEmpty(), name);
    auto *grid = counter.get<ui::Grid>("flgEntryGrid");
    QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("457"));
    QCOMPARE(grid->textMatrix(1, 12), QStringLiteral("STMENTRY"));
    QCOMPARE(counter.text("txtSampleNo"), QStringLiteral("1"));
}

void StatementEntryTest::amountsNamesAndMemberFlags_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("member");
    // The stored amount is litres times rate, rounded to the paisa with a tie going to the even
    // one: 0.5 × 30.25 = 15.125 becomes 15.12. The code 122 stands for producer 12 and 151 for
    // producer 15.
    QTest::newRow("a tie goes to the even paisa; the word MEMBER") << "122"
                                                                   << "0.5"
                                                                   << "30.25" << 15.12 << "RAMAIAH"
                                                                   << "M";
    // 12.05 × 30 = 361.5. The stored litres are checked against services::wholeNumber of the typed
    // text.
    QTest::newRow("litres 12.05 pass as typed") << "122"
                                                << "12.05"
                                                << "30" << 361.5 << "RAMAIAH"
                                                << "M";
    // Producer 15's empty name is stored as "PName 15", and his category N is stored as N.
    QTest::newRow("no name, non-member") << "151"
                                         << "10"
                                         << "40.5" << 405.0 << "PName 15"
                                         << "N";
}

void StatementEntryTest::amountsNamesAndMemberFlags()
{
    QFETCH(QString, code);
    QFETCH(QString, ltrs);
    QFETCH(QString, rate);
    QFETCH(double, amount);
    QFETCH(QString, name);
    QFETCH(QString, member);
    Counter counter;
    counter.typeStatement(code, ltrs, rate);
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QSqlQuery saved = services::runSql(
        services::mainDb(), QStringLiteral("SELECT amount, producer_name, society_name, ltrs FROM MILK_RECEIPTS"));
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toDouble(), amount);
    QCOMPARE(saved.value(1).toString(), name);
    // The member flag is stored in the society_name column.
    QCOMPARE(saved.value(2).toString(), member);
    QCOMPARE(saved.value(3).toDouble(), services::wholeNumber(ltrs).value());
}

void StatementEntryTest::saveChecks_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("producer");
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::addColumn<int>("focus");
    const int ltrs = int(daybook::SaveFocus::Ltrs), fat = int(daybook::SaveFocus::Fat),
              rate = int(daybook::SaveFocus::Rate);
    // Feeds statementSaveCheck directly; each row breaks at most one field. A refusal carries its
    // message and the field that gets focus. FAT and LR are passed empty, and that never refuses
    // here.
    QTest::newRow("passes without FAT or LR") << "AM"
                                              << "457"
                                              << "12.5"
                                              << "32"
                                              << "" << 0;
    QTest::newRow("no session") << ""
                                << "457"
                                << "12.5"
                                << "32"
                                << "Select Session" << int(daybook::SaveFocus::Session);
    QTest::newRow("no producer") << "PM"
                                 << ""
                                 << "12.5"
                                 << "32"
                                 << "Enter Producer Number" << int(daybook::SaveFocus::ProducerNo);
    QTest::newRow("no litres") << "AM"
                               << "457"
                               << ""
                               << "32"
                               << "Enter Ltrs" << ltrs;
    // ".", 0.0 and 00 count as no litres, while "12)" is a text that is not a number at all.
    QTest::newRow("litres '.'") << "AM"
                                << "457"
                                << "."
                                << "32"
                                << "Enter Ltrs" << ltrs;
    QTest::newRow("litres 0.0 read as none") << "AM"
                                             << "457"
                                             << "0.0"
                                             << "32"
                                             << "Enter Ltrs" << ltrs;
    QTest::newRow("litres 00 read as none") << "AM"
                                            << "457"
                                            << "00"
                                            << "32"
                                            << "Enter Ltrs" << ltrs;
    QTest::newRow("litres no number") << "AM"
                                      << "457"
                                      << "12)"
                                      << "32"
                                      << "Invalid Ltrs" << ltrs;
    // An empty rate, 0.00 and letters all count as no rate and send focus to FAT. A number with a
    // tail, a minus sign or two points is an invalid rate and keeps focus on the rate.
    QTest::newRow("no rate") << "AM"
                             << "457"
                             << "12.5"
                             << ""
                             << "No Rate For The LR And FAT" << fat;
    QTest::newRow("rate 0.00 read as none") << "AM"
                                            << "457"
                                            << "12.5"
                                            << "0.00"
                                            << "No Rate For The LR And FAT" << fat;
    QTest::newRow("rate of letters") << "AM"
                                     << "457"
                                     << "12.5"
                                     << "abc"
                                     << "No Rate For The LR And FAT" << fat;
    QTest::newRow("rate with a tail") << "AM"
                                      << "457"
                                      << "12.5"
                                      << "32x"
                                      << "Invalid Rate" << rate;
    QTest::newRow("rate below zero") << "AM"
                                     << "457"
                                     << "12.5"
                                     << "-32"
                                     << "Invalid Rate" << rate;
    QTest::newRow("rate with two points") << "AM"
                                          << "457"
                                          << "12.5"
                                          << "3.2.1"
                                          << "Invalid Rate" << rate;
}

void StatementEntryTest::saveChecks()
{
    QFETCH(QString, session);
    QFETCH(QString, producer);
    QFETCH(QString, ltrs);
    QFETCH(QString, rate);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // The draft holds the session, producer and litres, three empty fields, the rate, and the milk
    // type BUFFALO.
    const auto refusal = daybook::statementSaveCheck({session, producer, ltrs, {}, {}, {}, rate, "BUFFALO"});
    // An empty expected message means the check must return no refusal at all.
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (refusal)
        QCOMPARE(int(refusal->focus), focus);
}

void StatementEntryTest::aRateThatIsNoNumberIsRefused()
{
    Counter counter;
    // On the screen the same "3.2.1" raises "Invalid Rate". Focus returns to txtRate with the text
    // kept, and nothing is stored.
    counter.typeStatement(QStringLiteral("4571"), QStringLiteral("12.5"), QStringLiteral("3.2.1"));
    counter.save();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Rate"});
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtRate"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("3.2.1"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")), 0);
}

void StatementEntryTest::fatLeaveCheck_data()
{
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("milk");
    QTest::addColumn<QString>("message");
    // Limits checked when the FAT is left. Buffalo FAT below 2.8 and buffalo FAT from 2.8 up to
    // under 4.0 get different messages, 19 is over the buffalo limit, and two decimals are
    // refused. Cow FAT allows 2.8 but nothing above 14, and an empty FAT passes.
    QTest::newRow("buffalo 4.2 passes here") << "4.2"
                                             << "BUFFALO"
                                             << "";
    QTest::newRow("buffalo 4.0 passes") << "4.0"
                                        << "BUFFALO"
                                        << "";
    QTest::newRow("buffalo 3.9") << "3.9"
                                 << "BUFFALO"
                                 << "Buffalo Milk Minimum FAT Is 4.0";
    QTest::newRow("buffalo 2.7") << "2.7"
                                 << "BUFFALO"
                                 << "FAT Must Be More Than  2.8";
    QTest::newRow("buffalo 19") << "19"
                                << "BUFFALO"
                                << "FAT Must Be Below 19";
    QTest::newRow("buffalo 4.25") << "4.25"
                                  << "BUFFALO"
                                  << "Invalid FAT. After Decimal It Must Be 0 To 9";
    QTest::newRow("cow 2.8 passes") << "2.8"
                                    << "COW"
                                    << "";
    QTest::newRow("cow 14.5") << "14.5"
                              << "COW"
                              << "Cow Milk Maximum FAT Is 14";
    QTest::newRow("empty passes") << ""
                                  << "BUFFALO"
                                  << "";
}

void StatementEntryTest::fatLeaveCheck()
{
    QFETCH(QString, fat);
    QFETCH(QString, milk);
    QFETCH(QString, message);
    const auto refusal = daybook::statementFatLeaveCheck(fat, milk);
    QCOMPARE(refusal ? refusal->message : QString(), message);
}

void StatementEntryTest::anyReceiptDateIsTaken()
{
    const QDate nextWeek = kMorning.date().addDays(7);
    store::NewReceipt earlier;
    earlier.receiptDate = nextWeek;
    earlier.session = QStringLiteral("PM");
    earlier.producerNo = 12;
    earlier.milkType = QStringLiteral("C");
    earlier.ltrs = 3;
    earlier.receiptType = QStringLiteral("STMENTRY");
    // A receipt of producer 12 is already stored for a date a week ahead. That date is then taken
    // on the screen without any message.
    store::saveReceipt(services::mainDb(), earlier, kMorning);

    Counter counter;
    auto *date = counter.get<QDateEdit>("dtpReceiptDate");
    date->setFocus();
    date->setDate(nextWeek);
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    counter.typeStatement(QStringLiteral("4571"), QStringLiteral("5"), QStringLiteral("40"));
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // count returns the first selected value, here the record number of producer 457's receipt on
    // that date. It is 2, coming after the receipt stored earlier for the same date.
    QCOMPARE(count(QStringLiteral("SELECT record_no FROM MILK_RECEIPTS WHERE producer_no = 457 AND receipt_date = '") +
                   services::isoDate(nextWeek) + QStringLiteral("'")),
             2);
}

void StatementEntryTest::proposal_data()
{
    // Each row sets whether the chart is used, the milk type, FAT and LR, whether FAT or LR was
    // the field that changed, and the receipt date. Rate and SNF hold the proposed text: "-" when
    // nothing is written and an empty string when the field is written empty.
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("milk");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<bool>("onFat");
    QTest::addColumn<QDate>("receiptDate");
    QTest::addColumn<QString>("rate"); // "-": no rate written
    QTest::addColumn<QString>("snf");  // "-": the SNF left as it was
    // The expected SNFs fit LR / 4 + 0.21 × FAT + a constant. The constant is 0.36 with the fixed
    // tables, the matched chart row's SNF with the chart, and 0 when no chart row matches. For
    // example, 27 / 4 + 0.63 + 0.36 = 7.74, and on the chart's LR 30 row, 35 / 4 + 0.84 + 0.5 =
    // 10.09.
    const QDate today = kMorning.date();
    // The fixed tables, version A.
    QTest::newRow("cow 3.0 / 27") << false << "COW"
                                  << "3.0"
                                  << "27" << false << today << "28.75"
                                  << "7.74";
    // FAT 4.6 at LR 27 proposes 32.67. Its SNF 6.75 + 0.966 + 0.36 = 8.076 is shown as 8.08.
    QTest::newRow("cow 4.6 / 27") << false << "COW"
                                  << "4.6"
                                  << "27" << false << today << "32.67"
                                  << "8.08";
    QTest::newRow("cow 4.0 / 28") << false << "COW"
                                  << "4.0"
                                  << "28" << true << today << "31.4"
                                  << "8.2";
    QTest::newRow("cow 6.0 / 28: excess FAT") << false << "COW"
                                              << "6.0"
                                              << "28" << false << today << "33.85"
                                              << "8.62";
    QTest::newRow("cow below the table") << false << "COW"
                                         << "2.7"
                                         << "27" << false << today << "0"
                                         << "7.68";
    // LR 35 is priced as LR 30, but the SNF still uses 35: 8.75 + 0.84 + 0.36 = 9.95.
    QTest::newRow("cow LR 35 priced as 30") << false << "COW"
                                            << "4.0"
                                            << "35" << true << today << "31.4"
                                            << "9.95";
    // FAT 3.65 falls between table rows, so no rate is written, but the SNF is still worked out.
    QTest::newRow("cow FAT between the rows") << false << "COW"
                                              << "3.65"
                                              << "27" << false << today << "-"
                                              << "7.88";
    // The buffalo SNF is 7.5 + 1.365 + 0.36 = 9.225, shown as 9.22.
    QTest::newRow("buffalo 6.5 / 30") << false << "BUFFALO"
                                      << "6.5"
                                      << "30" << false << today << "45.6"
                                      << "9.22";
    QTest::newRow("buffalo below FAT 5") << false << "BUFFALO"
                                         << "4.9"
                                         << "30" << false << today << "0"
                                         << "8.89";
    QTest::newRow("buffalo SNF above 10.7") << false << "BUFFALO"
                                            << "8"
                                            << "36" << true << today << "56.85"
                                            << "11.04";
    // Milk of type NA writes an empty rate.
    QTest::newRow("milk of no type") << false << "NA"
                                     << "4"
                                     << "28" << false << today << ""
                                     << "8.2";
    // The dated chart in force from 1 December.
    QTest::newRow("chart, LR change") << true << "COW"
                                      << "4.0"
                                      << "27" << false << today << "33.33"
                                      << "7.95";
    // For an LR the chart lacks, an LR change writes an empty rate and leaves the SNF alone. A FAT
    // change proposes 0 and an SNF without any chart constant: 28 / 4 + 0.84 = 7.84.
    QTest::newRow("chart, an LR it lacks, LR change") << true << "COW"
                                                      << "4.0"
                                                      << "28" << false << today << ""
                                                      << "-";
    QTest::newRow("chart, an LR it lacks, FAT change") << true << "COW"
                                                       << "4.0"
                                                       << "28" << true << today << "0"
                                                       << "7.84";
    // 35 from the 4.5 / 27 row plus 3 steps of 0.1 at 0.50 gives 36.5. The SNF 6.75 + 1.008 + 0.36
    // = 8.118 is shown as 8.12.
    QTest::newRow("chart, FAT above the chart") << true << "COW"
                                                << "4.8"
                                                << "27" << true << today << "36.5"
                                                << "8.12";
    // On a FAT change, LR 35 takes the LR 30 row, 4.0 / 30 at 34 with SNF constant 0.5. On an LR
    // change it writes an empty rate instead.
    QTest::newRow("chart, LR 35 on a FAT change: the row of 30") << true << "COW"
                                                                 << "4.0"
                                                                 << "35" << true << today << "34"
                                                                 << "10.09";
    QTest::newRow("chart, LR 35 on an LR change") << true << "COW"
                                                  << "4.0"
                                                  << "35" << false << today << ""
                                                  << "-";
    // FAT 4.8 with LR 29 has no 4.5 / 29 row to add the premium to, and 1 October comes before
    // both charts. Both give an empty rate, never the premium on its own.
    QTest::newRow("chart, no row at the highest FAT: no premium alone") << true << "COW"
                                                                        << "4.8"
                                                                        << "29" << false << today << ""
                                                                        << "-";
    QTest::newRow("chart, a date before every chart: no premium alone") << true << "COW"
                                                                        << "4.0"
                                                                        << "27" << true << QDate(2026, 10, 1) << ""
                                                                        << "-";
    // On 20 November the 1 November chart is in force, and its only row is 4.0 / 27 at 30.
    QTest::newRow("chart, the older chart") << true << "COW"
                                            << "4.0"
                                            << "27" << false << QDate(2026, 11, 20) << "30"
                                            << "7.95";
}

void StatementEntryTest::proposal()
{
    QFETCH(bool, chart);
    QFETCH(QString, milk);
    QFETCH(QString, fat);
    QFETCH(QString, lr);
    QFETCH(bool, onFat);
    QFETCH(QDate, receiptDate);
    QFETCH(QString, rate);
    QFETCH(QString, snf);
    if (chart)
        fillChart();
    daybook::PricingMemory memory;
    // The chart in force for the receipt date is loaded into memory first, and the proposal then
    // reads it for the given trigger.
    daybook::findChartInForce(daybook::Pricing::TypedRate, services::mainDb(), receiptDate, memory);
    daybook::EntryDraft draft;
    draft.receiptDate = receiptDate;
    draft.producerCode = QStringLiteral("457");
    draft.milkType = milk;
    draft.fat = fat;
    draft.lr = lr;
    draft.ltrs = QStringLiteral("10");
    const daybook::PricedReceipt priced =
        daybook::proposeStatementRate(draft, daybook::milkTypeCode(milk), services::mainDb(), memory,
                                      onFat ? daybook::PricingTrigger::FatChange : daybook::PricingTrigger::LrChange);
    QVERIFY(!priced.error);
    QCOMPARE(priced.rate.value_or(QStringLiteral("-")), rate);
    QCOMPARE(priced.snf.value_or(QStringLiteral("-")), snf);
    // A proposal never sets the amount, even though the draft holds 10 litres.
    QVERIFY(!priced.amount);
}

void StatementEntryTest::theScreenProposesAndTheFatSendsItsFrames()
{
    Board board;
    const QString boardError = board.open();
    QVERIFY2(boardError.isEmpty(), qPrintable(boardError));

    Counter counter;
    counter.typeStatement(QStringLiteral("122"), QStringLiteral("10"), QStringLiteral("30"));
    // Discards the frames sent while the statement was typed, so only the LR and FAT keys are
    // checked.
    board.read();
    counter.click("txtLR");
    QTest::keyClicks(counter.box("txtLR"), QStringLiteral("28"));
    // Without a FAT the LR proposes nothing and takes the typed rate back.
    QCOMPARE(counter.text("txtRate"), QString());
    counter.click("txtFat");
    QTest::keyClicks(counter.box("txtFat"), QStringLiteral("4.0"));
    // SNF 28 / 4 + 0.84 + 0.36 = 8.2; the amount is 10 × 31.4 = 314.
    QCOMPARE(counter.text("txtSnf"), QStringLiteral("8.2"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("31.4"));
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("314"));
    // Each FAT keystroke sends the quality, rate and amount; the LR sends nothing.
    const QByteArray priced("(F04.008.200.0)(J3140)(G00314.00)");
    // 4, 4. and 4.0 are one value, so each of the three keystrokes sends the same frames.
    QCOMPARE(board.read(), priced + priced + priced);

    // The FAT emptied: the blanks, and no rate.
    counter.box("txtFat")->selectAll();
    // Selecting all and pressing Backspace empties the FAT in one keystroke, which sends one set
    // of blank frames.
    QTest::keyClick(counter.box("txtFat"), Qt::Key_Backspace);
    QCOMPARE(board.read(), QByteArray("(F00.000.000.0)(J0000)(G00000.00)"));
    QCOMPARE(counter.text("txtRate"), QString());
    QCOMPARE(counter.text("txtSnf"), QString());

    // A rate typed again is taken back by leaving the empty FAT; Save then has no rate.
    counter.click("txtRate");
    QTest::keyClicks(counter.box("txtRate"), QStringLiteral("30"));
    counter.click("txtFat");
    counter.click("txtRate");
    QCOMPARE(counter.text("txtRate"), QString());
    counter.save();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"No Rate For The LR And FAT"});
    // With no rate, focus goes to FAT, matching the SaveFocus::Fat that saveChecks_data expects.
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtFat"));
    sandbox_->messages.clear();

    // A proposal kept: FAT, LR and SNF stay on the screen but are stored as 0.
    counter.click("txtFat");
    QTest::keyClicks(counter.box("txtFat"), QStringLiteral("4"));
    QCOMPARE(counter.text("txtRate"), QStringLiteral("31.4"));
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // The proposed rate and its amount are stored. FAT, LR and SNF are still on the screen but go
    // in as 0.
    QSqlQuery saved =
        services::runSql(services::mainDb(), QStringLiteral("SELECT rate, amount, fat, lr, snf FROM MILK_RECEIPTS"));
    QVERIFY(saved.next());
    QCOMPARE(saved.value(0).toDouble(), 31.4);
    QCOMPARE(saved.value(1).toDouble(), 314.0);
    for (int i = 2; i < 5; ++i)
        QCOMPARE(saved.value(i).toDouble(), 0.0);
    // The board shows the receipt as the boxes stood.
    QVERIFY(board.read().endsWith("(A0012)(DC)(F04.008.200.0)(S00010.00)(J3140)(G00314.00)"));
}

void StatementEntryTest::aFailedSaveKeepsTheFieldsAndSendsNothing()
{
    Board board;
    const QString boardError = board.open();
    QVERIFY2(boardError.isEmpty(), qPrintable(boardError));

    Counter counter;
    counter.get<QCheckBox>("chkPrintSlip")->setChecked(true);
    counter.typeStatement(QStringLiteral("4571"), QStringLiteral("12.5"), QStringLiteral("32"));
    board.read();
    // query_only makes SQLite refuse every write on this connection, so Save passes its checks and
    // then fails when it stores. It is switched off again right after the save.
    services::runSql(services::mainDb(), QStringLiteral("PRAGMA query_only = ON"));
    counter.save();
    services::runSql(services::mainDb(), QStringLiteral("PRAGMA query_only = OFF"));
    // Exactly one message, starting "The receipt was not saved". There is no receipt and no log
    // row, the fields keep what was typed, and even with Print Slip checked no report file is
    // written.
    QCOMPARE(sandbox_->messages.size(), 1);
    QVERIFY(sandbox_->messages.first().text.startsWith(QStringLiteral("The receipt was not saved")));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_LOG")), 0);
    for (const auto &[name, text] : {std::pair{"txtProducerNo", "457"}, std::pair{"txtLtrs", "12.5"},
                                     std::pair{"txtRate", "32"}, std::pair{"txtAmount", "400"}})
        QCOMPARE(counter.text(name), QString::fromLatin1(text));
    // Neither the board nor a slip heard of it.
    QCOMPARE(board.read(), QByteArray());
    QVERIFY(!QFile::exists(services::reportFilePath()));
}

void StatementEntryTest::slips_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<QString>("goldenFile");
    // The statement screen's slip goes to LASER in every listed mode, Mini and POS included. Only
    // the file changes with mode and form: Epson and USB3 prints carry their feed back, and CLOSED
    // uses the variant ending in 7.
    QTest::newRow("Epson print: three feeds back, 14 pairs") << "Epson" << false << "statement_slip_epson.bin";
    QTest::newRow("Epson reprint: no feed back") << "Epson" << true << "statement_slip_14.bin";
    QTest::newRow("Mini: the default printer") << "Mini" << false << "statement_slip_14.bin";
    QTest::newRow("POS: the default printer") << "POS" << true << "statement_slip_14.bin";
    QTest::newRow("USB3 print: one feed back") << "USB3" << false << "statement_slip_usb3.bin";
    QTest::newRow("CLOSED") << "CLOSED" << false << "statement_slip_7.bin";
}

void StatementEntryTest::slips()
{
    QFETCH(QString, mode);
    QFETCH(bool, reprint);
    QFETCH(QString, goldenFile);
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    for (const QString &queue : {QStringLiteral("LASER"), QStringLiteral("MINI"), QStringLiteral("POS")})
        QVERIFY(server.addRawQueue(queue, queue == u"LASER"));
    services::spoolerState() = {};
    services::appState().societyName = QStringLiteral("SRI LAKSHMI MPCS");
    services::appState().printerMode = mode;

    Counter counter;
    // A print comes from Save with Print Slip checked. A reprint leaves the box unchecked and
    // double-clicks the saved receipt, model row 0.
    counter.get<QCheckBox>("chkPrintSlip")->setChecked(!reprint);
    counter.typeStatement(QStringLiteral("4571"), QStringLiteral("12.5"), QStringLiteral("32"));
    counter.save();
    if (reprint) {
        auto *grid = counter.get<ui::Grid>("flgEntryGrid");
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), golden(goldenFile));
    for (const QString &queue : {QStringLiteral("MINI"), QStringLiteral("POS")})
        QVERIFY(server.jobs(queue).isEmpty());
}

void StatementEntryTest::xlStyleDayBook()
{
    ui::registerReportViewer();
    ui::setScreenArea(nullptr);
    // The session's day book: an active receipt, a deleted one, one of 0 litres and one
    // of the evening.
    harness::receipt({.producer = 457, .ltrs = 12.5, .receiptType = "STMENTRY"});
    harness::receipt({.producer = 12, .ltrs = 4, .recordStatus = "Deleted"});
    harness::receipt({.producer = 15, .ltrs = 0});
    harness::receipt({.session = "PM", .producer = 12, .ltrs = 6});

    Counter counter;
    auto *button = counter.get<QPushButton>("Command3");
    auto *session = counter.get<QComboBox>("cmbSession");
    // An empty session is refused with "Select Session". Lower-case "am" is refused with "Invalid
    // Session" and opens no REPORT screen, so session names must match exactly, case included.
    session->setEditText(QString());
    button->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select Session"});
    sandbox_->messages.clear();
    session->setEditText(QStringLiteral("am"));
    button->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Session"});
    QVERIFY(!ui::openScreen(QStringLiteral("REPORT")));
    sandbox_->messages.clear();

    session->setEditText(QStringLiteral("AM"));
    button->click();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // Only the active morning receipt with litres reaches MILK_RECEIPTS_REPORT. The deleted
    // receipt, the one of 0 litres and the evening one stay out.
    QSqlQuery rows = services::runSql(services::mainDb(),
                                      QStringLiteral("SELECT producer_no, ltrs, milk_session, record_status, s_no "
                                                     "FROM MILK_RECEIPTS_REPORT"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(0).toDouble(), 457.0);
    QCOMPARE(rows.value(1).toDouble(), 12.5);
    QCOMPARE(rows.value(2).toString(), QStringLiteral("AM"));
    QCOMPARE(rows.value(3).toString(), QStringLiteral("Active"));
    QVERIFY(!rows.next());
    // The button opened the REPORT screen; the screen found open is then deleted so that it does
    // not outlive the test.
    QVERIFY(ui::openScreen(QStringLiteral("REPORT")));
    delete ui::openScreen(QStringLiteral("REPORT"));
}

void StatementEntryTest::rateFormulaVerification_data()
{
    // When settings is true, RATE_CHART_OLD_MODEL is kept and prices come from the fixed tables;
    // when false, it is emptied and prices come from the chart. The expected text lists
    // FAT/LR/Rate in rowid order, which comes out sorted by FAT and then LR even though the rows
    // are inserted out of order.
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected"); // FAT/LR/Rate, in the order stored
    // With the fixed tables, 3/27 and 4/28 get the same rates as the proposal_data rows cow 3.0 /
    // 27 and cow 4.0 / 28, that is 28.75 and 31.4. 2.5/27 and 3/27.5 get 0.
    QTest::newRow("fixed tables, cow producer") << true << "122"
                                                << "2.5/27/0 3/27/28.75 3/27.5/0 4/27/31.35 4/28/31.4";
    // With the chart, each pair takes its own chart rate; 3/27 shows 0 because of the update
    // below.
    QTest::newRow("the chart, cow producer") << false << "122"
                                             << "2.5/27/15 3/27/0 3/27.5/20 4/27/33.33 4/28/40";
    // Without a producer, every pair is stored with rate 0.
    QTest::newRow("no producer") << true << ""
                                 << "2.5/27/0 3/27/0 3/27.5/0 4/27/0 4/28/0";
}

void StatementEntryTest::rateFormulaVerification()
{
    QFETCH(bool, settings);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    for (const auto &[fat, lr, rate] :
         {std::tuple{4.0, 28.0, 40.0}, std::tuple{3.0, 27.5, 20.0}, std::tuple{4.0, 27.0, 33.33},
          std::tuple{2.5, 27.0, 15.0}, std::tuple{3.0, 27.0, 1.0}})
        harness::rateChartRow(
            {.effectiveDate = QDate(2026, 12, 1), .fat = fat, .lr = lr, .rate = rate, .milkType = "C"});
    // A buffalo row and a pair of another chart date stay out; the pair is listed once.
    harness::rateChartRow({.effectiveDate = QDate(2026, 12, 1), .fat = 7, .lr = 30, .rate = 50, .milkType = "B"});
    // The November 4/27 row repeats a pair of the December chart. The report still lists 4/27
    // once, and in the chart case at its December rate 33.33.
    harness::rateChartRow({.effectiveDate = QDate(2026, 11, 1), .fat = 4, .lr = 27, .rate = 30, .milkType = "C"});
    if (!settings)
        services::runSql(services::mainDb(), QStringLiteral("DELETE FROM RATE_CHART_OLD_MODEL"));
    // The 3/27 row's rate of 1 is set to 0, and the pair is still listed even though its rate is
    // 0.
    services::runSql(services::mainDb(), QStringLiteral("UPDATE RATE_CHART SET Rate = 0 WHERE FAT = 3 AND lr = 27"));

    Counter counter;
    // The code is typed only when one is given; 122 makes producer 12 the one whose rates are
    // checked.
    if (!code.isEmpty())
        counter.type("txtProducerNo", code);
    counter.get<QPushButton>("Command5")->click();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QSqlQuery rows = services::runSql(services::mainDb(),
                                      QStringLiteral("SELECT FAT, lr, Rate FROM RATE_CHART_REPORT ORDER BY rowid"));
    QStringList stored;
    while (rows.next())
        stored << QStringLiteral("%1/%2/%3")
                      .arg(services::shortText(rows.value(0).toDouble()), services::shortText(rows.value(1).toDouble()),
                           services::shortText(rows.value(2).toDouble()));
    QCOMPARE(stored.join(u' '), expected);
}

void StatementEntryTest::layout()
{
    // Registration has to come first, or screenExists cannot find CONSOLIDATED_MILK_ENTRY.
    daybook::registerDaybookScreens();
    QVERIFY(ui::screenExists(QStringLiteral("CONSOLIDATED_MILK_ENTRY")));
    Counter counter;
    QCOMPARE(counter.screen.windowTitle(), QStringLiteral("STATEMENT ENTRY"));
    QCOMPARE(counter.get<QPushButton>("Command3")->text(), QStringLiteral("XL Style Day Book"));
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command5", "cmdSave", "cmdExit"})
        QVERIFY2(counter.get<QPushButton>(name)->isVisible(), name);
    // Command6 is hidden, and the rate box is editable because the rate is typed on this screen.
    QVERIFY(!counter.get<QPushButton>("Command6")->isVisible());
    QVERIFY(!counter.box("txtRate")->isReadOnly());
    // Tab takes the normal road: litres, rate, Save.
    counter.box("txtLtrs")->setFocus();
    QTest::keyClick(counter.box("txtLtrs"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("txtRate"));
    QTest::keyClick(counter.box("txtRate"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), counter.get<QWidget>("cmdSave"));
    // A screenshot is saved only when QUELM_SHOT_DIR is set.
    const QString out = qEnvironmentVariable("QUELM_SHOT_DIR");
    if (!out.isEmpty())
        QVERIFY(counter.screen.grab().save(QDir(out).filePath(QStringLiteral("CONSOLIDATED_MILK_ENTRY.png"))));
}

void StatementEntryTest::theMenuOpensItBehindItsCode()
{
    daybook::registerDaybookScreens();
    ui::setScreenArea(nullptr);
    // The access code is stored as a salted hash of 135790, and the menu's code prompt is checked
    // against it.
    services::siteSettings()->setValue(QStringLiteral("access_codes/statement_entry"),
                                       services::saltedHash(QStringLiteral("135790")));
    QMenuBar bar;
    app::buildMainMenu(&bar);
    auto *item = bar.findChild<QAction *>(QStringLiteral("mnuStatementEntry"));
    QVERIFY(item && item->isEnabled());

    // Answers are queued before the trigger so the sandbox can hand them to the "Enter Code"
    // prompt. 13579 lacks a digit, so it is refused with a critical "Invalid Code" and no screen
    // opens.
    sandbox_->inputAnswers.push_back(QStringLiteral("13579"));
    item->trigger();
    QCOMPARE(sandbox_->inputs.size(), 1);
    QCOMPARE(sandbox_->inputs.first().prompt, QStringLiteral("Enter Code"));
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid Code"});
    QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
    QVERIFY(!ui::openScreen(daybook::kStatementEntryScreen));

    sandbox_->messages.clear();
    sandbox_->inputAnswers.push_back(QStringLiteral("135790"));
    item->trigger();
    auto *screen = qobject_cast<daybook::EntryScreen *>(ui::openScreen(daybook::kStatementEntryScreen));
    QVERIFY(screen);
    // The screen that opens is the statement variant, whose receipts carry the type STMENTRY.
    QCOMPARE(screen->variant().receiptType, QStringLiteral("STMENTRY"));
    delete screen;
}

void StatementEntryTest::aFrameThatDoesNotFitIsSentBlank()
{
    Board board;
    const QString boardError = board.open();
    QVERIFY2(boardError.isEmpty(), qPrintable(boardError));
    Counter counter;
    // 9999 litres at 1000 give 9999000, which the screen shows in full.
    counter.typeStatement(QStringLiteral("4571"), QStringLiteral("9999"), QStringLiteral("1000"));
    QCOMPARE(counter.text("txtAmount"), QStringLiteral("9999000"));
    board.read();
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // A rate of four whole digits and an amount of seven have no room on the board: their
    // blanks go out, never the frames of an earlier receipt.
    QCOMPARE(board.read(), QByteArray("(A0457)(DB)(F00.000.000.0)(S09999.00)(J0000)(G00000.00)"));
}

void StatementEntryTest::deleteRecord()
{
    Counter counter;
    counter.typeStatement(QStringLiteral("4571"), QStringLiteral("12.5"), QStringLiteral("32"));
    counter.save();
    counter.typeStatement(QStringLiteral("122"), QStringLiteral("3"), QStringLiteral("30"));
    counter.save();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    // Newest first: row 2 is producer 457's receipt.
    counter.clickEntryRow(2);
    QCOMPARE(counter.text("txtRecordNo"), QStringLiteral("1"));
    // The clock moves on one minute before the delete, and the stored time of 06:06 shows it was
    // taken from the clock. The time is stored on the date 1899-12-30.
    sandbox_->setClock(kMorning.addSecs(60));
    counter.get<QPushButton>("Command1")->click();
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'|')));
    QSqlQuery deleted = services::runSql(
        services::mainDb(),
        QStringLiteral("SELECT record_status, deleted_date, deleted_time FROM MILK_RECEIPTS WHERE record_no = 1"));
    QVERIFY(deleted.next());
    QCOMPARE(deleted.value(0).toString(), QStringLiteral("Deleted"));
    QCOMPARE(deleted.value(1).toString(), QStringLiteral("2026-12-12"));
    QCOMPARE(deleted.value(2).toString(), QStringLiteral("1899-12-30 06:06:00"));
    QCOMPARE(counter.text("txtSampleNo"), QStringLiteral("1"));
    // The buffalo litres label drops to 0, because the deleted receipt was the day's only buffalo
    // receipt.
    QCOMPARE(counter.get<QLabel>("lblBuffaloLtrs")->text(), QStringLiteral("0"));
    // The next receipt of the day still counts the deleted one.
    counter.typeStatement(QStringLiteral("151"), QStringLiteral("2"), QStringLiteral("30"));
    counter.save();
    // A maximum record_no of 3 means producer 15's receipt took number 3, after records 1 and 2.
    QCOMPARE(count(QStringLiteral("SELECT max(record_no) FROM MILK_RECEIPTS")), 3);
}

void StatementEntryTest::slipTargets_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("script");
    QTest::addColumn<int>("feed");
    // Normal hands the slip to the outside script with no feed. Every other listed mode goes to
    // the default printer with 10, 7 or 14 feed pairs.
    QTest::newRow("Normal: the outside script") << "Normal" << true << 0;
    QTest::newRow("USB") << "USB" << false << 10;
    QTest::newRow("USB3") << "USB3" << false << 10;
    QTest::newRow("CLOSED") << "CLOSED" << false << 7;
    QTest::newRow("Mini2") << "Mini2" << false << 14;
    QTest::newRow("Mini3: no drawn slip") << "Mini3" << false << 14;
    QTest::newRow("no mode") << "" << false << 14;
}

void StatementEntryTest::slipTargets()
{
    QFETCH(QString, mode);
    QFETCH(bool, script);
    QFETCH(int, feed);
    // tabSlipTarget only chooses the target; it prints nothing. The target names no printer queue
    // in any row, so Mini2, which sends receipt slips to MINI, gets the default printer here.
    const daybook::SpoolTarget target =
        daybook::tabSlipTarget(mode, daybook::SlipForm::Print, daybook::SlipPrinting::Statement);
    QCOMPARE(target.script, script);
    QCOMPARE(target.defaultPrinter, !script);
    QVERIFY(target.printer.isEmpty());
    QCOMPARE(target.feedPairs, feed);
}

QTEST_MAIN(StatementEntryTest)
#include "tst_statement_entry.moc"
