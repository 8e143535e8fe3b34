#pragma once
// The dairy's database server, reached through ODBC as the connection "upload". It is
// opened only while an upload runs and closed whichever way the upload ends. Where the
// server is and how to log in are the site's settings in quelm.ini: they are never in
// the program, its logs, its databases or its messages.

#include <QSqlDatabase>
#include <QString>

namespace services {

const QString kUploadConnection = QStringLiteral("upload");

// The group [upload_server] of quelm.ini; a missing key keeps the value below.
struct UploadServerSettings {
    QString driver = QStringLiteral("FreeTDS"); // the ODBC driver's registered name
    QString server;                             // host name or address
    int port = 1433;
    QString catalog = QStringLiteral("quelm");
    QString user;
    QString password;
    // An unreachable server must be reported within seconds, not after the system's
    // default wait of a minute or more.
    int loginTimeoutSeconds = 5;
    // A server that stops answering in the middle of an upload ends it after this long.
    int requestTimeoutSeconds = 30;
    // Further driver keywords, "Key=Value;Key=Value" (for example TDS_Version=7.4).
    QString options;
};

UploadServerSettings uploadServerSettings();
void storeUploadServerSettings(const UploadServerSettings &settings);

// The ODBC connection string for the settings. A value holding ; { } = or a blank at
// either end is braced, so no value can add keywords of its own.
QString odbcConnectionString(const UploadServerSettings &settings);

// The connection "upload", open for as long as this object lives.
class UploadConnection {
public:
    UploadConnection() = default;
    ~UploadConnection();
    UploadConnection(const UploadConnection &) = delete;
    UploadConnection &operator=(const UploadConnection &) = delete;

    // Opens it with the site's settings; false with errorText() on failure.
    bool open();
    QSqlDatabase db() const;

    // Why the last step failed, with the login masked, fit for the log.
    QString errorText() const { return error_; }
    // Masks the login in a server's or driver's message.
    QString masked(const QString &text) const;

private:
    bool added_ = false;
    QString user_;
    QString password_;
    QString error_;
};

} // namespace services
