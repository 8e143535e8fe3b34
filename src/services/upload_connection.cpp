/*
 * Reads and writes the [upload_server] group of the site's settings, turns it into an ODBC
 * connection string, and owns the named connection an upload uses. open() reads the settings,
 * keeps the login for masking, checks the driver and the server, then adds and opens the
 * connection. The destructor closes and removes the connection only if open() got as far as adding
 * it. Server, catalog and login pass through odbcValue and the driver through braced, while the
 * options are appended as written. Each error text open() keeps from the driver passes through
 * masked first.
 */
#include "services/upload_connection.h"

#include "services/program_folder.h"

#include <QRegularExpression>
#include <QSqlError>

namespace services {
namespace {

const QString kGroup = QStringLiteral("upload_server");

// Doubles each closing brace and then wraps the value in braces, so a brace inside cannot end the
// value early: a}b becomes {a}}b}.
QString braced(const QString &value)
{
    QString inner = value;
    inner.replace(u'}', QStringLiteral("}}"));
    return u'{' + inner + u'}';
}

QString odbcValue(const QString &value)
{
    // Plain values stay as written, so db1 stays db1, while p;w becomes {p;w}; a blank at either
    // end also forces braces so that the blank is kept.
    const bool special = value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value.contains(u'=') ||
                         value != value.trimmed();
    return special ? braced(value) : value;
}

// A value with a comma that was written without quotes reads back as a list; it is the
// text as written all the same.
QString textValue(const QSettings &ini, const QString &key, const QString &fallback)
{
    const QVariant value = ini.value(key, fallback);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

UploadServerSettings uploadServerSettings()
{
    const auto ini = siteSettings();
    UploadServerSettings s;
    ini->beginGroup(kGroup);
    s.driver = textValue(*ini, QStringLiteral("driver"), s.driver);
    s.server = textValue(*ini, QStringLiteral("server"), s.server);
    s.port = ini->value(QStringLiteral("port"), s.port).toInt();
    s.catalog = textValue(*ini, QStringLiteral("catalog"), s.catalog);
    s.user = textValue(*ini, QStringLiteral("user"), s.user);
    s.password = textValue(*ini, QStringLiteral("password"), s.password);
    s.loginTimeoutSeconds = ini->value(QStringLiteral("login_timeout"), s.loginTimeoutSeconds).toInt();
    s.requestTimeoutSeconds = ini->value(QStringLiteral("request_timeout"), s.requestTimeoutSeconds).toInt();
    s.options = textValue(*ini, QStringLiteral("options"), s.options);
    ini->endGroup();
    return s;
}

void storeUploadServerSettings(const UploadServerSettings &s)
{
    const auto ini = siteSettings();
    ini->beginGroup(kGroup);
    ini->setValue(QStringLiteral("driver"), s.driver);
    ini->setValue(QStringLiteral("server"), s.server);
    ini->setValue(QStringLiteral("port"), s.port);
    ini->setValue(QStringLiteral("catalog"), s.catalog);
    ini->setValue(QStringLiteral("user"), s.user);
    ini->setValue(QStringLiteral("password"), s.password);
    ini->setValue(QStringLiteral("login_timeout"), s.loginTimeoutSeconds);
    ini->setValue(QStringLiteral("request_timeout"), s.requestTimeoutSeconds);
    ini->setValue(QStringLiteral("options"), s.options);
    ini->endGroup();
    // Written out now rather than when the settings object goes away, so the file holds the new
    // values as soon as this returns.
    ini->sync();
}

QString odbcConnectionString(const UploadServerSettings &s)
{
    // With server db1, the default port and catalog, user u and password a;b this gives
    // DRIVER={FreeTDS};SERVER=db1;PORT=1433;DATABASE=quelm;UID=u;PWD={a;b};
    QString text = QStringLiteral("DRIVER=%1;SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6;")
                       .arg(braced(s.driver), odbcValue(s.server), QString::number(s.port), odbcValue(s.catalog),
                            odbcValue(s.user), odbcValue(s.password));
    // The options are added unbraced because they are meant as keywords; a missing final semicolon
    // is supplied so the string stays a run of Key=Value; pairs.
    const QString extra = s.options.trimmed();
    if (!extra.isEmpty())
        text += extra.endsWith(u';') ? extra : extra + u';';
    return text;
}

UploadConnection::~UploadConnection()
{
    // Nothing was added when open() stopped before addDatabase, so there is no connection to
    // remove.
    if (!added_)
        return;
    {
        // The handle lives in its own block so it is gone before removeDatabase, which Qt reports
        // as still in use while any QSqlDatabase copy of the connection exists.
        QSqlDatabase db = QSqlDatabase::database(kUploadConnection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(kUploadConnection);
}

bool UploadConnection::open()
{
    const UploadServerSettings s = uploadServerSettings();
    // Kept before any check can fail, so masked() already knows the login for every error this
    // call reports.
    user_ = s.user;
    password_ = s.password;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
        error_ = QStringLiteral("the ODBC database driver of Qt is not installed");
        return false;
    }
    if (s.server.trimmed().isEmpty()) {
        error_ = QStringLiteral("no server is set in quelm.ini [%1] server").arg(kGroup);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kUploadConnection);
    // Set as soon as the connection is added, so the destructor removes it even when the open
    // below fails.
    added_ = true;
    db.setDatabaseName(odbcConnectionString(s));
    // qMax keeps each timeout at one second or more; in ODBC a zero timeout means waiting without
    // limit.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
                             .arg(qMax(1, s.loginTimeoutSeconds))
                             .arg(qMax(1, s.requestTimeoutSeconds)));
    if (!db.open()) {
        error_ = masked(db.lastError().text());
        return false;
    }
    return true;
}

QSqlDatabase UploadConnection::db() const
{
    // false: this only looks the connection up and never opens it; before open() has added it, the
    // result is an invalid database.
    return QSqlDatabase::database(kUploadConnection, false);
}

QString UploadConnection::masked(const QString &text) const
{
    QString out = text;
    // The longer one first, so that a user name inside the password leaves no trace of
    // it; a secret counts only as a whole word, so that a short login leaves the rest
    // of the message readable.
    for (const QString &secret :
         password_.size() >= user_.size() ? QStringList{password_, user_} : QStringList{user_, password_}) {
        if (secret.isEmpty())
            continue;
        // With user bob, the message login bob failed for bobby becomes login *** failed for
        // bobby.
        const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(secret)));
        out.replace(word, QStringLiteral("***"));
    }
    return out;
}

} // namespace services
