/*
 * Sends a finished Dayreport.txt out according to the launcher's printer mode. printTextReport
 * compares the mode stored in the application state and picks one of these: word-wrapped or
 * line-by-line drawing through printPages, the outside script, a raw spool to the printer MINI, or
 * the USB printing screen. Failures from drawing or spooling show as critical boxes.
 */
#include "ui/report_output.h"

#include "services/app_state.h"
#include "services/messages.h"
#include "services/program_folder.h"
#include "services/report_file.h"
#include "services/usb_printing.h"
#include "services/word_wrap.h"
#include "ui/page_printer.h"
#include "ui/usb_printing_screen.h"

#include <QDir>
#include <QProcess>

namespace ui {
using namespace services;
namespace {

void showIfFailed(const std::optional<QString> &error)
{
    if (error)
        critical(*error);
}

void printWordWrapped(const FontPair &fonts)
{
    // The file's bytes are read as Latin-1, one character per byte, before wrapping.
    showIfFailed(reportWordWrap().printText(QString::fromLatin1(readReportBytes()), fonts.wordWrapFont));
}

void printLineByLine(const FontPair &fonts)
{
    QStringList lines;
    for (const QByteArray &line : splitReportLines(readReportBytes()))
        lines << QString::fromLatin1(line);
    showIfFailed(printPages(fonts.lineFont, [&lines](const PageFrame &frame) { return layoutLines(lines, frame); }));
}

void printOnMini()
{
    const QString printer = QStringLiteral("MINI");
    const RawJobResult result = spoolReportFile(printer, QByteArrayLiteral("\r\n").repeated(kMiniFeedPairs));
    // An unknown printer gets the no-default-printer message; any other outcome that was not sent
    // gets reportNotPrinted's text.
    if (result.outcome == RawJobOutcome::UnknownPrinter)
        critical(QStringLiteral("No Default Printer Is Available."));
    else if (!result.sent())
        critical(reportNotPrinted(printer, result));
}

} // namespace

void printTextReport(const FontPair &fonts, PrintCommand command)
{
    // The modes compare exactly, case included, as the launcher stores them.
    const QString &mode = appState().printerMode;
    if (mode == QLatin1String("USB"))
        printWordWrapped(fonts);
    else if (mode == QLatin1String("CLOSED"))
        printLineByLine(fonts);
    else if (mode == QLatin1String("Normal"))
        services::runReportScript();
    else if (command == PrintCommand::PrintMini && mode == QLatin1String("Mini"))
        printOnMini();
    else
        usbPrinting();
}

} // namespace ui
