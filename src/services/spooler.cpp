/*
 * Talks to the CUPS spooler over a fresh Connection for each call. Each public function first
 * checks the printer with knows, then sends a raw job or an IPP queue command and reads
 * cupsLastError for the outcome. sendRawJob drives the steps create, start, write chunks and
 * finish, and it cancels the job when any step after creation fails. The reverse feeds reuse
 * sendRawJob, aimed at the USB002 printer or else the listed default. The only value kept between
 * calls is the last default printer name in spoolerState.
 */
#include "services/spooler.h"

#include "services/messages.h"
#include "services/program_folder.h"
#include "services/report_file.h"

#include <QDebug>

#include <cups/cups.h>

namespace services {
namespace {

// A program behind a desktop has no terminal to ask a password on: a request that
// needs one is refused like any other.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

// Each job or command opens its own connection and closes it at the end, so nothing of
// one job is left over for the next.
class Connection {
public:
    Connection()
    {
        // Installed before connecting, so any authentication challenge on this connection is
        // answered with no password instead of a prompt.
        cupsSetPasswordCB2(noPassword, nullptr);
        // Connects in blocking mode (1) with a 30000 ms timeout to the configured server and IPP
        // port. A failed connect leaves http_ null, which knows and defaultPrinterInList treat as
        // no printer.
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    }
    ~Connection()
    {
        if (http_)
            httpClose(http_);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return http_; }

private:
    http_t *http_ = nullptr;
};

// True only when connected, the name is non-empty and the spooler resolves it to a destination.
// The destination is freed at once, because only its existence matters.
bool knows(const Connection &connection, const QString &printer)
{
    if (!connection.http() || printer.isEmpty())
        return false;
    cups_dest_t *dest = cupsGetNamedDest(connection.http(), printer.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    cupsFreeDests(1, dest);
    return true;
}

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Sends one IPP printer operation for the printer's URI through the /admin/ resource and discards
// the response. Success means cupsLastError lies below the redirection range, that is, a
// successful IPP status.
bool printerCommand(const Connection &connection, const QByteArray &printer, ipp_op_t operation)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.constData());
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(connection.http(), request, "/admin/"));
    return cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// Each repeat of the command is a separate chunk of one job: times 3 gives three 3-byte chunks, so
// nine bytes go in a single document.
bool reverseFeed(int times)
{
    QString printer = usb002Printer();
    if (printer.isEmpty())
        printer = defaultPrinterInList();
    QList<QByteArray> chunks;
    for (int i = 0; i < times; ++i)
        chunks << kReverseFeed;
    const RawJobResult result = sendRawJob(printer, chunks);
    if (result.outcome == RawJobOutcome::UnknownPrinter)
        plain(QStringLiteral("The Printer Name you typed wasn't recognized."));
    else if (!result.sent())
        qWarning().noquote() << "reverse feed not sent to" << printer << ":" << result.errorText;
    return result.sent();
}

} // namespace

SpoolerState &spoolerState()
{
    static SpoolerState state;
    return state;
}

bool printerExists(const QString &printer)
{
    const Connection connection;
    return knows(connection, printer);
}

// The default counts only when the listed destinations hold it as a plain entry without an
// instance name. A default that appears only as an instance, or not at all, gives empty.
QString defaultPrinterInList()
{
    const Connection connection;
    if (!connection.http())
        return {};
    const char *found = cupsGetDefault2(connection.http());
    if (!found)
        return {};
    const QString name = QString::fromUtf8(found);
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    bool listed = false;
    for (int i = 0; i < count && !listed; ++i)
        listed = !dests[i].instance && QString::fromUtf8(dests[i].name) == name;
    cupsFreeDests(count, dests);
    return listed ? name : QString();
}

QString findDefaultPrinter()
{
    const QString name = defaultPrinterInList();
    if (!name.isEmpty())
        spoolerState().defaultPrinterName = name;
    return spoolerState().defaultPrinterName;
}

QString reportNotPrinted(const QString &printer, const RawJobResult &result)
{
    return QStringLiteral("The report was not printed on %1: %2").arg(printer, result.errorText);
}

// The result starts as NotStarted from RawJobResult's initializer, and each early return sets the
// outcome of the step that stopped it.
RawJobResult sendRawJob(const QString &printer, const QList<QByteArray> &chunks)
{
    RawJobResult result;
    const Connection connection;
    if (!knows(connection, printer)) {
        result.outcome = RawJobOutcome::UnknownPrinter;
        return result;
    }
    const QByteArray name = printer.toUtf8();
    const QByteArray title = kRawDocumentName.toUtf8();
    // Job id 0 means the spooler refused to create the job, so nothing exists yet that would need
    // cancelling.
    result.jobId = cupsCreateJob(connection.http(), name.constData(), title.constData(), 0, nullptr);
    if (result.jobId == 0) {
        result.outcome = RawJobOutcome::NotStarted;
        result.errorText = lastError();
        return result;
    }
    // HTTP_STATUS_CONTINUE means the spooler accepts document data. CUPS_FORMAT_RAW keeps the
    // bytes unfiltered, and the final 1 marks this as the job's last document.
    const bool started = cupsStartDocument(connection.http(), name.constData(), result.jobId, title.constData(),
                                           CUPS_FORMAT_RAW, 1) == HTTP_STATUS_CONTINUE;
    bool ok = started;
    // Empty chunks are skipped without a write, and the first failed write ends the loop with ok
    // false.
    for (const QByteArray &chunk : chunks) {
        if (!ok)
            break;
        if (!chunk.isEmpty())
            ok = cupsWriteRequestData(connection.http(), chunk.constData(), size_t(chunk.size())) ==
                 HTTP_STATUS_CONTINUE;
    }
    // A document whose bytes did not all arrive is cancelled, so the printer never gets
    // half a report or slip.
    if (started && cupsFinishDocument(connection.http(), name.constData()) != IPP_STATUS_OK)
        ok = false;
    if (!ok) {
        result.outcome = RawJobOutcome::NotSent;
        result.errorText = lastError();
        // The job is cancelled by the id it was created with, and the errorText read just before
        // it stays in the result.
        cupsCancelJob2(connection.http(), name.constData(), result.jobId, 1);
        return result;
    }
    result.outcome = RawJobOutcome::Sent;
    return result;
}

QString usb002Printer()
{
    // Trimmed, so surrounding spaces in the settings value still name the printer and a blank
    // value counts as empty.
    return siteSettings()->value(QStringLiteral("printers/usb002")).toString().trimmed();
}

bool reverseFeedOnce()
{
    return reverseFeed(1);
}

bool reverseFeedThrice()
{
    return reverseFeed(3);
}

bool cancelPrinterJobs(const QString &printer, int command)
{
    const Connection connection;
    if (!knows(connection, printer))
        return false;
    const QByteArray name = printer.toUtf8();
    // Purge cancels CUPS_JOBID_ALL on the named printer, whereas pause and resume go through
    // printerCommand. Any other value returns false without touching the queue.
    switch (command) {
    case kPrinterControlPurge:
        return cupsCancelJob2(connection.http(), name.constData(), CUPS_JOBID_ALL, 1) <
               IPP_STATUS_REDIRECTION_OTHER_SITE;
    case kPrinterControlPause:
        return printerCommand(connection, name, IPP_OP_PAUSE_PRINTER);
    case kPrinterControlResume:
        return printerCommand(connection, name, IPP_OP_RESUME_PRINTER);
    default:
        return false;
    }
}

void cancelPrinting()
{
    emptyReportFile();
    // Purges whatever findDefaultPrinter returns, which can be the earlier remembered name when no
    // default is listed now. The result is ignored.
    cancelPrinterJobs(findDefaultPrinter(), kPrinterControlPurge);
}

} // namespace services
