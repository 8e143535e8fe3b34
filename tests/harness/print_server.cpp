/*
 * Runs a private cupsd for one test and talks to it over IPP through a local socket in a temporary
 * folder. The constructor writes both config files, starts cupsd, polls until a CUPS-Get-Printers
 * request completes, and only then swaps CUPS_SERVER, LPDEST and PRINTER so that the program's
 * spooler calls reach this server. Each raw queue gets a socat listener on a free loopback port
 * that appends what it receives to captured/<name>, and the queue's device URI points at that
 * port. Every IPP call opens its own short-lived Http connection. The destructor stops cupsd and
 * every listener, and restores the variables it swapped.
 */
#include "print_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <cups/cups.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace harness {
namespace {

// Upper bound in milliseconds for each wait: for cupsd to answer, for a listener to accept, and
// for a queue to empty.
constexpr int kStartWaitMs = 20000;

// If the file cannot be opened, nothing is written and no error is reported.
void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
}

// A connection of the test's own to the private server.
class Http {
public:
    // Blocking connect over AF_LOCAL to the socket path, with no encryption and a 5000 ms timeout;
    // on failure get() is null, and every caller checks that before use.
    explicit Http(const QString &socket)
        : http_(
              httpConnect2(socket.toUtf8().constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr))
    {
    }
    // The connection closes when the object leaves scope, so each request's connection lasts only
    // as long as the calling function.
    ~Http()
    {
        if (http_)
            httpClose(http_);
    }
    http_t *get() const { return http_; }

private:
    // Owned by this object; null when the connection failed.
    http_t *http_;
};

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now; the listener takes it right after.
int freeLoopbackPort()
{
    // Binds to port 0 so the kernel picks a port, reads the chosen port back with getsockname,
    // then closes the socket, which frees the port without reserving it; returns 0 if socket, bind
    // or getsockname fails.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// A probe connection; the listener appends nothing for it.
bool accepts(int port)
{
    // True when a TCP connect to the port succeeds; the socket is closed without sending, so no
    // bytes reach the capture file.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in address = loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// A null `value` unsets the variable instead of setting it empty; the returned old value is null
// when the variable was unset, so passing it back later restores either case.
QByteArray swapEnv(const char *name, const QByteArray &value)
{
    const QByteArray old = qgetenv(name);
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
    return old;
}

} // namespace

PrintServer::PrintServer()
{
    if (!dir_.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return;
    }
    // The backends run as the spooler's own user, which must reach the spool folder.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // cups-files.conf names state, cache, spool and tmp below; captured holds one file per raw
    // queue.
    const QString d = dir_.path();
    for (const char *sub : {"state", "cache", "spool", "tmp", "captured"})
        QDir(d).mkpath(QLatin1String(sub));
    // cupsd listens only on the socket inside the folder, and no location or operation needs
    // authentication (the Limit block has no Deny), so the test can add queues and read any job.
    writeText(d + QStringLiteral("/cupsd.conf"), QStringLiteral(R"(Listen %1
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
                                                     .arg(socketPath()));
    // Only when running as root is a "SystemGroup root" line written; otherwise the %2 line stays
    // empty.
    const QString group = geteuid() == 0 ? QStringLiteral("root") : QString();
    writeText(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral(R"(ServerRoot %1
StateDir %1/state
CacheDir %1/cache
RequestRoot %1/spool
TempDir %1/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog %1/error_log
AccessLog %1/access_log
PageLog %1/page_log
FileDevice No
%2
)")
                  .arg(d, group.isEmpty() ? QString() : QStringLiteral("SystemGroup ") + group));

    // cupsd's stderr goes to the test's stderr; -f keeps it in the foreground as the QProcess
    // child, and -c and -s name the two config files.
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd_.start(QStringLiteral("cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                  d + QStringLiteral("/cups-files.conf")});
    if (!cupsd_.waitForStarted()) {
        fail(QStringLiteral("cupsd did not start: %1").arg(cupsd_.errorString()));
        return;
    }
    // Ready means the socket file exists and a CUPS-Get-Printers request ends in OK or not-found
    // (a fresh server with no printers); the reply itself is discarded.
    const auto answers = [this] {
        if (!QFileInfo::exists(socketPath()))
            return false;
        const Http http(socketPath());
        if (!http.get())
            return false;
        ippDelete(cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_PRINTERS), "/"));
        return cupsLastError() == IPP_STATUS_OK || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    };
    // Polls until cupsd answers or exits, for up to kStartWaitMs; the second check keeps a cupsd
    // that died during the wait from counting as ready.
    ready_ = QTest::qWaitFor([&] { return cupsd_.state() != QProcess::Running || answers(); }, kStartWaitMs) &&
             cupsd_.state() == QProcess::Running;
    if (!ready_) {
        fail(QStringLiteral("cupsd does not answer on %1").arg(socketPath()));
        return;
    }
    // The program reaches the spooler the ordinary way; only the server differs.
    oldServer_ = swapEnv("CUPS_SERVER", socketPath().toUtf8());
    // Unsetting LPDEST and PRINTER leaves the default queue to this server; cupsSetServer applies
    // the same server to this process's own CUPS calls.
    oldLpdest_ = swapEnv("LPDEST", QByteArray());
    oldPrinter_ = swapEnv("PRINTER", QByteArray());
    cupsSetServer(socketPath().toUtf8().constData());
}

PrintServer::~PrintServer()
{
    // cupsd gets a terminate and 10 s to exit before it is killed.
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished();
        }
    }
    // Each listener gets 5 s after terminate before it is killed.
    for (const auto &listener : std::as_const(listeners_)) {
        listener->terminate();
        if (!listener->waitForFinished(5000)) {
            listener->kill();
            listener->waitForFinished();
        }
    }
    // The variables were swapped only when the constructor reached ready_, so they are restored
    // only then; cupsSetServer(nullptr) returns the library to its default server lookup.
    if (ready_) {
        swapEnv("CUPS_SERVER", oldServer_);
        swapEnv("LPDEST", oldLpdest_);
        swapEnv("PRINTER", oldPrinter_);
        cupsSetServer(nullptr);
    }
}

QString PrintServer::socketPath() const
{
    return dir_.path() + QStringLiteral("/cups.sock");
}

// Keeps the reason plus the last 2000 bytes of cupsd's error_log, if there is one, for
// errorText(); it does not touch ready_.
QString PrintServer::fail(const QString &why)
{
    QFile log(dir_.path() + QStringLiteral("/error_log"));
    error_ = why;
    if (log.open(QIODevice::ReadOnly))
        error_ += QStringLiteral("\n") + QString::fromUtf8(log.readAll().right(2000));
    return error_;
}

bool PrintServer::ippCommand(int operation, const QString &queue, const QString &deviceUri) const
{
    const Http http(socketPath());
    if (!http.get())
        return false;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.toUtf8().constData());
    ipp_t *request = ippNewRequest(ipp_op_t(operation));
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (!deviceUri.isEmpty()) {
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, deviceUri.toUtf8().constData());
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    }
    ippDelete(cupsDoRequest(http.get(), request, "/admin/"));
    // Any successful status counts, including one where attributes were ignored or substituted,
    // since all of them lie below the redirection range.
    return cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// The listener is stored in listeners_ before the wait, so the destructor stops it even when a
// later step fails. The queue is added only after the listener accepts connections on its port.
bool PrintServer::addRawQueue(const QString &name, bool makeDefaultQueue)
{
    if (!ready_)
        return false;
    const int port = freeLoopbackPort();
    const QString file = dir_.path() + QStringLiteral("/captured/") + name;
    auto listener = std::make_shared<QProcess>();
    listener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -u copies in one direction only, from TCP to the file; fork serves each connection in a
    // child process, and append keeps the bytes from earlier connections.
    listener->start(QStringLiteral("socat"),
                    {QStringLiteral("-u"), QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr,fork").arg(port),
                     QStringLiteral("OPEN:%1,creat,append").arg(file)});
    if (port == 0 || !listener->waitForStarted())
        return false;
    listeners_.insert(name, listener);
    if (!QTest::qWaitFor([&] { return listener->state() != QProcess::Running || accepts(port); }, kStartWaitMs) ||
        listener->state() != QProcess::Running)
        return false;
    if (!ippCommand(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, QStringLiteral("socket://127.0.0.1:%1").arg(port)))
        return false;
    // With makeDefaultQueue false this is true at once; otherwise the result is that of setting
    // the default.
    return !makeDefaultQueue || makeDefault(name);
}

bool PrintServer::makeDefault(const QString &name)
{
    return ippCommand(IPP_OP_CUPS_SET_DEFAULT, name);
}

// Empty when nothing has arrived yet, because socat has not created the file, or when the name is
// unknown.
QByteArray PrintServer::captured(const QString &name) const
{
    QFile f(dir_.path() + QStringLiteral("/captured/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pausing the printer leaves new jobs pending, so they count in waitingJobs().
bool PrintServer::holdJobs(const QString &name)
{
    return ippCommand(IPP_OP_PAUSE_PRINTER, name);
}

// Create-Job first, then a single raw document sent as the last one and written in one piece. Any
// failing step returns 0, which is also what cupsCreateJob gives on error.
int PrintServer::submitJob(const QString &queue, const QByteArray &bytes, const QString &title)
{
    const Http http(socketPath());
    if (!http.get())
        return 0;
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int id = cupsCreateJob(http.get(), name.constData(), jobTitle.constData(), 0, nullptr);
    if (id == 0)
        return 0;
    if (cupsStartDocument(http.get(), name.constData(), id, jobTitle.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(http.get(), bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(http.get(), name.constData()) != IPP_STATUS_OK)
        return 0;
    return id;
}

// Lists the queue's jobs for every user, completed ones included. Canceled, aborted and completed
// are the job states at or above IPP_JSTATE_CANCELED, so those are the finished ones. The result
// is sorted by ascending id.
QList<PrintServer::Job> PrintServer::jobs(const QString &queue) const
{
    QList<Job> out;
    const Http http(socketPath());
    if (!http.get())
        return out;
    cups_job_t *list = nullptr;
    const int count = cupsGetJobs2(http.get(), &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        out.append({list[i].id, QString::fromUtf8(list[i].title), list[i].state >= IPP_JSTATE_CANCELED});
    cupsFreeJobs(count, list);
    std::sort(out.begin(), out.end(), [](const Job &a, const Job &b) { return a.id < b.id; });
    return out;
}

// Counts every job not yet finished, whether pending, held, processing or stopped.
int PrintServer::waitingJobs(const QString &queue) const
{
    int waiting = 0;
    for (const Job &job : jobs(queue))
        waiting += job.finished ? 0 : 1;
    return waiting;
}

// A paused queue keeps its jobs pending, so this returns false after kStartWaitMs.
bool PrintServer::waitUntilPrinted(const QString &queue) const
{
    return QTest::qWaitFor([&] { return waitingJobs(queue) == 0; }, kStartWaitMs);
}

} // namespace harness
