#pragma once
// PORT_SETTINGS as the entry screens read it: the port number and settings of a device
// kind. The settings screens write the table; this is only its read.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace store {

// A device kind's stored values, Null where the row holds none.
struct PortReading {
    QVariant portNumber;
    QVariant speed;
};

// The first row (lowest rowid) whose device_name is exactly `kind`: the column compares
// without regard to case, the device kinds do not. Nothing without such a row. Throws
// SqlError.
std::optional<PortReading> firstPortReading(const QSqlDatabase &db, const QString &kind);

} // namespace store
