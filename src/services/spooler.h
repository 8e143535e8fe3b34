#pragma once
// Raw print jobs and queue control on the print spooler (CUPS). The slip printers and
// the raw report printing bypass the page layout of a printer driver: their bytes reach
// the printer unchanged, as a raw document named "Quelm". Every job names its own
// printer, so no job changes where a later one goes.

#include <QByteArray>
#include <QList>
#include <QString>

namespace services {

// The document name every raw job of the program carries.
const QString kRawDocumentName = QStringLiteral("Quelm");

// The spooler values that outlive one job.
struct SpoolerState {
    // The default printer found last; kept when a later search finds none.
    QString defaultPrinterName;
};
SpoolerState &spoolerState();

// True when the spooler knows a printer of exactly this name.
bool printerExists(const QString &printer);

// The spooler's default printer when it is one of its printers, else empty.
QString defaultPrinterInList();

// FindDefaultPrinter: refreshes spoolerState().defaultPrinterName with the default
// printer when the spooler lists it (otherwise the earlier name stays) and returns it.
QString findDefaultPrinter();

enum class RawJobOutcome {
    Sent,
    UnknownPrinter, // the printer cannot be opened
    NotStarted,     // the spooler refused the document
    NotSent,        // the bytes did not reach the spooler; the job is cancelled
};

struct RawJobResult {
    RawJobOutcome outcome = RawJobOutcome::NotStarted;
    int jobId = 0;
    QString errorText; // the spooler's reason when not sent
    bool sent() const { return outcome == RawJobOutcome::Sent; }
};

// What a report's raw job that did not reach `printer` says in the critical box.
QString reportNotPrinted(const QString &printer, const RawJobResult &result);

// One raw document named "Quelm" on `printer`, the chunks written in order.
RawJobResult sendRawJob(const QString &printer, const QList<QByteArray> &chunks);

// ESC j 144: reverse paper feed by 144/216 inch on the slip printer.
const QByteArray kReverseFeed = QByteArrayLiteral("\x1B\x6A\x90");

// The printer that stands for the port "USB002:", named in quelm.ini under
// [printers] usb002; empty when the site names none.
QString usb002Printer();

// ReverseFeedOnce / ReverseFeedThrice: one job with the reverse feed written once or
// three times, sent before a slip in the modes "USB3" and "Epson". The target is the
// USB002 printer, or the default printer when the site names none. A printer the
// spooler does not know gets "The Printer Name you typed wasn't recognized." and no
// feed; other failures are not shown, since the slip goes on either way.
bool reverseFeedOnce();
bool reverseFeedThrice();

// The spooler control commands of CancelPrinterJobs.
constexpr int kPrinterControlPause = 1;
constexpr int kPrinterControlResume = 2;
constexpr int kPrinterControlPurge = 3;

// CancelPrinterJobs: applies a control command to the named printer's queue. Purge
// deletes every job of the queue, other programs' jobs too. False when the printer is
// unknown, the command is not one of the above or the spooler refuses it (no right).
bool cancelPrinterJobs(const QString &printer, int command);

// The launcher's "Cancel Printing": empties Dayreport.txt, finds the default printer
// and purges its queue. Nothing is shown either way.
void cancelPrinting();

} // namespace services
