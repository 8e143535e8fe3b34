#pragma once
// The settings tables the master and settings screens keep: the device ports
// (PORT_SETTINGS, one row per port and device), the scale model (WEIGHING_MODEL), the
// printer mode (PRINTER), the export folder (EXPORT_PATH) and the bank-details password
// (BANK_PASSWORD), and the days of the daily backup copies (BACKUP_DATES). All but
// PORT_SETTINGS and BACKUP_DATES are one-row tables: their first row is the one
// with the lowest rowid, and a save writes that row or adds it.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace store {

const QString kPortSettings = QStringLiteral("PORT_SETTINGS");
const QString kWeighingModel = QStringLiteral("WEIGHING_MODEL");
const QString kPrinter = QStringLiteral("PRINTER");
const QString kExportPath = QStringLiteral("EXPORT_PATH");
const QString kBankPassword = QStringLiteral("BANK_PASSWORD");

// ---- PORT_SETTINGS -------------------------------------------------------------------

// The rows for the port grid, in device order: port_number, device_name, speed.
QSqlQuery portSettingsGridRows(const QSqlDatabase &db);

// Whether a row names the port, or the device (without regard to case). Throws SqlError.
bool portSaved(const QSqlDatabase &db, int port);
bool deviceSaved(const QSqlDatabase &db, const QString &device);

// Adds one row. Throws SqlError.
void insertPortRow(const QSqlDatabase &db, int port, const QString &device, const QString &speed);

// Removes the rows whose device and speed equal the texts exactly (case counts), so that
// only the row shown goes. Throws SqlError.
void deletePortRow(const QSqlDatabase &db, int port, const QString &device, const QString &speed);

// ---- WEIGHING_MODEL ------------------------------------------------------------------

// The rows for the model grid, first row first: device_name.
QSqlQuery weighingModelGridRows(const QSqlDatabase &db);

// Writes the model into the first row. Throws SqlError.
void storeWeighingModel(QSqlDatabase db, const QString &model);

// The first row's model; nothing when the table is empty. Throws SqlError.
std::optional<QString> weighingModel(const QSqlDatabase &db);

// ---- PRINTER -------------------------------------------------------------------------

// PRINTER.printer_model of the first row; nothing without a row. Throws SqlError.
std::optional<QString> printerModel(const QSqlDatabase &db);

// Writes the printer mode into the first row. Throws SqlError.
void storePrinterModel(QSqlDatabase db, const QString &mode);

// ---- EXPORT_PATH ---------------------------------------------------------------------

// Writes the folder into the first row. Throws SqlError.
void storeExportPath(QSqlDatabase db, const QString &folder);

// ---- BANK_PASSWORD -------------------------------------------------------------------

// The first row's password as stored (a salted hash, or a plain value from an older
// database); nothing when the table holds no row. Throws SqlError.
std::optional<QString> storedBankPassword(const QSqlDatabase &db);

// Writes the password into the first row, in its own transaction or in the caller's.
// Throws SqlError.
void storeBankPassword(QSqlDatabase db, const QString &stored);
void writeBankPassword(const QSqlDatabase &db, const QString &stored);

// ---- PORT_SETTINGS as the entry screens read it --------------------------------------

// A device kind's stored values, Null where the row holds none.
struct PortReading {
    QVariant portNumber;
    QVariant speed;
};

// The first row (lowest rowid) whose device_name is exactly `kind`: the column compares
// without regard to case, the device kinds do not. Nothing without such a row. Throws
// SqlError.
std::optional<PortReading> firstPortReading(const QSqlDatabase &db, const QString &kind);

// ---- EXPORT_PATH and BACKUP_DATES as the closing backup reads them --------------------

// The first EXPORT_PATH row's file_path as stored; empty without a row. Throws SqlError.
QString exportPath(const QSqlDatabase &db);

// Whether BACKUP_DATES holds the day (its ddMMyyyy text). Throws SqlError.
bool backupDayRecorded(const QSqlDatabase &db, const QString &dayText);

// Records the day in BACKUP_DATES. Throws SqlError.
void recordBackupDay(const QSqlDatabase &db, const QString &dayText);

} // namespace store
