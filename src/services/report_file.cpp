#include "services/report_file.h"

#include "services/messages.h"
#include "services/program_folder.h"

#include <QDir>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "services/program_folder.h"

#include <QDir>

namespace services {

QString reportFilePath()
{
    return programPath(QStringLiteral("Dayreport.txt"));
}

namespace {

QString cannotWrite(const QFile &file)
{
    return QStringLiteral("%1 cannot be written: %2")
        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

// Opens the report file as a new empty one in place of the last report. On Linux's ext4
// a file cut to nothing is written out at its close, and cutting it again waits until
// that write is done: a disk's round trip for every report and slip. So a plain file of
// its own that the program may write is removed and made again, empty and with the same
// permissions (a print script still reading the last report keeps it whole); anything
// else is emptied in place. False when the file was not opened this way.
bool openedAsNewFile(QFile &file)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat last {};
    if (::lstat(path.constData(), &last) != 0 || !S_ISREG(last.st_mode) || last.st_nlink != 1 ||
        ::access(path.constData(), W_OK) != 0 || ::unlink(path.constData()) != 0)
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    ::fchmod(file.handle(), last.st_mode & 07777);
    return true;
#else
    Q_UNUSED(file);
    return false;
#endif
}

} // namespace

ReportTextFile::ReportTextFile() : file_(reportFilePath())
{
    if (!openedAsNewFile(file_) && !file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        error_ = cannotWrite(file_);
}

ReportTextFile::~ReportTextFile()
{
    close();
}

void ReportTextFile::writeLine(const QString &line)
{
    if (!file_.isOpen() || !error_.isEmpty())
        return;
    QByteArray bytes = line.toLatin1();
    bytes += "\r\n";
    if (file_.write(bytes) != bytes.size())
        error_ = cannotWrite(file_);
}

void ReportTextFile::writeLines(const QStringList &lines)
{
    if (!file_.isOpen() || !error_.isEmpty())
        return;
    // A report of thousands of lines goes out in one write, each line turned to Latin-1
    // as toLatin1() does it ("?" for anything beyond).
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes(size, Qt::Uninitialized);
    char *at = bytes.data();
    for (const QString &line : lines) {
        for (const QChar c : line)
            *at++ = c.unicode() > 0xff ? '?' : char(c.unicode());
        *at++ = '\r';
        *at++ = '\n';
    }
    if (file_.write(bytes) != bytes.size())
        error_ = cannotWrite(file_);
}

std::optional<QString> ReportTextFile::close()
{
    if (file_.isOpen()) {
        if (!file_.flush() && error_.isEmpty())
            error_ = cannotWrite(file_);
        file_.close();
    }
    if (error_.isEmpty())
        return std::nullopt;
    return error_;
}

bool emptyReportFile()
{
    ReportTextFile file;
    return !file.close();
}

QByteArray readReportBytes()
{
    QFile file(reportFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<QByteArray> splitReportLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        lines << bytes.mid(start, stop - start);
        start = end + 1;
    }
    return lines;
}

QString reportScriptPath()
{
#ifdef Q_OS_WIN
    return programPath(QStringLiteral("Dayreport.bat"));
#else
    return programPath(QStringLiteral("Dayreport.sh"));
#endif
}

bool runReportScript()
{
    const QString script = reportScriptPath();
    QProcess process;
    process.setProgram(script);
    process.setArguments({QDir::toNativeSeparators(reportFilePath())});
    process.setWorkingDirectory(programFolder());
    if (process.startDetached())
        return true;
    critical(QStringLiteral("The report was not printed: %1 cannot be started.").arg(QDir::toNativeSeparators(script)));
    return false;
}

} // namespace services
