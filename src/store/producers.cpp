/*
 * Reads and writes producers in PRODUCERS and their bank details in PRODUCERS_ADDITIONAL_DETAILS.
 * Inserts, updates, deletes and photo saves each run inside services::inTransaction, so a look-up
 * and the write that depends on it happen together. Single-row reads take the first row by rowid,
 * and grid reads list the highest producer number first.
 */
#include "store/producers.h"

#include "services/sql.h"
#include "store/rows.h"

namespace store {
namespace {

QVariantMap pnoBind(double pno)
{
    return {{QStringLiteral("pno"), pno}};
}

// The join date is written as ISO text and the other fields as given. The society column is not
// written here.
ColumnValues producerValues(const Producer &p)
{
    return {{QStringLiteral("pno"), p.pno},
            {QStringLiteral("pname"), p.pname},
            {QStringLiteral("fname"), p.fname},
            {QStringLiteral("age"), p.age},
            {QStringLiteral("doj"), services::isoDate(p.doj)},
            {QStringLiteral("occupation"), p.occupation},
            {QStringLiteral("efee"), p.efee},
            {QStringLiteral("shares"), p.shares},
            {QStringLiteral("amount"), p.amount},
            {QStringLiteral("cat"), p.cat},
            {QStringLiteral("nominee"), p.nominee},
            {QStringLiteral("relation"), p.relation},
            {QStringLiteral("caste"), p.caste},
            {QStringLiteral("sex"), p.sex}};
}

} // namespace

// Both values come back as text, so a NULL name or category becomes an empty string.
std::optional<ProducerForEntry> producerForEntry(const QSqlDatabase &db, double pno)
{
    QSqlQuery row = services::runSql(db, QStringLiteral(R"(
        SELECT pname, cat FROM PRODUCERS WHERE pno = :pno ORDER BY rowid LIMIT 1)"),
                                     pnoBind(pno));
    if (!row.next())
        return std::nullopt;
    return ProducerForEntry{row.value(0).toString(), row.value(1).toString()};
}

void placeProducersInOneCentre(const QSqlDatabase &db)
{
    // Every producer row is set to society 1, whatever its current value.
    services::runSql(db, QStringLiteral("UPDATE PRODUCERS SET society = 1"));
}

// ---- PRODUCERS -----------------------------------------------------------------------

QSqlQuery producersGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT doj, pno, pname, fname, age, sex, caste, occupation, cat, efee, shares, amount, nominee, relation
        FROM PRODUCERS ORDER BY pno DESC)"));
}

// Only the first row for the number is read.
std::optional<StoredProducer> storedProducer(const QSqlDatabase &db, double pno)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT pno, pname, fname, age, sex, caste, occupation, cat, efee, shares, amount, nominee, relation, photo, doj
        FROM PRODUCERS WHERE pno = :pno ORDER BY rowid)"),
                                   pnoBind(pno));
    if (!q.next())
        return std::nullopt;
    StoredProducer p;
    // The thirteen pointers match the first thirteen columns of the SELECT. The photo, read as
    // bytes, and the join date are taken separately from columns 13 and 14.
    QVariant *values[] = {&p.pno, &p.pname, &p.fname,  &p.age,    &p.sex,     &p.caste,   &p.occupation,
                          &p.cat, &p.efee,  &p.shares, &p.amount, &p.nominee, &p.relation};
    for (int i = 0; i < int(std::size(values)); ++i)
        *values[i] = q.value(i);
    p.photo = q.value(13).toByteArray();
    p.doj = q.value(14);
    return p;
}

bool producerExists(const QSqlDatabase &db, double pno)
{
    // A valid value means at least one row has this number.
    return services::scalar(db, QStringLiteral("SELECT 1 FROM PRODUCERS WHERE pno = :pno"), pnoBind(pno)).isValid();
}

bool insertProducer(QSqlDatabase db, const Producer &producer)
{
    bool added = false;
    // The look-up and the insert share one transaction, so two saves of one number
    // cannot both find it free.
    services::inTransaction(db, [&] {
        if (producerExists(db, producer.pno))
            return;
        // added is set only after the write returns, so false means the number was already taken.
        writeFirstRow(db, kProducers, producerValues(producer), QStringLiteral("pno"), producer.pno);
        added = true;
    });
    return added;
}

bool updateProducer(QSqlDatabase db, const Producer &producer)
{
    bool changed = false;
    services::inTransaction(db, [&] {
        // This mirrors insertProducer: the write happens only when the number already exists, and
        // false tells the caller that nothing was changed.
        if (!producerExists(db, producer.pno))
            return;
        writeFirstRow(db, kProducers, producerValues(producer), QStringLiteral("pno"), producer.pno);
        changed = true;
    });
    return changed;
}

void deleteProducer(QSqlDatabase db, double pno)
{
    // The producer and its bank details are deleted in one transaction, so they go together.
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM PRODUCERS WHERE pno = :pno"), pnoBind(pno));
        services::runSql(db, QStringLiteral("DELETE FROM PRODUCERS_ADDITIONAL_DETAILS WHERE pno = :pno"), pnoBind(pno));
    });
}

bool storePhoto(QSqlDatabase db, double pno, const QByteArray &bytes)
{
    bool stored = false;
    services::inTransaction(db, [&] {
        // min(rowid) always returns one row, which is NULL when no producer has the number. In
        // that case nothing is written and false is returned.
        const QVariant first =
            services::scalar(db, QStringLiteral("SELECT min(rowid) FROM PRODUCERS WHERE pno = :pno"), pnoBind(pno));
        if (first.isNull())
            return;
        // The photo is stored only on the first row for the number.
        services::runSql(db, QStringLiteral("UPDATE PRODUCERS SET photo = :photo WHERE rowid = :row"),
                         {{QStringLiteral("photo"), bytes}, {QStringLiteral("row"), first}});
        stored = true;
    });
    return stored;
}

// ---- PRODUCERS_ADDITIONAL_DETAILS ------------------------------------------------------

void ensureIfscColumn(const QSqlDatabase &db)
{
    // The column is added only when it is missing, so this can run at every start.
    if (!services::columnExists(db, kProducersAdditionalDetails, QStringLiteral("ifsc_code")))
        services::runSql(db, QStringLiteral(R"(
            ALTER TABLE PRODUCERS_ADDITIONAL_DETAILS ADD COLUMN ifsc_code TEXT(53) COLLATE NOCASE)"));
}

QSqlQuery bankDetailsGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT pno, pname, ration_card_no, aadhar_card_no, bank_name, account_no, mobile_no
        FROM PRODUCERS_ADDITIONAL_DETAILS ORDER BY pno DESC)"));
}

std::optional<BankDetailsRow> storedBankDetails(const QSqlDatabase &db, double pno)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT ration_card_no, aadhar_card_no, bank_name, account_no, mobile_no, ifsc_code
        FROM PRODUCERS_ADDITIONAL_DETAILS WHERE pno = :pno ORDER BY rowid)"),
                                   pnoBind(pno));
    if (!q.next())
        return std::nullopt;
    // The six values follow the SELECT order. Only the first row for the number is used.
    return BankDetailsRow{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
}

std::optional<QVariant> ifscOfBank(const QSqlDatabase &db, const QString &bankName)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT ifsc_code FROM PRODUCERS_ADDITIONAL_DETAILS WHERE bank_name = :bank ORDER BY rowid)"),
                                   {{QStringLiteral("bank"), bankName}});
    // Nothing comes back when no row names this bank. A row whose IFSC is NULL still returns that
    // NULL value.
    if (!q.next())
        return std::nullopt;
    return q.value(0);
}

QList<QVariant> bankNamesInUse(const QSqlDatabase &db)
{
    // DISTINCT lists each name once, and all missing names share a single NULL entry.
    QSqlQuery q = services::runSql(
        db, QStringLiteral("SELECT DISTINCT(bank_name) FROM PRODUCERS_ADDITIONAL_DETAILS ORDER BY bank_name"));
    QList<QVariant> names;
    while (q.next())
        names << q.value(0);
    return names;
}

void storeBankDetails(QSqlDatabase db, double pno, const QString &pname, const BankDetailsRow &d)
{
    // The row is keyed on pno. The name is passed separately because BankDetailsRow does not carry
    // it.
    storeFirstRow(db, kProducersAdditionalDetails,
                  {{QStringLiteral("pno"), pno},
                   {QStringLiteral("pname"), pname},
                   {QStringLiteral("ration_card_no"), d.rationCardNo},
                   {QStringLiteral("aadhar_card_no"), d.aadharCardNo},
                   {QStringLiteral("bank_name"), d.bankName},
                   {QStringLiteral("account_no"), d.accountNo},
                   {QStringLiteral("mobile_no"), d.mobileNo},
                   {QStringLiteral("ifsc_code"), d.ifscCode}},
                  QStringLiteral("pno"), pno);
}

void deleteBankDetails(const QSqlDatabase &db, double pno)
{
    // Only the bank details row is deleted; the PRODUCERS row stays, unlike in deleteProducer.
    services::runSql(db, QStringLiteral("DELETE FROM PRODUCERS_ADDITIONAL_DETAILS WHERE pno = :pno"), pnoBind(pno));
}

} // namespace store
