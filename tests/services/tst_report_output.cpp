// Dayreport.txt printed in each printer mode, read back from where it went: the PDF of
// the page printer (pdftotext -layout), the outside script's argument, or the bytes a
// CUPS queue received.

#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/report_file.h"
#include "ui/page_printer.h"
#include "ui/report_output.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// Expected output lives under QUELM_TEST_DIR/golden; qFatal stops the whole run when a file is
// missing instead of failing one test.
QString goldenText(const QString &name)
{
    QFile f(qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("golden file %s missing", qPrintable(name));
    return QString::fromUtf8(f.readAll());
}

// Page reports go to an A4 PDF in the sandbox.
class PdfOutput {
public:
    // Installs a page-printer factory that builds a high-resolution A4 PDF printer writing to
    // path, so page-printer modes land in a file the test can read; the destructor resets the
    // factory to empty, so the object's lifetime bounds the redirect.
    explicit PdfOutput(const QString &path) : path_(path)
    {
        ui::setPagePrinterFactory([path] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setPageSize(QPageSize(QPageSize::A4));
            return printer;
        });
    }
    ~PdfOutput() { ui::setPagePrinterFactory({}); }

    QString text() const { return pdftotext(QStringLiteral("-layout")); }

    // Each word's left edge, in characters of 15 to the inch (96 twips) from the left
    // margin, where the footer's date starts.
    QMap<QString, double> columns() const
    {
        // Pulls each word's xMin and text out of the XHTML that pdftotext -bbox writes.
        static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        QMap<QString, double> x;
        for (const auto &m : word.globalMatch(pdftotext(QStringLiteral("-bbox"))))
            x.insert(m.captured(2), m.captured(1).toDouble() * 20);
        QMap<QString, double> out;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            out.insert(it.key(), std::round((it.value() - x.value(QStringLiteral("07/03/2025"))) / 96 * 10) / 10);
        return out;
    }

private:
    QString pdftotext(const QString &option) const
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {option, path_, QStringLiteral("-")});
        // On a timeout or a non-zero exit the error text comes back in place of the output, so a
        // comparison fails with the reason visible.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    QString path_;
};

// close gives back an empty optional on success, so a present value here means the report file
// could not be written.
void writeReport(const QStringList &lines)
{
    services::ReportTextFile file;
    file.writeLines(lines);
    QVERIFY(!file.close());
}

// printTextReport reads printerMode from the shared application state to choose where the report
// goes.
void setMode(const char *mode)
{
    services::appState().printerMode = QLatin1String(mode);
}

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void wordWrapModeOnThePage();
    void wordWrapModeBreaksPages();
    void wordWrapModePrintsALongReportWhole();
    void lineModePrintsLineByLine();
    void pagePrinterThatCannotPrint_data();
    void pagePrinterThatCannotPrint();
    void normalModeHandsTheFileToTheScript();
    void normalModeWithoutScript();
    void otherModesSpoolRawToTheDefaultPrinter_data();
    void otherModesSpoolRawToTheDefaultPrinter();
    void printMiniGoesToMini_data();
    void printMiniGoesToMini();
};

void ReportOutputTest::init()
{
    // Runs before each test so one test's printer mode never carries into the next.
    services::appState() = {};
}

void ReportOutputTest::wordWrapModeOnThePage()
{
    harness::Sandbox sandbox;
    // A fixed clock makes the footer date predictable for the golden text and for the reference
    // word that columns() measures from.
    sandbox.setClock(QDateTime(QDate(2025, 3, 7), QTime(9, 30)));
    const PdfOutput pdf(sandbox.path(QStringLiteral("report.pdf")));
    writeReport({QStringLiteral("DAY BOOK OF SRI LAKSHMI MPCS -- Regd No :123"),
                 QStringLiteral("No\tName\tLitres\tAmount"), QStringLiteral("1\tRamaiah\t10.5\t315"),
                 QStringLiteral("123456789\tKrishna Murthy\t8\t240"), QString(),
                 QStringLiteral("Paid Secretary\t\t\tPresident\t\t\tSupervisor")});
    setMode("USB");
    ui::printTextReport(ui::kDraft15Draft12);
    QVERIFY(sandbox.messages.isEmpty());
    QCOMPARE(pdf.text(), goldenText(QStringLiteral("word_wrap_page.txt")));

    // The layout text squeezes wide gaps; the tab stops themselves lie every ten characters.
    const QMap<QString, double> at = pdf.columns();
    // Expected columns from the left margin, with stops every ten characters: a word after
    // "Krishna " starts at 10 + 8 = 18, and after "Paid Secretary", 14 characters, three TABs
    // reach 20, 30 and 40, and after "President", ending at 49, three more reach 50, 60 and 70.
    const QList<std::pair<const char *, double>> stops = {
        {"Name", 10}, {"Litres", 20},    {"Amount", 30},     {"Ramaiah", 10}, {"Krishna", 10},  {"Murthy", 18},
        {"240", 40},  {"President", 40}, {"Supervisor", 70}, {"DAY", 0},      {"Secretary", 5},
    };
    for (const auto &[word, column] : stops)
        QVERIFY2(at.contains(QLatin1String(word)) && qAbs(at.value(QLatin1String(word)) - column) < 0.2,
                 qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(word)).arg(at.value(QLatin1String(word)))));
}

void ReportOutputTest::wordWrapModeBreaksPages()
{
    harness::Sandbox sandbox;
    sandbox.setClock(QDateTime(QDate(2025, 3, 7), QTime(9, 30)));
    const PdfOutput pdf(sandbox.path(QStringLiteral("report.pdf")));
    QStringList lines;
    // Eighty short lines overflow one A4 page, so exactly two pages are expected, each with its
    // own heading and numbered footer.
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("line %1").arg(i);
    writeReport(lines);
    setMode("USB");
    ui::printTextReport(ui::kDraft15Draft12);

    // pdftotext ends each page with a form feed; SkipEmptyParts drops the empty piece after the
    // last one.
    const QStringList pages = pdf.text().split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    for (int n = 1; n <= 2; ++n) {
        const QStringList rows = pages[n - 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.first().trimmed(), QStringLiteral("CWordWrap Class"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\s*07/03/2025\\s+Page %1$").arg(n)).match(rows.last()).hasMatch(),
                 qPrintable(rows.last()));
    }
    QVERIFY(pages[0].contains(QStringLiteral("line 1\n")));
    QVERIFY(pages[1].contains(QStringLiteral("line 80\n")));
}

void ReportOutputTest::wordWrapModePrintsALongReportWhole()
{
    harness::Sandbox sandbox;
    const PdfOutput pdf(sandbox.path(QStringLiteral("report.pdf")));
    QStringList lines;
    QStringList words;
    qsizetype size = 0;
    // Builds lines of ten words numbered from w00001 until the text passes 40000 bytes, counting
    // two extra bytes per line for CRLF; every word must come out once and in order, so nothing is
    // lost or repeated anywhere in a long report.
    while (size <= 40000) {
        QStringList line;
        for (int i = 0; i < 10; ++i) {
            words << QStringLiteral("w%1").arg(words.size() + 1, 5, 10, QLatin1Char('0'));
            line << words.last();
        }
        lines << line.join(QLatin1Char(' '));
        size += lines.last().size() + 2;
    }
    writeReport(lines);
    // Confirms the file really passed 40000 bytes before printing it.
    QVERIFY(services::readReportBytes().size() > 40000);
    setMode("USB");
    ui::printTextReport(ui::kDraft15Draft12);

    QStringList printed;
    const auto matches = QRegularExpression(QStringLiteral("\\bw\\d{5}\\b")).globalMatch(pdf.text());
    for (const auto &m : matches)
        printed << m.captured();
    QCOMPARE(printed.size(), words.size());
    QCOMPARE(printed, words);
}

void ReportOutputTest::lineModePrintsLineByLine()
{
    harness::Sandbox sandbox;
    const PdfOutput pdf(sandbox.path(QStringLiteral("report.pdf")));
    writeReport({QStringLiteral("first line"), QStringLiteral("second line"), QStringLiteral("third line")});
    // CLOSED prints line by line on the page printer; the expected text is each line in turn, then
    // the form feed ending the single page.
    setMode("CLOSED");
    ui::printTextReport(ui::kDraft15Draft12);
    QVERIFY(sandbox.messages.isEmpty());
    QCOMPARE(pdf.text(), QStringLiteral("first line\nsecond line\nthird line\n\f"));
}

void ReportOutputTest::pagePrinterThatCannotPrint_data()
{
    QTest::addColumn<QString>("pdfFile");
    QTest::addColumn<QString>("message");
    // With no output file the failure is reported as having no default printer; a path in a folder
    // that does not exist is named in the message as unusable.
    QTest::newRow("no printer at all") << QString() << "The report was not printed: there is no default printer.";
    QTest::newRow("a printer that refuses the document") << "missing folder/report.pdf"
                                                         << "The report was not printed: %1 cannot be used.";
}

void ReportOutputTest::pagePrinterThatCannotPrint()
{
    QFETCH(QString, pdfFile);
    QFETCH(QString, message);
    harness::Sandbox sandbox;
    const QString path = pdfFile.isEmpty() ? QString() : sandbox.path(pdfFile);
    ui::setPagePrinterFactory([path] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
    writeReport({QStringLiteral("a line")});
    // Both page-printer modes run against the same broken printer, so the same message must appear
    // twice.
    for (const char *mode : {"USB", "CLOSED"}) {
        setMode(mode);
        ui::printTextReport(ui::kDraft15Draft12);
    }
    ui::setPagePrinterFactory({});
    // Only the second row has a %1, which is filled with the sandbox path.
    const QString text = message.contains(QLatin1String("%1")) ? message.arg(path) : message;
    QCOMPARE(sandbox.messageTexts(), (QStringList{text, text}));
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
}

void ReportOutputTest::normalModeHandsTheFileToTheScript()
{
    harness::Sandbox sandbox;
    const QString record = sandbox.path(QStringLiteral("argument.txt"));
    // The script records its argument count and first argument in a temporary file and then
    // renames it, so the polling below never reads a half-written record.
    harness::writeFile(services::reportScriptPath(),
                       QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                           .arg(record)
                           .toUtf8());
    // The owner execute bit lets the script be started.
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeReport({QStringLiteral("a line")});
    setMode("Normal");
    ui::printTextReport(ui::kDraft15Draft12);
    // QTRY_VERIFY keeps polling because the script finishes after printTextReport has returned.
    QTRY_VERIFY(QFile::exists(record));
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // "1|" followed by the path proves the script got exactly one argument, the report file's
    // path.
    QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("1|") + services::reportFilePath());
    QVERIFY(sandbox.messages.isEmpty());
}

void ReportOutputTest::normalModeWithoutScript()
{
    harness::Sandbox sandbox;
    writeReport({QStringLiteral("a line")});
    setMode("Normal");
    ui::printTextReport(ui::kDraft15Draft12);
    QCOMPARE(sandbox.messages.size(), 1);
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    // With no script in place, a critical message names the script path that could not be started.
    QCOMPARE(sandbox.messages.first().text,
             QStringLiteral("The report was not printed: %1 cannot be started.").arg(services::reportScriptPath()));
}

void ReportOutputTest::otherModesSpoolRawToTheDefaultPrinter_data()
{
    QTest::addColumn<QString>("mode");
    // Every other mode, including none at all, falls through to raw spooling; "usb" goes raw while
    // "USB" prints pages, so the mode is matched by case.
    for (const char *mode : {"", "Epson", "USB3", "Mini", "Mini2", "Mini3", "POS", "usb"})
        QTest::newRow(*mode ? mode : "no mode") << QString::fromLatin1(mode);
}

void ReportOutputTest::otherModesSpoolRawToTheDefaultPrinter()
{
    QFETCH(QString, mode);
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    // LASER is added as the default queue; MINI is added as well so the test can check it receives
    // nothing.
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    writeReport({QStringLiteral("No\tName"), QStringLiteral("1\tRamaiah")});
    services::appState().printerMode = mode;
    ui::printTextReport(ui::kDraft15Draft12);
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    // The queue must get the file's CRLF lines byte for byte, followed by one line feed.
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), QByteArray("No\tName\r\n1\tRamaiah\r\n\n"));
    QVERIFY(server.jobs(QStringLiteral("MINI")).isEmpty());
    QVERIFY(sandbox.messages.isEmpty());
}

void ReportOutputTest::printMiniGoesToMini_data()
{
    QTest::addColumn<bool>("miniExists");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("to the printer MINI with the slip's feed") << true << QStringList{};
    QTest::newRow("no printer MINI") << false << QStringList{QStringLiteral("No Default Printer Is Available.")};
}

void ReportOutputTest::printMiniGoesToMini()
{
    QFETCH(bool, miniExists);
    QFETCH(QStringList, messages);
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    if (miniExists)
        QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    writeReport({QStringLiteral("DAY BOOK"), QStringLiteral("1\t10.5")});
    setMode("Mini");
    // PrintMini sends the report to the queue named MINI even though LASER is the default; without
    // a MINI queue, only the message appears and LASER still gets nothing.
    ui::printTextReport(ui::kDraft15Draft12, ui::PrintCommand::PrintMini);
    QCOMPARE(sandbox.messageTexts(), messages);
    if (miniExists) {
        QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
        // The report's bytes are followed by three more CRLF pairs, the slip's feed.
        QTRY_COMPARE(server.captured(QStringLiteral("MINI")), QByteArray("DAY BOOK\r\n1\t10.5\r\n\r\n\r\n\r\n"));
    }
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
}

QTEST_MAIN(ReportOutputTest)
#include "tst_report_output.moc"
