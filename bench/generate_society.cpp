// Fills a program folder with a realistic society so that the day book benchmarks run on
// the data a counter has after a year: 1,500 producers delivering twice a day for 365 days
// (about a million receipts, each with its audit row), the rate settings and the SNF
// penalty schedule.
//
//   generate_society [folder] [--days N] [--producers N] [--end yyyy-MM-dd] [--seed N]
//
// The folder defaults to QUELM_HOME; it must not hold a DATA/ folder yet, so a site's data
// is never mixed with generated rows. The schema comes from the program's own first start
// and start-up steps. The last day (default: today) is the day in progress: its receipts
// are still pending upload; every earlier day has been uploaded. The same seed gives the
// same society.

#include "daybook/kgs.h"
#include "daybook/penalty_pricing.h"
#include "store/receipts.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

// Shared by Generator::run for progress and totals and by main for usage and failure messages.
QTextStream out(stdout);
QTextStream err(stderr);

// The rate settings of the society: SNF constant 0.36, Rs 700 per 100 FAT for buffalo
// milk, Rs 300 for cow milk, and the excess-FAT rates of the fixed-table pricing.
constexpr double kSettingsSnf = 0.36;
// The same five constants go into the RATE_CHART_OLD_MODEL row that writeSettings stores and into
// the RateSettings built in the constructor, so every generated receipt is priced with the
// settings the folder holds.
constexpr double kBuffaloRate = 700;
constexpr double kCowRate = 300;
constexpr double kBuffaloExcessFatRate = 4;
constexpr double kCowExcessFatRate = 3;

// The penalty schedule: one row per 0.1 SNF step, rupees per litre off the base rate.
// Buffalo milk is charged a rupee per SNF point below 9.6 (0.50 at 9.1), cow milk a rupee
// per point below 8.5; richer milk has a row of 0.
struct PenaltyRow {
    QChar milkType;
    double snf;
    // Spelled as the SNF_PENALITIES column that writeSettings fills from it.
    double penality;
};

// Draws nothing from the random generator, so the constructor's lookup map and the rows written by
// writeSettings always match. It yields 32 rows: 21 buffalo (SNF 8.0 to 10.0) and 11 cow (7.7 to
// 8.7). Buffalo tenth 91 gives (96 - 91) / 10 = 0.50, and tenth 97 gives max(0, -0.1) = 0.
std::vector<PenaltyRow> penaltySchedule()
{
    std::vector<PenaltyRow> rows;
    // Stepping in whole tenths and dividing makes each SNF tenth / 10.0, rather than a sum of
    // repeated 0.1 additions.
    for (int tenth = 80; tenth <= 100; ++tenth)
        rows.push_back({u'B', tenth / 10.0, services::roundEven(std::max(0.0, (96 - tenth) / 10.0), 2)});
    for (int tenth = 77; tenth <= 87; ++tenth)
        rows.push_back({u'C', tenth / 10.0, services::roundEven(std::max(0.0, (85 - tenth) / 10.0), 2)});
    return rows;
}

const std::array kFirstNames{"RAMAIAH", "VENKATESH", "SRINIVAS", "LAKSHMI", "NARAYANA", "SUBBA RAO", "KRISHNA",
                             "ANJANEYULU", "PADMA", "SAROJA", "RAMULU", "GOVINDA", "SATYANARAYANA", "NAGESWARA RAO",
                             "MALLESH", "YADAGIRI", "BALARAJU", "SUJATHA", "RAJESWARI", "CHANDRAIAH", "POCHAIAH",
                             "SAMBAIAH", "RAVINDER", "MADHAVI", "KOTAIAH", "YELLAIAH", "ANASUYA", "BHASKAR",
                             "JANAIAH", "KAMALAMMA", "MALLAIAH", "NARSIMHA", "PENTAIAH", "SAILU", "VENKATAMMA"};
const std::array kSurnames{"K", "B", "M", "P", "G", "CH", "D", "N", "R", "S", "T", "V", "Y", "A", "E", "J", "L"};
const std::array kFathers{"RAMULU", "VEERAIAH", "PEDDAIAH", "CHINNAIAH", "LINGAIAH", "MUTHAIAH", "ODELU",
                          "KOMURAIAH", "BUCHAIAH", "RAJAIAH", "MOGILI", "SAYILU"};
const std::array kCastes{"BC", "OC", "SC", "ST"};
// AGRICULTURE appears three times, so pick returns it for 3 of 5 draws.
const std::array kOccupations{"AGRICULTURE", "DAIRY", "LABOUR", "AGRICULTURE", "AGRICULTURE"};

// Drawn once per producer in makeProducers. price then reuses these means for every session of the
// year.
struct Producer {
    int pno = 0;
    QString name;
    QString cat;         // 'M' member / 'N' non-member
    bool buffalo = true; // the milk this producer brings
    // Set for about 5% of producers. Such a producer also brings the other milk type in about 80%
    // of the sessions they attend.
    bool alsoOther = false;
    double attendance = 0.9; // chance of coming to a session
    // Set from the herd size: herd × 1.1 in the morning and × 0.9 in the evening.
    double amLitres = 0, pmLitres = 0;
    double fat = 0, lr = 0;
};

// One queued delivery: the producer's number, which also indexes producers_ as pno - 1, and the
// milk type it carries.
struct Receipt {
    int producer = 0;
    bool buffalo = true;
};

// One priced receipt, with the texts the screen would show.
struct Priced {
    double ltrs, fat, lr, snf, rate, amount;
    daybook::KgsResult kgs;
};

// Every random draw comes from the one rng_ seeded in the constructor. The same seed and arguments
// therefore give the same society only while the order of draws stays the same. Adding, removing
// or reordering a draw anywhere changes all later rows.
class Generator {
public:
    Generator(unsigned seed, int producers, int days, QDate end)
        : rng_(seed), producerCount_(producers), days_(days), end_(end)
    {
        // Keys are the milk type and the SNF in whole tenths (9.1 → 91). The price lookup then
        // matches integers instead of comparing doubles.
        for (const PenaltyRow &row : penaltySchedule())
            penalties_[{row.milkType.unicode(), qRound(row.snf * 10)}] = row.penality;
        settings_ = daybook::RateSettings{kSettingsSnf, kBuffaloRate, kCowRate, kBuffaloExcessFatRate, kCowExcessFatRate};
    }

    // Expects the schema to exist already. main runs the program's start-up steps on the
    // connection before calling this.
    void run(QSqlDatabase main, QSqlDatabase snf);

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    double normal(double mean, double sd) { return std::normal_distribution<double>(mean, sd)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    // Each entry is equally likely. The lists must not be empty, since size() - 1 would wrap.
    template <class A> const char *pick(const A &list) { return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng_)]; }
    // Rounds to one decimal, e.g. 6.27 → 6.3.
    static double tenths(double v) { return std::round(v * 10) / 10; }

    void makeProducers(QSqlDatabase main);
    void writeSettings(QSqlDatabase main, QSqlDatabase snf);
    std::optional<Priced> price(const Producer &p, bool buffalo, bool morning);

    std::mt19937 rng_;
    int producerCount_, days_;
    QDate end_;
    std::vector<Producer> producers_;
    // Filled from penaltySchedule and read only by the lookup that price hands to
    // daybook::penaltyRate.
    std::map<std::pair<char16_t, int>, double> penalties_;
    daybook::RateSettings settings_;
};

// Producers are numbered 1 to producerCount_ in order and pushed in that order. run relies on
// producers_[pno - 1] being producer pno.
void Generator::makeProducers(QSqlDatabase main)
{
    // Prepared once and re-bound for each producer; the society column is the literal 1.
    QSqlQuery insert(main);
    insert.prepare(QStringLiteral(R"(INSERT INTO PRODUCERS (pno, pname, fname, age, doj, sex, caste, occupation, cat,
                                     efee, shares, amount, nominee, relation, society)
                                     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1))"));
    QSqlQuery details(main);
    details.prepare(QStringLiteral(R"(INSERT INTO PRODUCERS_ADDITIONAL_DETAILS (pno, pname, ration_card_no,
                                      aadhar_card_no, bank_name, account_no, mobile_no) VALUES (?, ?, ?, ?, ?, ?, ?))"));
    for (int n = 1; n <= producerCount_; ++n) {
        Producer p;
        p.pno = n;
        // The first name is kept apart from the full name because the sex of the producer is
        // decided from it below.
        const QString first = QString::fromLatin1(pick(kFirstNames));
        p.name = QString::fromLatin1(pick(kSurnames)) + u' ' + first;
        p.cat = chance(0.85) ? QStringLiteral("M") : QStringLiteral("N");
        p.buffalo = chance(0.65);
        p.alsoOther = chance(0.05);
        p.attendance = std::clamp(normal(0.87, 0.06), 0.6, 1.0);
        // A normal draw (mean 6 for buffalo and 8 for cow, sd 3), clamped to 1 to 25. A herd of 6
        // gives means of 6.6 litres in the morning and 5.4 in the evening.
        const double herd = std::clamp(normal(p.buffalo ? 6 : 8, 3), 1.0, 25.0);
        p.amLitres = herd * 1.1;
        p.pmLitres = herd * 0.9;
        // Buffalo fat averages 7.0 within 5.5 to 9.5, and cow fat averages 4.1 within 3.2 to 5.2.
        // LR follows the same pattern on the next line.
        p.fat = p.buffalo ? std::clamp(normal(7.0, 0.7), 5.5, 9.5) : std::clamp(normal(4.1, 0.35), 3.2, 5.2);
        p.lr = p.buffalo ? std::clamp(normal(30, 1), 28.0, 33.0) : std::clamp(normal(28.5, 0.8), 27.0, 31.0);
        // Only these nine first names make a producer female. Every other name gives "M".
        const bool female = first == u"LAKSHMI" || first == u"PADMA" || first == u"SAROJA" || first == u"SUJATHA"
                            || first == u"RAJESWARI" || first == u"MADHAVI" || first == u"ANASUYA"
                            || first == u"KAMALAMMA" || first == u"VENKATAMMA";
        // The joining date falls between 400 and 9000 days before the last generated day.
        const QDate joined = end_.addDays(-std::uniform_int_distribution<int>(400, 9000)(rng_));
        // Fourteen values in placeholder order: entry fee 10, shares 100 and amount 110 are the
        // same for everyone, and the relation is always "SON".
        const QVariant values[] = {n, p.name, QString::fromLatin1(pick(kFathers)),
                                   std::uniform_int_distribution<int>(22, 75)(rng_), services::isoDate(joined),
                                   female ? QStringLiteral("F") : QStringLiteral("M"), QString::fromLatin1(pick(kCastes)),
                                   QString::fromLatin1(pick(kOccupations)), p.cat, 10, 100, 110,
                                   QString::fromLatin1(pick(kFathers)), QStringLiteral("SON")};
        for (int i = 0; i < int(std::size(values)); ++i)
            insert.bindValue(i, values[i]);
        // Any failed insert throws; main catches SqlError, reports it and exits with status 1.
        if (!insert.exec())
            throw services::SqlError(insert.lastError().text());
        // Built from n alone, without drawing from rng_, so they are unique per producer. For n =
        // 1 they are WAP100007, account 31000000013 and mobile 9848000037.
        const QVariant more[] = {n, p.name, QStringLiteral("WAP%1").arg(100000 + n * 7),
                                 QStringLiteral("%1").arg(qint64(400000000000) + qint64(n) * 7919),
                                 QStringLiteral("STATE BANK OF INDIA"), QStringLiteral("%1").arg(qint64(31000000000) + n * 13),
                                 QStringLiteral("9%1").arg(qint64(848000000) + n * 37)};
        for (int i = 0; i < int(std::size(more)); ++i)
            details.bindValue(i, more[i]);
        if (!details.exec())
            throw services::SqlError(details.lastError().text());
        producers_.push_back(p);
    }
}

void Generator::writeSettings(QSqlDatabase main, QSqlDatabase snf)
{
    services::runSql(main, QStringLiteral(R"(INSERT INTO RATE_CHART_OLD_MODEL (snf, buffalo_rate, cow_rate,
                                             buffalo_excess_fat_rate, cow_excess_fat_rate) VALUES (:s, :b, :c, :be, :ce))"),
                     {{QStringLiteral("s"), kSettingsSnf}, {QStringLiteral("b"), kBuffaloRate}, {QStringLiteral("c"), kCowRate},
                      {QStringLiteral("be"), kBuffaloExcessFatRate}, {QStringLiteral("ce"), kCowExcessFatRate}});
    services::runSql(main, QStringLiteral(R"(INSERT INTO SOCIETY_MASTER (society_name, registration_no, president_name,
                                             secretary_name, bank_name, account_no)
                                             VALUES ('NORVALE MILK PRODUCERS SOCIETY', 'MPCS/0412', 'K NARAYANA',
                                                     'B SRINIVAS', 'STATE BANK OF INDIA', '31822004571'))"));
    // Writes the 32 schedule rows on the SNF connection inside services::inTransaction.
    services::inTransaction(snf, [&] {
        for (const PenaltyRow &row : penaltySchedule())
            services::runSql(snf, QStringLiteral("INSERT INTO SNF_PENALITIES (milk_type, snf, penality) VALUES (:t, :s, :p)"),
                             {{QStringLiteral("t"), QString(row.milkType)}, {QStringLiteral("s"), row.snf},
                              {QStringLiteral("p"), row.penality}});
    });
}

// A day's delivery of one producer, priced by the program's own rules as the screen
// prices it. Nothing when the milk would have no rate (the screen refuses to save it).
std::optional<Priced> Generator::price(const Producer &p, bool buffalo, bool morning)
{
    // Milk of the producer's own type uses their own means. The other type gets 30% of the litres
    // and the society-wide fat and LR means.
    const bool own = buffalo == p.buffalo;
    double litres = (morning ? p.amLitres : p.pmLitres) * (own ? 1.0 : 0.3);
    // The spread is 12% of the mean, rounded to tenths, with a floor of 0.5. A mean of 6.6 gives
    // an sd of about 0.79.
    litres = std::max(0.5, tenths(normal(litres, litres * 0.12)));
    const double fatMean = own ? p.fat : (buffalo ? 7.0 : 4.1);
    const double lrMean = own ? p.lr : (buffalo ? 30.0 : 28.5);
    // Morning fat runs 0.1 below the producer's mean and evening fat 0.15 above. The result is
    // clamped to 5.0 to 10.5 for buffalo and 3.0 to 5.8 for cow, then rounded to tenths.
    const double fat = tenths(std::clamp(normal(fatMean + (morning ? -0.1 : 0.15), 0.25), buffalo ? 5.0 : 3.0,
                                         buffalo ? 10.5 : 5.8));
    const double lr = std::round(std::clamp(normal(lrMean, 0.8), 25.0, 34.0) * 2) / 2; // lactometers read half points

    // Pricing goes through the same short texts the screen shows, so rounding matches what an
    // operator would have saved.
    const QString fatText = services::shortText(fat), lrText = services::shortText(lr);
    const auto snf = daybook::snfFromLr(lrText, fatText, settings_.snf);
    if (!snf)
        return std::nullopt;
    // Finds a penalty only when the SNF is a whole tenth in the schedule. At 9.1 the key 91 finds
    // 0.50. At 9.15 the gap of 0.5 from qRound exceeds 0.0001, so nothing is found.
    const daybook::PenaltyLookup lookup = [this](QChar type, double at) -> std::optional<double> {
        const auto it = penalties_.find({type.unicode(), qRound(at * 10)});
        if (it == penalties_.end() || std::abs(at * 10 - qRound(at * 10)) > 0.0001)
            return std::nullopt;
        return it->second;
    };
    const auto priced = daybook::penaltyRate(buffalo ? QStringLiteral("BUFFALO") : QStringLiteral("COW"), fatText,
                                             snf->snfText, settings_, lookup);
    const double rate = priced.rate.toDouble();
    // An empty or non-positive rate drops the delivery, and run skips it.
    if (priced.rate.isEmpty() || rate <= 0)
        return std::nullopt;
    const QString litresText = services::shortText(litres);
    // The amount is computed from the litres and rate texts rather than the doubles, as the screen
    // computes it.
    const double amount = daybook::amountText(litresText, priced.rate).toDouble();
    const double snfValue = snf->snfText.toDouble();
    return Priced{litres, fat, lr, snfValue, rate, amount, daybook::kgsFromLtrs(litres, fat, snfValue)};
}

void Generator::run(QSqlDatabase main, QSqlDatabase snf)
{
    QElapsedTimer timer;
    timer.start();
    writeSettings(main, snf);

    // Speed only matters while generating: nothing here has to survive a power cut, and
    // the connection goes back to the program's setting before the end.
    services::runSql(main, QStringLiteral("PRAGMA synchronous = OFF"));
    // A negative SQLite cache_size counts KiB, so -262144 asks for 256 MiB of page cache.
    services::runSql(main, QStringLiteral("PRAGMA cache_size = -262144"));

    qint64 receipts = 0, deleted = 0;
    services::inTransaction(main, [&] {
        makeProducers(main);

        QSqlQuery receipt(main);
        // 27 columns, of which 24 are bound. receipt_type 'MNL', s_no 1 and weighing_ltrs 0 are
        // literals, and the r array below must keep exactly this order.
        receipt.prepare(QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, receipt_type, entry_date, entry_time, deleted_date,
                deleted_time, kgs, kg_fat, kg_snf, society_name, s_no, record_status, weighing_ltrs,
                session_date, e_date, upload_status)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'MNL', ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?))"));
        QSqlQuery log(main);
        // 19 columns, of which 17 are bound from the l array; weighing_ltrs 0 and receipt_type
        // 'MNL' are literals.
        log.prepare(QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_LOG (receipt_date, milk_session, producer_no, producer_name, milk_type,
                weighing_ltrs, edited_ltrs, fat, edited_fat, lr, snf, rate, amount, record_no, entry_date,
                entry_time, deleted_date, deleted_time, receipt_type)
            VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'MNL'))"));
        const auto exec = [](QSqlQuery &q) {
            if (!q.exec())
                throw services::SqlError(q.lastError().text());
        };

        std::vector<Receipt> queue;
        // Counts down, so dates run from the oldest to end_. Only day 0 (end_) is marked Pending.
        for (int day = days_ - 1; day >= 0; --day) {
            const QDate date = end_.addDays(-day);
            const QString iso = services::isoDate(date);
            const QString shown = date.toString(QStringLiteral("dd/MM/yyyy"));
            const QVariant upload = day == 0 ? QStringLiteral("Pending") : QStringLiteral("Uploaded");
            // Numbering restarts each day and runs through both sessions, so evening numbers
            // continue from the morning's last.
            int recordNo = 0;
            for (const bool morning : {true, false}) {
                queue.clear();
                // Each producer attends each session independently, with their own attendance
                // chance.
                for (const Producer &p : producers_) {
                    if (!chance(p.attendance))
                        continue;
                    queue.push_back({p.pno, p.buffalo});
                    if (p.alsoOther && chance(0.8))
                        queue.push_back({p.pno, !p.buffalo});
                }
                std::shuffle(queue.begin(), queue.end(), rng_); // the order they reach the counter
                // The counter is open 05:30-08:30 and 17:00-19:30; receipts spread evenly over it.
                const QTime opens = morning ? QTime(5, 30) : QTime(17, 0);
                // 3 × 3600 = 10800 s covers 05:30 to 08:30, and 5 × 1800 = 9000 s covers 17:00 to
                // 19:30.
                const int spanSeconds = morning ? 3 * 3600 : 5 * 1800;
                for (size_t i = 0; i < queue.size(); ++i) {
                    const Producer &p = producers_[queue[i].producer - 1];
                    const auto priced = price(p, queue[i].buffalo, morning);
                    if (!priced)
                        continue;
                    // Receipt i of n starts at opens + span × i / n, computed in 64 bits. With
                    // 1200 morning receipts, i = 600 gives 5400 s, or 07:00. Skipped deliveries
                    // still hold their slot.
                    const QTime at = opens.addSecs(int(qint64(spanSeconds) * qint64(i) / qint64(queue.size())));
                    // Now and then the operator deletes a mistyped receipt a few minutes later
                    // and types it again: the deleted one keeps its number, the new one gets the next.
                    const bool mistyped = chance(0.004);
                    // A mistyped delivery writes two rows. The first is Deleted, with 1 more
                    // litre, its amount and kgs recomputed, an entry time of `at` and a deleted
                    // time 50 s later. The second is Active, with the priced values and an entry
                    // time 60 s after `at`.
                    for (int copy = 0; copy < (mistyped ? 2 : 1); ++copy) {
                        const bool isDeleted = mistyped && copy == 0;
                        ++recordNo;
                        const double ltrs = isDeleted ? tenths(priced->ltrs + 1) : priced->ltrs;
                        // The deleted copy's amount is rounded directly from litres × rate rather
                        // than passed through amountText.
                        const double amount = isDeleted ? services::roundEven(ltrs * priced->rate, 2) : priced->amount;
                        const daybook::KgsResult kgs = isDeleted ? daybook::kgsFromLtrs(ltrs, priced->fat, priced->snf)
                                                                 : priced->kgs;
                        const QString entryTime = store::isoTime(at.addSecs(copy * 60));
                        const QString deletedDate = isDeleted ? iso : store::kNeverDeletedDate;
                        const QString deletedTime = isDeleted ? store::isoTime(at.addSecs(50)) : store::kNeverDeletedTime;
                        const QString type = queue[i].buffalo ? QStringLiteral("B") : QStringLiteral("C");
                        const QString session = morning ? QStringLiteral("AM") : QStringLiteral("PM");
                        const QVariant r[] = {iso, session, p.pno, p.name, type, ltrs, priced->fat, priced->lr,
                                              priced->snf, priced->rate, amount, recordNo, iso, entryTime,
                                              deletedDate, deletedTime, kgs.kgs, kgs.kgFat, kgs.kgSnf, p.cat,
                                              isDeleted ? QStringLiteral("Deleted") : QStringLiteral("Active"),
                                              shown, shown, upload};
                        for (int k = 0; k < int(std::size(r)); ++k)
                            receipt.bindValue(k, r[k]);
                        exec(receipt);
                        const QVariant l[] = {iso, session, p.pno, p.name, type, ltrs, priced->fat, priced->fat,
                                              priced->lr, priced->snf, priced->rate, amount, recordNo, iso,
                                              entryTime, store::kNeverDeletedDate, store::kNeverDeletedTime};
                        for (int k = 0; k < int(std::size(l)); ++k)
                            log.bindValue(k, l[k]);
                        exec(log);
                        // Counts both copies of a mistyped delivery; `deleted` counts only the
                        // first.
                        ++receipts;
                        deleted += isDeleted;
                    }
                }
            }
            // Prints every 30th day of the countdown, including the last day (day 0).
            if (day % 30 == 0)
                out << "  " << iso << ": " << receipts << " receipts so far (" << timer.elapsed() / 1000 << " s)" << Qt::endl;
        }
    });

    // Runs after the transaction has committed, returning the connection to the program's setting.
    services::runSql(main, QStringLiteral("PRAGMA synchronous = FULL"));
    // Fold the write-ahead log into the database so the benchmarks start from a settled file.
    services::runSql(main, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    out << "generated " << producers_.size() << " producers, " << days_ << " days, " << receipts
        << " receipts (" << deleted << " deleted) with as many audit rows, in " << timer.elapsed() / 1000.0 << " s"
        << Qt::endl;
}

} // namespace

// Arguments are read in order. A bare word sets the folder, and a later bare word replaces an
// earlier one.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString folder = qEnvironmentVariable("QUELM_HOME");
    int days = 365, producers = 1500;
    // The fixed default seed makes runs without --seed reproducible.
    unsigned seed = 20240601;
    QDate end = QDate::currentDate();
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option given as the last argument has no value, so it falls through to "unknown
        // option" and exits with 2.
        if (a == u"--days" && hasValue)
            days = args[++i].toInt();
        else if (a == u"--producers" && hasValue)
            producers = args[++i].toInt();
        else if (a == u"--end" && hasValue)
            end = QDate::fromString(args[++i], Qt::ISODate);
        else if (a == u"--seed" && hasValue)
            seed = args[++i].toUInt();
        else if (!a.startsWith(u"--"))
            folder = a;
        else {
            err << "unknown option " << a << Qt::endl;
            return 2;
        }
    }
    // An empty folder means neither an argument nor QUELM_HOME gave one.
    if (folder.isEmpty() || days <= 0 || producers <= 0 || !end.isValid()) {
        err << "usage: generate_society [folder] [--days N] [--producers N] [--end yyyy-MM-dd] [--seed N]\n"
               "       (the folder defaults to QUELM_HOME)"
            << Qt::endl;
        return 2;
    }
    folder = QDir(folder).absolutePath();
    // An existing DATA/ ends the run before anything is created or opened, so a site's data is
    // never touched.
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("DATA")))) {
        err << folder << "/DATA already exists; generate into a new folder" << Qt::endl;
        return 1;
    }
    QDir().mkpath(folder);
    // openDatabases then creates the new databases under this folder.
    qputenv("QUELM_HOME", folder.toUtf8());

    if (const auto error = services::openDatabases()) {
        err << *error << Qt::endl;
        return 1;
    }
    int status = 0;
    try {
        // The schema as the program's own start-up leaves it.
        const QSqlDatabase main = services::mainDb();
        services::schema::startupGroup1(main);
        services::schema::launcherIndexes(main);
        services::schema::startupGroup2(main);
        out << "generating into " << folder << ", days " << end.addDays(-(days - 1)).toString(Qt::ISODate) << " to "
            << end.toString(Qt::ISODate) << Qt::endl;
        // The generator lives only for this call; the SNF connection receives the penalty
        // schedule.
        Generator(seed, producers, days, end).run(main, services::snfDb());
    } catch (const services::SqlError &e) {
        err << "generation failed: " << e.message << Qt::endl;
        status = 1;
    }
    services::closeDatabases();
    // The size is shown in whole megabytes by integer division, so a file under 1 MB shows 0.
    const QFileInfo db(QDir(folder).filePath(QStringLiteral("DATA/Quelm.db")));
    out << "DATA/Quelm.db: " << db.size() / (1024 * 1024) << " MB" << Qt::endl;
    return status;
}
