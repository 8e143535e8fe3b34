/*
 * Fills the open main database with one fixed fortnight of producers, bank accounts, milk receipts
 * and recoveries for statement tests, and compares report lines with golden files. build() first
 * calls harness::bankedSociety(), whose banks kAndhra and kStMarys the accounts refer to, then
 * adds producers, accounts, receipts and recoveries through store::insertRow. receipt(),
 * recovery() and producer() are also used on their own by tests that add rows after build().
 * matchesGolden() reads or, with QUELM_WRITE_GOLDEN set, writes the expected lines under
 * QUELM_TEST_DIR/golden.
 */
#pragma once
// A society of one fortnight, 01/03/2024 to 15/03/2024, for the statement and bank
// list tests: two banks (one with an apostrophe in its name), producers with and
// without an account, one without a register row, recoveries that turn some nets
// negative, deleted receipts and receipts outside the fortnight.

#include "bank_society.h"
#include "services/database.h"
#include "services/sql.h"
#include "store/rows.h"

#include <QDate>
#include <QFile>
#include <QTest>

namespace fortnight {

// The fortnight's bounds, both days inclusive. The receipts on 16/03 and the recovery on 20/03
// fall just outside them.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 15);
using harness::kAndhra;
using harness::kStMarys;

// One receipt row. producer is a double to match the numeric producer_no column, and a receipt is
// Active unless it says otherwise.
struct Receipt {
    QDate date;
    const char *session;
    double producer;
    const char *type;
    double ltrs, fat, snf, amount;
    const char *status = "Active";
};

// Writes the date through services::isoDate. It derives the rate as amount per litre, for example
// 288.75 / 5.5 = 52.5. A receipt of 0 litres gets rate 0 instead of a division by zero.
inline void receipt(const Receipt &r)
{
    store::insertRow(services::mainDb(), QStringLiteral("MILK_RECEIPTS"),
                     {{"receipt_date", services::isoDate(r.date)},
                      {"milk_session", QLatin1String(r.session)},
                      {"producer_no", r.producer},
                      {"milk_type", QLatin1String(r.type)},
                      {"ltrs", r.ltrs},
                      {"fat", r.fat},
                      {"snf", r.snf},
                      {"amount", r.amount},
                      {"rate", r.ltrs == 0 ? 0.0 : r.amount / r.ltrs},
                      {"record_status", QLatin1String(r.status)}});
}

inline void recovery(const QDate &date, double producer, const QString &name, double amount)
{
    store::insertRow(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"),
                     {{"recovery_date", services::isoDate(date)},
                      {"recovery_name", name},
                      {"producer_no", producer},
                      {"amount", amount}});
}

using harness::account;

inline void producer(double pno, const QString &name)
{
    // One register row: number and name only.
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"), {{"pno", pno}, {"pname", name}});
}

// The database is open; builds the society in it.
inline void build()
{
    // Must come first, because the accounts below name its banks.
    harness::bankedSociety();
    producer(1, QStringLiteral("RAMA KRISHNA REDDY"));
    producer(2, QStringLiteral("SITA DEVI"));
    producer(3, QStringLiteral("O'BRIEN GOPAL"));
    producer(4, QStringLiteral("LAXMI"));
    producer(7, QStringLiteral("VENKATA SUBBAIAH"));
    // 5 and 6 have no register row.
    account(1, kAndhra, QStringLiteral("0012345678"), QStringLiteral("ANDB0000123"));
    // Producer 2's account has a null IFSC, so its bank has an account without a branch code.
    account(2, kAndhra, QStringLiteral("0098765"), QVariant());
    account(3, kStMarys, QStringLiteral("0005550001"), QStringLiteral("SMBK0000002"));
    account(7, kStMarys, QStringLiteral("0005550007"), QStringLiteral("SMBK0000002"));

    // Producer 1 has two AM receipts on 01/03, a Deleted one on 03/03, and a 16/03 one outside the
    // period. Producer 6 has 0 litres with amount 10, so its rate is 0. The 150.005 amount on
    // 15/03 is on the last day and inside the period.
    const Receipt receipts[] = {
        {QDate(2024, 3, 1), "AM", 1, "B", 5.5, 7.2, 9.1, 288.75},
        {QDate(2024, 3, 1), "PM", 1, "B", 4, 7, 9, 210},
        {QDate(2024, 3, 1), "AM", 1, "B", 1.25, 6.5, 8.95, 60.125},
        {QDate(2024, 3, 2), "AM", 1, "C", 3, 4.1, 8.5, 105.5},
        {QDate(2024, 3, 3), "AM", 1, "B", 10, 7, 9, 500, "Deleted"},
        {QDate(2024, 3, 16), "AM", 1, "B", 100, 7, 9, 5000},
        {QDate(2024, 3, 1), "AM", 2, "C", 2, 4, 8.4, 70.125},
        {QDate(2024, 3, 5), "PM", 2, "C", 2.5, 4.2, 8.5, 87.5},
        {QDate(2024, 3, 4), "AM", 3, "B", 6, 6.8, 9.2, 330},
        {QDate(2024, 3, 10), "PM", 4, "C", 8, 4.5, 8.6, 280},
        {QDate(2024, 3, 15), "AM", 5, "B", 3, 6, 9, 150.005},
        {QDate(2024, 3, 6), "PM", 6, "B", 0, 0, 0, 10},
        {QDate(2024, 3, 8), "AM", 7, "C", 4, 4, 8.5, 140},
    };
    // Rows go in one by one in the order listed.
    for (const Receipt &r : receipts)
        receipt(r);

    // Producer 2 has 300 recovered against 70.125 + 87.5 = 157.625 of milk, a negative net.
    // Producer 3's 100 + 50 leaves 330 − 150 = 180.
    recovery(QDate(2024, 3, 5), 2, QStringLiteral("FEED"), 300);
    recovery(QDate(2024, 3, 5), 3, QStringLiteral("LOAN"), 100);
    recovery(QDate(2024, 3, 9), 3, QStringLiteral("FEED"), 50);
    // A recovery of 0 for producer 4. Its 999 on 20/03 is outside the fortnight.
    recovery(QDate(2024, 3, 9), 4, QStringLiteral("FEED"), 0);
    recovery(QDate(2024, 3, 2), 1, QStringLiteral("MINERAL MIX"), 100);
    // Producer 1's +100 and −100 cancel. Producer 7's 140 equals its 140 of milk, a net of 0.
    recovery(QDate(2024, 3, 3), 1, QStringLiteral("MINERAL MIX"), -100);
    recovery(QDate(2024, 3, 10), 7, QStringLiteral("SHAREHOLDER'S FEE"), 140);
    recovery(QDate(2024, 3, 20), 4, QStringLiteral("FEED"), 999);
}

inline QString goldenPath(const QString &name)
{
    // Joins the path with plain string concatenation, so QUELM_TEST_DIR is expected without a
    // trailing slash.
    return qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/") + name;
}

// The lines against the golden file, line by line. With QUELM_WRITE_GOLDEN set the
// file is written instead (for a reader to check by eye before it is committed).
inline bool matchesGolden(const QStringList &lines, const QString &name)
{
    QFile file(goldenPath(name));
    // Lines are joined with '\n' and end with one final '\n', the form both the write and the read
    // expect.
    const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
    // In write mode the file is overwritten and the check passes without comparing anything.
    if (qEnvironmentVariableIsSet("QUELM_WRITE_GOLDEN")) {
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(text);
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("golden file %s missing", qPrintable(name));
        return false;
    }
    // Drops the file's final newline before splitting, so a file written above reads back as
    // exactly the lines given.
    const QStringList expected = QString::fromUtf8(file.readAll()).chopped(1).split(u'\n');
    for (int i = 0; i < std::max(expected.size(), lines.size()); ++i) {
        const QString want = expected.value(i, QStringLiteral("<none>"));
        const QString got = lines.value(i, QStringLiteral("<none>"));
        if (want != got) {
            // Reports only the first differing line, numbered from 1.
            qWarning("%s line %d:\n want [%s]\n got  [%s]", qPrintable(name), i + 1, qPrintable(want), qPrintable(got));
            return false;
        }
    }
    return true;
}

} // namespace fortnight
