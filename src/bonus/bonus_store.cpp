/*
 * Reads the milk receipts of one day book (MILK_RECEIPTS, or the legacy DAIRY) for a period and
 * milk type and sums them overall or per producer, then fills and reads back the report tables
 * MILK_RECEIPTS_REPORT and STATEMENT_ABSTRACT_REPORT. selectionWhere and selectionBinds build one
 * WHERE clause and its named values, shared by the Qt queries and by SelectionRows, which steps a
 * statement on SQLite's own handle. producerGroups tries a walk in date order first and falls back
 * to one in producer order. Report rows go in by one transaction per call, and the bank columns
 * are written and other banks' rows deleted by later calls, so those follow the adds.
 */
#include "bonus/bonus_store.h"

#include "services/sql.h"

#include <QFile>
#include <QSqlDriver>
#include <QUuid>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace bonus {
using services::runSql;

namespace {

// Stored and shown for an empty bank value and for a producer with no details row.
const QString kNA = QStringLiteral("NA");

// An empty text and a Null both give "NA".
QString textOrNA(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? kNA : text;
}

// Producer numbers may be stored as reals: 12.4 gives 12 and 12.5 gives 13; a text that is not a
// number reads as 0.
qint64 wholeProducer(const QVariant &value)
{
    return std::llround(value.toDouble());
}

// The details table was shipped without the IFSC code; the bank details screen adds it.
QString ifscColumn(const QSqlDatabase &db)
{
    // "NULL" keeps the select at four columns when the column is absent, and textOrNA then turns
    // the Null IFSC into "NA".
    return services::columnExists(db, QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS"), QStringLiteral("ifsc_code"))
               ? QStringLiteral("ifsc_code")
               : QStringLiteral("NULL");
}

// The first column is the row count; with no rows counted the result is nothing, so an empty
// report table is told apart from one whose sums are zero.
std::optional<RowSums> rowSums(QSqlQuery q)
{
    if (!q.next() || q.value(0).toInt() == 0)
        return std::nullopt;
    return RowSums{q.value(1), q.value(2), q.value(3)};
}

} // namespace

// Both books have the same shape: table, producer number, name, date, milk type, litres, amount
// and a filter on counted rows. The legacy book's filter is empty, and selectionWhere leaves it
// out.
const DayBookColumns &dayBookColumns(DayBook book)
{
    static const DayBookColumns current{QStringLiteral("MILK_RECEIPTS"), QStringLiteral("producer_no"),
                                        QStringLiteral("producer_name"), QStringLiteral("receipt_date"),
                                        QStringLiteral("milk_type"),     QStringLiteral("ltrs"),
                                        QStringLiteral("amount"),        QStringLiteral("record_status = 'Active'")};
    static const DayBookColumns legacy{
        QStringLiteral("DAIRY"), QStringLiteral("pno"),    QStringLiteral("pname"),  QStringLiteral("date"),
        QStringLiteral("tmilk"), QStringLiteral("liters"), QStringLiteral("amount"), QString()};
    return book == DayBook::Legacy ? legacy : current;
}

// For the current book this gives " receipt_date >= :from AND receipt_date <= :to AND
// record_status = 'Active' AND (:both OR milk_type = :type) AND (NOT :litres OR ltrs <> 0) ". A
// true :both passes every milk type, and a false :litres keeps receipts of zero litres. The spaces
// at both ends let callers append it after WHERE and put ORDER BY or GROUP BY after it.
QString selectionWhere(const ReceiptSelection &s)
{
    const DayBookColumns &c = dayBookColumns(s.book);
    // Legacy dates may carry a time of day: the period ends before the day after To.
    QString where = s.book == DayBook::Legacy ? QStringLiteral(" %1 >= :from AND %1 < :after ")
                                              : QStringLiteral(" %1 >= :from AND %1 <= :to ");
    where = where.arg(c.date);
    if (!c.counted.isEmpty())
        where += QStringLiteral("AND ") + c.counted + u' ';
    where += QStringLiteral("AND (:both OR %1 = :type) AND (NOT :litres OR %2 <> 0) ").arg(c.milkType, c.ltrs);
    return where;
}

// The names match selectionWhere's placeholders, and only the one of :to and :after that the
// book's clause uses is bound. For a legacy period ending 31 March, :after is 1 April, so a
// receipt dated 31 March with a time of day still counts.
QVariantMap selectionBinds(const ReceiptSelection &s)
{
    QVariantMap binds{{QStringLiteral("from"), services::isoDate(s.from)},
                      {QStringLiteral("both"), !s.milkType.has_value()},
                      {QStringLiteral("type"), s.milkType.value_or(QString())},
                      {QStringLiteral("litres"), s.withLitresOnly}};
    if (s.book == DayBook::Legacy)
        binds.insert(QStringLiteral("after"), services::isoDate(s.to.addDays(1)));
    else
        binds.insert(QStringLiteral("to"), services::isoDate(s.to));
    return binds;
}

namespace {

// A statement over the receipts of a selection, stepped on the connection's own SQLite
// handle: a yearly bonus reads a year's million receipts, and handing each value through
// Qt's variants would cost a fraction more than the reading itself. Values are bound as
// always; a failure gives SQLite's own text.
class SelectionRows {
public:
    // In date order, or in producer order and each producer's by date.
    enum Order { ByDate, ByProducer };
    // Throws unless the Qt driver's handle is a sqlite3 pointer. The connection stays owned by the
    // QSqlDatabase and is not closed here.
    SelectionRows(const QSqlDatabase &db, const ReceiptSelection &selection, Order order)
    {
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            throw services::SqlError(QStringLiteral("The bonus needs the program's SQLite database."));
        connection_ = *static_cast<sqlite3 *const *>(handle.constData());
        const DayBookColumns &c = dayBookColumns(selection.book);
        const QByteArray sql =
            (QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE ").arg(c.producer, c.name, c.ltrs, c.amount, c.table) +
             selectionWhere(selection) +
             (order == ByDate ? QStringLiteral("ORDER BY %1, rowid").arg(c.date)
                              : QStringLiteral("ORDER BY %1, %2, rowid").arg(c.producer, c.date)))
                .toUtf8();
        sqlite3_stmt *prepared = nullptr;
        // On a failed prepare the statement is null, and fail reports the connection's error text.
        const int made = sqlite3_prepare_v2(connection_, sql.constData(), int(sql.size()), &prepared, nullptr);
        statement_.reset(prepared);
        if (made != SQLITE_OK)
            fail();
        const QVariantMap binds = selectionBinds(selection);
        // Each key gets its ':' to find its index; a name absent from the statement gives index 0,
        // which the bind rejects, so fail throws. Bools go in as 0 or 1 for the NOT and OR tests;
        // other values go in as UTF-8 text that SQLite copies (SQLITE_TRANSIENT), since the byte
        // array is a temporary.
        for (auto it = binds.cbegin(); it != binds.cend(); ++it) {
            const int at = sqlite3_bind_parameter_index(row(), (u':' + it.key()).toUtf8().constData());
            const int bound =
                it.value().typeId() == QMetaType::Bool
                    ? sqlite3_bind_int(row(), at, it.value().toBool() ? 1 : 0)
                    : sqlite3_bind_text(row(), at, it.value().toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            if (bound != SQLITE_OK)
                fail();
        }
    }
    SelectionRows(const SelectionRows &) = delete;
    SelectionRows &operator=(const SelectionRows &) = delete;

    // On to the next receipt; false after the last.
    bool next()
    {
        // Any result other than a row or the end throws.
        const int step = sqlite3_step(row());
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            fail();
        return step == SQLITE_ROW;
    }
    sqlite3_stmt *row() const { return statement_.get(); }

private:
    [[noreturn]] void fail() { throw services::SqlError(QString::fromUtf8(sqlite3_errmsg(connection_))); }

    struct Finalize {
        void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
    };

    sqlite3 *connection_ = nullptr;
    // Held from its preparing on, so that a failure while binding finalizes it too.
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// Adds the receipt on the row to the producer's running sums, which are kept in single
// precision.
void addReceipt(ProducerGroup &group, sqlite3_stmt *row)
{
    // Columns 2 and 3 are litres and amount in the select's order. Each receipt is added in double
    // and rounded back to float, so the result depends on the order of a producer's receipts; a
    // Null reads as 0.
    group.ltrs = float(double(group.ltrs) + sqlite3_column_double(row, 2));
    group.amount = float(double(group.amount) + sqlite3_column_double(row, 3));
}

// Column 1; a Null name gives an empty text. The group keeps the name on the producer's first
// receipt.
QString receiptName(sqlite3_stmt *row)
{
    const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(row, 1));
    return name ? QString::fromUtf8(name) : QString();
}

// Producer numbers that the date-order walk keeps its producers under directly.
constexpr double kDirectProducers = 1 << 20;

// The producers' sums from the receipts read in date order, each receipt added to its
// own producer's: a producer's receipts come in the order of his own walk (by date, then
// as stored), while the database sorts only each day's receipts instead of the whole
// period's. Nothing when a producer number is not a whole number from 0 below
// kDirectProducers (a text, a Null, a fraction): only the walk in producer order groups
// such numbers as they always were.
std::optional<QList<ProducerGroup>> groupsInDateOrder(const QSqlDatabase &db, const ReceiptSelection &selection)
{
    // Returning nothing here makes producerGroups read every receipt again in producer order.
    SelectionRows rows(db, selection, SelectionRows::ByDate);
    std::vector<qint32> places; // a producer's place in `walked` plus 1, 0 before his first receipt
    std::vector<ProducerGroup> walked;
    while (rows.next()) {
        const int type = sqlite3_column_type(rows.row(), 0);
        const double number = sqlite3_column_double(rows.row(), 0);
        // 17.0 passes as producer 17; 17.5, -1, 1048576, a text or a Null ends the walk.
        if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !(number >= 0 && number < kDirectProducers) ||
            number != std::floor(number))
            return std::nullopt;
        const auto producer = size_t(number);
        // places grows to the largest number seen plus 1, at most 2^20 entries.
        if (producer >= places.size())
            places.resize(producer + 1, 0);
        if (places[producer] == 0) {
            walked.push_back({qint64(producer), receiptName(rows.row()), 0.0f, 0.0f});
            // The place is stored plus 1, so 0 still means no receipt yet.
            places[producer] = qint32(walked.size());
        }
        addReceipt(walked[size_t(places[producer] - 1)], rows.row());
    }
    QList<ProducerGroup> groups;
    groups.reserve(qsizetype(walked.size()));
    // Taking places in index order gives the groups in rising producer number, the order the
    // producer walk gives. Receipts for 7, 3 and 7 leave places[3] = 2 and places[7] = 1, so the
    // groups come out as 3, then 7.
    for (const qint32 slot : places)
        if (slot != 0)
            groups.append(std::move(walked[size_t(slot - 1)]));
    return groups;
}

} // namespace

QList<ProducerGroup> producerGroups(const QSqlDatabase &db, const ReceiptSelection &selection)
{
    if (auto groups = groupsInDateOrder(db, selection))
        return *std::move(groups);
    SelectionRows rows(db, selection, SelectionRows::ByProducer);
    QList<ProducerGroup> groups;
    while (rows.next()) {
        // Receipts come sorted on the stored number, and consecutive rows whose numbers round to
        // the same value join one group.
        const qint64 producer = std::llround(sqlite3_column_double(rows.row(), 0));
        if (groups.isEmpty() || groups.last().producerNo != producer)
            groups.append({producer, receiptName(rows.row()), 0.0f, 0.0f});
        addReceipt(groups.last(), rows.row());
    }
    return groups;
}

// Nothing when no receipt matches; total() gives 0.0 rather than Null, but the count is tested
// first.
std::optional<Sums> selectionSums(const QSqlDatabase &db, const ReceiptSelection &selection)
{
    const DayBookColumns &c = dayBookColumns(selection.book);
    QSqlQuery q =
        runSql(db,
               QStringLiteral("SELECT count(*), total(%1), total(%2) FROM %3 WHERE ").arg(c.ltrs, c.amount, c.table) +
                   selectionWhere(selection),
               selectionBinds(selection));
    if (!q.next() || q.value(0).toInt() == 0)
        return std::nullopt;
    return Sums{q.value(1).toDouble(), q.value(2).toDouble()};
}

// Groups by round(producer), so 12 and 12.4 share one sum. The bare producer column comes from a
// row of the group, and wholeProducer rounds it to the group's number.
QList<QPair<qint64, Sums>> producerSums(const QSqlDatabase &db, const ReceiptSelection &selection)
{
    const DayBookColumns &c = dayBookColumns(selection.book);
    QSqlQuery q = runSql(
        db,
        QStringLiteral("SELECT %1, total(%2), total(%3) FROM %4 WHERE ").arg(c.producer, c.ltrs, c.amount, c.table) +
            selectionWhere(selection) + QStringLiteral("GROUP BY round(%1) ORDER BY round(%1)").arg(c.producer),
        selectionBinds(selection));
    QList<QPair<qint64, Sums>> sums;
    while (q.next())
        sums.append({wholeProducer(q.value(0)), Sums{q.value(1).toDouble(), q.value(2).toDouble()}});
    return sums;
}

QHash<qint64, BankDetails> firstBankDetails(const QSqlDatabase &db)
{
    // The IFSC column may be absent (see ifscColumn); every empty value becomes "NA".
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT pno, bank_name, %1, account_no FROM PRODUCERS_ADDITIONAL_DETAILS ORDER BY rowid DESC)")
                                 .arg(ifscColumn(db)));
    QHash<qint64, BankDetails> details;
    // The last row first, so that the first row of a producer is the one kept.
    while (q.next())
        details.insert(wholeProducer(q.value(0)), {textOrNA(q.value(1)), textOrNA(q.value(2)), textOrNA(q.value(3))});
    return details;
}

// Read in reverse storage order like firstBankDetails, so each producer keeps his first account at
// that bank.
QHash<qint64, QString> accountsInBank(const QSqlDatabase &db, const QString &bankName)
{
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT pno, account_no FROM PRODUCERS_ADDITIONAL_DETAILS WHERE bank_name = :bank ORDER BY rowid DESC)"),
                         {{QStringLiteral("bank"), bankName}});
    QHash<qint64, QString> accounts;
    while (q.next())
        accounts.insert(wholeProducer(q.value(0)), textOrNA(q.value(1)));
    return accounts;
}

// Numbers are rounded, so 4 and 4.0 count as one producer.
QSet<qint64> producersWithDetails(const QSqlDatabase &db)
{
    QSqlQuery q = runSql(db, QStringLiteral(R"(SELECT DISTINCT pno FROM PRODUCERS_ADDITIONAL_DETAILS)"));
    QSet<qint64> producers;
    while (q.next())
        producers.insert(wholeProducer(q.value(0)));
    return producers;
}

// Without it, rows of an earlier run would stay among those that addBonusRows or addPrintRows add.
void clearBonusRows(const QSqlDatabase &db)
{
    runSql(db, QStringLiteral(R"(DELETE FROM MILK_RECEIPTS_REPORT)"));
}

// The report columns are reused: fat holds the amount, lr the bonus, record_status the kind code.
// The insert is prepared once and run for each row within one transaction.
void addBonusRows(QSqlDatabase db, const QList<BonusRow> &rows)
{
    services::inTransaction(db, [&] {
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (producer_no, producer_name, ltrs, fat, lr, record_status)
            VALUES (:producer_no, :producer_name, :ltrs, :fat, :lr, :kind))"));
        for (const BonusRow &row : rows)
            insert.run({{QStringLiteral("producer_no"), row.producerNo},
                        {QStringLiteral("producer_name"), row.producerName},
                        {QStringLiteral("ltrs"), row.ltrs},
                        {QStringLiteral("fat"), row.amount},
                        {QStringLiteral("lr"), row.bonus},
                        {QStringLiteral("kind"), row.kindCode}});
    });
}

// Unlike addBonusRows, no name is stored and the kind code goes into milk_type, which printRowSums
// filters on.
void addPrintRows(QSqlDatabase db, const QList<BonusRow> &rows)
{
    services::inTransaction(db, [&] {
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (producer_no, ltrs, fat, lr, milk_type)
            VALUES (:producer_no, :ltrs, :fat, :lr, :kind))"));
        for (const BonusRow &row : rows)
            insert.run({{QStringLiteral("producer_no"), row.producerNo},
                        {QStringLiteral("ltrs"), row.ltrs},
                        {QStringLiteral("fat"), row.amount},
                        {QStringLiteral("lr"), row.bonus},
                        {QStringLiteral("kind"), row.kindCode}});
    });
}

// Puts the bank name in milk_type, the IFSC in ifsc_code and the account in milk_session for each
// producer in the report. A producer without details gets "NA" in all three, and milk_type loses
// whatever it held before.
void writeBankColumns(QSqlDatabase db, const QHash<qint64, BankDetails> &details)
{
    services::inTransaction(db, [&] {
        QSqlQuery producers = runSql(db, QStringLiteral(R"(
            SELECT DISTINCT producer_no FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"));
        services::PreparedSql update(db, QStringLiteral(R"(
            UPDATE MILK_RECEIPTS_REPORT SET milk_type = :bank, ifsc_code = :ifsc, milk_session = :account
            WHERE producer_no = :producer)"));
        const BankDetails none{kNA, kNA, kNA};
        while (producers.next()) {
            const BankDetails d = details.value(wholeProducer(producers.value(0)), none);
            update.run({{QStringLiteral("bank"), d.bankName},
                        {QStringLiteral("ifsc"), d.ifscCode},
                        {QStringLiteral("account"), d.accountNo},
                        {QStringLiteral("producer"), producers.value(0)}});
        }
    });
}

// Meaningful after writeBankColumns, when milk_type holds each row's bank.
void keepBankRows(const QSqlDatabase &db, const QString &bankName)
{
    runSql(db, QStringLiteral(R"(DELETE FROM MILK_RECEIPTS_REPORT WHERE milk_type <> :bank)"),
           {{QStringLiteral("bank"), bankName}});
}

// Count, litres, amount and bonus over every report row in one pass.
std::optional<RowSums> bonusRowSums(const QSqlDatabase &db)
{
    return rowSums(runSql(db, QStringLiteral(R"(
        SELECT count(*), sum(ltrs), sum(fat), sum(lr) FROM MILK_RECEIPTS_REPORT)")));
}

// Only the rows that addPrintRows stored under this kind code.
std::optional<RowSums> printRowSums(const QSqlDatabase &db, const QString &kindCode)
{
    return rowSums(runSql(db, QStringLiteral(R"(
        SELECT count(*), sum(ltrs), sum(fat), sum(lr) FROM MILK_RECEIPTS_REPORT WHERE milk_type = :kind)"),
                          {{QStringLiteral("kind"), kindCode}}));
}

// Columns in grid order: producer, name, bank, IFSC, account, litres, amount, bonus and kind,
// sorted by bank, then producer.
QSqlQuery bankGridRows(const QSqlDatabase &db)
{
    return runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, milk_type, ifsc_code, milk_session, ltrs, fat, lr, record_status
        FROM MILK_RECEIPTS_REPORT ORDER BY milk_type, producer_no)"));
}

// Name, bank, IFSC, account and bonus, sorted by bank, then name.
QSqlQuery bankListGridRows(const QSqlDatabase &db)
{
    return runSql(db, QStringLiteral(R"(
        SELECT producer_name, milk_type, ifsc_code, milk_session, lr
        FROM MILK_RECEIPTS_REPORT ORDER BY milk_type, producer_name)"));
}

// Sorted on milk_type, which holds the bank once writeBankColumns has run and the kind code after
// addPrintRows.
QSqlQuery acquittanceGridRows(const QSqlDatabase &db)
{
    return runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, ltrs, fat, lr, record_status
        FROM MILK_RECEIPTS_REPORT ORDER BY milk_type, producer_no)"));
}

QSqlQuery producerGridRows(const QSqlDatabase &db)
{
    return runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, ltrs, fat, lr, record_status
        FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"));
}

// Without it, an earlier sheet's rows would remain among those addNeftRows adds.
void clearNeftRows(const QSqlDatabase &db)
{
    runSql(db, QStringLiteral(R"(DELETE FROM STATEMENT_ABSTRACT_REPORT)"));
}

// Every row gets 'NEFT' and '10'. Columns are reused: milk_type holds the debit account, bank_name
// the society's name, society_bank_name the beneficiary's bank, Type the IFSC and
// society_account_no the information text.
void addNeftRows(QSqlDatabase db, const QList<NeftRow> &rows)
{
    services::inTransaction(db, [&] {
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO STATEMENT_ABSTRACT_REPORT
                (milk_session, milk_type, amount, account_no, producer_no, producer_name, bank_name,
                 society_bank_name, Type, society_account_no)
            VALUES ('NEFT', :debit, :amount, :account, '10', :name, :society, :bank, :ifsc, :information))"));
        for (const NeftRow &row : rows)
            insert.run({{QStringLiteral("debit"), row.debitAccount},
                        {QStringLiteral("amount"), row.amount},
                        {QStringLiteral("account"), row.beneficiaryAccount},
                        {QStringLiteral("name"), row.beneficiaryName},
                        {QStringLiteral("society"), row.societyName},
                        {QStringLiteral("bank"), row.bankName},
                        {QStringLiteral("ifsc"), row.ifscCode},
                        {QStringLiteral("information"), row.information}});
    });
}

// Filters on society_bank_name, which holds each row's beneficiary bank.
void keepNeftBank(const QSqlDatabase &db, const QString &bankName)
{
    runSql(db, QStringLiteral(R"(DELETE FROM STATEMENT_ABSTRACT_REPORT WHERE society_bank_name <> :bank)"),
           {{QStringLiteral("bank"), bankName}});
}

// The columns in the order they were inserted, sorted by beneficiary name.
QSqlQuery neftGridRows(const QSqlDatabase &db)
{
    return runSql(db, QStringLiteral(R"(
        SELECT milk_session, milk_type, amount, account_no, producer_no, producer_name, bank_name,
               society_bank_name, type, society_account_no
        FROM STATEMENT_ABSTRACT_REPORT ORDER BY producer_name)"));
}

// Never overwrites: an existing file gives false.
bool createEmptyDatabase(const QString &path)
{
    if (QFile::exists(path))
        return false;
    // A unique connection name keeps clear of the program's own connections.
    const QString name = QStringLiteral("empty-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            // A database file holds at least its header page once something is written.
            QSqlQuery q(db);
            // Setting the version to 1 and back to 0 makes SQLite write the file, and leaves it at
            // version 0.
            made =
                q.exec(QStringLiteral("PRAGMA user_version = 1")) && q.exec(QStringLiteral("PRAGMA user_version = 0"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // True only when both statements ran and the file is there.
    return made && QFile::exists(path);
}

} // namespace bonus
