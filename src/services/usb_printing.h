#pragma once
// Raw printing of the report file: USB_PRINTING spools Dayreport.txt to the default
// printer in every printer mode that is not a page mode or the outside script, and the
// day book's "Print Mini" spools it to the printer "MINI". The bytes are the file's own
// (Latin-1), each line ended with CR LF; nothing is added for the printer but the feed
// after the last line.

#include "services/spooler.h"

#include <QByteArray>
#include <QString>

namespace services {

// USB_PRINTING ends the job with one LF.
const QByteArray kUsbPrintingFeed = QByteArrayLiteral("\n");

// The lines of a report file, each followed by CR LF, then `feed`.
QByteArray rawReportBytes(const QByteArray &reportBytes, const QByteArray &feed);

// Sends Dayreport.txt to `printer` in one raw job named "Quelm".
RawJobResult spoolReportFile(const QString &printer, const QByteArray &feed);

} // namespace services
