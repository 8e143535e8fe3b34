// How long the counter waits when Save is pressed: one receipt priced and saved through
// the code the entry screen runs (rate settings, SNF, penalty, amount, kilograms, then the
// record number, the receipt and its audit row in one transaction committed with
// synchronous=FULL), against the floor of a bare SQLite transaction of two inserts into
// the same tables on the same connection. The two are timed alternately so that both see
// the same disk.
//
//   save_latency <folder made by generate_society> [N] [--keep]
//
// The receipts go onto the folder's last day, which already holds a full day's receipts,
// as they would in the evening session. The rows the benchmark added are removed at the
// end unless --keep is given.

#include "daybook/kgs.h"
#include "daybook/penalty_pricing.h"
#include "store/receipts.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSqlDriver>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Stats {
    double median = 0, p99 = 0;
};

Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    Stats s;
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    // Nearest rank: the smallest value that at least 99% of the samples do not exceed.
    s.p99 = v[std::min(n - 1, size_t(std::ceil(0.99 * double(n))) - 1)];
    return s;
}

// The SQLite C functions, taken from the very library the Qt driver runs on, so that the
// bare transaction uses the driver's own connection handle and therefore its settings.
struct Sqlite {
    decltype(&sqlite3_prepare_v2) prepare = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_reset) reset = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_bind_text) bindText = nullptr;
    decltype(&sqlite3_bind_double) bindDouble = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_libversion) version = nullptr;

    bool load(QLibrary &lib)
    {
        prepare = reinterpret_cast<decltype(prepare)>(lib.resolve("sqlite3_prepare_v2"));
        step = reinterpret_cast<decltype(step)>(lib.resolve("sqlite3_step"));
        reset = reinterpret_cast<decltype(reset)>(lib.resolve("sqlite3_reset"));
        finalize = reinterpret_cast<decltype(finalize)>(lib.resolve("sqlite3_finalize"));
        bindText = reinterpret_cast<decltype(bindText)>(lib.resolve("sqlite3_bind_text"));
        bindDouble = reinterpret_cast<decltype(bindDouble)>(lib.resolve("sqlite3_bind_double"));
        errmsg = reinterpret_cast<decltype(errmsg)>(lib.resolve("sqlite3_errmsg"));
        version = reinterpret_cast<decltype(version)>(lib.resolve("sqlite3_libversion"));
        return prepare && step && reset && finalize && bindText && bindDouble && errmsg && version;
    }
};

// BEGIN, the receipt, its audit row, COMMIT: statements prepared once, values bound by
// position, nothing else.
class BareTransaction {
public:
    BareTransaction(const Sqlite &api, sqlite3 *db) : api_(api), db_(db)
    {
        begin_ = prepare("BEGIN");
        receipt_ = prepare(R"(INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, producer_name, milk_type,
                ltrs, fat, lr, snf, rate, amount, record_no, entry_date, entry_time, deleted_date,
                deleted_time, receipt_type, kgs, kg_fat, kg_snf, s_no, weighing_ltrs, society_name,
                session_date, e_date, upload_status)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, 1,
                    ?21, ?22, ?23, ?23, 'Pending'))");
        log_ = prepare(R"(INSERT INTO MILK_RECEIPTS_LOG (receipt_date, milk_session, producer_no, producer_name, milk_type,
                weighing_ltrs, edited_ltrs, fat, edited_fat, lr, snf, rate, amount, record_no, entry_date,
                entry_time, deleted_date, deleted_time, receipt_type)
            VALUES (?1, ?2, ?3, ?4, ?5, ?21, ?6, ?7, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17))");
        commit_ = prepare("COMMIT");
    }
    ~BareTransaction()
    {
        for (sqlite3_stmt *s : {begin_, receipt_, log_, commit_})
            api_.finalize(s);
    }

    void run(const store::NewReceipt &r, int recordNo, const QDateTime &now)
    {
        // Parameters 1-17 and 21 are shared by both rows; 18-20, 22 and 23 are the receipt's own.
        const std::pair<int, QString> texts[] = {
            {1, services::isoDate(r.receiptDate)}, {2, r.session}, {4, r.producerName}, {5, r.milkType},
            {13, services::isoDate(now.date())}, {14, store::isoTime(now.time())}, {15, store::kNeverDeletedDate},
            {16, store::kNeverDeletedTime}, {17, r.receiptType}, {22, r.memberFlag},
            {23, r.receiptDate.toString(QStringLiteral("dd/MM/yyyy"))}};
        const std::pair<int, double> numbers[] = {{3, r.producerNo}, {6, r.ltrs},  {7, r.fat},     {8, r.lr},
                                                  {9, r.snf},        {10, r.rate}, {11, r.amount}, {12, double(recordNo)},
                                                  {21, r.weighingLtrs}, {18, r.kgs}, {19, r.kgFat}, {20, r.kgSnf}};
        for (sqlite3_stmt *s : {receipt_, log_}) {
            const bool ownRow = s == receipt_;
            for (const auto &[at, value] : texts)
                if (at <= 17 || ownRow) {
                    const QByteArray utf8 = value.toUtf8();
                    api_.bindText(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
                }
            for (const auto &[at, value] : numbers)
                if (at <= 17 || at == 21 || ownRow)
                    api_.bindDouble(s, at, value);
        }
        for (sqlite3_stmt *s : {begin_, receipt_, log_, commit_})
            step(s);
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        if (api_.prepare(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw services::SqlError(QString::fromUtf8(api_.errmsg(db_)));
        return s;
    }
    void step(sqlite3_stmt *s)
    {
        const int rc = api_.step(s);
        api_.reset(s);
        if (rc != SQLITE_DONE)
            throw services::SqlError(QString::fromUtf8(api_.errmsg(db_)));
    }

    const Sqlite &api_;
    sqlite3 *db_;
    sqlite3_stmt *begin_ = nullptr, *receipt_ = nullptr, *log_ = nullptr, *commit_ = nullptr;
};

// What the operator has typed when Save is pressed.
struct Typed {
    double producerNo;
    QString name, member, milkType; // milkType as the screen shows it: BUFFALO / COW
    QString ltrs, lr, fat;
};

// The receipt as typed, before pricing.
store::NewReceipt typedReceipt(const Typed &t, const QDate &day)
{
    store::NewReceipt r;
    r.receiptDate = day;
    r.session = QStringLiteral("PM");
    r.producerNo = t.producerNo;
    r.producerName = t.name;
    r.milkType = t.milkType == u"BUFFALO" ? QStringLiteral("B") : QStringLiteral("C");
    r.ltrs = t.ltrs.toDouble();
    r.fat = t.fat.toDouble();
    r.lr = t.lr.toDouble();
    r.receiptType = QStringLiteral("MNL");
    r.memberFlag = t.member == u"M" ? QStringLiteral("M") : QStringLiteral("N");
    return r;
}

// The save as the entry screen does it, from typed texts to the committed receipt;
// `pricedMs` gets the time spent before the transaction.
int saveAsTheScreenDoes(const Typed &t, const QDate &day, const QDateTime &now, double &pricedMs)
{
    const auto start = Clock::now();
    const std::optional<daybook::RateSettings> settings = daybook::readRateSettings(services::mainDb());
    if (!settings)
        throw services::SqlError(QStringLiteral("no rate settings in the folder"));
    const auto snf = daybook::snfFromLr(t.lr, t.fat, settings->snf);
    if (!snf)
        throw services::SqlError(QStringLiteral("FAT is no number: ") + t.fat);
    const daybook::PenaltyPrice price = daybook::penaltyRate(t.milkType, t.fat, snf->snfText, *settings,
                                                             daybook::snfPenaltyLookup(services::snfDb()));
    if (price.rate.isEmpty() || price.rate.toDouble() <= 0)
        throw services::SqlError(QStringLiteral("no rate for LR %1 FAT %2").arg(t.lr, t.fat));
    const QString amount = daybook::amountText(t.ltrs, price.rate);

    store::NewReceipt r = typedReceipt(t, day);
    r.snf = snf->snfText.toDouble();
    r.rate = price.rate.toDouble();
    r.amount = amount.toDouble();
    const daybook::KgsResult kgs = daybook::kgsFromLtrs(r.ltrs, r.fat, r.snf);
    r.kgs = kgs.kgs;
    r.kgFat = kgs.kgFat;
    r.kgSnf = kgs.kgSnf;
    pricedMs = msSince(start);
    return store::saveReceipt(services::mainDb(), r, now);
}

// The bare transaction stores the typed receipt with a price of the same size: what the
// numbers are does not change what an insert costs.
store::NewReceipt barePriced(const Typed &t, const QDate &day)
{
    store::NewReceipt r = typedReceipt(t, day);
    r.snf = 9.12;
    r.rate = 41.5;
    r.amount = r.ltrs * r.rate;
    r.kgs = r.ltrs;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString folder;
    int n = 500;
    bool keep = false;
    for (const QString &a : app.arguments().mid(1)) {
        if (a == u"--keep")
            keep = true;
        else if (folder.isEmpty())
            folder = a;
        else
            n = a.toInt();
    }
    if (folder.isEmpty())
        folder = qEnvironmentVariable("QUELM_HOME");
    if (folder.isEmpty() || n < 10) {
        err << "usage: save_latency <folder made by generate_society> [N >= 10] [--keep]" << Qt::endl;
        return 2;
    }
    folder = QDir(folder).absolutePath();
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("DATA/Quelm.db")))) {
        err << "no DATA/Quelm.db in " << folder << "; run generate_society first" << Qt::endl;
        return 1;
    }
    qputenv("QUELM_HOME", folder.toUtf8());
    if (const auto error = services::openDatabases()) {
        err << *error << Qt::endl;
        return 1;
    }
    QSqlDatabase main = services::mainDb();
    // The connection as the running program has it after its start-up steps.
    services::schema::startupGroup1(main);
    services::schema::launcherIndexes(main);
    services::schema::startupGroup2(main);

    QLibrary library(QStringLiteral("sqlite3"), 0);
    Sqlite api;
    const QVariant handle = main.driver()->handle();
    if (!library.load() || !api.load(library) || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        err << "the SQLite library or the driver's handle is not available: " << library.errorString() << Qt::endl;
        return 1;
    }
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());

    int status = 0;
    qint64 receiptsBefore = 0, logBefore = 0;
    bool marked = false; // only rows after a known last row are ever removed
    try {
        receiptsBefore = services::scalar(main, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM MILK_RECEIPTS")).toLongLong();
        logBefore = services::scalar(main, QStringLiteral("SELECT coalesce(max(rowid), 0) FROM MILK_RECEIPTS_LOG")).toLongLong();
        marked = true;
        const QVariant last = services::scalar(main, QStringLiteral("SELECT max(receipt_date) FROM MILK_RECEIPTS"));
        const QDate day = last.isNull() ? QDate::currentDate() : QDate::fromString(last.toString(), Qt::ISODate);
        const qint64 already = services::scalar(main, QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS WHERE receipt_date = :d"),
                                                {{QStringLiteral("d"), services::isoDate(day)}})
                                   .toLongLong();
        const qint64 total = services::scalar(main, QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")).toLongLong();

        // The producers and what they bring, typed before the clock starts.
        std::vector<Typed> typed;
        {
            std::mt19937 rng(7);
            QSqlQuery q = services::runSql(main, QStringLiteral("SELECT pno, pname, cat FROM PRODUCERS ORDER BY rowid"));
            std::vector<std::tuple<double, QString, QString>> producers;
            while (q.next())
                producers.emplace_back(q.value(0).toDouble(), q.value(1).toString(), q.value(2).toString());
            if (producers.empty())
                producers.emplace_back(12, QStringLiteral("RAMAIAH"), QStringLiteral("M"));
            for (int i = 0; i < n; ++i) {
                const auto &[pno, name, cat] = producers[rng() % producers.size()];
                const bool buffalo = rng() % 3 != 0;
                const int tenthLitres = 20 + int(rng() % 150);
                typed.push_back({pno, name, cat, buffalo ? QStringLiteral("BUFFALO") : QStringLiteral("COW"),
                                 QString::number(tenthLitres / 10.0), buffalo ? QStringLiteral("30") : QStringLiteral("28.5"),
                                 buffalo ? QString::number(6.0 + (rng() % 20) / 10.0) : QString::number(3.8 + (rng() % 9) / 10.0)});
            }
        }

        BareTransaction bare(api, raw);
        const QDateTime now(day, QTime(18, 10));
        const int warmUp = std::min(20, n / 5);
        std::vector<double> saves, bares, pricings;
        int bareRecord = 100000;
        for (int i = 0; i < warmUp + n; ++i) {
            const Typed &t = typed[size_t(i % n)];
            double saveMs = 0, bareMs = 0, pricedMs = 0;
            // Alternate which goes first, so neither always follows the other's fsync.
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (i % 2 == 0)) {
                    const auto start = Clock::now();
                    saveAsTheScreenDoes(t, day, now, pricedMs);
                    saveMs = msSince(start);
                } else {
                    const store::NewReceipt r = barePriced(t, day);
                    const auto start = Clock::now();
                    bare.run(r, ++bareRecord, now);
                    bareMs = msSince(start);
                }
            }
            if (i >= warmUp) {
                saves.push_back(saveMs);
                bares.push_back(bareMs);
                pricings.push_back(pricedMs);
            }
        }
        const Stats s = stats(saves), b = stats(bares), p = stats(pricings);
        // The record number alone, counted over the day's receipts as every save does.
        std::vector<double> counts;
        for (int i = 0; i < 200; ++i) {
            const auto start = Clock::now();
            store::nextRecordNo(main, day);
            counts.push_back(msSince(start));
        }
        const Stats c = stats(counts);
        // What one sync of this disk costs: a slow disk hides the save's own work in the
        // ratio, a fast one shows it, so the figure goes beside the ratio.
        std::vector<double> syncs;
        {
            QFile probe(QDir(folder).filePath(QStringLiteral("DATA/sync_probe.tmp")));
            if (probe.open(QIODevice::WriteOnly)) {
                const QByteArray page(4096, 'x');
                for (int i = 0; i < 50; ++i) {
                    probe.seek(0);
                    probe.write(page);
                    probe.flush();
                    const auto start = Clock::now();
                    ::fsync(probe.handle());
                    syncs.push_back(msSince(start));
                }
                probe.close();
                probe.remove();
            }
        }
        const Stats y = stats(syncs.empty() ? std::vector<double>{0} : syncs);
        out << "save latency: " << folder << Qt::endl;
        out << "  " << total << " receipts in the folder; saving onto " << day.toString(Qt::ISODate) << ", which holds "
            << already << "; N = " << n << " (after " << warmUp << " warm-up saves); SQLite " << api.version()
            << Qt::endl;
        out << Qt::fixed;
        out.setRealNumberPrecision(3);
        out << "                                 median ms    p99 ms" << Qt::endl;
        out << "  save through the day book      " << qSetFieldWidth(9) << s.median << qSetFieldWidth(0) << " "
            << qSetFieldWidth(9) << s.p99 << qSetFieldWidth(0) << Qt::endl;
        out << "    of which pricing and kgs     " << qSetFieldWidth(9) << p.median << qSetFieldWidth(0) << " "
            << qSetFieldWidth(9) << p.p99 << qSetFieldWidth(0) << Qt::endl;
        out << "    of which the record number   " << qSetFieldWidth(9) << c.median << qSetFieldWidth(0) << " "
            << qSetFieldWidth(9) << c.p99 << qSetFieldWidth(0) << "   (timed apart)" << Qt::endl;
        out << "  bare transaction, two inserts  " << qSetFieldWidth(9) << b.median << qSetFieldWidth(0) << " "
            << qSetFieldWidth(9) << b.p99 << qSetFieldWidth(0) << Qt::endl;
        out.setRealNumberPrecision(2);
        const double medianRatio = s.median / b.median, p99Ratio = s.p99 / b.p99;
        out << "  ratio                          " << qSetFieldWidth(9) << medianRatio << qSetFieldWidth(0) << " "
            << qSetFieldWidth(9) << p99Ratio << qSetFieldWidth(0) << "   (target: within 1.50)" << Qt::endl;
        out.setRealNumberPrecision(3);
        out << "  one fsync of this disk         " << qSetFieldWidth(9) << y.median << qSetFieldWidth(0) << " "
            << qSetFieldWidth(9) << y.p99 << qSetFieldWidth(0) << Qt::endl;
        out << "  " << (medianRatio <= 1.5 && p99Ratio <= 1.5 ? "target met" : "TARGET MISSED") << Qt::endl;
    } catch (const services::SqlError &e) {
        err << "benchmark failed: " << e.message << Qt::endl;
        status = 1;
    }

    if (!keep && marked) {
        try {
            services::inTransaction(main, [&] {
                services::runSql(main, QStringLiteral("DELETE FROM MILK_RECEIPTS WHERE rowid > :r"), {{QStringLiteral("r"), receiptsBefore}});
                services::runSql(main, QStringLiteral("DELETE FROM MILK_RECEIPTS_LOG WHERE rowid > :r"), {{QStringLiteral("r"), logBefore}});
            });
            services::runSql(main, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        } catch (const services::SqlError &e) {
            err << "the benchmark's receipts could not be removed: " << e.message << Qt::endl;
            status = 1;
        }
    }
    main = QSqlDatabase(); // the connection can only be closed once nothing holds it
    services::closeDatabases();
    return status;
}
