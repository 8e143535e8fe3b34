/*
 * Gathers, for a period, the figures that statements, payment sheets and bank lists print: milk
 * receipts summed per producer, type, day or session, recoveries, and the producers' names and
 * bank details. Period ends are bound as isoDate text and compared inclusively, except in
 * legacyRateCombinations. MILK_RECEIPTS queries count only rows whose record_status is 'Active',
 * save the statement lines, which count other receipts as 0. Two report tables are filled as well.
 * MILK_RECEIPTS_REPORT is emptied by clearReceiptsReport, appended to by addBankListRows and read
 * by the bankList functions. STATEMENT_ABSTRACT_REPORT is rewritten whole by writeStatementLines
 * or replaceNeftRows and read back by neftSheet.
 */
#include "store/statements.h"

#include "services/kept_sqlite.h"
#include "services/sql.h"

#include <QSet>
#include <unordered_map>
#include <vector>

namespace store {
using services::isoDate;
using services::runSql;

namespace {

// Null, invalid and empty values all read as empty text, so each becomes "NA"; any other text
// passes through unchanged.
QString textOrNA(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("NA") : text;
}

// Binds the two ends under :from and :to, the names every period query here uses with >= and <=.
QVariantMap periodBinds(const Period &period)
{
    return {{QStringLiteral("from"), isoDate(period.from)}, {QStringLiteral("to"), isoDate(period.to)}};
}

// The details table was shipped without the IFSC code; the bank details screen adds it.
QString ifscColumn(const QSqlDatabase &db)
{
    // Without the column the query selects the literal NULL, which textOrNA turns into "NA". The
    // result is spliced in with QString::arg, so only these two fixed words ever reach the SQL.
    return services::columnExists(db, QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS"), QStringLiteral("ifsc_code"))
               ? QStringLiteral("ifsc_code")
               : QStringLiteral("NULL");
}

} // namespace

// Mixes all four DayKey fields into the seed, so the PaymentFigures hashes can key on producer,
// type, day and session together.
size_t qHash(const DayKey &key, size_t seed)
{
    return qHashMulti(seed, key.producerNo, key.milkType, key.day, key.session);
}

SocietyAccount societyAccount(const QSqlDatabase &db)
{
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT society_name, registration_no, bank_name, account_no FROM SOCIETY_MASTER ORDER BY rowid LIMIT 1)"));
    // No row gives "NA" in all four fields. A row with NULL columns gives empty strings instead.
    if (!q.next())
        return {QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA")};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

QHash<double, QString> producerNames(const QSqlDatabase &db)
{
    // QHash::insert replaces an existing key. E.g. with pno 12 on rowids 7 and 3, rowid 7 is read
    // first and rowid 3 then overwrites it. A NULL pno reads as 0.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT pno, pname FROM PRODUCERS ORDER BY rowid DESC)"));
    QHash<double, QString> names;
    // Read last row first so that the first row of a producer is the one kept.
    while (q.next())
        names.insert(q.value(0).toDouble(), q.value(1).toString());
    return names;
}

QList<ProducerSums> producerSums(const QSqlDatabase &db, const Period &period)
{
    // total() gives 0.0 rather than NULL for a group with no numbers. max(ltrs <> 0) is 1 only
    // when some receipt has non-zero litres, and that flag is carried as the fourth field.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT producer_no, total(ltrs), total(amount), max(ltrs <> 0)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
        GROUP BY producer_no ORDER BY producer_no)"),
                         periodBinds(period));
    QList<ProducerSums> sums;
    while (q.next())
        sums.append({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toInt() == 1});
    return sums;
}

QHash<QString, QList<ProducerSums>> producerSumsByType(const QSqlDatabase &db, const Period &period,
                                                       std::optional<ProducerRange> range)
{
    QVariantMap binds = periodBinds(period);
    // With no range, :ranged is false, NOT :ranged is true and the producer test is skipped.
    // :pfrom and :pto are still bound, with 0, because the statement names them.
    binds.insert(QStringLiteral("ranged"), range.has_value());
    binds.insert(QStringLiteral("pfrom"), range ? range->from : 0.0);
    binds.insert(QStringLiteral("pto"), range ? range->to : 0.0);
    // upper(milk_type) folds 'c' and 'C' into one group and one hash key. Each key's list keeps
    // the query's producer_no order, since rows are appended as read.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT upper(milk_type), producer_no, total(ltrs), total(amount), max(ltrs <> 0)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to
          AND (NOT :ranged OR (producer_no >= :pfrom AND producer_no <= :pto))
          AND record_status = 'Active'
        GROUP BY upper(milk_type), producer_no ORDER BY producer_no)"),
                         binds);
    QHash<QString, QList<ProducerSums>> sums;
    while (q.next())
        sums[q.value(0).toString()].append(
            {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toInt() == 1});
    return sums;
}

PaymentFigures paymentFigures(const QSqlDatabase &db, const Period &period, const ProducerRange &range)
{
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("pfrom"), range.from);
    binds.insert(QStringLiteral("pto"), range.to);
    PaymentFigures figures;
    // Type and session in the key are upper-cased in C++, and the date is parsed as ISO text. A
    // receipt_date that does not parse gives an invalid QDate in the key.
    QSqlQuery days = runSql(db, QStringLiteral(R"(
        SELECT producer_no, milk_type, receipt_date, milk_session,
               total(ltrs), total(fat), total(snf), total(amount)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to
          AND producer_no >= :pfrom AND producer_no <= :pto AND record_status = 'Active'
        GROUP BY producer_no, milk_type, receipt_date, milk_session)"),
                            binds);
    while (days.next()) {
        const double producer = days.value(0).toDouble();
        const QString type = days.value(1).toString().toUpper();
        const DayValues values{days.value(4).toDouble(), days.value(5).toDouble(), days.value(6).toDouble(),
                               days.value(7).toDouble()};
        figures.days.insert({producer, type, QDate::fromString(days.value(2).toString(), Qt::ISODate),
                             days.value(3).toString().toUpper()},
                            values);
        // cowProducers collects every producer with at least one C line on any day.
        if (type == u"C")
            figures.cowProducers.insert(producer);
    }
    QSqlQuery sessions = runSql(db, QStringLiteral(R"(
        SELECT producer_no, milk_type, milk_session, total(ltrs), total(amount)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to
          AND producer_no >= :pfrom AND producer_no <= :pto AND record_status = 'Active'
        GROUP BY producer_no, milk_type, milk_session)"),
                                binds);
    while (sessions.next()) {
        const double producer = sessions.value(0).toDouble();
        const QString type = sessions.value(1).toString().toUpper();
        DayValues values;
        values.ltrs = sessions.value(3).toDouble();
        values.amount = sessions.value(4).toDouble();
        // Whole-period totals per session carry a null QDate in the key, and only litres and
        // amount are set; the other DayValues fields keep their defaults.
        figures.sessionTotals.insert({producer, type, QDate(), sessions.value(2).toString().toUpper()}, values);
    }
    // Matches milk_type = 'B' exactly, without upper-casing, and reads total(ltrs) from column 2.
    QSqlQuery types = runSql(db, QStringLiteral(R"(
        SELECT producer_no, milk_type, total(ltrs)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND milk_type = 'B'
          AND producer_no >= :pfrom AND producer_no <= :pto AND record_status = 'Active'
        GROUP BY producer_no)"),
                             binds);
    while (types.next())
        figures.buffaloLtrs.insert(types.value(0).toDouble(), types.value(2).toDouble());
    // Amount per producer over all milk types together.
    QSqlQuery amounts = runSql(db, QStringLiteral(R"(
        SELECT producer_no, total(amount)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to
          AND producer_no >= :pfrom AND producer_no <= :pto AND record_status = 'Active'
        GROUP BY producer_no)"),
                               binds);
    while (amounts.next())
        figures.milkAmount.insert(amounts.value(0).toDouble(), amounts.value(1).toDouble());
    return figures;
}

QHash<double, QList<NamedRecovery>> namedRecoveries(const QSqlDatabase &db, const Period &period)
{
    // HAVING max(amount <> 0) drops a producer's recovery name whose amounts are all zero or NULL.
    // Each producer's list keeps recovery_name order.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT producer_no, recovery_name, total(amount)
        FROM RECOVERIES_ENTRY
        WHERE recovery_date >= :from AND recovery_date <= :to
        GROUP BY producer_no, recovery_name
        HAVING max(amount <> 0)
        ORDER BY recovery_name)"),
                         periodBinds(period));
    QHash<double, QList<NamedRecovery>> named;
    while (q.next())
        named[q.value(0).toDouble()].append({q.value(1).toString(), q.value(2).toDouble()});
    return named;
}

QHash<double, double> recoveryTotals(const QSqlDatabase &db, const Period &period)
{
    // Unlike namedRecoveries, this keeps producers whose recoveries total 0.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT producer_no, total(amount)
        FROM RECOVERIES_ENTRY
        WHERE recovery_date >= :from AND recovery_date <= :to
        GROUP BY producer_no)"),
                         periodBinds(period));
    QHash<double, double> totals;
    while (q.next())
        totals.insert(q.value(0).toDouble(), q.value(1).toDouble());
    return totals;
}

QStringList bankNames(const QSqlDatabase &db)
{
    // SQLite sorts NULL first, and toString turns a NULL bank_name into an empty entry.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT DISTINCT bank_name FROM PRODUCERS_ADDITIONAL_DETAILS ORDER BY bank_name)"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QList<BankAccount> bankAccounts(const QSqlDatabase &db, const QString &bankName)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral(R"(
        SELECT pno, bank_name, account_no, %1 FROM PRODUCERS_ADDITIONAL_DETAILS
        WHERE bank_name = :bank ORDER BY pno, rowid)")
                             .arg(ifscColumn(db)),
                         {{QStringLiteral("bank"), bankName}});
    QList<BankAccount> accounts;
    while (q.next())
        accounts.append({q.value(0).toDouble(), q.value(1).toString(), textOrNA(q.value(2)), textOrNA(q.value(3)),
                         q.value(2).toString()});
    return accounts;
}

QSet<double> producersWithDetails(const QSqlDatabase &db)
{
    // A NULL pno enters the set as 0.
    QSqlQuery q = runSql(db, QStringLiteral(R"(SELECT DISTINCT pno FROM PRODUCERS_ADDITIONAL_DETAILS)"));
    QSet<double> producers;
    while (q.next())
        producers.insert(q.value(0).toDouble());
    return producers;
}

QString bankIfsc(const QSqlDatabase &db, const QString &bankName)
{
    // Takes the IFSC of the bank's first details row by rowid. No row, NULL or blank all give
    // "NA".
    const QVariant ifsc = services::scalar(db,
                                           QStringLiteral(R"(
        SELECT %1 FROM PRODUCERS_ADDITIONAL_DETAILS WHERE bank_name = :bank ORDER BY rowid LIMIT 1)")
                                               .arg(ifscColumn(db)),
                                           {{QStringLiteral("bank"), bankName}});
    return textOrNA(ifsc);
}

// Only empties the table. addBankListRows appends, so this comes first for each new list.
void clearReceiptsReport(const QSqlDatabase &db)
{
    runSql(db, QStringLiteral(R"(DELETE FROM MILK_RECEIPTS_REPORT)"));
}

void addBankListRows(QSqlDatabase db, const QList<BankListRow> &rows)
{
    // One transaction around all the inserts, with the statement prepared once and run per row.
    services::inTransaction(db, [&] {
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT
                (producer_no, producer_name, ltrs, amount, rate, milk_type, milk_session, record_status)
            VALUES (:producer_no, :producer_name, :ltrs, :amount, :rate, :milk_type, :milk_session, :record_status))"));
        // A null QString binds as SQL NULL, while an empty but non-null one is stored as ''. Unset
        // optionals also bind NULL, and amount is bound as it comes.
        const auto nullable = [](const QString &text) { return text.isNull() ? QVariant() : QVariant(text); };
        for (const BankListRow &row : rows)
            insert.run({{QStringLiteral("producer_no"), row.producerNo ? QVariant(*row.producerNo) : QVariant()},
                        {QStringLiteral("producer_name"), nullable(row.producerName)},
                        {QStringLiteral("ltrs"), row.ltrs ? QVariant(*row.ltrs) : QVariant()},
                        {QStringLiteral("amount"), row.amount},
                        {QStringLiteral("rate"), row.rate ? QVariant(*row.rate) : QVariant()},
                        {QStringLiteral("milk_type"), nullable(row.milkType)},
                        {QStringLiteral("milk_session"), nullable(row.milkSession)},
                        {QStringLiteral("record_status"), nullable(row.recordStatus)}});
    });
}

std::optional<BankListSums> bankListSums(const QSqlDatabase &db, std::optional<QString> milkType)
{
    // With no milkType, :all is true and every row counts; otherwise milk_type must equal the text
    // exactly. E.g. rows C 10, C 20 and B 5 with "C" give a count of 2 and an amount total of 30.
    // The second sum adds the rates.
    QSqlQuery q = runSql(
        db, QStringLiteral(R"(
        SELECT count(*), total(amount), total(rate) FROM MILK_RECEIPTS_REPORT
        WHERE :all OR milk_type = :type)"),
        {{QStringLiteral("all"), !milkType.has_value()}, {QStringLiteral("type"), milkType.value_or(QString())}});
    // A zero count gives nothing, so an empty report is told apart from one whose sums are 0.
    if (!q.next() || q.value(0).toInt() == 0)
        return std::nullopt;
    return BankListSums{q.value(1).toDouble(), q.value(2).toDouble()};
}

QStringList bankListGroups(const QSqlDatabase &db)
{
    // A NULL milk_type sorts first and reads as an empty string.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT DISTINCT milk_type FROM MILK_RECEIPTS_REPORT ORDER BY milk_type)"));
    QStringList groups;
    while (q.next())
        groups << q.value(0).toString();
    return groups;
}

QSqlQuery bankListView(const QSqlDatabase &db)
{
    // Ordered by producer_no alone; rows of one producer come in no set order.
    return runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, milk_type, milk_session, record_status, amount
        FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"));
}

void fillStatementLines(QSqlDatabase db, const Period &period)
{
    // Wraps the whole rewrite in one transaction. writeStatementLines itself opens none, for
    // callers already inside one.
    services::inTransaction(db, [&] { writeStatementLines(db, period); });
}

void writeStatementLines(const QSqlDatabase &db, const Period &period)
{
    using services::KeptSqlite;
    using services::SqlOrderKey;
    // The grouped reading of the period's receipts is the run's one big cost. The
    // producers' names, banks and recoveries are small tables read once each into one
    // look-up, and every line is then written by one kept statement with its values bound
    // by position as they were read: joining, counting and ordering them in one statement
    // cost a fifth again of that reading. A producer is found as the statement's = found
    // him (numbers by value, texts by their bytes, Null never).
    struct Producer {
        std::optional<SqlOrderKey> name;          // of his first register row
        std::optional<SqlOrderKey> bank, account; // of his first details row
        std::optional<double> recovered;          // his recoveries of the period
        qint64 lines = 0;
    };
    // operator[] below adds an empty Producer the first time a number is seen. So a producer known
    // only from recoveries still has an entry, with no name or bank.
    std::unordered_map<SqlOrderKey, Producer, services::SqlValueHash, services::SqlValueEqual> producers;
    // Converted once and bound to ?1 and ?2 of both readings, and to the insert's from and to
    // dates.
    const QString from = isoDate(period.from), to = isoDate(period.to);

    // Without a society row the templates print blanks to be filled in by hand.
    SqlOrderKey societyBank{SqlOrderKey::Text, false, 0, 0, QByteArray(25, '_')};
    SqlOrderKey societyAccount{SqlOrderKey::Text, false, 0, 0, QByteArray(22, '_')};
    KeptSqlite society(db, "SELECT bank_name, account_no FROM SOCIETY_MASTER ORDER BY rowid LIMIT 1");
    // A present row replaces both runs of underscores, whatever its columns hold.
    if (society.firstRow()) {
        societyBank = society.orderKey(0);
        societyAccount = society.orderKey(1);
    }

    // Read in rowid order, so the first row of a producer is the one kept.
    KeptSqlite registers(db, "SELECT pno, pname FROM PRODUCERS ORDER BY rowid");
    // NULL numbers are skipped. The !producer.name test keeps the first row's name even when that
    // pname is NULL, since the optional is set either way.
    while (registers.nextRow())
        if (!registers.isNull(0))
            if (Producer &producer = producers[registers.orderKey(0)]; !producer.name)
                producer.name = registers.orderKey(1);
    KeptSqlite details(db, "SELECT pno, bank_name, account_no FROM PRODUCERS_ADDITIONAL_DETAILS ORDER BY rowid");
    // Bank and account are taken together from the same first details row.
    while (details.nextRow())
        if (!details.isNull(0))
            if (Producer &producer = producers[details.orderKey(0)]; !producer.bank) {
                producer.bank = details.orderKey(1);
                producer.account = details.orderKey(2);
            }
    KeptSqlite recoveries(db, R"(
        SELECT producer_no, total(amount) FROM RECOVERIES_ENTRY
        WHERE recovery_date >= ?1 AND recovery_date <= ?2 GROUP BY producer_no)");
    recoveries.text(1, from).text(2, to);
    // total() never gives NULL, so a producer whose recoveries come to 0 still has recovered set,
    // to 0.0.
    while (recoveries.nextRow())
        if (!recoveries.isNull(0))
            producers[recoveries.orderKey(0)].recovered = recoveries.number(1);

    // One line per session, milk type and producer, deleted receipts counting as 0; the
    // grouping already gives the lines' order.
    struct Line {
        SqlOrderKey producerNo, session, type;
        double ltrs = 0, amount = 0;
        Producer *producer = nullptr;
    };
    std::vector<Line> lines;
    KeptSqlite sums(db, R"(
        SELECT producer_no, milk_session, milk_type,
               total(CASE WHEN record_status = 'Active' THEN ltrs END),
               total(CASE WHEN record_status = 'Active' THEN amount END)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= ?1 AND receipt_date <= ?2
        GROUP BY milk_session, milk_type, producer_no
        ORDER BY milk_session, milk_type, producer_no)");
    sums.text(1, from).text(2, to);
    // Lines are buffered rather than inserted as read, because each share of the recoveries needs
    // the producer's full line count, which is known only once this reading ends.
    while (sums.nextRow()) {
        Line line{sums.orderKey(0), sums.orderKey(1), sums.orderKey(2), sums.number(3), sums.number(4)};
        // A NULL producer_no is not looked up. Its line has no producer, so it prints "NA" for
        // name, bank and account and carries no recovery.
        if (line.producerNo.storage != SqlOrderKey::Null)
            if (const auto found = producers.find(line.producerNo); found != producers.end()) {
                line.producer = &found->second;
                ++line.producer->lines;
            }
        lines.push_back(std::move(line));
    }

    // Emptied only after all reading is done, so the table then holds only this period's lines.
    runSql(db, QStringLiteral(R"(DELETE FROM STATEMENT_ABSTRACT_REPORT)"));
    // Each line carries the producer's recoveries of the period divided by his number of
    // lines, kept as the 15-digit decimal the lines have always carried.
    KeptSqlite insert(db, R"(
        INSERT INTO STATEMENT_ABSTRACT_REPORT
            (from_date, to_date, producer_no, producer_name, milk_session, milk_type, ltrs, amount,
             bank_name, account_no, society_bank_name, society_account_no, Type, recovery_amount)
        VALUES (?1, ?2, ?3, coalesce(?4, 'NA'), ?5, ?6, ?7, ?8, coalesce(?9, 'NA'), coalesce(?10, 'NA'), ?11, ?12,
                'COLLECTION',
                CASE WHEN coalesce(?13, 0) = 0 THEN 0 ELSE CAST(printf('%.15g', ?13 / ?14) AS REAL) END))");
    // Placeholders that are the same for every line are bound once, here; the loop rebinds only 3
    // to 14.
    insert.text(1, from).text(2, to).stored(11, societyBank).stored(12, societyAccount);
    // A default-constructed key, bound where the line has no producer or the producer lacks that
    // field.
    const SqlOrderKey none;
    for (const Line &line : lines) {
        const Producer *producer = line.producer;
        insert.stored(3, line.producerNo)
            .stored(4, producer && producer->name ? *producer->name : none)
            .stored(5, line.session)
            .stored(6, line.type)
            .number(7, line.ltrs)
            .number(8, line.amount)
            .stored(9, producer && producer->bank ? *producer->bank : none)
            .stored(10, producer && producer->account ? *producer->account : none);
        // Both branches set 13 and 14, so no line keeps the previous line's recovery binding.
        if (producer && producer->recovered)
            insert.number(13, *producer->recovered).integer(14, int(producer->lines));
        else
            insert.null(13).null(14);
        insert.run();
    }
}

void clearStatementAbstract(const QSqlDatabase &db)
{
    // Empties the abstract without refilling it.
    runSql(db, QStringLiteral(R"(DELETE FROM STATEMENT_ABSTRACT_REPORT)"));
}

void replaceNeftRows(QSqlDatabase db, const QList<NeftRow> &rows)
{
    services::inTransaction(db, [&] {
        // The delete and the inserts share one transaction.
        runSql(db, QStringLiteral(R"(DELETE FROM STATEMENT_ABSTRACT_REPORT)"));
        // The abstract's columns are reused for the transfer sheet. producer_no is always '10' and
        // milk_session 'NEFT'. milk_type holds the debit account, bank_name the society name,
        // society_bank_name 'NA', society_account_no the information, and Type the IFSC.
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO STATEMENT_ABSTRACT_REPORT
                (producer_no, producer_name, milk_session, milk_type, amount, bank_name, account_no,
                 society_bank_name, society_account_no, Type)
            VALUES ('10', :producer_name, 'NEFT', :debit_account, :amount, :society_name, :account_no,
                    'NA', :information, :ifsc))"));
        for (const NeftRow &row : rows)
            insert.run({{QStringLiteral("producer_name"), row.producerName},
                        {QStringLiteral("debit_account"), row.societyAccountNo},
                        {QStringLiteral("amount"), row.amount},
                        {QStringLiteral("society_name"), row.societyName},
                        {QStringLiteral("account_no"), row.accountNo},
                        {QStringLiteral("information"), row.information},
                        {QStringLiteral("ifsc"), row.ifscCode}});
    });
}

QSqlQuery neftSheet(const QSqlDatabase &db)
{
    // Reads the columns back in another order than replaceNeftRows writes them, sorted by
    // producer_name. type and Type name one column, since SQLite identifiers ignore case.
    return runSql(db, QStringLiteral(R"(
        SELECT milk_session, milk_type, amount, account_no, producer_no, producer_name, bank_name,
               society_bank_name, type, society_account_no
        FROM STATEMENT_ABSTRACT_REPORT ORDER BY producer_name)"));
}

QList<ProducerTypeSums> producerTypeSums(const QSqlDatabase &db, const Period &period, const QString &milkType)
{
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("t"), milkType);
    // The name comes from a PRODUCERS row with that number, and EXISTS tells whether any such row
    // exists. No row gives "NA"; a row with a NULL name gives an empty string. milk_type must
    // match :t exactly.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT r.producer_no, (SELECT p.pname FROM PRODUCERS p WHERE p.pno = r.producer_no LIMIT 1),
               EXISTS (SELECT 1 FROM PRODUCERS p WHERE p.pno = r.producer_no), total(r.ltrs), total(r.amount)
        FROM MILK_RECEIPTS r
        WHERE r.receipt_date >= :from AND r.receipt_date <= :to AND r.milk_type = :t AND r.record_status = 'Active'
        GROUP BY r.producer_no ORDER BY r.producer_no)"),
                         binds);
    QList<ProducerTypeSums> rows;
    while (q.next())
        rows.append({q.value(0).toDouble(), q.value(2).toBool() ? q.value(1).toString() : QStringLiteral("NA"),
                     q.value(3).toDouble(), q.value(4).toDouble()});
    return rows;
}

TypeSums periodTypeSums(const QSqlDatabase &db, const Period &period, const QString &milkType)
{
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("t"), milkType);
    // An aggregate without GROUP BY returns one row, and total() makes both sums 0.0 when no
    // receipt matches.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT total(ltrs), total(amount) FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND milk_type = :t AND record_status = 'Active')"),
                         binds);
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

QList<RateCombination> receiptRateCombinations(const QSqlDatabase &db, const Period &period, const QString &milkType)
{
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("t"), milkType);
    // Each distinct fat, lr, snf and rate tuple comes once, sorted by all four. Receipts without
    // fat are left out.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT DISTINCT fat, lr, snf, rate FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND milk_type = :t AND record_status = 'Active'
          AND fat IS NOT NULL
        ORDER BY fat, lr, snf, rate)"),
                         binds);
    QList<RateCombination> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3)});
    return rows;
}

QList<RateCombination> legacyRateCombinations(const QSqlDatabase &db, const Period &period, const QString &milkType)
{
    // Here the upper bound is the day after period.to, compared with <, rather than period.to with
    // <=. DAIRY's date and tmilk are filtered as receipt_date and milk_type are elsewhere.
    const QVariantMap binds{{QStringLiteral("from"), isoDate(period.from)},
                            {QStringLiteral("after"), isoDate(period.to.addDays(1))},
                            {QStringLiteral("t"), milkType}};
    // fat <> 0 drops zero fat and NULL fat alike. snf is left as an invalid QVariant in each
    // combination.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT DISTINCT fat, lr, lrate FROM DAIRY
        WHERE date >= :from AND date < :after AND tmilk = :t AND fat <> 0
        ORDER BY fat, lr, lrate)"),
                         binds);
    QList<RateCombination> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), QVariant(), q.value(2)});
    return rows;
}

TypeSums sampleSalesSums(const QSqlDatabase &db, const Period &period)
{
    // SAMPLE_SALES is read without a record_status test, so every row in the period counts.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT total(ltrs), total(amount) FROM SAMPLE_SALES WHERE receipt_date >= :from AND receipt_date <= :to)"),
                         periodBinds(period));
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

TypeKgs periodTypeKgs(const QSqlDatabase &db, const Period &period, const QString &milkType)
{
    QVariantMap binds = periodBinds(period);
    binds.insert(QStringLiteral("t"), milkType);
    // Same filter as periodTypeSums, summing the kgs, kg_fat and kg_snf columns instead.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT total(kgs), total(kg_fat), total(kg_snf) FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND milk_type = :t AND record_status = 'Active')"),
                         binds);
    if (!q.next())
        return {};
    return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
}

QList<NamedRecovery> recoveriesByName(const QSqlDatabase &db, const Period &period)
{
    // total(amount <> 0) counts a name's non-zero amounts, so names whose amounts are all zero or
    // NULL are dropped.
    QSqlQuery q = runSql(db, QStringLiteral(R"(
        SELECT recovery_name, total(amount) FROM RECOVERIES_ENTRY
        WHERE recovery_date >= :from AND recovery_date <= :to
        GROUP BY recovery_name HAVING total(amount <> 0) > 0 ORDER BY recovery_name)"),
                         periodBinds(period));
    QList<NamedRecovery> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toDouble()});
    return rows;
}

double periodRecoveryTotal(const QSqlDatabase &db, const Period &period)
{
    return services::scalar(db, QStringLiteral(R"(
        SELECT total(amount) FROM RECOVERIES_ENTRY WHERE recovery_date >= :from AND recovery_date <= :to)"),
                            periodBinds(period))
        .toDouble();
}

} // namespace store
