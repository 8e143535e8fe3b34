#pragma once
// The two databases of the program folder's DATA/: the main one (every table but the
// SNF penalties) and the SNF one. Both are opened once at start-up as the connections
// "main" and "snf" and stay open for the whole run.

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace services {

const QString kMainConnection = QStringLiteral("main");
const QString kSnfConnection = QStringLiteral("snf");

QSqlDatabase mainDb();
QSqlDatabase snfDb();

// Opens both databases. A program folder without DATA/ is a first start: DATA/ is made
// and both files get the full schema. A DATA/ whose file is missing or unreadable is
// never replaced by an empty copy: the result is the message naming the file.
std::optional<QString> openDatabases();

// Closes and forgets both connections (tests that start the program twice).
void closeDatabases();

} // namespace services
