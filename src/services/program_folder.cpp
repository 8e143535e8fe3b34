/*
 * Places every program file under one folder: QUELM_HOME made absolute when set, else the
 * executable's folder; siteSettings creates quelm.ini there empty when missing.
 */
#include "services/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace services {

QString programFolder()
{
    const QString home = qEnvironmentVariable("QUELM_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString programPath(const QString &relative)
{
    return QDir(programFolder()).filePath(relative);
}

std::unique_ptr<QSettings> siteSettings()
{
    const QString path = programPath(QStringLiteral("quelm.ini"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    // Applied on every call, so an existing quelm.ini is also narrowed to its owner.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace services
