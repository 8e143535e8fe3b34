// The upload to the dairy's server, driven through the launcher's list and the upload
// screen against a real database server on loopback (a PostgreSQL cluster of the
// test's own, through the same ODBC code), and against a closed port for a server that
// cannot be reached.

#include "app/launcher.h"
#include "store/receipts.h"
#include "ui/screen_registry.h"
#include "pg_server.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "services/upload_connection.h"
#include "settings/register_upload.h"
#include "settings/upload.h"
#include "settings/upload_screen.h"
#include "society.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

namespace {

// initTestCase starts one PostgreSQL server for the whole run and creates the dairy-side table in
// it, and init empties that table before each test, so every test starts with no server rows. Each
// screen test builds a Sandbox with its local databases, points the society at a server through
// fillSociety, seeds local receipts through save, and then drives either the launcher's pending
// list or the Screen wrapper around the upload screen. Message boxes take their answers from
// sandbox.answers in order, and sandbox.messageTexts gives back what the user was shown. Results
// are checked on both sides: serverRows reads the server table through psql in arrival order, and
// localStatuses reads each local receipt's upload status by producer. Three tests run without the
// server and check the row mapping, the ODBC connection string and the settings file.
const QDate kDay(2024, 3, 5);
// Save time for every seeded receipt. The server's entry_time shows only its time of day, put on
// 1899-12-30, and a soft delete is stamped one minute after it.
const QDateTime kSaved(kDay, QTime(6, 30, 15));
// The question asked before anything is sent. Expected message lists start with it only when the
// refusal comes after the user says Yes.
const QString kConfirm = QStringLiteral("Confirm Upload ?");

// The server's table as the dairy keeps it: the 28 columns and one of its own that
// records the order rows arrived in. No key is enforced, so a receipt sent twice would
// show as two rows. Its types are not all ours: single-precision FAT and SNF, money in
// decimals, a fixed-width milk type and a date without time.
const char *const kServerTable = R"(CREATE TABLE MILK_RECEIPTS (
    arrival bigserial, bcc_code integer, society_code integer, producer_no integer,
    producer_name varchar(255), receipt_date timestamp, milk_session varchar(2), milk_type char(1),
    ltrs double precision, FAT real, lr double precision, snf real,
    Rate numeric(10,2), amount numeric(12,2), record_no integer, receipt_type varchar(255),
    entry_date date, entry_time timestamp, deleted_date timestamp, deleted_time timestamp,
    kgs double precision, kg_fat double precision, kg_snf double precision, society_name varchar(255),
    s_no integer, record_status varchar(17), weighing_ltrs double precision, session_date varchar(53),
    e_date varchar(53)))";

// A receipt to seed. Its state is applied after the receipt is saved, so each one starts out as a
// freshly saved pending receipt.
struct Receipt {
    double producer;
    // In the screen's totals "B" adds to lblBuffaloLtrs and "C" to lblCowLtrs, as
    // sessionOfFourReceipts and sessionFieldKeys show.
    QString type;
    double ltrs;
    QString state; // "Pending", "Deleted" (pending, soft-deleted), "Uploaded"
};

// Writes upload_status straight into the local table and bypasses the store, matching the receipt
// on its date and record number together. Tests use it to mark a receipt as sent, or to put it
// back to Pending as if the mark had never been written.
void setStatus(int recordNo, const QString &status, const QDate &day = kDay)
{
    services::runSql(
        services::mainDb(),
        QStringLiteral("UPDATE MILK_RECEIPTS SET upload_status = :s WHERE receipt_date = :d AND record_no = :r"),
        {{QStringLiteral("s"), status},
         {QStringLiteral("d"), services::isoDate(day)},
         {QStringLiteral("r"), recordNo}});
}

// Saves one receipt with fixed quality and rate and returns the record number the store assigned.
// Receipts of one day get 1, 2, 3… in save order, which is what the "record N" comments in the
// tests rely on.
int save(const Receipt &r, const QString &session = QStringLiteral("AM"), const QDate &day = kDay)
{
    store::NewReceipt n;
    n.receiptDate = day;
    n.session = session;
    n.producerNo = r.producer;
    n.producerName = QStringLiteral("PRODUCER %1").arg(r.producer);
    n.milkType = r.type;
    n.ltrs = r.ltrs;
    n.fat = 7.3;
    n.lr = 28;
    n.snf = 8.9;
    n.rate = 40.5;
    // Amount is litres times the rate. For example, 9 litres give 364.5, the amount the
    // hand-inserted server row in receiptTheServerHoldsAlready carries, so a row with 364.51
    // counts as different.
    n.amount = r.ltrs * 40.5;
    n.receiptType = QStringLiteral("MNL");
    // kgs equals the litres, so the hand-inserted server row uses kgs 9 for the 9-litre receipt.
    n.kgs = r.ltrs;
    n.kgFat = 0.66;
    n.kgSnf = 0.8;
    // The server never gets this flag. serverRowHoldsTheTwentyEightColumns shows society_name
    // filled from the society record even when the local value is "M".
    n.memberFlag = QStringLiteral("M");
    const auto db = services::mainDb();
    const int recordNo = store::saveReceipt(db, n, kSaved);
    // A soft-deleted receipt keeps its pending status. The upload still sends it, with
    // record_status Deleted and the delete date in deleted_date.
    if (r.state == u"Deleted")
        store::softDeleteRecord(db, day, recordNo, kSaved.addSecs(60));
    // Marked after the save, so the receipt counts as sent already and no upload picks it up.
    if (r.state == u"Uploaded")
        setStatus(recordNo, QStringLiteral("Uploaded"), day);
    return recordNo;
}

// The local upload status of each receipt of the day, by producer.
QString localStatuses()
{
    // Reads every local receipt, not just one date, as "producer:status" pairs joined by spaces in
    // producer order. The CAST turns a stored producer number such as 5.0 into 5, so the result
    // reads "5:Uploaded".
    return services::scalar(
               services::mainDb(),
               QStringLiteral("SELECT group_concat(CAST(producer_no AS INTEGER) || ':' || upload_status, ' ') FROM "
                              "(SELECT producer_no, upload_status FROM MILK_RECEIPTS ORDER BY producer_no)"))
        .toString();
}

// A double-click as the mouse gives it: the first press selects the row.
void doubleClick(ui::Grid *grid, QPoint at)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The society of the tests, pointed at a server.
void fillSociety(const services::UploadServerSettings &server, bool withCentre = true, bool withSociety = true)
{
    const auto db = services::mainDb();
    services::schema::startupGroup1(db);
    if (withSociety)
        harness::society({.name = "SRI LAKSHMI MPCS"});
    if (withCentre)
        harness::bcc({.code = 12, .name = "KONDAPUR", .societyCode = 345});
    services::storeUploadServerSettings(server);
}

// The upload screen as the launcher's list opens it.
struct Screen {
    settings::UploadScreen *screen = nullptr;
    // The date and session go into the shared app state before the screen is built, because that
    // state is where the screen takes its starting date and session from.
    explicit Screen(const QDate &date = kDay, const QString &session = QStringLiteral("AM"))
    {
        services::appState().uploadDate = date;
        services::appState().uploadSession = session;
        screen = new settings::UploadScreen;
        screen->show();
    }
    ~Screen() { delete screen; }
    // Looks a child up by object name. The text helpers use the result without a null check, so a
    // renamed widget crashes the test instead of failing it.
    template <class W> W *get(const char *name) { return screen->findChild<W *>(QLatin1String(name)); }
    QString text(const char *name) { return get<QLineEdit>(name)->text(); }
    QString label(const char *name) { return get<QLabel>(name)->text(); }
    ui::Grid *grid() { return get<ui::Grid>("flgEntryGrid"); }
    // Command3 is the upload button: Enter in the session field moves focus to it, and clicking it
    // asks kConfirm.
    void upload() { QTest::mouseClick(get<QPushButton>("Command3"), Qt::LeftButton); }
};

} // namespace

// QtTest runs these private slots in declaration order. initTestCase runs once, init runs before
// each test function, and every *_data slot feeds its rows to the slot of the same name.
class UploadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void serverRowHoldsTheTwentyEightColumns_data();
    void serverRowHoldsTheTwentyEightColumns();
    void connectionStringKeepsValuesWhole();
    void settingsAsASiteWritesThem();
    void pendingListShowsDatesWithLitresStillToSend();
    void emptyRowOfTheListOpensToday();
    void sessionFieldKeys();
    void sessionOfFourReceipts();
    void receiptTheServerHoldsStaysPending();
    void receiptTheServerHoldsAlready_data();
    void receiptTheServerHoldsAlready();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void unreachableServerIsReportedBeforeTheQuestion();
    void serverStoppedInTheMiddle();
    void refusedLoginLeavesNoTraceOfTheLogin();

private:
    // Each returned string is one server row with its columns joined by '|', for example
    // "10|3|Deleted|4|12|345|SRI LAKSHMI MPCS".
    QStringList serverRows(const QString &columns = QStringLiteral("producer_no, record_status"));
    // The one database server shared by every test. serverStoppedInTheMiddle stops it and starts
    // it again, so later tests depend on that restart succeeding.
    std::unique_ptr<harness::PgServer> server_;
};

void UploadTest::initTestCase()
{
    // Registers the screens by name, so ui::openScreen("UPLOAD_VERIFICATIONS") can open and find
    // the upload screen from the launcher.
    settings::registerUploadScreens();
    server_ = std::make_unique<harness::PgServer>();
    // If the server cannot start, the whole test case stops here and reports the server's own
    // error text.
    QVERIFY2(server_->isReady(), qPrintable(server_->errorText()));
    bool ok = false;
    // Creates the table once for the run. Later tests only truncate it, so its column types stay
    // as the dairy defines them.
    server_->psql(QString::fromLatin1(kServerTable), &ok);
    QVERIFY(ok);
}

void UploadTest::init()
{
    bool ok = false;
    // Empties the server table before each test function, and before each data row, so serverRows
    // only sees what the current row sent. The arrival sequence is not reset, but it still orders
    // rows by insertion.
    server_->psql(QStringLiteral("TRUNCATE MILK_RECEIPTS"), &ok);
    QVERIFY(ok);
}

QStringList UploadTest::serverRows(const QString &columns)
{
    // Orders by the arrival column, so rows appear in the order they reached the server, not in
    // the order of any key.
    return server_->psql(QStringLiteral("SELECT %1 FROM MILK_RECEIPTS ORDER BY arrival").arg(columns));
}

// Each row names one server column and the value serverRow must give it for the local receipt
// built in the test. Integers are expected as qlonglong, and dates and times as UTC date-times.
void UploadTest::serverRowHoldsTheTwentyEightColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    // The two centre codes do not come from the receipt at all. They come from the {12, 345} pair
    // passed to serverRow.
    QTest::newRow("bcc_code: the centre's code") << "bcc_code" << QVariant(qlonglong(12));
    QTest::newRow("society_code: the centre's society code") << "society_code" << QVariant(qlonglong(345));
    QTest::newRow("producer_no") << "producer_no" << QVariant(qlonglong(17));
    QTest::newRow("producer_name") << "producer_name" << QVariant(QStringLiteral("RAMU"));
    // receipt_date and milk_session come from the date and session arguments, not from the
    // receipt's own values.
    QTest::newRow("receipt_date: the screen's date")
        << "receipt_date" << QVariant(QDateTime(kDay, QTime(0, 0), QTimeZone::utc()));
    QTest::newRow("milk_session: the screen's session") << "milk_session" << QVariant(QStringLiteral("AM"));
    QTest::newRow("milk_type") << "milk_type" << QVariant(QStringLiteral("B"));
    QTest::newRow("ltrs") << "ltrs" << QVariant(10.5);
    QTest::newRow("FAT from fat") << "FAT" << QVariant(7.2);
    QTest::newRow("lr") << "lr" << QVariant(28.0);
    QTest::newRow("snf") << "snf" << QVariant(8.9);
    QTest::newRow("Rate from rate") << "Rate" << QVariant(45.5);
    QTest::newRow("amount") << "amount" << QVariant(477.75);
    QTest::newRow("record_no") << "record_no" << QVariant(qlonglong(3));
    QTest::newRow("receipt_type") << "receipt_type" << QVariant(QStringLiteral("MNL"));
    QTest::newRow("entry_date") << "entry_date" << QVariant(QDateTime(kDay, QTime(0, 0), QTimeZone::utc()));
    // The stored text "1899-12-30 06:30:15" becomes a date-time on that same day, so the time of
    // day survives unchanged.
    QTest::newRow("entry_time on the day 1899-12-30")
        << "entry_time" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(6, 30, 15), QTimeZone::utc()));
    // A never-deleted receipt holds "1900-01-01", which reaches the server as midnight on that day
    // in both delete columns.
    QTest::newRow("deleted_date never deleted")
        << "deleted_date" << QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QTest::newRow("deleted_time never deleted")
        << "deleted_time" << QVariant(QDateTime(QDate(1900, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QTest::newRow("kgs") << "kgs" << QVariant(11.0);
    QTest::newRow("kg_fat") << "kg_fat" << QVariant(0.79);
    QTest::newRow("kg_snf") << "kg_snf" << QVariant(0.98);
    QTest::newRow("society_name: the society's, not the member flag")
        << "society_name" << QVariant(QStringLiteral("SRI LAKSHMI MPCS"));
    // The locally stored 1.0 must reach the server as an integer, just as producer_no 17.0 and
    // record_no 3.0 do.
    QTest::newRow("s_no") << "s_no" << QVariant(qlonglong(1));
    QTest::newRow("record_status") << "record_status" << QVariant(QStringLiteral("Active"));
    QTest::newRow("weighing_ltrs") << "weighing_ltrs" << QVariant(0.0);
    // The two text dates are passed through as they are stored, in day/month/year form.
    QTest::newRow("session_date") << "session_date" << QVariant(QStringLiteral("05/03/2024"));
    QTest::newRow("e_date") << "e_date" << QVariant(QStringLiteral("05/03/2024"));
}

void UploadTest::serverRowHoldsTheTwentyEightColumns()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    settings::PendingReceipt receipt;
    // The 26 local column names, paired one to one with the values below. The lower-case "fat" and
    // "rate" must come out as the server's "FAT" and "Rate".
    const QStringList names = {
        "producer_no", "producer_name", "receipt_date",  "milk_session", "milk_type", "ltrs",         "fat",
        "lr",          "snf",           "rate",          "amount",       "record_no", "receipt_type", "entry_date",
        "entry_time",  "deleted_date",  "deleted_time",  "kgs",          "kg_fat",    "kg_snf",       "society_name",
        "s_no",        "record_status", "weighing_ltrs", "session_date", "e_date"};
    const QVariantList stored = {17.0,
                                 "RAMU",
                                 "2024-03-05",
                                 "AM",
                                 "B",
                                 10.5,
                                 7.2,
                                 28.0,
                                 8.9,
                                 45.5,
                                 477.75,
                                 3.0,
                                 "MNL",
                                 "2024-03-05",
                                 "1899-12-30 06:30:15",
                                 "1900-01-01",
                                 "1900-01-01 00:00:00",
                                 11.0,
                                 0.79,
                                 0.98,
                                 "M",
                                 1.0,
                                 "Active",
                                 0.0,
                                 "05/03/2024",
                                 "05/03/2024"};
    for (int i = 0; i < names.size(); ++i)
        receipt.values.insert(names.at(i), stored.at(i));
    const QVariantMap row =
        settings::serverRow(receipt, {12, 345}, QStringLiteral("SRI LAKSHMI MPCS"), kDay, QStringLiteral("AM"));
    // 26 receipt values plus the two centre codes make the 28 server columns. The row and the
    // column list must both have exactly that many.
    QCOMPARE(row.size(), 28);
    QCOMPARE(settings::serverColumns().size(), 28);
    QVERIFY(settings::serverColumns().contains(column));
    QCOMPARE(row.value(column), value);
}

// The password holds ';', '}' and '='. It must be wrapped in braces, with its '}' doubled, so the
// driver reads "p;w}d=" as one value instead of ending it early. The fields not set here give the
// defaults: FreeTDS, port 1433 and database quelm.
void UploadTest::connectionStringKeepsValuesWhole()
{
    services::UploadServerSettings s;
    s.server = QStringLiteral("dairy.example");
    s.user = QStringLiteral("society");
    s.password = QStringLiteral("p;w}d=");
    QCOMPARE(
        services::odbcConnectionString(s),
        QStringLiteral("DRIVER={FreeTDS};SERVER=dairy.example;PORT=1433;DATABASE=quelm;UID=society;PWD={p;w}}d=};"));
}

void UploadTest::settingsAsASiteWritesThem()
{
    harness::Sandbox sandbox;
    // The file sets only server, user and password. The comma in "ab,cd" is the case that matters,
    // because an ini reader can split a value there into a list.
    harness::writeFile(sandbox.path(QStringLiteral("quelm.ini")),
                       "[upload_server]\nserver=10.1.2.3\nuser=society\npassword=ab,cd\n");
    const services::UploadServerSettings s = services::uploadServerSettings();
    QCOMPARE(s.driver, QStringLiteral("FreeTDS"));
    QCOMPARE(s.server, QStringLiteral("10.1.2.3"));
    QCOMPARE(s.port, 1433);
    QCOMPARE(s.catalog, QStringLiteral("quelm"));
    QCOMPARE(s.password, QStringLiteral("ab,cd"));
    // Every field the file leaves out must take its default, including a five-second login
    // timeout.
    QCOMPARE(s.loginTimeoutSeconds, 5);
}

void UploadTest::pendingListShowsDatesWithLitresStillToSend()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings());
    // Six receipts over three days. Only three date-and-session pairs still have litres to send:
    // 05/03 AM (producers 5 and 6), 05/03 PM (producer 1) and 06/03 AM (the deleted producer 2).
    save({1, "B", 10, "Pending"}, "PM", kDay);
    save({2, "B", 10, "Deleted"}, "AM", kDay.addDays(1)); // deleted receipts travel too
    save({3, "C", 0, "Pending"}, "AM", kDay.addDays(2));  // 0 litres: not listed
    save({4, "C", 5, "Uploaded"}, "PM", kDay.addDays(2)); // sent already
    save({5, "C", 5, "Pending"}, "AM", kDay);
    save({6, "C", 5, "Pending"}, "AM", kDay);

    app::Launcher launcher;
    launcher.load();
    // Deletes the upload screen whenever the test leaves, even after a failed QCOMPARE. It is
    // declared after the launcher, so it runs before the launcher and the sandbox are torn down.
    const auto closeUpload = qScopeGuard([] { delete ui::openScreen(QStringLiteral("UPLOAD_VERIFICATIONS")); });
    auto *list = launcher.findChild<ui::Grid *>(QStringLiteral("flgPendingDates"));
    // A heading row plus the three pending pairs, ordered by date and then AM before PM. The first
    // column numbers the entries.
    QCOMPARE(list->rows(), 4);
    const QStringList expected = {"1|05/03/2024|AM", "2|05/03/2024|PM", "3|06/03/2024|AM"};
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(QStringList({list->textMatrix(row, 0), list->textMatrix(row, 1), list->textMatrix(row, 2)}).join(u'|'),
                 expected.at(row - 1));
    QCOMPARE(list->textMatrix(0, 1), QStringLiteral("Date"));
    QCOMPARE(list->textMatrix(0, 2), QStringLiteral("AMPM"));

    // A double-click on a row opens the upload screen on its date and session.
    launcher.show();
    // item(1, 1) lands on the 05/03/2024 PM entry. Its single receipt gives the available count of
    // 1 checked below.
    doubleClick(list, list->visualItemRect(list->item(1, 1)).center());
    auto *upload = qobject_cast<settings::UploadScreen *>(ui::openScreen(QStringLiteral("UPLOAD_VERIFICATIONS")));
    QVERIFY(upload);
    QCOMPARE(upload->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->date(), kDay);
    QCOMPARE(upload->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QStringLiteral("PM"));
    QCOMPARE(upload->findChild<QLineEdit *>(QStringLiteral("txtTotalAvailableRecords"))->text(), QStringLiteral("1"));

    // The open screen follows the next double-click.
    doubleClick(list, list->visualItemRect(list->item(2, 1)).center());
    // A second double-click does not open a new screen. The one already open moves to the
    // 06/03/2024 AM entry.
    QCOMPARE(ui::openScreen(QStringLiteral("UPLOAD_VERIFICATIONS")), upload);
    QCOMPARE(upload->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->date(), kDay.addDays(1));
    QCOMPARE(upload->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QStringLiteral("AM"));
}

void UploadTest::emptyRowOfTheListOpensToday()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // The sandbox clock sets "today", so the screen's date can be checked against a known day.
    sandbox.setClock(QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
    fillSociety(server_->uploadSettings());
    app::Launcher launcher;
    launcher.load();
    launcher.show();
    const auto closeUpload = qScopeGuard([] { delete ui::openScreen(QStringLiteral("UPLOAD_VERIFICATIONS")); });
    auto *list = launcher.findChild<ui::Grid *>(QStringLiteral("flgPendingDates"));
    // With nothing to send, the list still holds its heading and one blank row.
    QCOMPARE(list->rows(), 2);
    // The double-click goes low in the viewport, away from any dated entry. The screen then opens
    // on the clock's date with no session and an empty grid.
    doubleClick(list, QPoint(20, list->viewport()->height() - 5));
    auto *upload = ui::openScreen(QStringLiteral("UPLOAD_VERIFICATIONS"));
    QVERIFY(upload);
    QCOMPARE(upload->findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->date(), QDate(2024, 7, 1));
    QCOMPARE(upload->findChild<QComboBox *>(QStringLiteral("cmbSession"))->currentText(), QString());
    QCOMPARE(upload->findChild<ui::Grid *>(QStringLiteral("flgEntryGrid"))->textMatrix(1, 1), QString());
}

void UploadTest::sessionFieldKeys()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings());
    save({7, "B", 6, "Pending"});
    save({8, "C", 2, "Pending"}, QStringLiteral("AM"), kDay.addDays(1));

    Screen s(kDay, QString());
    s.screen->activateWindow();
    // Focus checks need the screen to be the active window. Without the wait, focusWidget could be
    // some other widget.
    QVERIFY(QTest::qWaitForWindowActive(s.screen));
    auto *session = s.get<QComboBox>("cmbSession");
    QCOMPARE(s.grid()->textMatrix(1, 1), QString());

    // A session outside the list is refused and emptied; the focus stays.
    session->setFocus();
    // Typing "XX" and then Return makes the field check itself. The refusal empties the text and
    // keeps the focus, so the user can type again.
    QTest::keyClicks(session, QStringLiteral("XX"));
    QTest::keyClick(session, Qt::Key_Return);
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Invalid Session")});
    QCOMPARE(session->currentText(), QString());
    QCOMPARE(QApplication::focusWidget(), session);

    // A session shows its receipts; Enter goes on to the upload button.
    QTest::keyClicks(session, QStringLiteral("AM"));
    QCOMPARE(s.text("txtTotalAvailableRecords"), QStringLiteral("1"));
    QCOMPARE(s.grid()->textMatrix(1, 2), QStringLiteral("7"));
    QTest::keyClick(session, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command3"));

    // Another date shows that date's receipts.
    s.get<QDateEdit>("dtpReceiptDate")->setDate(kDay.addDays(1));
    QCOMPARE(s.grid()->textMatrix(1, 2), QStringLiteral("8"));
    QCOMPARE(s.label("lblCowLtrs"), QStringLiteral("2"));
    QCOMPARE(s.label("lblBuffaloLtrs"), QStringLiteral("0"));

    // Left arrow empties the session and goes back to the date.
    session->setFocus();
    QTest::keyClick(session, Qt::Key_Left);
    QCOMPARE(session->currentText(), QString());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dtpReceiptDate"));
    QCOMPARE(s.text("txtTotalAvailableRecords"), QString());
    QCOMPARE(s.grid()->textMatrix(1, 2), QString());
    // After the first refusal no step here shows another message: the later keys change fields and
    // focus without one.
    QCOMPARE(sandbox.messages.size(), 1);
}

void UploadTest::sessionOfFourReceipts()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings());
    // Four receipts in one session, one for each case: already sent, pending, soft-deleted, and
    // pending with no litres.
    save({5, "C", 8, "Uploaded"});  // record 1
    save({30, "B", 10, "Pending"}); // record 2
    save({10, "B", 4, "Deleted"});  // record 3
    save({20, "C", 0, "Pending"});  // record 4

    app::Launcher launcher;
    launcher.load();
    auto *list = launcher.findChild<ui::Grid *>(QStringLiteral("flgPendingDates"));
    QCOMPARE(list->textMatrix(1, 1), QStringLiteral("05/03/2024"));

    Screen s;
    // Only record 2 is both active and pending with litres, so the available count is 1. Record 1
    // makes up the uploaded count.
    QCOMPARE(s.text("txtTotalAvailableRecords"), QStringLiteral("1"));
    QCOMPARE(s.text("txtTotalUploadedRecords"), QStringLiteral("1"));
    // The active receipts with litres, newest first.
    QCOMPARE(s.grid()->rows(), 3);
    QCOMPARE(s.grid()->textMatrix(1, 2), QStringLiteral("30"));
    QCOMPARE(s.grid()->textMatrix(1, 11), QStringLiteral("Pending"));
    QCOMPARE(s.grid()->textMatrix(2, 2), QStringLiteral("5"));
    QCOMPARE(s.grid()->textMatrix(2, 11), QStringLiteral("Uploaded"));
    QCOMPARE(s.grid()->textMatrix(0, 11), QStringLiteral("Upload Status"));
    // Cow litres count only the sent record 1 (8). Buffalo litres count only the active record 2
    // (10), because the deleted 4 litres of B are left out.
    QCOMPARE(s.label("lblCowLtrs"), QStringLiteral("8"));
    QCOMPARE(s.label("lblBuffaloLtrs"), QStringLiteral("10"));

    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    QCOMPARE(sandbox.messageTexts(), QStringList({kConfirm, QStringLiteral("Successfully Uploaded To Server")}));
    // Producer order, deleted and 0-litre receipts included, with the centre's codes.
    QCOMPARE(
        serverRows(QStringLiteral("producer_no, record_no, record_status, ltrs, bcc_code, society_code, society_name")),
        QStringList({"10|3|Deleted|4|12|345|SRI LAKSHMI MPCS", "20|4|Active|0|12|345|SRI LAKSHMI MPCS",
                     "30|2|Active|10|12|345|SRI LAKSHMI MPCS"}));
    // The first row is the deleted receipt. Its deleted_date is the day of the soft delete, while
    // entry_time keeps only the save time, on 1899-12-30.
    QCOMPARE(serverRows(QStringLiteral("receipt_date, milk_session, entry_time, deleted_date")).first(),
             QStringLiteral("2024-03-05 00:00:00|AM|1899-12-30 06:30:15|2024-03-05 00:00:00"));
    // Every local receipt ends up Uploaded, including the deleted and 0-litre receipts that the
    // grid does not show.
    QCOMPARE(localStatuses(), QStringLiteral("5:Uploaded 10:Uploaded 20:Uploaded 30:Uploaded"));
    QCOMPARE(s.text("txtTotalAvailableRecords"), QStringLiteral("0"));
    QCOMPARE(s.text("txtTotalUploadedRecords"), QStringLiteral("3"));
    QCOMPARE(s.grid()->textMatrix(1, 11), QStringLiteral("Uploaded"));
    QCOMPARE(s.get<QProgressBar>("ProgressBar1")->maximum(), 4);

    // The date leaves the launcher's list.
    QTest::mouseClick(launcher.findChild<QPushButton *>(QStringLiteral("Command19")), Qt::LeftButton);
    QCOMPARE(list->rows(), 2);
    QCOMPARE(list->textMatrix(1, 1), QString());

    sandbox.messages.clear();
    // A second upload of the same session still asks first, then finds nothing pending, and the
    // server keeps its three rows.
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    QCOMPARE(sandbox.messageTexts(), QStringList({kConfirm, QStringLiteral("No Pending Records Available.")}));
    QCOMPARE(serverRows().size(), 3);
}

void UploadTest::receiptTheServerHoldsStaysPending()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings());
    save({7, "B", 6, "Pending"}); // record 1
    save({8, "B", 9, "Pending"}); // record 2
    bool ok = false;
    // A row that already sits under record 2's key (centre, society, date, session, record 2) but
    // holds producer 8 with 99 litres instead of 9.
    server_->psql(
        QStringLiteral("INSERT INTO MILK_RECEIPTS (bcc_code, society_code, receipt_date, milk_session, record_no, "
                       "producer_no, ltrs) VALUES (12, 345, '2024-03-05', 'AM', 2, 8, 99)"),
        &ok);
    QVERIFY(ok);

    Screen s;
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    QCOMPARE(
        sandbox.messageTexts(),
        QStringList({kConfirm, QStringLiteral("Successfully Uploaded To Server\n1 receipts differ from the "
                                              "dairy's server and were not marked: first 05/03/2024 AM record 2")}));
    // Record 2 is not sent again and the existing server row is left alone. Only producer 7's
    // receipt is added after it.
    QCOMPARE(serverRows(QStringLiteral("producer_no, ltrs")), QStringList({"8|99", "7|6"}));
    // Record 2 stays pending, so a later upload will look at it again.
    QCOMPARE(localStatuses(), QStringLiteral("7:Uploaded 8:Pending"));

    app::Launcher launcher;
    launcher.load();
    QCOMPARE(launcher.findChild<ui::Grid *>(QStringLiteral("flgPendingDates"))->textMatrix(1, 1),
             QStringLiteral("05/03/2024"));
}

void UploadTest::receiptTheServerHoldsAlready_data()
{
    // "upload" means receipt 2 reached the server through a real upload, and "ours" means an
    // identical row was inserted by hand. Any other value is a SET clause that changes that
    // inserted row in one field.
    QTest::addColumn<QString>("onServer"); // how receipt 2 reached the server
    QTest::addColumn<QString>("statuses");
    QTest::addColumn<QString>("notice"); // what the end of the upload adds
    const QString differs =
        QStringLiteral("\n1 receipts differ from the dairy's server and were not marked: first 05/03/2024 AM record 2");
    // A server row equal in every compared field counts as sent, so the local receipt is marked
    // and no notice is added.
    QTest::newRow("sent by an upload cut short before its mark") << "upload"
                                                                 << "7:Uploaded 8:Uploaded"
                                                                 << "";
    QTest::newRow("typed in at the dairy as ours") << "ours"
                                                   << "7:Uploaded 8:Uploaded"
                                                   << "";
    // Each of these rows changes a single field, and that change alone is enough to leave receipt
    // 2 pending with the notice.
    QTest::newRow("typed in with other litres") << "ltrs = 9.5"
                                                << "7:Uploaded 8:Pending" << differs;
    QTest::newRow("typed in with another FAT") << "FAT = 7.4"
                                               << "7:Uploaded 8:Pending" << differs;
    QTest::newRow("typed in with the amount a paisa off") << "amount = 364.51"
                                                          << "7:Uploaded 8:Pending" << differs;
    QTest::newRow("typed in a second later") << "entry_time = '1899-12-30 06:30:16'"
                                             << "7:Uploaded 8:Pending" << differs;
    QTest::newRow("typed in as a deleted receipt") << "record_status = 'Deleted'"
                                                   << "7:Uploaded 8:Pending" << differs;
}

void UploadTest::receiptTheServerHoldsAlready()
{
    QFETCH(QString, onServer);
    QFETCH(QString, statuses);
    QFETCH(QString, notice);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings());
    save({7, "B", 6, "Pending"}); // record 1
    save({8, "B", 9, "Pending"}); // record 2

    Screen s;
    if (onServer == u"upload") {
        // The server took receipt 2, and the program ended before the mark.
        setStatus(1, QStringLiteral("Uploaded"));
        sandbox.answers = {services::MessageAnswer::Yes};
        s.upload();
        // Putting both back to Pending gives the state a program would leave if it stopped after
        // the send and before writing the marks.
        setStatus(1, QStringLiteral("Pending"));
        setStatus(2, QStringLiteral("Pending"));
    } else {
        bool ok = false;
        // Matches what save and fillSociety give record 2 field by field: 9 litres, amount 9 ×
        // 40.5 = 364.5, kgs 9, the centre's codes and the society's name.
        server_->psql(QStringLiteral(R"(INSERT INTO MILK_RECEIPTS (bcc_code, society_code, producer_no,
            producer_name, receipt_date, milk_session, milk_type, ltrs, FAT, lr, snf, Rate, amount, record_no,
            receipt_type, entry_date, entry_time, deleted_date, deleted_time, kgs, kg_fat, kg_snf, society_name,
            s_no, record_status, weighing_ltrs, session_date, e_date)
            VALUES (12, 345, 8, 'PRODUCER 8', '2024-03-05', 'AM', 'B', 9, 7.3, 28, 8.9, 40.5, 364.5, 2, 'MNL',
            '2024-03-05', '1899-12-30 06:30:15', '1900-01-01', '1900-01-01', 9, 0.66, 0.8, 'SRI LAKSHMI MPCS',
            1, 'Active', 0, '05/03/2024', '05/03/2024'))"),
                      &ok);
        QVERIFY(ok);
        if (onServer != u"ours") {
            // Changes the only row on the server in the one field this data row names.
            server_->psql(QStringLiteral("UPDATE MILK_RECEIPTS SET %1").arg(onServer), &ok);
            QVERIFY(ok);
        }
    }
    QCOMPARE(serverRows(QStringLiteral("producer_no")), QStringList{"8"});

    // Clears the messages from the first upload in the "upload" case, so only this upload's
    // messages are compared.
    sandbox.messages.clear();
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    QCOMPARE(sandbox.messageTexts(),
             QStringList({kConfirm, QStringLiteral("Successfully Uploaded To Server") + notice}));
    // Nothing is sent twice.
    QCOMPARE(serverRows(QStringLiteral("producer_no, record_no")), QStringList({"8|2", "7|1"}));
    // Record 1 is always sent and marked. Record 2 is marked only when the server's row matches
    // it.
    QCOMPARE(localStatuses(), statuses);
    // The available count falls to 0 only when record 2 was marked as well.
    QCOMPARE(s.text("txtTotalAvailableRecords"), notice.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));

    // The session stays in the launcher's list only while a receipt differs.
    app::Launcher launcher;
    launcher.load();
    QCOMPARE(launcher.findChild<ui::Grid *>(QStringLiteral("flgPendingDates"))->textMatrix(1, 1),
             notice.isEmpty() ? QString() : QStringLiteral("05/03/2024"));
}

void UploadTest::refusalsSendNothing_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<bool>("society");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    // The expected messages show the order of checks. Session and society are checked before the
    // question. After Yes come the session's validity, then the centre and its codes, then whether
    // the session has pending receipts. Each refusal ends the upload with nothing sent.
    QTest::newRow("no session") << "" << true << true << true << QStringList{"Select Session"} << "cmbSession";
    QTest::newRow("no society") << "AM" << false << true << true
                                << QStringList{"Enter Society Details In Master - Society"} << "";
    QTest::newRow("No to the question") << "AM" << true << true << false << QStringList{kConfirm} << "";
    // "Am" differs from "AM" only in case, yet it is refused, and only after the question.
    QTest::newRow("a session not in the list")
        << "Am" << true << true << true << QStringList{kConfirm, "Invalid Session"} << "cmbSession";
    QTest::newRow("no centre") << "AM" << true << false << true << QStringList{kConfirm, "Enter BCC Details And Try"}
                               << "";
    QTest::newRow("a centre without codes")
        << "AM" << true << true << true << QStringList{kConfirm, "Enter BCC Details And Try"} << "";
    QTest::newRow("no receipt of the session")
        << "PM" << true << true << true << QStringList{kConfirm, "No Pending Records Available."} << "dtpReceiptDate";
}

void UploadTest::refusalsSendNothing()
{
    QFETCH(QString, session);
    QFETCH(bool, society);
    QFETCH(bool, centre);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings(), centre, society);
    // The centre record stays, but without its society code, which the upload treats the same as
    // having no centre.
    if (QByteArray(QTest::currentDataTag()) == "a centre without codes")
        services::runSql(services::mainDb(), QStringLiteral("UPDATE BCC SET society_code = NULL"));
    save({7, "B", 6, "Pending"});

    Screen s(kDay, QString());
    s.screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.screen));
    // Sets the text directly, without the Return key that would make the field check itself. A bad
    // session therefore reaches the upload button's own check.
    s.get<QComboBox>("cmbSession")->setEditText(session);
    sandbox.answers = {yes ? services::MessageAnswer::Yes : services::MessageAnswer::No};
    s.get<QPushButton>("Command3")->click();
    QCOMPARE(sandbox.messageTexts(), messages);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(serverRows().size(), 0);
    // Whatever the refusal, the seeded receipt is still Pending and the server table is empty.
    QCOMPARE(localStatuses(), QStringLiteral("7:Pending"));
}

void UploadTest::unreachableServerIsReportedBeforeTheQuestion()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    services::UploadServerSettings closed;
    closed.driver = QStringLiteral("FreeTDS");
    closed.server = QStringLiteral("127.0.0.1");
    // A loopback port with nothing listening. The two-second login timeout keeps the failed
    // connect short.
    closed.port = harness::freeLoopbackPort();
    closed.user = QStringLiteral("society");
    closed.password = QStringLiteral("not-used");
    closed.loginTimeoutSeconds = 2;
    fillSociety(closed);
    save({7, "B", 6, "Pending"});

    Screen s;
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    // The connection is tried before the question, so the failure is the only message and no
    // question is asked.
    QCOMPARE(sandbox.messageTexts(),
             QStringList{QStringLiteral("Check Internet Connection And Try Or Contact Admin.")});
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(localStatuses(), QStringLiteral("7:Pending"));
    // The named upload connection must be gone from Qt's connection registry after a failed open.
    QVERIFY(!QSqlDatabase::contains(services::kUploadConnection));
}

void UploadTest::serverStoppedInTheMiddle()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    fillSociety(server_->uploadSettings());
    // Four pending 5-litre receipts, records 1 to 4, sent in producer order.
    for (double producer : {1, 2, 3, 4})
        save({producer, "B", 5, "Pending"});

    Screen s;
    // The server goes away once the second receipt has been handled.
    auto *bar = s.get<QProgressBar>("ProgressBar1");
    // The progress bar's value is used as the signal that the second receipt has been handled, and
    // at that point the server is stopped.
    const auto stopper = connect(bar, &QProgressBar::valueChanged, this, [this](int value) {
        if (value == 2)
            server_->stop(true);
    });
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    // The second upload below drives the same bar, so the handler is removed before the server is
    // restarted.
    disconnect(stopper);
    QCOMPARE(sandbox.messageTexts(),
             QStringList({kConfirm, QStringLiteral("Check Internet Connection And Try Or Contact Admin.")}));
    // Each receipt is marked as soon as it is sent. The cut leaves the first two Uploaded and the
    // rest Pending, and the available count is 2.
    QCOMPARE(localStatuses(), QStringLiteral("1:Uploaded 2:Uploaded 3:Pending 4:Pending"));
    QCOMPARE(s.text("txtTotalAvailableRecords"), QStringLiteral("2"));
    QVERIFY(!QSqlDatabase::contains(services::kUploadConnection));

    QVERIFY2(server_->start(), qPrintable(server_->errorText()));
    // After the restart the server holds exactly the two marked receipts. Nothing from after the
    // stop arrived.
    QCOMPARE(serverRows(QStringLiteral("producer_no")), QStringList({"1", "2"}));
    sandbox.messages.clear();
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    QCOMPARE(sandbox.messageTexts(), QStringList({kConfirm, QStringLiteral("Successfully Uploaded To Server")}));
    // The retry sends only the two pending receipts, so the server ends with each producer exactly
    // once.
    QCOMPARE(serverRows(QStringLiteral("producer_no")), QStringList({"1", "2", "3", "4"}));
    QCOMPARE(localStatuses(), QStringLiteral("1:Uploaded 2:Uploaded 3:Uploaded 4:Uploaded"));
}

void UploadTest::refusedLoginLeavesNoTraceOfTheLogin()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // The working server settings with only the password changed, so the login itself is what the
    // server refuses.
    services::UploadServerSettings wrong = server_->uploadSettings();
    wrong.password = QStringLiteral("Not-the-password-9");
    fillSociety(wrong);
    save({7, "B", 6, "Pending"});

    {
        // Opened on its own first, so the error text can be read. It must carry the server's
        // reason but neither the user name nor the password.
        services::UploadConnection connection;
        QVERIFY(!connection.open());
        QVERIFY2(connection.errorText().contains(QStringLiteral("password authentication failed")),
                 qPrintable(connection.errorText()));
        QVERIFY(!connection.errorText().contains(server_->user()));
        QVERIFY(!connection.errorText().contains(wrong.password));
    }

    Screen s;
    sandbox.answers = {services::MessageAnswer::Yes};
    s.upload();
    // On the screen a refused login gives the same message as an unreachable server.
    QCOMPARE(sandbox.messageTexts(),
             QStringList{QStringLiteral("Check Internet Connection And Try Or Contact Admin.")});
    QCOMPARE(localStatuses(), QStringLiteral("7:Pending"));
    // Nothing of the login reaches the day book.
    const QString mainFile = services::mainDb().databaseName();
    // The databases are closed before the files are read, so the files hold everything the
    // database wrote. The -wal file may no longer exist after the close, which is why a failed
    // open is skipped.
    services::closeDatabases();
    for (const QString &file : {mainFile, mainFile + QStringLiteral("-wal")}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            // Neither the user name nor the password may appear anywhere in the bytes of the main
            // database file or its WAL file.
            QVERIFY(!bytes.contains(server_->user().toUtf8()));
            QVERIFY(!bytes.contains(wrong.password.toUtf8()));
        }
    }
}

// Builds the application object the widgets need and runs every test slot in order.
QTEST_MAIN(UploadTest)
#include "tst_upload.moc"
