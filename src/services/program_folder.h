#pragma once
// Everything the program reads and writes lives in one folder: the executable's own,
// or the one named by QUELM_HOME.

#include <QSettings>
#include <QString>
#include <memory>

namespace services {

QString programFolder();
QString programPath(const QString &relative);

// quelm.ini in the program folder, created readable by its owner only.
std::unique_ptr<QSettings> siteSettings();

} // namespace services
