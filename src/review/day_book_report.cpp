/*
 * Builds the two day book texts of one session. dayBookReportLines reads the whole session in one
 * pass of store::readDayBookSession, turning each receipt into the tab-joined text of its figures
 * and noting its milk type. It then walks session.order once, taking the run of receipts of each
 * type in turn, numbering them, and closing each block with its totals and averages.
 * miniDayBookLines instead queries the receipts and the sums of each type separately. Both add the
 * grand total only when both kinds were asked for and the last block written was cow.
 */
#include "review/day_book_report.h"

#include "review/report_figures.h"
#include "services/numbers.h"
#include "services/report_text.h"

#include <utility>

namespace review {
namespace {

const QString kTab = QStringLiteral("\t");

// Both kinds give B before C. The walk in dayBookReportLines takes the receipts at its current
// place in session.order for each type in this order, so a type whose receipts are not at that
// place gets no block.
QList<QString> milkTypes(DayBookMilk milk)
{
    switch (milk) {
    case DayBookMilk::Buffalo:
        return {QStringLiteral("B")};
    case DayBookMilk::Cow:
        return {QStringLiteral("C")};
    case DayBookMilk::BuffaloAndCow:
        break;
    }
    return {QStringLiteral("B"), QStringLiteral("C")};
}

// A receipt's figures after its serial number, each written as stored (0) or with its
// decimals.
constexpr std::pair<QVariant store::DayBookReceipt::*, int> kReceiptFigures[] = {
    {&store::DayBookReceipt::producerNo, 0},  {&store::DayBookReceipt::ltrs, 1},
    {&store::DayBookReceipt::lr, 0},          {&store::DayBookReceipt::fat, 1},
    {&store::DayBookReceipt::snf, 2},         {&store::DayBookReceipt::rate, 2},
    {&store::DayBookReceipt::amount, 2},      {&store::DayBookReceipt::receiptType, 0},
    {&store::DayBookReceipt::weighingLtrs, 1}};

// The averages of a total line. With no amount all four are 0. A block whose kilograms
// add up to 0 has FAT and SNF 0, never the figures of another block.
struct Averages {
    // All four start at 0, so the early return for a zero amount gives a total line of zeros.
    double lr = 0, fat = 0, snf = 0, rate = 0;
};

Averages averages(const store::DayBookTypeTotals &t)
{
    // Each average has its own zero guard. For example, amount 3500 and ltrs 100 give a rate of
    // 35.00. kgFat 6.5 over kgs 100 gives FAT 6.5. An LR sum of 2800 over 100 receipts gives LR
    // 28.
    Averages a;
    const double amount = t.amount.toDouble();
    if (amount == 0)
        return a;
    const double ltrs = t.ltrs.toDouble();
    const double kgs = t.kgs.toDouble();
    if (ltrs != 0)
        a.rate = services::roundEven(amount / ltrs, 2);
    if (kgs != 0) {
        a.fat = services::roundEven(t.kgFat.toDouble() * 100 / kgs, 1);
        a.snf = services::roundEven(t.kgSnf.toDouble() * 100 / kgs, 2);
    }
    if (t.count != 0)
        a.lr = services::roundEven(t.lr.toDouble() / double(t.count), 0);
    return a;
}

} // namespace

QStringList dayBookReportLines(const QSqlDatabase &db, const DayBookRequest &request, store::ReceiptOrder order,
                               DayBookForm form)
{
    // The view's rule is 140 dashes and the printed one 83, as the list is wider than the page.
    const QString rule(form == DayBookForm::View ? 140 : 83, QLatin1Char('-'));
    QString title = services::reportHeading(QStringLiteral("DAY REPORT OF "), services::societyOrNA());
    if (order == store::ReceiptOrder::Producer)
        title += QStringLiteral("  (Pr No Order)");
    QStringList lines{title,
                      kTab + QStringLiteral("    Date : ") + request.date.toString(QStringLiteral("dd/MM/yyyy")) +
                          kTab + QStringLiteral("Session: ") + request.session,
                      rule,
                      QStringList{QStringLiteral("S No"), QStringLiteral("P No"), QStringLiteral("Liters "),
                                  QStringLiteral("LR"), QStringLiteral("FAT"), QStringLiteral("SNF"),
                                  QStringLiteral("Rate"), QStringLiteral("Amount"), QStringLiteral("EType"),
                                  QStringLiteral("WLtrs")}
                          .join(kTab)};
    // Both types' receipts and the totals in one reading. Each receipt is kept only as
    // its figures after the serial number and its type: a session has thousands.
    QStringList figures;
    QStringList types;
    const store::DayBookSessionReading session = store::readDayBookSession(
        db, request.date, request.session,
        request.milk == DayBookMilk::BuffaloAndCow ? std::nullopt : std::optional(milkTypes(request.milk).front()),
        order, [&](const store::DayBookReceipt &r) {
            QString line;
            line.reserve(56);
            for (const auto &[figure, decimals] : kReceiptFigures) {
                line += u'\t';
                // Figures marked 0 are written as stored; the others are written with that many
                // decimals.
                if (decimals == 0)
                    appendStoredFigure(line, r.*figure);
                else
                    appendFixedFigure(line, r.*figure, decimals);
            }
            figures.append(std::move(line));
            // types is kept at the same index as figures, and session.order holds indexes into
            // both.
            types.append(r.milkType.toString());
        });
    const store::DayBookSessionTotals &totals = session.totals;
    // The serial number runs on across blocks: after 40 buffalo receipts, the first cow receipt is
    // 41.
    int serial = 1;
    bool cowBlock = false;
    auto next = session.order.cbegin();
    for (const QString &type : milkTypes(request.milk)) {
        const auto first = next;
        // The comparison ignores case, so a stored "b" belongs to the B block.
        while (next != session.order.cend() && types.at(*next).compare(type, Qt::CaseInsensitive) == 0)
            ++next;
        // A type with no receipts gets no heading and no total line, and cowBlock keeps its
        // earlier value.
        if (first == next)
            continue;
        lines << kTab + kTab + type << rule;
        lines.reserve(lines.size() + (next - first) + 8);
        for (auto r = first; r != next; ++r) {
            QString line;
            line.reserve(8 + figures.at(*r).size());
            services::appendShortText(line, serial++);
            line += figures.at(*r);
            lines.append(std::move(line));
        }
        // Any type other than "B" takes the cow totals.
        const store::DayBookTypeTotals &t = type == u"B" ? totals.buffalo : totals.cow;
        const Averages a = averages(t);
        lines << rule
              << QStringList{QStringLiteral("Total :"),      QString(),
                             fixedFigure(t.ltrs, 1),         services::shortText(a.lr),
                             services::fixedText(a.fat, 1),  services::fixedText(a.snf, 2),
                             services::fixedText(a.rate, 2), fixedFigure(t.amount, 2)}
                     .join(kTab)
              << rule;
        // cowBlock ends up true only when the cow block was the last one written.
        cowBlock = type == u"C";
    }
    // If only buffalo receipts exist, cowBlock stays false and there is no grand total line.
    if (cowBlock && request.milk == DayBookMilk::BuffaloAndCow) {
        lines << QStringLiteral("Grand Total :") + kTab + fixedFigure(totals.ltrs, 1) + QString(5, u'\t') +
                     fixedFigure(totals.amount, 2);
    }
    // Only the printed form gets the signature block.
    if (form == DayBookForm::Print)
        lines << services::signatureBlock(3, 3);
    return lines;
}

QStringList miniDayBookLines(const QSqlDatabase &db, const DayBookRequest &request, DayBookForm form)
{
    const bool view = form == DayBookForm::View;
    const QString wideRule(38, QLatin1Char('-'));
    // The view keeps 38 dashes throughout; the print narrows the rules without rates to 27 dashes.
    const QString narrowRule = view ? wideRule : QString(27, QLatin1Char('-'));
    // The gap between columns is 8 spaces on screen and 4 on paper.
    const QString run(view ? 8 : 4, QLatin1Char(' '));
    const QString four(4, QLatin1Char(' '));
    QStringList lines{services::societyOrNA().name + QStringLiteral(" Day Book"),
                      QStringLiteral("Col Dt : ") + request.date.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                          request.session,
                      narrowRule,
                      QStringLiteral("P No") + four + QStringLiteral("Ltrs") + four + QStringLiteral("Rate") + four +
                          QStringLiteral("Amt")};
    // Only the buffalo-only choice shows the rates, under its own wider rules.
    const bool withRates = request.milk == DayBookMilk::Buffalo;
    bool cowBlock = false;
    for (const QString &type : milkTypes(request.milk)) {
        const QList<store::DayBookReceipt> receipts =
            store::dayBookReceipts(db, request.date, request.session, type, store::ReceiptOrder::Producer);
        if (receipts.isEmpty())
            continue;
        const QString &rule = withRates ? wideRule : narrowRule;
        // The rated heading is indented with 12 or 9 spaces; the narrow heading starts with a tab.
        lines << (withRates ? QString(view ? 12 : 9, QLatin1Char(' ')) : kTab) + type << rule;
        for (const store::DayBookReceipt &r : receipts) {
            if (withRates)
                lines << storedFigure(r.producerNo) + four + fixedFigure(r.ltrs, 1) + four + fixedFigure(r.rate, 2) +
                             four + fixedFigure(r.amount, 2);
            else
                lines << storedFigure(r.producerNo) + run + fixedFigure(r.ltrs, 1) + run + fixedFigure(r.amount, 2);
        }
        // The totals come from their own query for this type, not from the listed receipts.
        const store::DayBookSums s = store::dayBookSums(db, request.date, request.session, type);
        lines << rule
              << QStringLiteral("Total : ") + fixedFigure(s.ltrs, 1) +
                     (withRates ? QString(8, QLatin1Char(' ')) : run) + fixedFigure(s.amount, 2)
              << rule;
        cowBlock = type == u"C";
    }
    if (cowBlock && request.milk == DayBookMilk::BuffaloAndCow) {
        // Passing no type sums both kinds for the closing line.
        const store::DayBookSums s = store::dayBookSums(db, request.date, request.session, std::nullopt);
        lines << QStringLiteral("Total : ") + fixedFigure(s.ltrs, 1) + run + fixedFigure(s.amount, 2);
    }
    return lines;
}

} // namespace review
