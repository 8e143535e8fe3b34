#pragma once
// The report text file Dayreport.txt in the program folder. Every text report, slip and
// pass book empties it, writes itself into it line by line and prints from it. It is
// Latin-1 with CR LF line ends, so the bytes that reach a slip printer are single-byte
// as they always were.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace services {

QString reportFilePath();

// OpenReportTextFile: opening empties the file; each line written ends with CR LF.
// A character outside Latin-1 is written as "?".
class ReportTextFile {
public:
    ReportTextFile();
    ~ReportTextFile();
    ReportTextFile(const ReportTextFile &) = delete;
    ReportTextFile &operator=(const ReportTextFile &) = delete;

    void writeLine(const QString &line);
    void writeLines(const QStringList &lines);

    // Closes the file; the reason when it could not be opened or a write failed (a full
    // disk), so that a cut-off report is never printed as if whole.
    std::optional<QString> close();

private:
    QFile file_;
    QString error_;
};

// Empties the file (open for output and close at once); false when it cannot be written.
bool emptyReportFile();

// The file's bytes; empty when it is missing.
QByteArray readReportBytes();

// The lines of a report text without their ends. CR LF and a lone LF end a line; a text
// that ends with a line end has no empty last line.
QList<QByteArray> splitReportLines(const QByteArray &bytes);

// The outside script's path in the program folder.
QString reportScriptPath();

// Starts Dayreport.sh (Dayreport.bat on Windows) of the program folder with the report
// file's path as its one argument and does not wait for it. The prints that always hand
// the file over call this whatever the mode. A script that cannot be started gets a
// critical box. True when it started.
bool runReportScript();

} // namespace services
