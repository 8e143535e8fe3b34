// The export of a grid to a spreadsheet: the .xlsx is read back from its XML, so that
// what a spreadsheet program will see is checked, not what we meant to write.

#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"
#include "ui/spreadsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QScopeGuard>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the external unzip tool with -p, which writes one archive member to standard output. The
// result is empty if unzip has not finished within 30 seconds or exits non-zero, so a missing
// member or a missing tool gives a reader with no elements and readSheet finds nothing in that
// part.
QByteArray unzipped(const QString &xlsx, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

// kind as readSheet sets it: "text" for a shared string whose style is text-formatted, "string"
// for any other shared string, "date" for a value whose style has a date format, and "number"
// otherwise.
struct Cell {
    QString kind;  // "string", "number" or "date"
    QString value; // the text, or the number as stored
};

// Every cell of the first sheet by its reference ("A1"), strings resolved.
struct Sheet {
    // Only cells that have a <v> element are entered, so a cell the writer left out is absent
    // rather than present and empty.
    QHash<QString, Cell> cells;
    QString cols; // the <cols> element, as written
};

// The three parts are read in a fixed order: shared strings and styles first, because each cell
// refers to them only by index.
Sheet readSheet(const QString &xlsx)
{
    // The text of each <t> element is appended in document order, so the number stored in a t="s"
    // cell indexes this list directly.
    QStringList shared;
    QXmlStreamReader strings(unzipped(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();

    // Cell styles that carry a number format: which are text ("@", id 49) and which dates.
    QHash<int, QString> styleKind;
    QXmlStreamReader styles(unzipped(xlsx, QStringLiteral("xl/styles.xml")));
    // Maps the id of each custom <numFmt> to its format code. Built-in ids have no entry here,
    // which is why 49 is also tested by number below.
    QHash<int, QString> formatCodes;
    bool inCellXfs = false;
    // Counts only the <xf> elements inside <cellXfs>, which inCellXfs marks. Its value is then the
    // index a cell's s attribute uses.
    int xf = 0;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::StartElement && styles.name() == u"numFmt")
            formatCodes.insert(styles.attributes().value(QLatin1String("numFmtId")).toInt(),
                               styles.attributes().value(QLatin1String("formatCode")).toString());
        if (token == QXmlStreamReader::StartElement && styles.name() == u"cellXfs")
            inCellXfs = true;
        if (token == QXmlStreamReader::EndElement && styles.name() == u"cellXfs")
            inCellXfs = false;
        if (token == QXmlStreamReader::StartElement && inCellXfs && styles.name() == u"xf") {
            const int id = styles.attributes().value(QLatin1String("numFmtId")).toInt();
            // For example, an xf with numFmtId 49, or a custom id whose code is exactly "@", is
            // text. A custom code such as "dd/mm/yyyy" contains "yy" and counts as a date. Any
            // other style gets no entry and reads as a plain string or number.
            if (id == 49 || formatCodes.value(id) == u"@")
                styleKind.insert(xf, QStringLiteral("text"));
            else if (formatCodes.value(id).contains(u"yy"))
                styleKind.insert(xf, QStringLiteral("date"));
            // Increments for every xf, including those given no kind, so that later positions stay
            // aligned with the s indices.
            ++xf;
        }
    }

    Sheet sheet;
    const QByteArray xml = unzipped(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The <cols> element is cut from the raw bytes, so its attributes can be checked exactly as
    // written. The 7 is the length of "</cols>", which makes the cut end after the closing tag.
    const qsizetype colsAt = xml.indexOf("<cols>");
    if (colsAt >= 0)
        sheet.cols = QString::fromUtf8(xml.mid(colsAt, xml.indexOf("</cols>") - colsAt + 7));
    QXmlStreamReader reader(xml);
    // These hold the attributes of the last <c> start, and the following <v> uses them. A cell
    // with no <v>, such as an inline string, is never inserted.
    QString ref, type;
    int style = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"c") {
            ref = reader.attributes().value(QLatin1String("r")).toString();
            type = reader.attributes().value(QLatin1String("t")).toString();
            // A cell without an s attribute gives toInt() == 0, so it takes the kind of style 0.
            style = reader.attributes().value(QLatin1String("s")).toInt();
        } else if (reader.name() == u"v") {
            const QString v = reader.readElementText();
            // The value of a shared-string cell is an index. QList::value gives an empty string
            // for an index outside the list. All other cells keep the raw <v> text, for example
            // "8.5" or a serial day number.
            if (type == u"s")
                sheet.cells.insert(
                    ref, {styleKind.value(style) == u"text" ? QStringLiteral("text") : QStringLiteral("string"),
                          shared.value(v.toInt())});
            else
                sheet.cells.insert(
                    ref, {styleKind.value(style) == u"date" ? QStringLiteral("date") : QStringLiteral("number"), v});
        }
    }
    return sheet;
}

// Permission bits as the octal mode of chmod and back.
QFile::Permissions permissions(int mode)
{
    // Each of the nine octal permission bits maps to its Qt flag, and higher bits are ignored. For
    // example, 0755 gives all three owner flags plus read and execute for group and for others.
    QFile::Permissions p;
    for (const auto &[bit, flag] :
         {std::pair{0400, QFile::ReadOwner}, std::pair{0200, QFile::WriteOwner}, std::pair{0100, QFile::ExeOwner},
          std::pair{040, QFile::ReadGroup}, std::pair{020, QFile::WriteGroup}, std::pair{010, QFile::ExeGroup},
          std::pair{04, QFile::ReadOther}, std::pair{02, QFile::WriteOther}, std::pair{01, QFile::ExeOther}})
        if (mode & bit)
            p |= flag;
    return p;
}

// stat follows links, so this is the mode of whatever a link points to. Only the nine permission
// bits are kept, for example 0600, and -1 means the path cannot be found.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A default-constructed Entry means nothing stands at the path. Unlike modeOf, mode keeps the
// setuid, setgid and sticky bits (07777).
struct Entry {
    bool exists = false;
    bool link = false;
    uid_t owner = 0;
    int mode = -1;
};
// The entry itself, not what a link names.
Entry entryAt(const QString &path)
{
    struct stat st {};
    // lstat describes a symbolic link itself. A dangling link therefore still counts as existing,
    // and its target is never touched.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, S_ISLNK(st.st_mode), st.st_uid, int(st.st_mode & 07777)};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A screen with a small grid of a producer's bank line, as the bank statement has.
std::unique_ptr<QWidget> bankScreen()
{
    // The export names its file after the screen's object name. The grid is parented to the
    // screen, so it is destroyed with the screen, and the tests reach it again through findChild.
    auto screen = std::make_unique<QWidget>();
    screen->setObjectName(QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT"));
    auto *grid = new ui::Grid(screen.get());
    grid->setObjectName(QStringLiteral("flgEntryGrid"));
    grid->setCols(3);
    grid->setRows(2);
    grid->setHeadings({QString(), QStringLiteral("P.No"), QStringLiteral("Account No")});
    grid->setTextMatrix(1, 0, QStringLiteral("1"));
    grid->setTextMatrix(1, 1, QStringLiteral("007"));
    grid->setTextMatrix(1, 2, QStringLiteral("1234567890123456"));
    return screen;
}

QString excelDay(const QDate &date)
{
    // Counts days from 30 December 1899, which is day 0 of spreadsheet serial dates. For example,
    // QDate(1899, 12, 31) gives "1" and QDate(1900, 1, 1) gives "2".
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

class SpreadsheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;
    // Each path the export asked the opener to show, in order. init clears it before every test
    // function.
    QStringList opened_;

private slots:
    void init()
    {
        // Each test function gets a new sandbox. The databases are opened before the schema
        // startup runs on the main database.
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        services::schema::startupGroup2(services::mainDb());
        // The system's temporary space of this test alone.
        sandbox_->keepTemporaryFilesInside();
        // The export puts this fixed time into its file names, which is why later tests can
        // predict the stamp _20261211_183005.
        sandbox_->setClock(QDateTime(QDate(2026, 12, 11), QTime(18, 30, 5)));
        opened_.clear();
        // Replaces the opener, so no program is started. Returning true reports that the file was
        // opened.
        ui::setSpreadsheetOpener([this](const QString &path) {
            opened_ << path;
            return true;
        });
    }
    void cleanup()
    {
        // Clears the opener, whose lambda captures this, before the sandbox goes away. After that,
        // no later export can reach the test's list.
        ui::setSpreadsheetOpener({});
        sandbox_.reset();
    }

    // Each row gives the text written to B1 (A1 holds a heading), the kind that cell should read
    // back as, and the <v> or shared-string value expected. Row names give the rule each case
    // checks, such as leading zeros and long digit strings kept as strings while a 10-digit number
    // stays numeric.
    void cellsKeepTheirText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::newRow("producer code with leading zeros") << "007"
                                                          << "string"
                                                          << "007";
        QTest::newRow("16-digit account number") << "1234567890123456"
                                                 << "string"
                                                 << "1234567890123456";
        QTest::newRow("12-digit Aadhaar number") << "123456789012"
                                                 << "string"
                                                 << "123456789012";
        QTest::newRow("10-digit mobile number") << "9876543210"
                                                << "number"
                                                << "9876543210";
        QTest::newRow("litres") << "8.5"
                                << "number"
                                << "8.5";
        QTest::newRow("amount") << "435.175"
                                << "number"
                                << "435.175";
        QTest::newRow("negative") << "-5"
                                  << "number"
                                  << "-5";
        QTest::newRow("fixed decimals stay as shown") << "1.50"
                                                      << "string"
                                                      << "1.50";
        QTest::newRow("name") << "BUFFALO"
                              << "string"
                              << "BUFFALO";
        QTest::newRow("formula-like text") << "=SUM(A1)"
                                           << "string"
                                           << "=SUM(A1)";
        // A day-first date becomes a serial day number in a date-formatted style. An impossible
        // day such as 31/02 stays a string.
        QTest::newRow("short date") << "11/12/2026"
                                    << "date" << excelDay(QDate(2026, 12, 11));
        QTest::newRow("no such day") << "31/02/2026"
                                     << "string"
                                     << "31/02/2026";
        QTest::newRow("Malayalam name") << QString::fromUtf8("രാമൻ") << "string" << QString::fromUtf8("രാമൻ");
    }
    void cellsKeepTheirText()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        const QString path = sandbox_->path(QStringLiteral("cells.xlsx"));
        // writeWorkbook returns std::nullopt on success. Its single row here fills A1 with the
        // heading and B1 with the text.
        QCOMPARE(ui::writeWorkbook(path, {{QStringLiteral("heading"), text}}), std::nullopt);
        const Sheet sheet = readSheet(path);
        QCOMPARE(sheet.cells.value(QStringLiteral("B1")).kind, kind);
        QCOMPARE(sheet.cells.value(QStringLiteral("B1")).value, stored);
    }

    void formattedColumnsAreText()
    {
        const QString path = sandbox_->path(QStringLiteral("bank.xlsx"));
        const ui::SheetCells cells = {
            {QString(), QStringLiteral("P.No"), QStringLiteral("Account No"), QStringLiteral("Amount")},
            {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1234567890123456"), QStringLiteral("1500.5")},
        };
        // A:C becomes columns 0 to 2, which are written as text. Column D is outside the range, so
        // its amount stays a number.
        QCOMPARE(ui::writeWorkbook(path, cells, ui::parseColumnRange(QStringLiteral("A:C"))), std::nullopt);
        const Sheet sheet = readSheet(path);
        QCOMPARE(sheet.cells.value(QStringLiteral("B2")).kind, QStringLiteral("text"));
        QCOMPARE(sheet.cells.value(QStringLiteral("B2")).value, QStringLiteral("7"));
        QCOMPARE(sheet.cells.value(QStringLiteral("C2")).kind, QStringLiteral("text"));
        QCOMPARE(sheet.cells.value(QStringLiteral("C2")).value, QStringLiteral("1234567890123456"));
        QCOMPARE(sheet.cells.value(QStringLiteral("D2")).kind, QStringLiteral("number"));
        // In the XML, columns count from 1, so the 0-based range 0..2 appears as min 1 and max 3,
        // with a width beginning "15".
        QVERIFY2(sheet.cols.contains(QStringLiteral("min=\"1\" max=\"3\" width=\"15")), qPrintable(sheet.cols));
        // The empty top-left heading writes no cell at all.
        QVERIFY(!sheet.cells.contains(QStringLiteral("A1")));
    }

    // Each row maps letters to 0-based columns. -1 in both fields means parseColumnRange refuses
    // the input. For example, AA counts as 1×26 + 1 = 27, or 26 from zero, and XFD (16383) is the
    // last column accepted.
    void columnRanges_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("first"); // -1: refused
        QTest::addColumn<int>("last");
        QTest::newRow("A to F") << "A:F" << 0 << 5;
        QTest::newRow("one column") << "C" << 2 << 2;
        QTest::newRow("lower case") << "a:c" << 0 << 2;
        QTest::newRow("two letters") << "AA:AB" << 26 << 27;
        QTest::newRow("last column of a sheet") << "XFD" << 16383 << 16383;
        QTest::newRow("past the last column") << "XFE" << -1 << -1;
        QTest::newRow("backwards") << "F:A" << -1 << -1;
        QTest::newRow("open end") << "A:" << -1 << -1;
        QTest::newRow("numbers") << "1:2" << -1 << -1;
    }
    void columnRanges()
    {
        QFETCH(QString, letters);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto range = ui::parseColumnRange(letters);
        // The range must exist exactly when the row expects one.
        QCOMPARE(range.has_value(), first >= 0);
        if (range) {
            QCOMPARE(range->first, first);
            QCOMPARE(range->last, last);
        }
    }

    void gridGoesToTheExportFolderAndOpens_data()
    {
        // In each row, folderMode is the mode the folder holding the workbook must have
        // afterwards. A configured folder keeps its 0755, while the fallback folder in the
        // temporary space ends at 0700 even if it already stood open at 0755.
        QTest::addColumn<QString>("exportPath"); // "<dir>": a folder that exists, open to all
        QTest::addColumn<bool>("inExportFolder");
        QTest::addColumn<bool>("oldTempFolder"); // the temporary space's folder, left open to all
        QTest::addColumn<int>("folderMode");     // the folder's permissions after the export
        QTest::newRow("export folder set: it keeps its own") << "<dir>" << true << false << 0755;
        QTest::newRow("no export folder") << "" << false << false << 0700;
        QTest::newRow("no export folder, one left open") << "" << false << true << 0700;
        QTest::newRow("export folder gone") << "/no/such/folder" << false << false << 0700;
    }
    void gridGoesToTheExportFolderAndOpens()
    {
        QFETCH(QString, exportPath);
        QFETCH(bool, inExportFolder);
        QFETCH(bool, oldTempFolder);
        QFETCH(int, folderMode);
        // A site's usual umask: without care its files are readable by everyone.
        const mode_t oldMask = ::umask(022);
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        QTemporaryDir exportDir;
        // The folder starts at 0755, so finding it still at 0755 afterwards shows the export
        // leaves a configured folder's mode as it was.
        QVERIFY(QFile::setPermissions(exportDir.path(), permissions(0755)));
        const QString folder = exportPath == u"<dir>" ? exportDir.path() : exportPath;
        // An empty path leaves no export folder set. A path that does not exist must also fall
        // back to the temporary space.
        if (!folder.isEmpty())
            harness::exportPath(folder);
        // QDir::tempPath() points inside the test's own temporary space, which init set up.
        const QString tempFolder = QDir(QDir::tempPath()).filePath(QStringLiteral("Quelm"));
        if (oldTempFolder) {
            QVERIFY(QDir().mkpath(tempFolder));
            QVERIFY(QFile::setPermissions(tempFolder, permissions(0755)));
        }

        // The grid has a heading row and two data rows. Cell C of the second data row stays blank.
        QWidget screen;
        screen.setObjectName(QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT"));
        auto *grid = new ui::Grid(&screen);
        grid->setCols(3);
        grid->setRows(3);
        grid->setHeadings({QString(), QStringLiteral("P.No"), QStringLiteral("Account No")});
        grid->setTextMatrix(1, 0, QStringLiteral("1"));
        grid->setTextMatrix(1, 1, QStringLiteral("007"));
        grid->setTextMatrix(1, 2, QStringLiteral("1234567890123456"));
        grid->setTextMatrix(2, 0, QStringLiteral("2"));
        grid->setTextMatrix(2, 1, QStringLiteral("12"));

        // The export returns the path it wrote, and the opener must have been called exactly once
        // with that path.
        const QString path = ui::exportGridToExcel(*grid);
        QCOMPARE(opened_, QStringList{path});
        // The file name is the screen's object name followed by the fixed clock's date and time.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT_20261211_183005.xlsx"));
        const QString expectedFolder = inExportFolder ? exportDir.path() : tempFolder;
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(expectedFolder).absoluteFilePath());
        QCOMPARE(modeOf(expectedFolder), folderMode);
        // The file is 0600 even though umask 022 would allow 0644.
        QCOMPARE(modeOf(path), 0600);
        const Sheet sheet = readSheet(path);
        QCOMPARE(sheet.cells.value(QStringLiteral("B1")).value, QStringLiteral("P.No"));
        // Without a column range, "1" and "12" are numbers while "007" keeps its zeros.
        QCOMPARE(sheet.cells.value(QStringLiteral("A2")).kind, QStringLiteral("number"));
        QCOMPARE(sheet.cells.value(QStringLiteral("B2")).value, QStringLiteral("007"));
        QCOMPARE(sheet.cells.value(QStringLiteral("C2")).value, QStringLiteral("1234567890123456"));
        QCOMPARE(sheet.cells.value(QStringLiteral("B3")).kind, QStringLiteral("number"));
        // A successful export shows no message.
        QCOMPARE(sandbox_->messageTexts(), QStringList());

        // A second export in the same second keeps the first file.
        const QString again = ui::exportGridToExcel(*grid, QStringLiteral("A:C"));
        QVERIFY(again != path);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(readSheet(again).cells.value(QStringLiteral("B3")).kind, QStringLiteral("text"));
        QCOMPARE(modeOf(again), 0600);
    }

    // The export folder is one that other users can write and the names can be foreseen:
    // whatever stands at the next names (a dangling link, a link to the day book, somebody's
    // file) is left as it is and the workbook is a new file of its own, whatever the umask.
    void exportNeverFollowsALinkNorOverwrites_data()
    {
        // A umask of 0277 would deny the owner write access, so a file mode of 0600 can only come
        // from the export setting it explicitly.
        QTest::addColumn<int>("umask");
        QTest::newRow("a site's usual umask") << 022;
        QTest::newRow("a umask that leaves the owner no writing") << 0277;
    }
    void exportNeverFollowsALinkNorOverwrites()
    {
        QFETCH(int, umask);
        QTemporaryDir exportDir, outside;
        // The export folder is writable by everyone, like a shared folder, and is set as the
        // export path.
        QVERIFY(QFile::setPermissions(exportDir.path(), permissions(0777)));
        harness::exportPath(exportDir.path());
        // This is the name the export derives at the fixed clock, before any suffix is added.
        const QString base = exportDir.filePath(QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT_20261211_183005"));
        const QString stolen = outside.filePath(QStringLiteral("stolen.xlsx"));
        const QString dayBook = outside.filePath(QStringLiteral("Quelm.db"));
        harness::writeFile(dayBook, "the day book");
        // Names are tried in the order base, _2, _3, _4. The entries planted here take the first
        // three: a dangling link to a file that does not exist, a link to the day book, and
        // another user's file. The export must therefore land on _4.
        harness::writeFile(base + QStringLiteral("_3.xlsx"), "somebody's sheet");
        QVERIFY(QFile::link(stolen, base + QStringLiteral(".xlsx")));
        QVERIFY(QFile::link(dayBook, base + QStringLiteral("_2.xlsx")));

        const mode_t oldMask = ::umask(mode_t(umask));
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        const auto screen = bankScreen();
        const QString path = ui::exportGridToExcel(*screen->findChild<ui::Grid *>());
        QCOMPARE(sandbox_->messageTexts(), QStringList());
        QCOMPARE(path, base + QStringLiteral("_4.xlsx"));
        const Entry written = entryAt(path);
        QVERIFY(written.exists && !written.link);
        QCOMPARE(written.mode, 0600);
        QCOMPARE(readSheet(path).cells.value(QStringLiteral("C2")).value, QStringLiteral("1234567890123456"));

        // The dangling link's target is still missing, so the link was not written through.
        QVERIFY(!entryAt(stolen).exists);
        QCOMPARE(contents(dayBook), QByteArray("the day book"));
        QCOMPARE(contents(base + QStringLiteral("_3.xlsx")), QByteArray("somebody's sheet"));
        QVERIFY(entryAt(base + QStringLiteral(".xlsx")).link);
        QVERIFY(entryAt(base + QStringLiteral("_2.xlsx")).link);
        // Nothing of the building is left beside the workbook or in the temporary space.
        QCOMPARE(QDir(exportDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 4);
        // No working files named quelm-* may be left in the temporary space.
        QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("quelm-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());

        // A name taken by a file given to writeWorkbook is refused, not overwritten.
        QVERIFY(ui::writeWorkbook(base + QStringLiteral("_3.xlsx"), {{QStringLiteral("a")}}).has_value());
        QCOMPARE(contents(base + QStringLiteral("_3.xlsx")), QByteArray("somebody's sheet"));
        QVERIFY(ui::writeWorkbook(base + QStringLiteral(".xlsx"), {{QStringLiteral("a")}}).has_value());
        QVERIFY(!entryAt(stolen).exists);
    }

    // With no export folder, the "Quelm" folder of the temporary space may already be
    // somebody else's, or a link: it is left exactly as it stands and the export still
    // lands in a folder of the user's own.
    void anotherUsersTempFolderIsLeftAlone_data()
    {
        // planted says what is placed at "Quelm": a folder, a link to a folder open to all, or a
        // regular file. With bothNames, the same is also placed at "Quelm-<euid>".
        QTest::addColumn<QString>("planted"); // what stands at "Quelm" (and "Quelm-<uid>")
        QTest::addColumn<bool>("bothNames");
        QTest::newRow("another user's folder, open to all") << "folder" << false;
        QTest::newRow("a link to another folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("both names links") << "link" << true;
    }
    void anotherUsersTempFolderIsLeftAlone()
    {
        QFETCH(QString, planted);
        QFETCH(bool, bothNames);
        // Handing the folder to another owner with chown needs root, so that row is skipped
        // otherwise.
        if (planted == u"folder" && ::geteuid() != 0)
            QSKIP("another user's folder needs the test to run as root");
        const uid_t nobody = 65534;
        const QString temp = QDir::tempPath();
        QTemporaryDir elsewhere;
        // The link target starts at 0777 and empty, so both can be checked unchanged after the
        // export.
        QVERIFY(QFile::setPermissions(elsewhere.path(), permissions(0777)));
        const QString ownName = QStringLiteral("Quelm-%1").arg(::geteuid());
        QStringList names{QStringLiteral("Quelm")};
        if (bothNames)
            names << ownName;
        for (const QString &name : names) {
            const QString at = QDir(temp).filePath(name);
            if (planted == u"folder") {
                QVERIFY(QDir().mkdir(at));
                QVERIFY(::chmod(QFile::encodeName(at).constData(), 0777) == 0);
                QVERIFY(::chown(QFile::encodeName(at).constData(), nobody, nobody) == 0);
            } else if (planted == u"link") {
                QVERIFY(QFile::link(elsewhere.path(), at));
            } else {
                harness::writeFile(at, "somebody's");
            }
        }

        const mode_t oldMask = ::umask(022);
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        const auto screen = bankScreen();
        const QString path = ui::exportGridToExcel(*screen->findChild<ui::Grid *>());
        QCOMPARE(sandbox_->messageTexts(), QStringList());
        QCOMPARE(opened_, QStringList{path});
        const QString folder = QFileInfo(path).absolutePath();
        // The folder the export used lies directly in the temporary space.
        QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(temp).absoluteFilePath());
        // When both the plain name and the per-uid name are taken, the export must pick a fresh
        // name that still starts with "Quelm-". Otherwise it uses "Quelm-<euid>".
        if (bothNames)
            QVERIFY2(QFileInfo(folder).fileName().startsWith(QStringLiteral("Quelm-")) &&
                         !names.contains(QFileInfo(folder).fileName()),
                     qPrintable(folder));
        else
            QCOMPARE(QFileInfo(folder).fileName(), ownName);
        // The folder used must be a real directory, owned by the effective uid and at 0700,
        // whatever the umask.
        const Entry own = entryAt(folder);
        QVERIFY(own.exists && !own.link);
        QCOMPARE(own.owner, ::geteuid());
        QCOMPARE(own.mode, 0700);
        QCOMPARE(entryAt(path).mode, 0600);
        QCOMPARE(readSheet(path).cells.value(QStringLiteral("B2")).value, QStringLiteral("007"));

        // What stood there is as it was, and holds nothing of the export.
        const Entry quelm = entryAt(QDir(temp).filePath(QStringLiteral("Quelm")));
        if (planted == u"folder") {
            QVERIFY(!quelm.link);
            QCOMPARE(quelm.owner, nobody);
            QCOMPARE(quelm.mode, 0777);
            // QDir::System makes broken links count, so the folder must truly be empty.
            QVERIFY(QDir(QDir(temp).filePath(QStringLiteral("Quelm")))
                        .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
        } else if (planted == u"link") {
            QVERIFY(quelm.link);
            QCOMPARE(entryAt(elsewhere.path()).mode, 0777);
            QVERIFY(QDir(elsewhere.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
        } else {
            QCOMPARE(contents(QDir(temp).filePath(QStringLiteral("Quelm"))), QByteArray("somebody's"));
        }
    }

    void failuresAreReported()
    {
        ui::Grid grid;
        // Parsing F:A fails, so the export returns an empty path, opens nothing and shows one
        // critical message.
        QCOMPARE(ui::exportGridToExcel(grid, QStringLiteral("F:A")), QString());
        QVERIFY(opened_.isEmpty());
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);

        // When the opener fails, the workbook is still written. The second message must name the
        // path in native separators so the user can find the file.
        ui::setSpreadsheetOpener([](const QString &) { return false; });
        const QString path = ui::exportGridToExcel(grid);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(sandbox_->messages.size(), 2);
        QVERIFY(sandbox_->messages.last().text.contains(QDir::toNativeSeparators(path)));

        // Writing into a folder that does not exist returns an error value instead of creating the
        // folders.
        QCOMPARE(ui::writeWorkbook(sandbox_->path(QStringLiteral("no/such/folder/x.xlsx")), {{QStringLiteral("a")}})
                     .has_value(),
                 true);
    }
};

QTEST_MAIN(SpreadsheetTest)
#include "tst_spreadsheet.moc"
