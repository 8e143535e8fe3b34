#pragma once
// The reads of the one-row records that the program's shell and its report headings
// take at their start: the society (SOCIETY_MASTER), the weighing model (WEIGHING_MODEL)
// and the printer mode (PRINTER). Each is the first row, the one with the lowest rowid.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace store {

// The society's name; nothing without a row or when the row holds no name. Throws
// SqlError.
std::optional<QString> societyName(const QSqlDatabase &db);

// The society as report headings name it, the values as stored.
struct SocietyHeading {
    QVariant name;
    QVariant registrationNo;
};
// Nothing without a row. Throws SqlError.
std::optional<SocietyHeading> societyHeading(const QSqlDatabase &db);

// WEIGHING_MODEL.device_name; nothing without a row. Throws SqlError.
std::optional<QString> weighingModel(const QSqlDatabase &db);

// PRINTER.printer_model; nothing without a row. Throws SqlError.
std::optional<QString> printerModel(const QSqlDatabase &db);

} // namespace store
