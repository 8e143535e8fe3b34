/*
 * Reads and writes the installation's settings tables through services::runSql and
 * services::scalar, one small function per query. The one-row tables (weighing model, printer,
 * export path, bank password) are saved through storeFirstRow or writeFirstRow and read back from
 * the row with the lowest rowid. Their grids order by rowid as well, so the grid's first line, the
 * reader and the writer all mean the same row. PORT_SETTINGS and BACKUP_DATES hold many rows and
 * are looked up by value.
 */
#include "store/settings_tables.h"

#include "services/sql.h"
#include "store/rows.h"

namespace store {

// ---- PORT_SETTINGS -------------------------------------------------------------------

QSqlQuery portSettingsGridRows(const QSqlDatabase &db)
{
    // Rows with equal device_name come back in no set order among themselves.
    return services::runSql(
        db, QStringLiteral("SELECT port_number, device_name, speed FROM PORT_SETTINGS ORDER BY device_name"));
}

bool portSaved(const QSqlDatabase &db, int port)
{
    // An invalid scalar result is taken as no matching row. A stored NULL port_number never equals
    // :port, so it never counts.
    return services::scalar(db, QStringLiteral("SELECT port_number FROM PORT_SETTINGS WHERE port_number = :port"),
                            {{QStringLiteral("port"), port}})
        .isValid();
}

bool deviceSaved(const QSqlDatabase &db, const QString &device)
{
    // The = here uses the column's own collation, unlike deletePortRow, which forces BINARY.
    return services::scalar(db, QStringLiteral("SELECT device_name FROM PORT_SETTINGS WHERE device_name = :device"),
                            {{QStringLiteral("device"), device}})
        .isValid();
}

void insertPortRow(const QSqlDatabase &db, int port, const QString &device, const QString &speed)
{
    services::runSql(
        db, QStringLiteral(R"(
        INSERT INTO PORT_SETTINGS (port_number, device_name, speed) VALUES (:port, :device, :speed))"),
        {{QStringLiteral("port"), port}, {QStringLiteral("device"), device}, {QStringLiteral("speed"), speed}});
}

void deletePortRow(const QSqlDatabase &db, int port, const QString &device, const QString &speed)
{
    // COLLATE BINARY on both text tests makes the match byte-exact whatever collation the columns
    // declare, and all three values must match. So of two rows that differ only in the case of
    // device_name, only the one given goes.
    services::runSql(
        db, QStringLiteral(R"(
        DELETE FROM PORT_SETTINGS
        WHERE port_number = :port AND device_name = :device COLLATE BINARY AND speed = :speed COLLATE BINARY)"),
        {{QStringLiteral("port"), port}, {QStringLiteral("device"), device}, {QStringLiteral("speed"), speed}});
}

// ---- WEIGHING_MODEL ------------------------------------------------------------------

QSqlQuery weighingModelGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral("SELECT device_name FROM WEIGHING_MODEL ORDER BY rowid"));
}

void storeWeighingModel(QSqlDatabase db, const QString &model)
{
    storeFirstRow(db, kWeighingModel, {{QStringLiteral("device_name"), model}});
}

std::optional<QString> printerModel(const QSqlDatabase &db)
{
    const QVariant model =
        services::scalar(db, QStringLiteral("SELECT printer_model FROM PRINTER ORDER BY rowid LIMIT 1"));
    // An invalid result means the PRINTER table has no row; any other value is returned as text.
    if (!model.isValid())
        return std::nullopt;
    return model.toString();
}

std::optional<QString> weighingModel(const QSqlDatabase &db)
{
    const QVariant model =
        services::scalar(db, QStringLiteral("SELECT device_name FROM WEIGHING_MODEL ORDER BY rowid LIMIT 1"));
    if (!model.isValid())
        return std::nullopt;
    return model.toString();
}

// ---- PRINTER -------------------------------------------------------------------------

void storePrinterModel(QSqlDatabase db, const QString &mode)
{
    storeFirstRow(db, kPrinter, {{QStringLiteral("printer_model"), mode}});
}

// ---- EXPORT_PATH ---------------------------------------------------------------------

void storeExportPath(QSqlDatabase db, const QString &folder)
{
    storeFirstRow(db, kExportPath, {{QStringLiteral("file_path"), folder}});
}

// ---- BANK_PASSWORD -------------------------------------------------------------------

std::optional<QString> storedBankPassword(const QSqlDatabase &db)
{
    // Unlike the scalar reads, this steps the query itself. A row whose bank_password is NULL
    // still yields a value, an empty string; only a table with no rows gives nothing.
    QSqlQuery q =
        services::runSql(db, QStringLiteral("SELECT bank_password FROM BANK_PASSWORD ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void storeBankPassword(QSqlDatabase db, const QString &stored)
{
    // Goes through storeFirstRow, which takes the connection by value as every save in this file
    // does.
    storeFirstRow(db, kBankPassword, {{QStringLiteral("bank_password"), stored}});
}

void writeBankPassword(const QSqlDatabase &db, const QString &stored)
{
    // The same write through writeFirstRow on a const connection, for a caller that already holds
    // the transaction.
    writeFirstRow(db, kBankPassword, {{QStringLiteral("bank_password"), stored}});
}

// ---- PORT_SETTINGS as the entry screens read it --------------------------------------

std::optional<PortReading> firstPortReading(const QSqlDatabase &db, const QString &kind)
{
    // The SQL = uses the column's collation, so rows spelled otherwise can come back too.
    QSqlQuery rows = services::runSql(db, QStringLiteral(R"(
        SELECT device_name, port_number, speed FROM PORT_SETTINGS WHERE device_name = :kind ORDER BY rowid)"),
                                      {{QStringLiteral("kind"), kind}});
    while (rows.next()) {
        // The re-check is exact to each UTF-16 unit and keeps the first passing row in rowid
        // order. E.g. with rows 'scale' then 'Scale' and kind 'Scale', the first is skipped and
        // the second returned.
        if (rows.value(0).toString() == kind)
            return PortReading{rows.value(1), rows.value(2)};
    }
    return std::nullopt;
}

// ---- EXPORT_PATH and BACKUP_DATES as the closing backup reads them --------------------

QString exportPath(const QSqlDatabase &db)
{
    // toString of an invalid result is empty, so no row and a NULL file_path both give an empty
    // string.
    return services::scalar(db, QStringLiteral("SELECT file_path FROM EXPORT_PATH ORDER BY rowid LIMIT 1")).toString();
}

bool backupDayRecorded(const QSqlDatabase &db, const QString &dayText)
{
    // SELECT 1 with LIMIT 1 answers existence only. The day text must match exactly as
    // recordBackupDay wrote it.
    return services::scalar(db, QStringLiteral("SELECT 1 FROM BACKUP_DATES WHERE backup_date = :day LIMIT 1"),
                            {{QStringLiteral("day"), dayText}})
        .isValid();
}

void recordBackupDay(const QSqlDatabase &db, const QString &dayText)
{
    // Inserts without looking for the day first; backupDayRecorded is the check that keeps one row
    // per day.
    services::runSql(db, QStringLiteral("INSERT INTO BACKUP_DATES (backup_date) VALUES (:day)"),
                     {{QStringLiteral("day"), dayText}});
}

} // namespace store
