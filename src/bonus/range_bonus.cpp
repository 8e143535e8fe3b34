/*
 * Works out the range bonus: it sums each producer's receipts per milk type, rounds them, and
 * turns them into text lines for printing. rangeQuery builds one filter (period, kind and producer
 * range) that both the per-producer query and the per-kind totals query use. rangeProducers groups
 * the day book by rounded producer number and milk type, and figures turns each group into whole
 * litres, amount and bonus. The view stores that list with writeRangeRows and reads it back
 * through rangeGridRows. The statement and acquittance prints ignore the stored rows: they run
 * rangeProducers and kindTotals again on the database.
 */
#include "bonus/range_bonus.h"

#include "bonus/bonus_store.h"
#include "services/numbers.h"
#include "services/report_text.h"
#include "services/sql.h"
#include "store/statements.h"

namespace bonus {
using services::runSql;
using services::shortText;

namespace {

const QString kTab = QStringLiteral("\t");
// Name given to a producer number that store::producerNames does not hold.
const QString kNoName = QStringLiteral("NA.............");

// A figure of the range bonus: a whole number, halves to the even neighbour.
double whole(double value)
{
    return services::roundEven(value, 0);
}

double figureOf(const RangeRequest &request)
{
    // figureText is parsed again on every call, so rangeProducers parses it once per run and
    // kindTotals once per kind.
    return figureValue(request.figureText);
}

// The bonus follows from the rounded litres or amount.
double rangeBonus(Basis basis, double ltrs, double amount, double figure)
{
    // Each basis multiplies or divides already rounded inputs. Example: per litre 1.5 on 100
    // litres gives 150; percentage 2 on amount 1250 gives 25; fortnights 24 on amount 12000 gives
    // 500.
    switch (basis) {
    case Basis::PerLitre:
        return ltrs * figure;
    case Basis::Percentage:
        return amount * figure / 100;
    case Basis::Fortnights:
        break;
    }
    // Fortnights, and any value the switch does not name, land here. rangeFigureRefusal keeps a
    // figure of 0 away only when the caller checks with it first.
    return amount / figure;
}

RangeFigures figures(Basis basis, double ltrsSum, double amountSum, double figure)
{
    RangeFigures f;
    f.ltrs = whole(ltrsSum);
    f.amount = whole(amountSum);
    // Litres and amount are rounded before the bonus is taken from them. Example: 100.4 litres at
    // 1.5 rounds to 100, giving a bonus of 150; the unrounded 150.6 would have given 151.
    f.bonus = whole(rangeBonus(basis, f.ltrs, f.amount, figure));
    return f;
}

RangeFigures sumOf(const RangeFigures &a, const RangeFigures &b)
{
    // Adds figures that are already whole, so a total bonus is the sum of the kinds' rounded
    // bonuses, not the bonus of the summed litres.
    return {a.ltrs + b.ltrs, a.amount + b.amount, a.bonus + b.bonus};
}

// The receipts of the period and the producer range, of the kind or of both kinds.
struct RangeQuery {
    QString where;
    QVariantMap binds;
    // Points at the DayBookColumns that dayBookColumns gives for the selection's book.
    const DayBookColumns *columns;
};

RangeQuery rangeQuery(Basis basis, const RangeRequest &request, std::optional<QString> milkType)
{
    // Receipts of 0 litres are kept (withLitresOnly false); the basis picks the day book.
    const ReceiptSelection selection{request.from, request.to, std::move(milkType), false, rangeDayBook(basis)};
    RangeQuery q;
    q.columns = &dayBookColumns(selection.book);
    // The range condition is glued straight onto selectionWhere's text, so that text must end with
    // a separator. The trailing space lets the callers append GROUP BY or nothing at all.
    q.where = selectionWhere(selection) + QStringLiteral("AND %1 >= :first AND %1 <= :last ").arg(q.columns->producer);
    q.binds = selectionBinds(selection);
    // Both ends of the range are inclusive and are compared with the raw producer column, not its
    // rounded value.
    q.binds.insert(QStringLiteral("first"), services::leadingNumber(request.producerFrom));
    q.binds.insert(QStringLiteral("last"), services::leadingNumber(request.producerTo));
    return q;
}

// The figures of one kind over the whole period and range, as the totals line takes them.
RangeFigures kindTotals(const QSqlDatabase &db, Basis basis, const RangeRequest &request, const QString &milkType)
{
    const RangeQuery q = rangeQuery(basis, request, milkType);
    QSqlQuery sums = runSql(db,
                            QStringLiteral("SELECT count(*), total(%1), total(%2) FROM %3 WHERE ")
                                    .arg(q.columns->ltrs, q.columns->amount, q.columns->table) +
                                q.where,
                            q.binds);
    // With no counted receipt the totals are all 0, which is the default RangeFigures.
    if (!sums.next() || sums.value(0).toInt() == 0)
        return {};
    // Totals are rounded from the whole period's sums, so they can differ from the sum of the
    // lines. Example: two producers with 10.4 litres each print 10 and 10, but the total prints 21
    // (20.8 rounded).
    return figures(basis, sums.value(1).toDouble(), sums.value(2).toDouble(), figureOf(request));
}

QString figureTexts(const RangeFigures &f)
{
    return shortText(f.ltrs) + kTab + shortText(f.amount) + kTab + shortText(f.bonus);
}

QStringList titleLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request)
{
    const store::SocietyAccount society = store::societyAccount(db);
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString basisLine;
    switch (basis) {
    case Basis::PerLitre:
        basisLine =
            QStringLiteral("\tBased On Rs Per Liter ( i.e ") + request.figureText + QStringLiteral(" * Liters ) ");
        break;
    case Basis::Percentage:
        basisLine = QStringLiteral("      Based On Amount Percentage ( i.e  Amt * ") + request.figureText +
                    QStringLiteral(" / 100) ");
        break;
    case Basis::Fortnights:
        basisLine = QStringLiteral("\tBased On Amount Devided / Total FN's ( i.e  Amt / ") + request.figureText +
                    QStringLiteral(" ) ");
        break;
    }
    return {services::reportHeading(QStringLiteral("BONUS CALCULATION REPORT OF "),
                                    {society.name, society.registrationNo}) +
                u' ',
            QStringLiteral("    For The Dates From : ") + request.from.toString(dateFormat) +
                QStringLiteral(" To Date : ") + request.to.toString(dateFormat),
            basisLine};
}

// The start of the one-kind column heading, up to the figure.
QString oneKindHeading(Basis basis, const RangeRequest &request)
{
    // Only the fortnight basis heads this column "ltrs".
    const QString litres = basis == Basis::Fortnights ? QStringLiteral("ltrs") : QStringLiteral("Liters");
    return QStringLiteral("S No\tP No\tP Name\t\t") + litres + QStringLiteral("\tAmount\tBonus @ ") +
           request.figureText;
}

// The triplets follow bothKindsLine's order: buffalo, then cow, then total.
const QString kBothHeading =
    QStringLiteral("S No\tP No\tP Name\t\t\tBLtrs\tBAmt\tBBonus\tCLtrs\tCAmt\tCBonus\tTLtrs\tTAmt\tTBonus");

QString oneKindLine(int serial, const RangeProducer &p, const RangeFigures &f)
{
    return QString::number(serial) + kTab + QString::number(p.producerNo) + kTab + p.name.left(15) + kTab +
           figureTexts(f);
}

QString bothKindsLine(int serial, const RangeProducer &p)
{
    // Names are cut to 14 characters here and 15 on a one-kind line; the two tabs make up the
    // width.
    return QString::number(serial) + kTab + QString::number(p.producerNo) + kTab + p.name.left(14) + tabs(2) +
           figureTexts(p.buffalo) + kTab + figureTexts(p.cow) + kTab + figureTexts(p.total());
}

const RangeFigures &kindFigures(const RangeProducer &p, Kind kind)
{
    // Every kind other than Cow gives the buffalo figures; the one-kind print only calls this when
    // the kind is not Both.
    return kind == Kind::Cow ? p.cow : p.buffalo;
}

// The two prints of one kind: the producers' lines (a producer whose litres round to 0
// has none, but keeps his serial number and, in the register, his box) and the totals.
QStringList oneKindLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request, bool acquittance)
{
    static const char *const statementEnds[] = {" Rs Per Ltr", " %", "FN's"};
    static const char *const acquittanceEnds[] = {"Per Ltr", "%", "FN's"};
    // Both arrays are indexed by int(basis), so their order must follow the enumerators' values.
    const int at = int(basis);
    QStringList lines = titleLines(db, basis, request);
    lines << rule(71);
    if (acquittance)
        lines << oneKindHeading(basis, request) + QLatin1String(acquittanceEnds[at]) + QStringLiteral("\tSignature")
              << tabs(4) + kindCode(request.kind);
    else
        lines << oneKindHeading(basis, request) + QLatin1String(statementEnds[at]) << tabs(5) + kindCode(request.kind);
    lines << rule(71);
    int serial = 0;
    for (const RangeProducer &p : rangeProducers(db, basis, request)) {
        // The serial counts before the skip, so skipped producers keep their number. Example: if
        // the second of three producers rounds to 0 litres, the lines show serials 1 and 3.
        ++serial;
        const RangeFigures &f = kindFigures(p, request.kind);
        if (f.ltrs != 0)
            lines << oneKindLine(serial, p, f);
        // In the register a skipped producer still gets his blank line and rule.
        if (acquittance)
            lines << QString() << rule(71);
    }
    lines << rule(71);
    // The totals come from a separate query over the same filter, not from the producers above.
    const RangeFigures totals = kindTotals(db, basis, request, kindCode(request.kind));
    lines << (acquittance ? QStringLiteral("Grand Total :") + tabs(3)
                          : QStringLiteral("Total Ltrs & Amount    :") + tabs(2)) +
                 figureTexts(totals)
          << rule(71);
    lines << services::signatureBlock(4, 3);
    return lines;
}

QStringList bothKindsLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request, bool acquittance)
{
    // The acquittance is wider to make room for its Signature column.
    const int width = acquittance ? 135 : 112;
    QStringList lines = titleLines(db, basis, request);
    lines << rule(width) << (acquittance ? kBothHeading + QStringLiteral("\t    Signature") : kBothHeading)
          << rule(width);
    int serial = 0;
    for (const RangeProducer &p : rangeProducers(db, basis, request)) {
        ++serial;
        // A producer is skipped only when his rounded buffalo and cow litres add up to 0.
        if (p.buffalo.ltrs + p.cow.ltrs != 0)
            lines << bothKindsLine(serial, p);
        if (acquittance)
            lines << rule(width) << QString();
    }
    lines << rule(width);
    // Each kind is totalled on its own, and the grand total adds the rounded totals through sumOf.
    const RangeFigures buffalo = kindTotals(db, basis, request, QStringLiteral("B"));
    const RangeFigures cow = kindTotals(db, basis, request, QStringLiteral("C"));
    lines << QStringLiteral("Grand Total: ") + tabs(4) + figureTexts(buffalo) + kTab + figureTexts(cow) + kTab +
                 figureTexts(sumOf(buffalo, cow))
          << rule(width);
    lines << services::signatureBlock(4, 5);
    return lines;
}

} // namespace

const RangeTexts &rangeTexts(Basis basis)
{
    static const RangeTexts texts[] = {
        {"RPT_BONUS_CALCULATION_RS_PER_LITER", "BONUS CALCULATION REPORT (RS PER LITER BASIS)", "Rs Per Liter",
         QStringLiteral("Enter Rs Per Liter")},
        {"RPT_BONUS_CALCULATION_PERCENTAGE_NEW", "BONUS CALCULATION REPORT (PERCENTAGE BASIS)", "% Value",
         QStringLiteral("Enter % Value")},
        {"RPT_BONUS_CALCULATION_MONTHS", "BONUS CALCULATION REPORT (AMOUNT / FN's BASIS)", "No Of  FN's",
         QStringLiteral("Enter No Of FN's")},
    };
    // Indexed by int(basis), so the rows must follow the enumerators' order: per litre,
    // percentage, fortnights.
    return texts[int(basis)];
}

std::optional<QString> rangeFigureRefusal(Basis basis, const QString &figureText)
{
    // Only an empty figure or one read as 0 is refused; negative figures pass.
    if (figureText.isEmpty() || figureValue(figureText) == 0)
        return rangeTexts(basis).figureMessage;
    return std::nullopt;
}

DayBook rangeDayBook(Basis basis)
{
    // Fortnights reads the current day book; every other basis reads the legacy one.
    return basis == Basis::Fortnights ? DayBook::Current : DayBook::Legacy;
}

RangeFigures RangeProducer::total() const
{
    return sumOf(buffalo, cow);
}

QList<RangeProducer> rangeProducers(const QSqlDatabase &db, Basis basis, const RangeRequest &request)
{
    const RangeQuery q = rangeQuery(basis, request, kindMilkType(request.kind));
    const DayBookColumns &c = *q.columns;
    // Producer numbers are whole numbers of any size.
    QSqlQuery sums =
        runSql(db,
               QStringLiteral("SELECT round(%1), %2, total(%3), total(%4) FROM %5 WHERE ")
                       .arg(c.producer, c.milkType, c.ltrs, c.amount, c.table) +
                   q.where + QStringLiteral("GROUP BY round(%1), %2 ORDER BY round(%1)").arg(c.producer, c.milkType),
               q.binds);
    // Names are keyed by a double, so the whole producer number is converted back to a double for
    // the lookup.
    const QHash<double, QString> names = store::producerNames(db);
    const double figure = figureOf(request);
    QList<RangeProducer> producers;
    while (sums.next()) {
        const qint64 producer = std::llround(sums.value(0).toDouble());
        // A new entry starts only when the number changes, which relies on the ORDER BY above.
        if (producers.isEmpty() || producers.last().producerNo != producer)
            producers.append({producer, names.value(double(producer), kNoName), {}, {}});
        // Types are compared in upper case. The entry is created before this check, so a producer
        // whose receipts are all of another type still appears, with zero figures.
        const QString type = sums.value(1).toString().toUpper();
        // Rounding happens per producer and per kind, on that group's own sums.
        const RangeFigures f = figures(basis, sums.value(2).toDouble(), sums.value(3).toDouble(), figure);
        if (type == u'B')
            producers.last().buffalo = f;
        else if (type == u'C')
            producers.last().cow = f;
    }
    return producers;
}

void writeRangeRows(QSqlDatabase db, const QList<RangeProducer> &producers)
{
    // The delete and all the inserts run inside one inTransaction call.
    services::inTransaction(db, [&] {
        runSql(db, QStringLiteral("DELETE FROM MILK_RECEIPTS_REPORT"));
        // The table's columns are reused: buffalo goes into ltrs, fat and lr; cow into snf, rate
        // and amount; totals into record_no, flag and society.
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO MILK_RECEIPTS_REPORT
                (producer_no, producer_name, ltrs, fat, lr, snf, rate, amount, record_no, flag, society)
            VALUES (:producer, :name, :bl, :ba, :bb, :cl, :ca, :cb, :tl, :ta, :tb))"));
        for (const RangeProducer &p : producers) {
            const RangeFigures t = p.total();
            insert.run({{QStringLiteral("producer"), p.producerNo},
                        {QStringLiteral("name"), p.name},
                        {QStringLiteral("bl"), p.buffalo.ltrs},
                        {QStringLiteral("ba"), p.buffalo.amount},
                        {QStringLiteral("bb"), p.buffalo.bonus},
                        {QStringLiteral("cl"), p.cow.ltrs},
                        {QStringLiteral("ca"), p.cow.amount},
                        {QStringLiteral("cb"), p.cow.bonus},
                        {QStringLiteral("tl"), t.ltrs},
                        {QStringLiteral("ta"), t.amount},
                        {QStringLiteral("tb"), t.bonus}});
        }
    });
}

QSqlQuery rangeGridRows(const QSqlDatabase &db, Kind kind)
{
    switch (kind) {
    case Kind::Buffalo:
        // Reads back the buffalo triplet that writeRangeRows stored in ltrs, fat and lr.
        return runSql(db, QStringLiteral(R"(
            SELECT producer_no, producer_name, ltrs, fat, lr FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"));
    case Kind::Cow:
        // Reads back the cow triplet stored in snf, rate and amount.
        return runSql(db, QStringLiteral(R"(
            SELECT producer_no, producer_name, snf, rate, amount FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"));
    case Kind::Both:
        break;
    }
    // Both kinds show all nine stored figures: buffalo, cow, then totals.
    return runSql(db, QStringLiteral(R"(
        SELECT producer_no, producer_name, ltrs, fat, lr, snf, rate, amount, record_no, flag, society
        FROM MILK_RECEIPTS_REPORT ORDER BY producer_no)"));
}

QString rangeGridFormat(Basis basis, Kind kind, const QString &figureText)
{
    const QString buffalo =
        QStringLiteral("^ S No |^ Pr No     |Producer Name                     |^ Buffalo Ltrs              |");
    const QString cow =
        QStringLiteral("^ S No |^ Pr No     |Producer Name                            |^ Cow Ltrs              |");
    switch (kind) {
    case Kind::Buffalo:
        // Only the per-litre basis quotes the figure in the bonus heading; the other bases show
        // "Bonus Amt".
        if (basis == Basis::PerLitre)
            return buffalo + QStringLiteral("^ Amount                      |^ Bonus @ ") + figureText +
                   QStringLiteral(" Per Liter");
        return buffalo + QStringLiteral("^ Amount                  |^ Bonus Amt            ");
    case Kind::Cow:
        if (basis == Basis::PerLitre)
            return cow + QStringLiteral("^ Amount                  |^ Bonus @ ") + figureText +
                   QStringLiteral(" Per Liter");
        return cow + QStringLiteral("^ Amount                  |^ Bonus Amt            ");
    case Kind::Both:
        break;
    }
    // The both-kinds heading ignores the basis and the figure, which lets the constructor use it
    // before any run.
    return QStringLiteral("^ S No |^ Pr No |Producer Name |^ B Ltrs   |^ B Amt   |^ B Bon|^ C Ltrs |^ C Amt    |^ C "
                          "Bon|^ T Ltrs    |^ T Amt     |^ T Bon");
}

QStringList rangeStatementLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request)
{
    // The statement and the register share their builders and differ only by the acquittance flag.
    if (request.kind == Kind::Both)
        return bothKindsLines(db, basis, request, false);
    return oneKindLines(db, basis, request, false);
}

QStringList rangeAcquittanceLines(const QSqlDatabase &db, Basis basis, const RangeRequest &request)
{
    if (request.kind == Kind::Both)
        return bothKindsLines(db, basis, request, true);
    return oneKindLines(db, basis, request, true);
}

} // namespace bonus
