/*
 * Gives a test a PostgreSQL cluster of its own in a temporary folder. The constructor finds the
 * newest installed server programs, runs initdb, picks a free loopback port and starts the server.
 * It then makes a random login and a "quelm" catalog whose future tables and sequences that login
 * may use, and sets ready_ only once every step has passed; on the first failure it records the
 * reason in error_ and returns. Every server program goes through runAsOwner, which runs it as the
 * postgres user when the process is root. psql runs SQL as the superuser over the cluster's own
 * socket folder, and uploadSettings gives the code under test the same port, catalog and login
 * over TCP.
 */
#include "pg_server.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QVersionNumber>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace harness {
namespace {

QString randomText(int length)
{
    // Lower-case letters and digits only, so the text can stand unquoted as a role name and inside
    // single quotes as a password.
    static const char letters[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return text;
}

// The newest installed server's programs (Debian keeps them per major version).
QString serverBinDir()
{
    // Folders are compared as version numbers, so "16" beats "9". Folders without bin/pg_ctl are
    // skipped, and the result is empty when none qualifies.
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString best;
    QVersionNumber bestVersion;
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QVersionNumber v = QVersionNumber::fromString(entry);
        if (QFile::exists(root.filePath(entry + QStringLiteral("/bin/pg_ctl"))) && v > bestVersion) {
            bestVersion = v;
            best = root.filePath(entry + QStringLiteral("/bin"));
        }
    }
    return best;
}

bool runningAsRoot()
{
    // Effective user id: a process running with root's rights counts as root even when started by
    // another user.
    return ::geteuid() == 0;
}

} // namespace

int freeLoopbackPort()
{
    // Returns 0 when no socket can be made or bound.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname reads back which one it chose before
    // the socket is closed.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

PgServer::PgServer()
{
    binDir_ = serverBinDir();
    if (binDir_.isEmpty()) {
        error_ = QStringLiteral("no PostgreSQL server is installed under /usr/lib/postgresql");
        return;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    // initdb and pg_ctl will not run as root, so the folder must belong to the postgres user that
    // runuser switches to.
    if (runningAsRoot()) {
        const passwd *owner = ::getpwnam("postgres");
        if (!owner || ::chown(QFile::encodeName(dir_.path()).constData(), owner->pw_uid, owner->pw_gid) != 0) {
            error_ = QStringLiteral("the temporary folder cannot be given to the postgres user");
            return;
        }
    }
    dataDir_ = dir_.filePath(QStringLiteral("data"));
    QString output;
    // Local socket logins need no password, while TCP logins use SCRAM; --no-sync skips flushing,
    // since the cluster is thrown away.
    if (!runAsOwner(bin(QStringLiteral("initdb")),
                    {QStringLiteral("-D"), dataDir_, QStringLiteral("-U"), QStringLiteral("postgres"),
                     QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
                     QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                     QStringLiteral("--no-sync")},
                    &output)) {
        error_ = QStringLiteral("initdb failed: ") + output;
        return;
    }
    port_ = freeLoopbackPort();
    if (!start())
        return;
    // A fresh login and password each run; the leading "u" makes the name begin with a letter.
    user_ = QStringLiteral("u") + randomText(10);
    password_ = randomText(24);
    // Tables the test makes as the superuser are the login's to read and write, as the
    // dairy's table is for the society's login.
    const bool made = runPsql(QStringLiteral("postgres"),
                              QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(user_, password_)) &&
                      runPsql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE quelm")) &&
                      runPsql(QStringLiteral("quelm"),
                              QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON TABLES TO %1; "
                                             "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON SEQUENCES TO %1")
                                  .arg(user_));
    if (!made) {
        error_ = QStringLiteral("the login and the catalog cannot be made");
        return;
    }
    ready_ = true;
}

PgServer::~PgServer()
{
    // An immediate stop is enough, since the data is thrown away with the folder.
    if (running_)
        stop(true);
    // The driver's installed settings turn its communication log on for the whole
    // process; the log of this test process goes with the server.
    const QDir driverLogs(QStringLiteral("/tmp"));
    // Only logs whose names end in this process's id are removed, leaving those of other
    // processes.
    for (const QString &log : driverLogs.entryList({QStringLiteral("psqlodbc_*%1.log").arg(::getpid())}, QDir::Files))
        QFile::remove(driverLogs.filePath(log));
}

QString PgServer::bin(const QString &tool) const
{
    return QDir(binDir_).filePath(tool);
}

// Merged channels put the program's error text into output as well. On a timeout the process is
// killed and reaped, and output names the program.
bool PgServer::runAsOwner(const QString &program, const QStringList &args, QString *output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(dir_.path());
    if (runningAsRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
                          args);
    else
        process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        if (output)
            *output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // Success needs both a normal exit and exit code 0; a crash or a non-zero exit counts as
    // failure.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PgServer::start()
{
    // The socket folder is the cluster's own, so that no other server on the machine
    // is in the way; the data need not survive a crash of the machine.
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -c port=%1 -c unix_socket_directories=%2 "
                                           "-c fsync=off -c full_page_writes=off")
                                .arg(port_)
                                .arg(dir_.path());
    QString output;
    if (!runAsOwner(bin(QStringLiteral("pg_ctl")),
                    {QStringLiteral("-D"), dataDir_, QStringLiteral("-l"), dir_.filePath(QStringLiteral("server.log")),
                     QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                     QStringLiteral("start")},
                    &output)) {
        QFile log(dir_.filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        // pg_ctl's own output seldom says why; server.log holds the server's reason.
        error_ = QStringLiteral("the server did not start: ") + output + QString::fromUtf8(log.readAll());
        return false;
    }
    running_ = true;
    return true;
}

bool PgServer::stop(bool immediately)
{
    QString output;
    const bool ok = runAsOwner(bin(QStringLiteral("pg_ctl")),
                               {QStringLiteral("-D"), dataDir_, QStringLiteral("-m"),
                                immediately ? QStringLiteral("immediate") : QStringLiteral("fast"),
                                QStringLiteral("-w"), QStringLiteral("stop")},
                               &output);
    // running_ is cleared only when pg_ctl reports success, so the destructor tries again after a
    // failed stop.
    if (ok)
        running_ = false;
    else
        error_ = QStringLiteral("the server did not stop: ") + output;
    return ok;
}

bool PgServer::runPsql(const QString &catalog, const QString &sql, QStringList *rows)
{
    QString output;
    const bool done =
        runAsOwner(bin(QStringLiteral("psql")),
                   {QStringLiteral("-h"), dir_.path(), QStringLiteral("-p"), QString::number(port_),
                    QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), catalog,
                    QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                    QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql},
                   &output);
    if (!done)
        qWarning().noquote() << "psql failed:" << output;
    else if (rows)
        *rows = output.split(u'\n', Qt::SkipEmptyParts);
    return done;
}

QStringList PgServer::psql(const QString &sql, bool *ok)
{
    QStringList rows;
    // Always runs against the quelm catalog as the superuser; ok, when given, reports whether psql
    // succeeded.
    const bool done = runPsql(QStringLiteral("quelm"), sql, &rows);
    if (ok)
        *ok = done;
    return rows;
}

services::UploadServerSettings PgServer::uploadSettings() const
{
    services::UploadServerSettings s;
    // The ODBC driver name; the code under test connects over TCP with the random login, not as
    // the superuser.
    s.driver = QStringLiteral("PostgreSQL Unicode");
    s.server = QStringLiteral("127.0.0.1");
    s.port = port_;
    s.catalog = QStringLiteral("quelm");
    s.user = user_;
    s.password = password_;
    return s;
}

} // namespace harness
