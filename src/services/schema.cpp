#include "services/schema.h"

#include "services/errors.h"
#include "services/sql.h"

#include <QDebug>
#include <QRegularExpression>

namespace services::schema {
namespace {

// Shipped tables: a failure here means the database cannot be used, so it is raised.
const char *const kShippedMain[] = {
    R"(CREATE TABLE IF NOT EXISTS SOCIETY_MASTER (
        society_name TEXT(255) COLLATE NOCASE, registration_no TEXT(255) COLLATE NOCASE,
        president_name TEXT(255) COLLATE NOCASE, secretary_name TEXT(255) COLLATE NOCASE,
        bank_name TEXT(255) COLLATE NOCASE, account_no TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS PRODUCERS (
        pno REAL, pname TEXT(255) COLLATE NOCASE, fname TEXT(255) COLLATE NOCASE, age REAL,
        doj DATE_TEXT, sex TEXT(255) COLLATE NOCASE, caste TEXT(255) COLLATE NOCASE,
        occupation TEXT(255) COLLATE NOCASE, cat TEXT(255) COLLATE NOCASE, efee REAL,
        shares REAL, amount REAL, nominee TEXT(255) COLLATE NOCASE,
        relation TEXT(255) COLLATE NOCASE, photo BLOB, society REAL))",
    R"(CREATE TABLE IF NOT EXISTS PRODUCERS_ADDITIONAL_DETAILS (
        pno REAL, pname TEXT(255) COLLATE NOCASE, ration_card_no TEXT(255) COLLATE NOCASE,
        aadhar_card_no TEXT(255) COLLATE NOCASE, bank_name TEXT(255) COLLATE NOCASE,
        account_no TEXT(255) COLLATE NOCASE, mobile_no TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS PAISE_AFTER_10_FAT (paise_per_point REAL))",
    R"(CREATE TABLE IF NOT EXISTS RATE_CHART (
        effective_date DATE_TEXT, FAT REAL, snf REAL, lr REAL, Rate REAL,
        milk_type TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS RATE_CHART_REPORT (
        effective_date DATE_TEXT, FAT REAL, snf REAL, lr REAL, Rate REAL,
        milk_type TEXT(255) COLLATE NOCASE))",
    // The day book. Readers copy rows by position, so the order of these columns is fixed.
    R"(CREATE TABLE IF NOT EXISTS MILK_RECEIPTS (
        receipt_date DATE_TEXT, milk_session TEXT(255) COLLATE NOCASE, producer_no REAL,
        producer_name TEXT(255) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE,
        ltrs REAL, fat REAL, lr REAL, snf REAL, rate REAL, amount REAL, record_no REAL,
        receipt_type TEXT(255) COLLATE NOCASE, entry_date DATE_TEXT, entry_time DATE_TEXT,
        deleted_date DATE_TEXT, deleted_time DATE_TEXT, kgs REAL, kg_fat REAL, kg_snf REAL,
        society_name TEXT(255) COLLATE NOCASE, s_no REAL,
        record_status TEXT(255) COLLATE NOCASE DEFAULT 'Active', weighing_ltrs REAL))",
    R"(CREATE TABLE IF NOT EXISTS MILK_RECEIPTS_LOG (
        receipt_date DATE_TEXT, milk_session TEXT(255) COLLATE NOCASE, producer_no REAL,
        producer_name TEXT(255) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE,
        weighing_ltrs REAL, edited_ltrs REAL, fat REAL, edited_fat REAL, lr REAL, snf REAL,
        rate REAL, amount REAL, record_no REAL, entry_date DATE_TEXT, entry_time DATE_TEXT,
        deleted_date DATE_TEXT, deleted_time DATE_TEXT, receipt_type TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS MILK_RECEIPTS_REPORT (
        receipt_date DATE_TEXT, producer_no REAL, producer_name TEXT(255) COLLATE NOCASE,
        milk_type TEXT(255) COLLATE NOCASE, milk_session TEXT(255) COLLATE NOCASE, ltrs REAL,
        lr REAL, fat REAL, snf REAL, rate REAL, amount REAL, record_no REAL, s_no REAL,
        record_status TEXT(255) COLLATE NOCASE, flag REAL, society REAL))",
    R"(CREATE TABLE IF NOT EXISTS DAIRY (
        sno REAL, pno REAL, date DATE_TEXT, day TEXT(255) COLLATE NOCASE,
        tmilk TEXT(255) COLLATE NOCASE, liters REAL, lr REAL, fat REAL, snf REAL, lrate REAL,
        amount REAL, pname TEXT(255) COLLATE NOCASE, cat TEXT(255) COLLATE NOCASE))",
    // The welfare scheme's yearly table and the insurance scheme's nominees, both shipped
    // with their rows by the earlier program; the yearly report marks the first.
    R"(CREATE TABLE IF NOT EXISTS DAIRY_REPORT (
        receipt_date DATE_TEXT, pno REAL, pname TEXT(255) COLLATE NOCASE, tmilk TEXT(255) COLLATE NOCASE,
        liters REAL, amount REAL, flag REAL, society REAL, from_date TEXT(255) COLLATE NOCASE,
        to_date TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS JANASREE (
        pno REAL, pname TEXT(255) COLLATE NOCASE, age REAL, fname TEXT(255) COLLATE NOCASE,
        nominee TEXT(255) COLLATE NOCASE, relation TEXT(255) COLLATE NOCASE, date DATE_TEXT))",
    R"(CREATE TABLE IF NOT EXISTS MASTER_EXPENCES (expence_code REAL, expence_name TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS MASTER_INCOMES (income_code REAL, income_name TEXT(255) COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS MASTER_RECOVERIES (recovery_code REAL, recovery_name TEXT(255) COLLATE NOCASE))",
    // The producers' recoveries, in the order the recoveries entry writes them.
    R"(CREATE TABLE IF NOT EXISTS RECOVERIES_ENTRY (
        recovery_date DATE_TEXT, producer_no REAL, producer_name TEXT(255) COLLATE NOCASE,
        recovery_name TEXT(255) COLLATE NOCASE, amount REAL, record_no REAL))",
    R"(CREATE TABLE IF NOT EXISTS EXPENCES_ENTRY (
        expence_date DATE_TEXT, expence_name TEXT(255) COLLATE NOCASE, amount REAL, record_no REAL))",
    R"(CREATE TABLE IF NOT EXISTS INCOMES_ENTRY (
        income_date DATE_TEXT, income_name TEXT(255) COLLATE NOCASE, amount REAL, record_no REAL))",
    // The statements' work tables (STATEMENT_ABSTRACT_REPORT below); account numbers are
    // text, so their leading zeros stay.
    R"(CREATE TABLE IF NOT EXISTS RECOVERIES_REPORT (
        from_date DATE_TEXT, to_date DATE_TEXT, producer_no REAL, recovery_name TEXT(255) COLLATE NOCASE,
        amount REAL))",
    R"(CREATE TABLE IF NOT EXISTS PAYMENTS_REPORT (producer_no REAL, net_amount REAL))",
    // Sample sales, one row per date, session and milk type ("BUFFALO" or "COW"), and the
    // work table of their reports and of the statements.
    R"(CREATE TABLE IF NOT EXISTS SAMPLE_SALES (
        receipt_date DATE_TEXT, milk_session TEXT(8) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE,
        ltrs REAL, rate REAL, amount REAL))",
    // The sample sale rates, one row per milk type; effective_date only orders the list.
    R"(CREATE TABLE IF NOT EXISTS SAMPLE_SALE_RATES (
        effective_date DATE_TEXT, milk_type TEXT(255) COLLATE NOCASE, rate REAL))",
    R"(CREATE TABLE IF NOT EXISTS SAMPLE_SALES_REPORT (
        receipt_date DATE_TEXT, from_date DATE_TEXT, to_date DATE_TEXT, milk_session TEXT(8) COLLATE NOCASE,
        milk_type TEXT(255) COLLATE NOCASE, ltrs REAL, Rate REAL, amount REAL))",
    // The milk centre's day by day consolidation: per day, session and milk type, the
    // producers who poured, their litres, the average FAT and SNF and the amount.
    R"(CREATE TABLE IF NOT EXISTS RECEIPTS_ENTRY_FO_DUMMY (
        receipt_date DATE_TEXT, milk_session TEXT(8) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE,
        producers REAL, ltrs REAL, fat REAL, snf REAL, amount REAL))",
    // The acquittance register's work table: a row per producer, session and milk type
    // of the period, the recoveries on the producer's last row.
    R"(CREATE TABLE IF NOT EXISTS AQUDANCE_REPORT (
        producer_no REAL, producer_name TEXT(255) COLLATE NOCASE, milk_session TEXT(255) COLLATE NOCASE,
        milk_type TEXT(255) COLLATE NOCASE, ltrs REAL, amount REAL, record_no REAL, recovery_amount REAL,
        from_date DATE_TEXT, to_date DATE_TEXT))",
    // The dairy's and the centre's registers: a row per day, session and milk type.
    R"(CREATE TABLE IF NOT EXISTS DAIRY_INVOICE_REPORT (
        receipt_date DATE_TEXT, milk_session TEXT(255) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE,
        kgs REAL, ltrs REAL, FAT REAL, snf REAL, kg_fat REAL, kg_snf REAL, dairy_Rate REAL, dairy_amount REAL,
        soc_ltrs REAL, society_amount REAL, soc_kgs REAL, soc_fat REAL, soc_snf REAL, soc_kg_fat REAL,
        soc_kg_snf REAL, society_rate REAL))",
    // The dairy's and the centre's base rates, one pair per milk type ("BUFFALO", "COW").
    R"(CREATE TABLE IF NOT EXISTS DAIRY_INVOICE_RATES (
        effective_date DATE_TEXT, milk_type TEXT(255) COLLATE NOCASE, dairy_rate REAL, society_rate REAL))",
    // The dairy's acknowledged figures, one row per date, session and milk type, valued,
    // with the society's own day book totals beside them.
    R"(CREATE TABLE IF NOT EXISTS DAIRY_INVOICE (
        receipt_date DATE_TEXT, milk_session TEXT(8) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE,
        kgs REAL, ltrs REAL, fat REAL, snf REAL, kg_fat REAL, kg_snf REAL, dairy_rate REAL, dairy_amount REAL,
        soc_kgs REAL, soc_ltrs REAL, soc_fat REAL, soc_snf REAL, soc_kg_fat REAL, soc_kg_snf REAL,
        society_rate REAL, society_amount REAL, producer_rate REAL, producer_amount REAL))",
};

const char *const kShippedSnf[] = {
    R"(CREATE TABLE IF NOT EXISTS SNF_PENALITIES (
        milk_type TEXT(255) COLLATE NOCASE, snf REAL, penality REAL))",
};

// An upgrade step whose failure the program has always ignored: it is logged, never shown.
void tolerant(const QSqlDatabase &db, const QString &sql)
{
    ignoringFailure(qPrintable(QStringLiteral("schema upgrade: ") + sql), [&] { runSql(db, sql); });
}

void addColumn(const QSqlDatabase &db, const QString &table, const QString &column, const QString &type)
{
    // A table that cannot be looked at is left as it is, as a failed upgrade step is.
    bool missing = false;
    ignoringFailure(qPrintable(QStringLiteral("schema check: %1.%2").arg(table, column)),
                    [&] { missing = tableExists(db, table) && !columnExists(db, table, column); });
    if (missing)
        tolerant(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
}

bool columnNotNull(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return scalar(db, QStringLiteral("SELECT \"notnull\" FROM pragma_table_info(:table) WHERE name = :column COLLATE NOCASE"),
                  {{QStringLiteral("table"), table}, {QStringLiteral("column"), column}})
               .toInt() == 1;
}

// The statements' work table. Its amount holds the statement lines' sums as numbers and
// the bonus NEFT rows' transfer amounts as the two-decimal texts ("76.10") a bank's upload
// sheet needs, so it is declared without a type: SQLite keeps each value as written.
const QString kStatementAbstractColumns = QStringLiteral(R"((
        from_date DATE_TEXT, to_date DATE_TEXT, producer_no REAL, producer_name TEXT(255) COLLATE NOCASE,
        milk_session TEXT(255) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE, ltrs REAL, amount,
        bank_name TEXT(255) COLLATE NOCASE, account_no TEXT(255) COLLATE NOCASE,
        society_bank_name TEXT(255) COLLATE NOCASE, society_account_no TEXT(255) COLLATE NOCASE,
        Type TEXT(255) COLLATE NOCASE, recovery_amount REAL))");

// A work table made while its amount was REAL (which turns "76.10" into 76.1) is made
// again without the type, its rows copied in order, in one transaction.
void statementAbstractTable(QSqlDatabase db)
{
    runSql(db, QStringLiteral("CREATE TABLE IF NOT EXISTS STATEMENT_ABSTRACT_REPORT ") + kStatementAbstractColumns);
    ignoringFailure("schema upgrade: STATEMENT_ABSTRACT_REPORT amount keeps its texts", [&] {
        const QString declared =
            scalar(db, QStringLiteral(
                           "SELECT type FROM pragma_table_info('STATEMENT_ABSTRACT_REPORT') WHERE name = 'amount'"))
                .toString();
        if (declared.compare(QLatin1String("REAL"), Qt::CaseInsensitive) != 0)
            return;
        inTransaction(db, [&] {
            runSql(db, QStringLiteral("CREATE TABLE STATEMENT_ABSTRACT_REPORT_REBUILD ") + kStatementAbstractColumns);
            runSql(db, QStringLiteral("INSERT INTO STATEMENT_ABSTRACT_REPORT_REBUILD "
                                      "SELECT * FROM STATEMENT_ABSTRACT_REPORT ORDER BY rowid"));
            runSql(db, QStringLiteral("DROP TABLE STATEMENT_ABSTRACT_REPORT"));
            runSql(db,
                   QStringLiteral("ALTER TABLE STATEMENT_ABSTRACT_REPORT_REBUILD RENAME TO STATEMENT_ABSTRACT_REPORT"));
        });
    });
}

// SQLite cannot change a column's constraint in place: the table is rebuilt with the
// same definition plus NOT NULL, its rows copied in order and its indexes recreated,
// all in one transaction. As before, the change is refused while any row lacks the value.
void makeEDateRequired(QSqlDatabase db)
{
    const QString table = QStringLiteral("MILK_RECEIPTS");
    ignoringFailure("schema upgrade: e_date NOT NULL", [&] {
        if (!tableExists(db, table) || !columnExists(db, table, QStringLiteral("e_date"))
            || columnNotNull(db, table, QStringLiteral("e_date")))
            return;
        if (scalar(db, QStringLiteral("SELECT 1 FROM MILK_RECEIPTS WHERE e_date IS NULL LIMIT 1")).isValid())
            return; // refused while rows have no e_date; tried again at the next start
        QString create = scalar(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'MILK_RECEIPTS'")).toString();
        static const QRegularExpression column(QStringLiteral(R"((\be_date\s+TEXT\(53\)\s+COLLATE\s+NOCASE))"),
                                               QRegularExpression::CaseInsensitiveOption);
        const auto match = column.match(create);
        if (!match.hasMatch()) {
            qWarning() << "schema upgrade skipped: e_date definition not recognised";
            return;
        }
        create.insert(match.capturedEnd(1), QStringLiteral(" NOT NULL"));
        create.replace(QRegularExpression(QStringLiteral(R"(^CREATE TABLE\s+("?MILK_RECEIPTS"?))"),
                                          QRegularExpression::CaseInsensitiveOption),
                       QStringLiteral("CREATE TABLE MILK_RECEIPTS_REBUILD"));
        QStringList indexes;
        QSqlQuery idx = runSql(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'MILK_RECEIPTS' AND sql IS NOT NULL"));
        while (idx.next())
            indexes << idx.value(0).toString();
        inTransaction(db, [&] {
            runSql(db, create);
            runSql(db, QStringLiteral("INSERT INTO MILK_RECEIPTS_REBUILD SELECT * FROM MILK_RECEIPTS"));
            runSql(db, QStringLiteral("DROP TABLE MILK_RECEIPTS"));
            runSql(db, QStringLiteral("ALTER TABLE MILK_RECEIPTS_REBUILD RENAME TO MILK_RECEIPTS"));
            for (const QString &sql : indexes)
                runSql(db, sql);
        });
    });
}

} // namespace

void createShippedTables(const QSqlDatabase &main, const QSqlDatabase &snf)
{
    for (const char *sql : kShippedMain)
        runSql(main, QString::fromUtf8(sql));
    for (const char *sql : kShippedSnf)
        runSql(snf, QString::fromUtf8(sql));
    statementAbstractTable(main);
    // A recoveries table made before the recoveries entry kept the producer's name and
    // the day's record number gains those columns; its rows stay as they are.
    addColumn(main, QStringLiteral("RECOVERIES_ENTRY"), QStringLiteral("producer_name"), QStringLiteral("TEXT(255) COLLATE NOCASE"));
    addColumn(main, QStringLiteral("RECOVERIES_ENTRY"), QStringLiteral("record_no"), QStringLiteral("REAL"));
    // The acquittance register's template shows each producer's net, which its fill
    // writes beside his recoveries.
    addColumn(main, QStringLiteral("AQUDANCE_REPORT"), QStringLiteral("net_amount"), QStringLiteral("REAL"));
    // The dairy acknowledgement sets the society's whole figures beside the invoice's.
    for (const char *column : {"soc_kgs", "soc_fat", "soc_snf", "soc_kg_fat", "soc_kg_snf", "society_rate"})
        addColumn(main, QStringLiteral("DAIRY_INVOICE_REPORT"), QLatin1String(column), QStringLiteral("REAL"));
}

void startupGroup1(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS PRINTER (printer_model TEXT(17) COLLATE NOCASE)"));
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS BCC (bcc_code REAL, bcc_name TEXT(53) COLLATE NOCASE, society_code REAL)"));
    addColumn(main, QStringLiteral("MILK_RECEIPTS"), QStringLiteral("session_date"), QStringLiteral("TEXT(53) COLLATE NOCASE"));
    addColumn(main, QStringLiteral("MILK_RECEIPTS"), QStringLiteral("e_date"), QStringLiteral("TEXT(53) COLLATE NOCASE"));
    makeEDateRequired(main);
    addColumn(main, QStringLiteral("MILK_RECEIPTS"), QStringLiteral("upload_status"), QStringLiteral("TEXT(17) COLLATE NOCASE"));
    // Start-up and a save must not cost more as the years of receipts pile up: the
    // launcher lists the sessions waiting for upload from an index that holds only the
    // pending receipts, and a save finds the day's highest record number in an index.
    tolerant(main, QStringLiteral(R"(CREATE INDEX IF NOT EXISTS idx_MILK_RECEIPTS_pending
        ON MILK_RECEIPTS (receipt_date, milk_session) WHERE upload_status = 'Pending' AND ltrs <> 0)"));
    tolerant(main, QStringLiteral(
        "CREATE INDEX IF NOT EXISTS idx_MILK_RECEIPTS_record_no ON MILK_RECEIPTS (receipt_date, record_no)"));
}

void launcherIndexes(const QSqlDatabase &main)
{
    // Index names are per database in SQLite, so each table's index has its own name.
    tolerant(main, QStringLiteral("CREATE INDEX IF NOT EXISTS Uidx_Products_MILK_RECEIPTS ON MILK_RECEIPTS (receipt_date, milk_session)"));
    tolerant(main, QStringLiteral("CREATE INDEX IF NOT EXISTS Uidx_Products_MILK_RECEIPTS_LOG ON MILK_RECEIPTS_LOG (receipt_date, milk_session)"));
}

void startupGroup2(const QSqlDatabase &main)
{
    rateChartOldModelTable(main);
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS BACKUP_DATES (backup_date TEXT(17) COLLATE NOCASE)"));
    dairyArrearsTable(main);
    dairyRecoveriesTable(main);
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS PORT_SETTINGS (port_number REAL, device_name TEXT(8) COLLATE NOCASE, speed TEXT(255) COLLATE NOCASE)"));
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS WEIGHING_MODEL (device_name TEXT(53) COLLATE NOCASE)"));
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS EXPORT_PATH (file_path TEXT(251) COLLATE NOCASE)"));
}

void bankPasswordTable(const QSqlDatabase &main)
{
    // The password is kept as a salted hash, "salt$hash" in 81 characters, so the column
    // is declared that wide; a table from before hashing is widened once, its rows kept
    // in their order.
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS BANK_PASSWORD (bank_password TEXT(81) COLLATE NOCASE)"));
    ignoringFailure("schema upgrade: BANK_PASSWORD wide enough for its hash", [&] {
        const QString declared =
            scalar(main, QStringLiteral("SELECT type FROM pragma_table_info('BANK_PASSWORD') WHERE name = 'bank_password'"))
                .toString();
        if (declared.compare(QLatin1String("TEXT(53)"), Qt::CaseInsensitive) != 0)
            return;
        inTransaction(main, [&] {
            runSql(main, QStringLiteral("CREATE TABLE BANK_PASSWORD_WIDE (bank_password TEXT(81) COLLATE NOCASE)"));
            runSql(main, QStringLiteral(
                             "INSERT INTO BANK_PASSWORD_WIDE (bank_password) SELECT bank_password FROM BANK_PASSWORD ORDER BY rowid"));
            runSql(main, QStringLiteral("DROP TABLE BANK_PASSWORD"));
            runSql(main, QStringLiteral("ALTER TABLE BANK_PASSWORD_WIDE RENAME TO BANK_PASSWORD"));
        });
    });
}

void dairyArrearsTable(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS MASTER_ARREARS_DAIRY (arrear_code REAL, arrear_name TEXT(53) COLLATE NOCASE)"));
}

void dairyRecoveriesTable(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS MASTER_RECOVERIES_DAIRY (recovery_code REAL, recovery_name TEXT(53) COLLATE NOCASE)"));
}

void rateChartOldModelTable(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS RATE_CHART_OLD_MODEL (snf REAL, buffalo_rate REAL, cow_rate REAL, buffalo_excess_fat_rate REAL, cow_excess_fat_rate REAL)"));
}

void reportIfscColumn(const QSqlDatabase &main)
{
    addColumn(main, QStringLiteral("MILK_RECEIPTS_REPORT"), QStringLiteral("ifsc_code"), QStringLiteral("TEXT(53) COLLATE NOCASE"));
}

void loanTables(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS FINANCE (loan_date DATE_TEXT, producer_no REAL, producer_name TEXT(255) COLLATE NOCASE, loan_amount REAL, record_no REAL, recovered_amount REAL, balance_amount REAL, status TEXT(8) COLLATE NOCASE)"));
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS FINANCE_RECOVERIES (loan_date DATE_TEXT, producer_no REAL, producer_name TEXT(255) COLLATE NOCASE, loan_amount REAL, recovery_date DATE_TEXT, recovered_amount REAL, record_no REAL)"));
}

void loanBalanceSheetTable(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS LOAN_BALANCE_SHEET (loan_date DATE_TEXT, loan_recovery_name TEXT(53) COLLATE NOCASE, producer_no REAL, producer_name TEXT(53) COLLATE NOCASE, ob REAL, recovered_amount REAL, cb REAL)"));
}

void localSaleRatesTable(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS LOCAL_SALE_RATES (milk_type TEXT(255) COLLATE NOCASE, rate REAL)"));
}

void localSalesTable(const QSqlDatabase &main)
{
    tolerant(main, QStringLiteral("CREATE TABLE IF NOT EXISTS LOCAL_SALES (receipt_date DATE_TEXT, milk_session TEXT(8) COLLATE NOCASE, milk_type TEXT(255) COLLATE NOCASE, ltrs REAL, rate REAL, amount REAL)"));
}

void cashBookTables(const QSqlDatabase &main)
{
    static const char *const statements[] = {
        "CREATE TABLE IF NOT EXISTS CASH_BOOK_RECOVERIES (fn_date DATE_TEXT, recovery_name TEXT(53) COLLATE NOCASE, amount REAL, record_no REAL)",
        "CREATE TABLE IF NOT EXISTS CASH_BOOK_EXPENCES (fn_date DATE_TEXT, expence_name TEXT(53) COLLATE NOCASE, amount REAL, record_no REAL)",
        "CREATE TABLE IF NOT EXISTS CASH_BOOK_CENTER_TRANSACTIONS (fn_from_date DATE_TEXT, fn_to_date DATE_TEXT, bm_ltrs REAL, bm_amount REAL, cm_ltrs REAL, cm_amount REAL, sample_bm_ltrs REAL, sample_bm_amount REAL, sample_cm_ltrs REAL, sample_cm_amount REAL, excess_amount REAL)",
        "CREATE TABLE IF NOT EXISTS CASH_BOOK_PASS_ORDER (fn_from_date DATE_TEXT, fn_to_date DATE_TEXT, bm_ltrs REAL, bm_amount REAL, cm_ltrs REAL, cm_amount REAL, center_amount REAL)",
        "CREATE TABLE IF NOT EXISTS CASH_BOOK_DAIRY_ARREARS (fn_date DATE_TEXT, arrear_name TEXT(53) COLLATE NOCASE, amount REAL, record_no REAL)",
        "CREATE TABLE IF NOT EXISTS CASH_BOOK_DAIRY_RECOVERIES (fn_date DATE_TEXT, recovery_name TEXT(53) COLLATE NOCASE, amount REAL, record_no REAL)",
    };
    for (const char *sql : statements)
        tolerant(main, QString::fromUtf8(sql));
}

} // namespace services::schema
