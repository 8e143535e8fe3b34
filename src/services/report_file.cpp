#include "services/report_file.h"

#include "services/messages.h"
#include "services/program_folder.h"

#include <QDir>
#include <QProcess>

#include "services/program_folder.h"

#include <QDir>

namespace services {

QString reportFilePath()
{
    return programPath(QStringLiteral("Dayreport.txt"));
}

ReportTextFile::ReportTextFile() : file_(reportFilePath())
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        error_ = QStringLiteral("%1 cannot be written: %2")
                     .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString());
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
        error_ = QStringLiteral("%1 cannot be written: %2")
                     .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString());
}

void ReportTextFile::writeLines(const QStringList &lines)
{
    for (const QString &line : lines)
        writeLine(line);
}

std::optional<QString> ReportTextFile::close()
{
    if (file_.isOpen()) {
        if (!file_.flush() && error_.isEmpty())
            error_ = QStringLiteral("%1 cannot be written: %2")
                         .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString());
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
