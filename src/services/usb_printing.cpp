/*
 * Builds raw print bytes from the report file and spools them to a printer as one job.
 */
#include "services/usb_printing.h"

#include "services/report_file.h"

namespace services {

QByteArray rawReportBytes(const QByteArray &reportBytes, const QByteArray &feed)
{
    QByteArray out;
    // Reserves room for the added CRs, the feed and a last line, so the appends need not regrow
    // the buffer.
    out.reserve(reportBytes.size() + reportBytes.count('\n') + feed.size() + 2);
    for (const QByteArray &line : splitReportLines(reportBytes))
        out += line + "\r\n";
    out += feed;
    return out;
}

RawJobResult spoolReportFile(const QString &printer, const QByteArray &feed)
{
    return sendRawJob(printer, {rawReportBytes(readReportBytes(), feed)});
}

} // namespace services
