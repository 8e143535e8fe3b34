#include "registers/monthly_statement.h"

#include "services/kept_sqlite.h"
#include "services/numbers.h"
#include "services/report_text.h"

#include <QMap>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace registers {
using services::shortText;

namespace {

const QString kTab = QStringLiteral("\t");

QVariantMap rangeBinds(const RangeRequest &request)
{
    return {{QStringLiteral("from"), services::isoDate(request.from)},
            {QStringLiteral("to"), services::isoDate(request.to)},
            {QStringLiteral("lo"), request.producerFrom},
            {QStringLiteral("hi"), request.producerTo}};
}

// One producer's figures over the period: of his buffalo receipts, of his cow receipts,
// and whether he has receipts of each kind or of any kind at all (a type other than B
// or C still lists him in the both-kinds statement and its grid).
template <typename Figures> struct ProducerFigures {
    double producer = 0;
    Figures buffalo;
    Figures cow;
    bool hasBuffalo = false;
    bool hasCow = false;
};
using ProducerSums = ProducerFigures<Sums>;
// In producer number order.
using KindSums = std::vector<ProducerSums>;

// A kind's litres and amount as SQLite's total() adds them up.
struct KindTotals {
    services::SqlSum ltrs;
    services::SqlSum amount;
    Sums sums() const { return {ltrs.value().toDouble(), amount.value().toDouble()}; }
};

// Producer numbers kept in place by their value; any other number is looked up.
constexpr double kDirectProducers = 1 << 20;

// The running sums of the producers met so far, found by producer number.
class ProducerTotals {
public:
    using Entry = ProducerFigures<KindTotals>;
    Entry &of(double producer)
    {
        // 0 and -0 are one producer, as the database groups them.
        producer += 0.0;
        qint32 *place = nullptr;
        if (producer >= 0 && producer < kDirectProducers && producer == std::floor(producer)) {
            const auto at = size_t(producer);
            if (at >= direct_.size())
                direct_.resize(at + 1, 0);
            place = &direct_[at];
        } else {
            place = &others_[producer];
        }
        if (*place == 0) {
            entries_.push_back({producer, {}, {}, false, false});
            *place = qint32(entries_.size());
        }
        return entries_[size_t(*place - 1)];
    }
    // The producers in number order with their sums.
    KindSums sums() const
    {
        KindSums sums;
        sums.reserve(entries_.size());
        for (const Entry &e : entries_)
            sums.push_back({e.producer, e.buffalo.sums(), e.cow.sums(), e.hasBuffalo, e.hasCow});
        std::sort(sums.begin(), sums.end(),
                  [](const ProducerSums &a, const ProducerSums &b) { return a.producer < b.producer; });
        return sums;
    }

private:
    std::vector<qint32> direct_; // a producer's place in entries_ plus 1, 0 before his first receipt
    std::unordered_map<double, qint32> others_;
    std::vector<Entry> entries_;
};

// The kind of a receipt's milk_type as the statement groups them, by its upper case: "b"
// is buffalo, and a blob is read as its text. Nothing for any other type.
std::optional<Kind> kindOf(const services::KeptSqlite &row)
{
    static const QByteArray buffalo("B"), cow("C");
    if (row.textEqualsNoCase(1, buffalo))
        return Kind::Buffalo;
    if (row.textEqualsNoCase(1, cow))
        return Kind::Cow;
    const QVariant type = row.value(1);
    if (type.typeId() != QMetaType::QByteArray || type.toByteArray().size() != 1)
        return std::nullopt;
    switch (std::toupper(static_cast<unsigned char>(type.toByteArray().at(0)))) {
    case 'B':
        return Kind::Buffalo;
    case 'C':
        return Kind::Cow;
    default:
        return std::nullopt;
    }
}

// Per producer (in number order) and milk type, the sums over the period. One pass over
// the period gives the producers of the list, their figures and the totals alike, so
// lines and totals always cover the same receipts. Grouping the month's receipts in the
// database sorts them all by producer first; instead each receipt is added to its own
// producer's sums as it is read. The rows are read under the very conditions of the
// database's grouped sums, so that the database walks them in the same order (by the
// day book's date index where there is one, else as stored), and each sum gets the same
// additions in the same order as total() gave it.
KindSums sumsByProducer(const QSqlDatabase &db, const RangeRequest &request)
{
    services::KeptSqlite rows(db, R"(
        SELECT producer_no, milk_type, ltrs, amount FROM MILK_RECEIPTS
        WHERE receipt_date >= ?1 AND receipt_date <= ?2 AND producer_no >= ?3 AND producer_no <= ?4
          AND record_status = 'Active')");
    const QString from = services::isoDate(request.from);
    const QString to = services::isoDate(request.to);
    rows.text(1, from).text(2, to).number(3, request.producerFrom).number(4, request.producerTo);
    ProducerTotals totals;
    while (rows.nextRow()) {
        // The producer bounds are numbers, so every producer_no read is one.
        ProducerTotals::Entry &entry = totals.of(rows.number(0));
        const std::optional<Kind> kind = kindOf(rows);
        if (!kind)
            continue;
        const bool buffalo = *kind == Kind::Buffalo;
        (buffalo ? entry.hasBuffalo : entry.hasCow) = true;
        KindTotals &sums = buffalo ? entry.buffalo : entry.cow;
        rows.addTo(sums.ltrs, 2);
        rows.addTo(sums.amount, 3);
    }
    return totals.sums();
}

// The range's totals of one milk type: the sums of the producers' sums.
Sums kindTotal(const KindSums &sums, Kind kind)
{
    Sums total;
    for (const ProducerSums &p : sums)
        total += kind == Kind::Buffalo ? p.buffalo : p.cow;
    return total;
}

// The producers listed: those with receipts of the kind, or of any kind for both.
KindSums listedProducers(KindSums sums, Kind kind)
{
    if (kind == Kind::BuffaloAndCow)
        return sums;
    std::erase_if(sums, [&](const ProducerSums &p) { return !(kind == Kind::Buffalo ? p.hasBuffalo : p.hasCow); });
    return sums;
}

QString headingLine(const QString &title, QStringList &failed)
{
    const services::SocietyIdentity society = readStep(
        failed, QStringLiteral("the society"), services::SocietyIdentity{QStringLiteral("NA"), QStringLiteral("NA")},
        [] { return services::societyIdentity(); });
    return services::reportHeading(title, society) + u' ';
}

struct Common {
    KindSums producers;
    KindSums sums;
    QHash<double, QString> names;
};

Common readCommon(const QSqlDatabase &db, const RangeRequest &request, Report &report)
{
    Common c;
    c.sums = readStep(report.failedSteps, QStringLiteral("the producers' figures"), KindSums{},
                      [&] { return sumsByProducer(db, request); });
    c.producers = listedProducers(c.sums, request.kind);
    c.names = readStep(report.failedSteps, QStringLiteral("the producers' names"), QHash<double, QString>{},
                       [&] { return registerNames(db); });
    return c;
}

void singleKind(const QSqlDatabase &db, const RangeRequest &request, Form form, Report &report)
{
    const bool print = form == Form::Print;
    const QString line = rule(print ? kMonthlyPrintRule : kMonthlyListRule);
    report.lines << line << QStringLiteral("S No\tP No\tP Name\t\t\tLiters\tAmount")
                 << QStringLiteral("\t\t\t\t\t") + kindLetter(request.kind) << line;
    const Common c = readCommon(db, request, report);
    int serial = 1;
    for (const ProducerSums &p : c.producers) {
        const Sums &s = request.kind == Kind::Buffalo ? p.buffalo : p.cow;
        report.lines << tabbed({QString::number(serial), shortText(p.producer),
                                producerName(c.names, p.producer).left(print ? 14 : 15), QString(), shortText(s.ltrs),
                                shortText(s.amount)});
        ++serial;
    }
    const Sums total = kindTotal(c.sums, request.kind);
    report.lines << line
                 << QStringLiteral("Grand Total Ltrs & Amount    :\t\t") + shortText(total.ltrs) + kTab +
                        shortText(total.amount)
                 << line;
    if (print)
        report.lines << services::signatureBlock(4, 3);
}

void bothKinds(const QSqlDatabase &db, const RangeRequest &request, Form form, Report &report)
{
    const bool print = form == Form::Print;
    const QString line = rule(print ? kMonthlyBothPrintRule : kMonthlyBothListRule);
    report.lines << line << QStringLiteral("S No\tPr No\tPr Name\t\tLtrs\tAmt\tLtrs\tAmt\tTLtrs\tTAmt")
                 << QStringLiteral("\t\t\t\tB\t\tC") << line;
    const Common c = readCommon(db, request, report);
    // The serial counts every producer of the list, also one whose line is left out.
    int serial = 0;
    for (const ProducerSums &p : c.producers) {
        ++serial;
        if (p.buffalo.ltrs + p.cow.ltrs == 0)
            continue;
        report.lines << tabbed(QStringList{QString::number(serial), shortText(p.producer),
                                           producerName(c.names, p.producer).left(print ? 14 : 13)} +
                               sideBySide(p.buffalo, p.cow));
    }
    report.lines << line;
    const Sums b = kindTotal(c.sums, Kind::Buffalo);
    const Sums cw = kindTotal(c.sums, Kind::Cow);
    if (b.ltrs != 0 || cw.ltrs != 0)
        report.lines << (print ? QStringLiteral("Total : \t\t\t") : QStringLiteral("Total : \t\t\t\t")) +
                            tabbed(sideBySide(b, cw));
    if (print)
        report.lines << line << services::signatureBlock(4, 3);
}

} // namespace

Report monthlyStatement(const QSqlDatabase &db, const RangeRequest &request, Form form)
{
    Report report;
    report.lines << headingLine(QStringLiteral("MONTHLY REPORT OF "), report.failedSteps)
                 << datesLine(request.from, request.to);
    if (request.kind == Kind::BuffaloAndCow)
        bothKinds(db, request, form, report);
    else
        singleKind(db, request, form, report);
    return report;
}

void fillBothKindsRows(QSqlDatabase db, const RangeRequest &request)
{
    RangeRequest both = request;
    both.kind = Kind::BuffaloAndCow;
    const KindSums sums = sumsByProducer(db, both);
    const QHash<double, QString> names = registerNames(db);
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT (producer_no, producer_name, ltrs, fat, lr, snf, rate)
            VALUES (:p, :name, :bl, :cl, :ba, :ca, :total))"));
        for (const ProducerSums &p : sums) {
            const Sums &b = p.buffalo;
            const Sums &c = p.cow;
            insert.run({{QStringLiteral("p"), p.producer},
                        {QStringLiteral("name"), producerName(names, p.producer)},
                        {QStringLiteral("bl"), b.ltrs},
                        {QStringLiteral("cl"), c.ltrs},
                        {QStringLiteral("ba"), b.amount},
                        {QStringLiteral("ca"), c.amount},
                        {QStringLiteral("total"), b.amount + c.amount}});
        }
    });
}

QSqlQuery bothKindsRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, ltrs, fat, lr, snf, rate FROM MILK_RECEIPTS_REPORT
        ORDER BY producer_name, rowid)"));
}

std::optional<MonthDates> monthDates(const QDate &from)
{
    if (!from.isValid() || from.day() != 1)
        return std::nullopt;
    // The month's own length, from the calendar (February has 28 days in 1900 and 2100).
    return MonthDates{QDate(from.year(), from.month(), from.daysInMonth()), from.addDays(14)};
}

namespace {

struct HalfSums {
    Sums first;
    Sums second;
};

QVariantMap fortnightBinds(const RangeRequest &request, const QDate &mid)
{
    QVariantMap binds = rangeBinds(request);
    binds.insert(QStringLiteral("mid"), services::isoDate(mid));
    binds.insert(QStringLiteral("next"), services::isoDate(mid.addDays(1)));
    return binds;
}

QString kindCondition(const RangeRequest &request, QVariantMap &binds)
{
    if (request.kind == Kind::BuffaloAndCow)
        return {};
    binds.insert(QStringLiteral("kind"), kindLetter(request.kind));
    return QStringLiteral(" AND milk_type = :kind");
}

// Per producer (in number order), the sums of the two fortnight periods; the producers
// are those of the list, and their sums make the totals.
QMap<double, HalfSums> halvesByProducer(const QSqlDatabase &db, const RangeRequest &request, const QDate &mid)
{
    QVariantMap binds = fortnightBinds(request, mid);
    const QString kind = kindCondition(request, binds);
    QSqlQuery q = services::runSql(db,
                                   QStringLiteral(R"(
        SELECT producer_no,
               total(CASE WHEN receipt_date <= :mid THEN ltrs END), total(CASE WHEN receipt_date <= :mid THEN amount END),
               total(CASE WHEN receipt_date >= :next THEN ltrs END), total(CASE WHEN receipt_date >= :next THEN amount END)
        FROM MILK_RECEIPTS
        WHERE receipt_date >= :from AND receipt_date <= :to AND producer_no >= :lo AND producer_no <= :hi
          AND record_status = 'Active')") +
                                       kind + QStringLiteral(" GROUP BY producer_no"),
                                   binds);
    QMap<double, HalfSums> sums;
    while (q.next())
        sums.insert(q.value(0).toDouble(),
                    {{q.value(1).toDouble(), q.value(2).toDouble()}, {q.value(3).toDouble(), q.value(4).toDouble()}});
    return sums;
}

} // namespace

Report fortnightStatement(const QSqlDatabase &db, const RangeRequest &request, const QDate &mid, Form form)
{
    const bool print = form == Form::Print;
    Report report;
    const QString line = rule(print ? kFortnightPrintRule : kFortnightListRule);
    const QString dd = QStringLiteral("dd");
    const QString gap = print ? kTab : QStringLiteral("\t\t");
    const QString k = kindCode(request.kind);
    report.lines << headingLine(QStringLiteral("MONTHLY REPORT (FN BFC) OF  "), report.failedSteps)
                 << datesLine(request.from, request.to) << line
                 << QStringLiteral("\t\t\t\t") + request.from.toString(dd) + QStringLiteral(" To ") + mid.toString(dd) +
                        gap + mid.addDays(1).toString(dd) + QStringLiteral(" To ") + request.to.toString(dd) + gap +
                        request.from.toString(dd) + QStringLiteral(" To ") + request.to.toString(dd)
                 << QStringLiteral("S No\tP No\tP Name\t\tLiters\tAmount\tLiters\tAmount\tTLtrs\tTAmt")
                 << QStringLiteral("\t\t\t\t") + k + QStringLiteral("\t\t") + k + QStringLiteral("\t\t") + k << line;
    const QMap<double, HalfSums> sums =
        readStep(report.failedSteps, QStringLiteral("the producers' figures"), QMap<double, HalfSums>{},
                 [&] { return halvesByProducer(db, request, mid); });
    const QHash<double, QString> names = readStep(report.failedSteps, QStringLiteral("the producers' names"),
                                                  QHash<double, QString>{}, [&] { return registerNames(db); });
    int serial = 1;
    HalfSums total;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        report.lines << tabbed(
            QStringList{QString::number(serial), shortText(it.key()), producerName(names, it.key()).left(13)} +
            sideBySide(it->first, it->second));
        total.first += it->first;
        total.second += it->second;
        ++serial;
    }
    report.lines << line
                 << (print ? QStringLiteral("Total : \t\t\t") : QStringLiteral("Total : \t\t\t\t")) +
                        tabbed(sideBySide(total.first, total.second))
                 << line;
    if (print)
        report.lines << services::signatureBlock(4, 3);
    return report;
}

} // namespace registers
