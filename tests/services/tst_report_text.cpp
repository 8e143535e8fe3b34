// The report text file and what every text report shares: heading, signature
// block, range checks, the on-screen view.

#include "sandbox.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/report_text.h"
#include "services/sql.h"
#include "society.h"
#include "ui/report_fields.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// Registers the enum with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(services::ProducerRangeForm)

class ReportTextTest : public QObject {
    Q_OBJECT
private slots:
    void reportFileIsLatin1WithCrLf();
    void openingEmptiesTheFile();
    void aNewReportLeavesTheLastToItsReader();
    void linesWrittenTogetherAsOneByOne();
    void heading_data();
    void heading();
    void signatureBlocks_data();
    void signatureBlocks();
    void dateRange_data();
    void dateRange();
    void producerRange_data();
    void producerRange();
    void dateRangeOnTheScreen();
    void producerRangeOnTheScreen();
    void viewAndOpening();
};

// The report file is written as Latin-1 with CRLF after each line: the accented letter becomes the
// single byte E9, the rupee sign, outside Latin-1, becomes '?', and an empty line is a bare CRLF.
void ReportTextTest::reportFileIsLatin1WithCrLf()
{
    harness::Sandbox sandbox;
    services::ReportTextFile file;
    file.writeLine(QStringLiteral("No\tName"));
    file.writeLine(QStringLiteral("1\tJos\u00e9"));
    file.writeLine(QStringLiteral("\u20b9 5"));
    file.writeLine(QString());
    QCOMPARE(file.close(), std::nullopt);
    QCOMPARE(services::readReportBytes(), QByteArray("No\tName\r\n1\tJos\xE9\r\n? 5\r\n\r\n"));
    // The file sits in the sandbox as Dayreport.txt, the path that reportFilePath gives.
    QCOMPARE(services::reportFilePath(), sandbox.path(QStringLiteral("Dayreport.txt")));
}

void ReportTextTest::openingEmptiesTheFile()
{
    harness::Sandbox sandbox;
    harness::writeFile(services::reportFilePath(), "OLD SLIP\r\n");
    {
        services::ReportTextFile file;
        QCOMPARE(services::readReportBytes(), QByteArray());
    }
    QCOMPARE(services::readReportBytes(), QByteArray());
    harness::writeFile(services::reportFilePath(), "OLD SLIP\r\n");
    QVERIFY(services::emptyReportFile());
    QCOMPARE(services::readReportBytes(), QByteArray());

    // A file that cannot be written says so at its close.
    QDir().mkpath(sandbox.path(QStringLiteral("Dayreport.txt.d")));
    QFile::remove(services::reportFilePath());
    QDir().rename(sandbox.path(QStringLiteral("Dayreport.txt.d")), services::reportFilePath());
    services::ReportTextFile blocked;
    blocked.writeLine(QStringLiteral("lost"));
    QVERIFY(blocked.close().has_value());
    QVERIFY(!services::emptyReportFile());
}

void ReportTextTest::aNewReportLeavesTheLastToItsReader()
{
#ifndef Q_OS_UNIX
    // Only Unix keeps the old content readable for a reader after a new report starts.
    QSKIP("the report file is emptied in place here");
#endif
    harness::Sandbox sandbox;
    const QString path = services::reportFilePath();
    harness::writeFile(path, "OLD SLIP\r\n");
    // Group read is set so the test can check that the new report keeps the same mode.
    constexpr QFile::Permissions kShared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, kShared));
    QFile reader(path);
    // The reader opens the old report before the new one starts; it still reads the old bytes
    // whole afterwards, which holds only if the new report is not written into the file that
    // reader has open.
    QVERIFY(reader.open(QIODevice::ReadOnly));
    {
        services::ReportTextFile file;
        QCOMPARE(services::readReportBytes(), QByteArray());
        file.writeLine(QStringLiteral("NEW"));
        QCOMPARE(file.close(), std::nullopt);
    }
    // A print script still reading the last report reads it whole; the file keeps its
    // permissions.
    QCOMPARE(reader.readAll(), QByteArray("OLD SLIP\r\n"));
    QCOMPARE(services::readReportBytes(), QByteArray("NEW\r\n"));
    constexpr QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;
    // Only the nine owner, group and other bits are compared, since QFile::permissions also
    // reports the bits for the current user.
    QCOMPARE(QFile::permissions(path) & kModeBits, kShared);

    // A report file that links elsewhere stays a link; the report goes where it points.
    const QString target = sandbox.path(QStringLiteral("spool.txt"));
    harness::writeFile(target, "OLD SLIP\r\n");
    QVERIFY(QFile::remove(path));
    // The report path is replaced by a symbolic link to spool.txt.
    QVERIFY(QFile::link(target, path));
    {
        services::ReportTextFile file;
        file.writeLine(QStringLiteral("NEW"));
    }
    QVERIFY(QFileInfo(path).isSymLink());
    QFile spooled(target);
    QVERIFY(spooled.open(QIODevice::ReadOnly));
    QCOMPARE(spooled.readAll(), QByteArray("NEW\r\n"));
}

void ReportTextTest::linesWrittenTogetherAsOneByOne()
{
    harness::Sandbox sandbox;
    // U+1D11E lies outside the Basic Multilingual Plane, so QString holds it as two UTF-16 units
    // and the file gets two '?' bytes.
    const QStringList lines{QStringLiteral("No\tName"), QStringLiteral("1\tJos\u00e9"), QStringLiteral("\u20b9 5"),
                            QString(), QStringLiteral("clef \U0001D11E end")};
    {
        services::ReportTextFile file;
        for (const QString &line : lines)
            file.writeLine(line);
    }
    const QByteArray oneByOne = services::readReportBytes();
    QCOMPARE(oneByOne, QByteArray("No\tName\r\n1\tJos\xE9\r\n? 5\r\n\r\nclef ?? end\r\n"));
    {
        services::ReportTextFile file;
        file.writeLines(lines);
        QCOMPARE(file.close(), std::nullopt);
    }
    // writeLines must give exactly the bytes of writing the same lines one by one.
    QCOMPARE(services::readReportBytes(), oneByOne);
}

void ReportTextTest::heading_data()
{
    QTest::addColumn<QStringList>("societies"); // "name|registration number", in order
    QTest::addColumn<QString>("heading");
    QTest::newRow("no society row: NA") << QStringList() << "MONTHLY REPORT OF NA -- Regd No :NA";
    QTest::newRow("the first row") << QStringList{"SRI LAKSHMI MPCS|KNL-123", "SECOND|2"}
                                   << "MONTHLY REPORT OF SRI LAKSHMI MPCS -- Regd No :KNL-123";
}

void ReportTextTest::heading()
{
    QFETCH(QStringList, societies);
    QFETCH(QString, heading);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    // Each entry is split at '|' into name and registration number; the heading uses the first
    // society row, and NA for both when there is none.
    for (const QString &society : societies)
        harness::society({.name = society.section(u'|', 0, 0), .registrationNo = society.section(u'|', 1)});
    QCOMPARE(services::reportHeading(QStringLiteral("MONTHLY REPORT OF ")), heading);
}

void ReportTextTest::signatureBlocks_data()
{
    QTest::addColumn<QStringList>("block");
    QTest::addColumn<QStringList>("lines");
    // The default block is three empty lines and three TABs between titles; signatureBlock(4, 2)
    // gives four empty lines and two TABs.
    QTest::newRow("three empty lines, three TABs")
        << services::signatureBlock() << QStringList{"", "", "", "Paid Secretary\t\t\tPresident\t\t\tSupervisor"};
    QTest::newRow("four empty lines, two TABs")
        << services::signatureBlock(4, 2) << QStringList{"", "", "", "", "Paid Secretary\t\tPresident\t\tSupervisor"};
    QTest::newRow("with the unit officer")
        << services::signatureBlockWithUnitOfficer()
        << QStringList{"", "", "", "Paid Secretary\t  President\t\t  Supervisor\t\t  Unit Officer"};
}

void ReportTextTest::signatureBlocks()
{
    QFETCH(QStringList, block);
    QFETCH(QStringList, lines);
    QCOMPARE(block, lines);
}

void ReportTextTest::dateRange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("refused");
    QTest::newRow("From before To") << QDate(2025, 3, 1) << QDate(2025, 3, 15) << false;
    QTest::newRow("equal dates pass") << QDate(2025, 3, 1) << QDate(2025, 3, 1) << false;
    // A refusal carries its message and the field to focus, here From; equal dates pass.
    QTest::newRow("From after To") << QDate(2025, 3, 2) << QDate(2025, 3, 1) << true;
}

void ReportTextTest::dateRange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, refused);
    const auto refusal = services::dateRangeRefusal(from, to);
    QCOMPARE(refusal.has_value(), refused);
    if (refused)
        QCOMPARE(*refusal,
                 (services::RangeRefusal{QStringLiteral("Invalid From Or To Dates"), services::RangeField::From}));
}

void ReportTextTest::producerRange_data()
{
    using services::ProducerRangeForm;
    // producerRangeRefusal may rewrite the two texts in place, so fromAfter and toAfter hold what
    // each box should read after the check; Lenient turns an empty box into "0" before comparing.
    QTest::addColumn<ProducerRangeForm>("form");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("fromAfter");
    QTest::addColumn<QString>("toAfter");
    QTest::newRow("strict: empty From") << ProducerRangeForm::Strict << ""
                                        << "9"
                                        << "Enter Producer No From"
                                        << "From"
                                        << ""
                                        << "9";
    QTest::newRow("strict: empty To") << ProducerRangeForm::Strict << "1"
                                      << ""
                                      << "Enter Producer No To"
                                      << "To"
                                      << "1"
                                      << "";
    // The bounds are compared as numbers: "10" sorts before "9" as text, yet 10 > 9 is refused.
    QTest::newRow("strict: From above To, as numbers") << ProducerRangeForm::Strict << "10"
                                                       << "9"
                                                       << "Producer No From Must Be Lesser Than Producer No To"
                                                       << "From"
                                                       << "10"
                                                       << "9";
    QTest::newRow("strict: equal numbers pass") << ProducerRangeForm::Strict << "7"
                                                << "7"
                                                << ""
                                                << ""
                                                << "7"
                                                << "7";
    // "3x" is read from its leading digits as 3, passes against 12, and its text is left as typed.
    QTest::newRow("strict: numbers read from the start") << ProducerRangeForm::Strict << "3x"
                                                         << "12"
                                                         << ""
                                                         << ""
                                                         << "3x"
                                                         << "12";
    QTest::newRow("lenient: empty boxes become 0") << ProducerRangeForm::Lenient << ""
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "0"
                                                   << "0";
    // Under Lenient the empty To becomes 0, and 5 > 0 is then refused with focus on From.
    QTest::newRow("lenient: empty To is 0, below From") << ProducerRangeForm::Lenient << "5"
                                                        << ""
                                                        << "Producer No From Must Be Lesser Than Producer No To"
                                                        << "From"
                                                        << "5"
                                                        << "0";
}

void ReportTextTest::producerRange()
{
    QFETCH(services::ProducerRangeForm, form);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, fromAfter);
    QFETCH(QString, toAfter);
    const auto refusal = services::producerRangeRefusal(from, to, form);
    // No refusal is compared as an empty message.
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (refusal)
        QCOMPARE(refusal->focus == services::RangeField::From ? QStringLiteral("From") : QStringLiteral("To"), focus);
    QCOMPARE(from, fromAfter);
    QCOMPARE(to, toAfter);
}

void ReportTextTest::dateRangeOnTheScreen()
{
    harness::Sandbox sandbox;
    QWidget screen;
    // From lies after To, so checkDateRange must refuse, show a critical message, move focus to
    // From and clear the list's old rows.
    auto *from = new QDateEdit(QDate(2025, 3, 2), &screen);
    auto *to = new QDateEdit(QDate(2025, 3, 1), &screen);
    auto *list = new QListWidget(&screen);
    list->addItems({QStringLiteral("old"), QStringLiteral("rows")});
    screen.show();
    to->setFocus();
    // The window is made active so focus changes take effect; QTRY_VERIFY waits for the focus
    // event.
    QApplication::setActiveWindow(&screen);

    QVERIFY(!ui::checkDateRange(from, to, list));
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Invalid From Or To Dates")});
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    QTRY_VERIFY(from->hasFocus());
    QCOMPARE(list->count(), 0);

    to->setDate(QDate(2025, 3, 2));
    QVERIFY(ui::checkDateRange(from, to, list));
    // A passing check adds no message, so the count stays at one.
    QCOMPARE(sandbox.messages.size(), 1);
}

void ReportTextTest::producerRangeOnTheScreen()
{
    harness::Sandbox sandbox;
    QWidget screen;
    auto *from = new QLineEdit(&screen);
    auto *to = new QLineEdit(QStringLiteral("4"), &screen);
    screen.show();
    QApplication::setActiveWindow(&screen);

    QVERIFY(!ui::checkProducerRange(from, to));
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("Enter Producer No From")});
    QTRY_VERIFY(from->hasFocus());

    // The Lenient form writes "0" into the empty From box and passes, since 0 does not exceed 4.
    QVERIFY(ui::checkProducerRange(from, to, services::ProducerRangeForm::Lenient));
    QCOMPARE(from->text(), QStringLiteral("0"));
    QCOMPARE(sandbox.messages.size(), 1);
}

void ReportTextTest::viewAndOpening()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    sandbox.setClock(QDateTime(QDate(2025, 3, 7), QTime(6, 0)));
    QListWidget list;
    list.addItem(QStringLiteral("earlier view"));
    // viewTextReport replaces the list's earlier rows with the given lines and writes nothing to
    // the report file.
    ui::viewTextReport(&list, {QStringLiteral("HEADING"), QStringLiteral("1\t10.5")});
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(1)->text(), QStringLiteral("1\t10.5"));
    QCOMPARE(services::readReportBytes(), QByteArray());

    QDateEdit from, to;
    // openDaoDatabase gives back the main connection and sets both date boxes to the clock's date.
    const QSqlDatabase db = ui::openDaoDatabase(&from, &to);
    QVERIFY(db.isOpen());
    QCOMPARE(db.connectionName(), services::kMainConnection);
    QCOMPARE(from.date(), QDate(2025, 3, 7));
    QCOMPARE(to.date(), QDate(2025, 3, 7));
}

QTEST_MAIN(ReportTextTest)
#include "tst_report_text.moc"
