#pragma once
// A real database server for the upload tests: a PostgreSQL cluster of the test's own,
// made in a temporary folder, listening on 127.0.0.1 at a free port, with a catalog
// "quelm" and a login made up for this run. The program reaches it through the same
// ODBC code as the dairy's server, with the "PostgreSQL Unicode" driver.
//
// initdb, pg_ctl and psql run as the postgres user when the test runs as root (the
// server refuses to run as root), otherwise as the test's own user.

#include "services/upload_connection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace harness {

// A loopback port that nothing listens on at the moment of the call.
int freeLoopbackPort();

class PgServer {
public:
    PgServer();
    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    bool isReady() const { return ready_; }
    QString errorText() const { return error_; }
    int port() const { return port_; }

    // Stops the server; `immediately` drops every connection at once, as a server that
    // goes away does.
    bool stop(bool immediately = true);
    bool start();

    // Runs SQL as the cluster's superuser in the catalog "quelm"; the rows come back one
    // per line, columns separated by "|".
    // A failure is logged and gives an empty list; `ok` tells it apart from no rows.
    QStringList psql(const QString &sql, bool *ok = nullptr);

    // The settings that point the program at this server.
    services::UploadServerSettings uploadSettings() const;
    QString user() const { return user_; }

private:
    bool runAsOwner(const QString &program, const QStringList &args, QString *output = nullptr, int timeoutMs = 120000);
    QString bin(const QString &tool) const;
    bool runPsql(const QString &catalog, const QString &sql, QStringList *rows = nullptr);

    QTemporaryDir dir_;
    QString binDir_;
    QString dataDir_;
    int port_ = 0;
    QString user_;
    QString password_;
    bool ready_ = false;
    bool running_ = false;
    QString error_;
};

} // namespace harness
