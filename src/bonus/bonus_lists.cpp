/*
 * Builds the bonus views, the NEFT sheet and the printed bonus lists from the day-book receipts. A
 * view clears the work table and turns each producer group from producerGroups into a BonusRow
 * with viewRow, then stores the rows. On the current book it also writes bank columns, filters by
 * bank and reads totals back with bonusRowSums. The printed lists build text lines straight from
 * the groups and work their totals from separately summed, rounded figures. BonusRequest carries
 * the period, kind, typed figure, bank and book into every pass.
 */
#include "bonus/bonus_lists.h"

#include "services/numbers.h"
#include "services/report_text.h"
#include "store/statements.h"

namespace bonus {
using services::fixedText;
using services::roundEven;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kNA = QStringLiteral("NA");

QString producerText(qint64 producer)
{
    return QString::number(producer);
}

// The value a fixed text stands for, as the fortnight screen writes its figures.
double fixedValue(double value, int decimals)
{
    // value_or(0) turns a text that does not parse into 0.
    return services::wholeNumber(fixedText(value, decimals)).value_or(0);
}

QString sumText(const QVariant &sum)
{
    // A null sum leaves its box empty instead of showing 0.
    return sum.isNull() ? QString() : services::shortText(sum.toDouble());
}

std::optional<QStringList> totalsOf(const std::optional<RowSums> &sums)
{
    // No sums means no totals, so showResult leaves the total boxes as clearResults left them.
    if (!sums)
        return std::nullopt;
    return QStringList{sumText(sums->ltrs), sumText(sums->amount), sumText(sums->bonus)};
}

QString headingLine(const QString &title, const store::SocietyAccount &society)
{
    return services::reportHeading(title, {society.name, society.registrationNo}) + u' ';
}

QString periodLine(const BonusRequest &request)
{
    return kTab + QStringLiteral("From ") + request.fromText + u' ' + QStringLiteral("To ") + request.toText;
}

QString kindLine(const BonusRequest &request)
{
    return tabs(5) + kindCode(request.kind);
}

// A view's row of one producer: rounded figures, or on the fortnight basis the figures
// as their fixed texts read.
BonusRow viewRow(Basis basis, const ProducerGroup &group, const BonusRequest &request)
{
    const double bonus = producerBonus(basis, group.ltrs, group.amount, request.figure());
    BonusRow row;
    row.producerNo = group.producerNo;
    row.producerName = group.name;
    row.kindCode = kindCode(request.kind);
    // Only the current book's fortnight rows go through fixedText and back. Every other basis, and
    // the legacy book, store roundEven values at 1 decimal for litres and 2 for amount and bonus.
    if (basis == Basis::Fortnights && request.book == DayBook::Current) {
        row.ltrs = fixedValue(group.ltrs, 1);
        row.amount = fixedValue(group.amount, 2);
        row.bonus = fixedValue(bonus, 2);
    } else {
        row.ltrs = roundEven(group.ltrs, 1);
        row.amount = roundEven(group.amount, 2);
        row.bonus = roundEven(bonus, 2);
    }
    return row;
}

// The bonus of the period's total, from the total litres or amount as rounded.
double totalBonus(Basis basis, double totalLtrs, double totalAmount, double figure)
{
    // Works from totals already rounded, so it can differ from adding the producers' bonuses.
    // Three producers with 100.00 each over 3 fortnights show 33.33 apiece, which add to 99.99,
    // while the total line reads 300.00 / 3 = 100.00.
    switch (basis) {
    case Basis::PerLitre:
        return roundEven(totalLtrs * figure, 2);
    case Basis::Percentage:
        return roundEven(totalAmount * figure / 100, 2);
    case Basis::Fortnights:
        break;
    }
    return roundEven(totalAmount / figure, 2);
}

QString totalLine(double ltrs, double amount, double bonus)
{
    return QStringLiteral("Total :") + tabs(4) + fixedText(ltrs, 1) + kTab + fixedText(amount, 2) + kTab +
           fixedText(bonus, 2);
}

// The old-data prints write their totals in the shortest form of each figure.
QString shortTotalLine(double ltrs, double amount, double bonus)
{
    return QStringLiteral("Total :") + tabs(4) + services::shortText(ltrs) + kTab + services::shortText(amount) + kTab +
           services::shortText(bonus);
}

// The total line of the statement and the acquittance list, from a sum of its own over
// the same receipts.
QString printedTotalLine(const QSqlDatabase &db, Basis basis, const BonusRequest &request)
{
    // Sums over request.selection(), whatever groupSelection leaves out of the producers' lines;
    // with no sums all three totals print as 0.
    const auto sums = selectionSums(db, request.selection());
    const double ltrs = sums ? roundEven(sums->ltrs, 1) : 0;
    const double amount = sums ? roundEven(sums->amount, 2) : 0;
    const double bonus = sums ? totalBonus(basis, ltrs, amount, request.figure()) : 0;
    // The legacy prints use the shortest number forms; the current book prints fixed decimals.
    if (request.book == DayBook::Legacy)
        return shortTotalLine(ltrs, amount, bonus);
    return totalLine(ltrs, amount, bonus);
}

QString producerFigures(const ProducerGroup &group, double bonus)
{
    return fixedText(group.ltrs, 1) + kTab + fixedText(group.amount, 2) + kTab + fixedText(bonus, 2);
}

} // namespace

ReceiptSelection BonusRequest::selection(bool withLitresOnly) const
{
    // Field order follows ReceiptSelection: the period, the milk type (none for both kinds), the
    // litres-only flag and the book.
    return {from, to, kindMilkType(kind), withLitresOnly, book};
}

ReceiptSelection BonusRequest::groupSelection(Basis basis, bool forView) const
{
    if (book == DayBook::Current)
        return selection();
    // On the legacy book the litres-only flag is set for one milk kind, and for both kinds only in
    // a fortnight view. For example, a legacy percentage statement of both kinds keeps every row.
    return selection(kind != Kind::Both || (basis == Basis::Fortnights && forView));
}

QStringList viewHeading(Basis basis, const BonusRequest &request, const QString &societyName,
                        const QString &registrationNo)
{
    // The society account is built from the two names alone; its other two fields are left empty.
    return {headingLine(QStringLiteral("BONUS STATEMENT REPORT OF "), {societyName, registrationNo, {}, {}}),
            periodLine(request),
            rule(111),
            QStringLiteral("Sno\tP No\tP Name \t\t\tLiters\tAmount\tBonus@") + request.figureText +
                basisTexts(basis).viewUnit,
            kindLine(request),
            rule(111)};
}

ViewResult runBonusView(QSqlDatabase db, Basis basis, const BonusRequest &request, ViewKeep keep)
{
    // Clearing first means each view replaces the work rows of whatever ran before.
    clearBonusRows(db);
    const store::SocietyAccount society = store::societyAccount(db);
    ViewResult result;
    result.heading = viewHeading(basis, request, society.name, society.registrationNo);
    QList<BonusRow> rows;
    for (const ProducerGroup &group : producerGroups(db, request.selection()))
        rows << viewRow(basis, group, request);
    addBonusRows(db, rows);
    // Bank columns are written before any rows are dropped. ViewKeep::NoAccount then filters on
    // the bank name "NA", the same text runNeftSheet gives a producer without details.
    writeBankColumns(db, firstBankDetails(db));
    switch (keep) {
    case ViewKeep::Bank:
        if (!request.bankName.isEmpty())
            keepBankRows(db, request.bankName);
        break;
    case ViewKeep::NoAccount:
        keepBankRows(db, kNA);
        break;
    case ViewKeep::Everybody:
        break;
    }
    // Totals are read after the filter, so they cover only the producers kept.
    result.totals = totalsOf(bonusRowSums(db));
    return result;
}

ViewResult runOldDataView(QSqlDatabase db, Basis basis, const BonusRequest &request)
{
    clearBonusRows(db);
    const store::SocietyAccount society = store::societyAccount(db);
    ViewResult result;
    result.heading = viewHeading(basis, request, society.name, society.registrationNo);
    QList<BonusRow> rows;
    // forView is true, so on the fortnight basis rows of 0 litres are dropped for both kinds as
    // well.
    for (const ProducerGroup &group : producerGroups(db, request.groupSelection(basis, true)))
        rows << viewRow(basis, group, request);
    addBonusRows(db, rows);
    return result;
}

ViewResult runNeftSheet(QSqlDatabase db, const BonusRequest &request, const QString &senderInformation)
{
    clearBonusRows(db);
    clearNeftRows(db);
    const store::SocietyAccount society = store::societyAccount(db);
    ViewResult result;
    result.heading = viewHeading(Basis::Fortnights, request, society.name, society.registrationNo);
    const QHash<qint64, BankDetails> details = firstBankDetails(db);
    const BankDetails none{kNA, kNA, kNA};
    QList<BonusRow> rows;
    QList<NeftRow> transfers;
    // selection(true) sets the litres-only flag on either book.
    for (const ProducerGroup &group : producerGroups(db, request.selection(true))) {
        rows << viewRow(Basis::Fortnights, group, request);
        const BankDetails bank = details.value(group.producerNo, none);
        // The transfer amount is the unrounded group amount over the fortnights, written with 2
        // decimals: 6000.00 over 24 sends "250.00". A producer missing from firstBankDetails gets
        // "NA" for account, bank and IFSC.
        transfers.append({society.accountNo, fixedText(double(group.amount) / request.figure(), 2), bank.accountNo,
                          group.name, society.name, bank.bankName, bank.ifscCode, senderInformation});
    }
    addBonusRows(db, rows);
    addNeftRows(db, transfers);
    writeBankColumns(db, details);
    // Both tables are then cut to the chosen bank, and the totals follow the cut.
    keepBankRows(db, request.bankName);
    keepNeftBank(db, request.bankName);
    result.totals = totalsOf(bonusRowSums(db));
    return result;
}

QStringList statementLines(const QSqlDatabase &db, Basis basis, const BonusRequest &request)
{
    const store::SocietyAccount society = store::societyAccount(db);
    // The percentage heading puts one tab before "Bonus@", the other bases two.
    const QString gap = basis == Basis::Percentage ? tabs(1) : tabs(2);
    QStringList lines{headingLine(QStringLiteral("BONUS STATEMENT REPORT OF "), society),
                      periodLine(request),
                      rule(78),
                      QStringLiteral("Sno\tP No\tP Name \t\t\tLiters\tAmount") + gap + QStringLiteral("Bonus@") +
                          request.figureText + basisTexts(basis).viewUnit,
                      kindLine(request),
                      rule(78)};
    int serial = 0;
    for (const ProducerGroup &group : producerGroups(db, request.groupSelection(basis, false))) {
        const double bonus = producerBonus(basis, group.ltrs, group.amount, request.figure());
        // Names are cut to 13 characters; the figures are the group's own, and the bonus stays
        // unrounded until fixedText prints it.
        lines << QString::number(++serial) + kTab + producerText(group.producerNo) + kTab + group.name.left(13) +
                     tabs(2) + producerFigures(group, bonus);
    }
    lines << rule(78) << printedTotalLine(db, basis, request) << rule(78);
    return lines;
}

QStringList acquittanceLines(const QSqlDatabase &db, Basis basis, const BonusRequest &request)
{
    const store::SocietyAccount society = store::societyAccount(db);
    QStringList lines{headingLine(QStringLiteral("BONUS STATEMENT REPORT OF "), society),
                      periodLine(request),
                      rule(86),
                      QStringLiteral("Sno\tP No\tP Name \t\tLiters\tAmount\t\tBonus@") + request.figureText +
                          basisTexts(basis).acquittanceUnit + QStringLiteral("\tSignature"),
                      kindLine(request),
                      rule(86)};
    const QList<ProducerGroup> groups = producerGroups(db, request.groupSelection(basis, false));
    int serial = 0;
    for (const ProducerGroup &group : groups) {
        const double bonus = producerBonus(basis, group.ltrs, group.amount, request.figure());
        lines << QString::number(++serial) + kTab + producerText(group.producerNo) + kTab + group.name.left(13) + kTab +
                     producerFigures(group, bonus);
        // Each producer signs in the space under his line.
        lines << rule(86);
        // A blank line separates producers, but none follows the last, so the total comes straight
        // after its rule. With no producers, an extra rule stands in.
        if (serial < groups.size())
            lines << QString();
    }
    if (groups.isEmpty())
        lines << rule(86);
    lines << printedTotalLine(db, basis, request) << rule(86);
    return lines;
}

QStringList bankListLines(QSqlDatabase db, const BonusRequest &request, BankLayout layout)
{
    const store::SocietyAccount society = store::societyAccount(db);
    const bool noAccount = layout == BankLayout::NoAccount;
    const double fortnights = request.figure();
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QStringList lines{headingLine(QStringLiteral("FROM "), society)};
    lines << (noAccount ? QStringLiteral("Statement Of Producers Not Having A/C In Any Bank")
                        : QStringLiteral("Statement Of Producers Having A/C In '") + request.bankName +
                              QStringLiteral("' IFSC Code: ") + store::bankIfsc(db, request.bankName));
    lines << QStringLiteral("Bonus To Producers For The Period From : ") + request.from.toString(dateFormat) +
                 QStringLiteral(" To Date : ") + request.to.toString(dateFormat)
          << rule(78);
    if (layout == BankLayout::Bank)
        lines << QStringLiteral("S No\tP No\tP Name\t\t\tAccount No\tAmount") << rule(78);
    else
        lines << QStringLiteral("Sno\tP No\tP Name \t\t\tLiters\tAmount\t\tBonus@") + request.figureText +
                     QStringLiteral("FN's")
              << kindLine(request) << rule(78);

    // Only one of the two lookups is made: the bank's account numbers for the bank layouts, or the
    // set of producers with any bank details for NoAccount. listed applies whichever fits.
    const QHash<qint64, QString> accounts = noAccount ? QHash<qint64, QString>() : accountsInBank(db, request.bankName);
    const QSet<qint64> withDetails = noAccount ? producersWithDetails(db) : QSet<qint64>();
    const auto listed = [&](qint64 producer) {
        return noAccount ? !withDetails.contains(producer) : accounts.contains(producer);
    };

    int serial = 0;
    for (const ProducerGroup &group : producerGroups(db, request.selection())) {
        if (!listed(group.producerNo))
            continue;
        // Lines show the raw amount over the fortnights, while the total below is worked from
        // rounded figures.
        const double bonus = double(group.amount) / fortnights;
        const QString start = QString::number(++serial) + kTab + producerText(group.producerNo) + kTab;
        if (layout == BankLayout::Bank)
            lines << start + group.name + tabs(2) + accounts.value(group.producerNo) + kTab + fixedText(bonus, 2);
        else
            lines << start + group.name.left(13) + tabs(2) + producerFigures(group, bonus);
    }
    lines << rule(78);

    // The totals come back from the work table, each producer's figures rounded first,
    // so the total bonus follows from the total amount.
    clearBonusRows(db);
    const QString kind = kindCode(request.kind);
    QList<BonusRow> rows;
    for (const auto &[producer, sums] : producerSums(db, request.selection())) {
        if (!listed(producer))
            continue;
        BonusRow row;
        row.producerNo = producer;
        row.ltrs = roundEven(sums.ltrs, 1);
        row.amount = roundEven(sums.amount, 2);
        // Each bonus is rounded from the rounded amount: 1234.567 becomes 1234.57, which over 24
        // gives 51.44.
        row.bonus = roundEven(row.amount / fortnights, 2);
        row.kindCode = kind;
        rows << row;
    }
    addPrintRows(db, rows);
    const auto sums = printRowSums(db, kind);
    const double totalLtrs = sums ? roundEven(sums->ltrs.toDouble(), 1) : 0;
    const double totalAmount = sums ? roundEven(sums->amount.toDouble(), 2) : 0;
    // The total bonus is the rounded total amount over the fortnights, not the sum of the rows'
    // bonuses; with no sums it prints zeros.
    const double totalBonusAmount = sums ? roundEven(totalAmount / fortnights, 2) : 0;
    if (layout == BankLayout::Bank)
        lines << QStringLiteral("Total :") + tabs(7) + fixedText(totalBonusAmount, 2);
    else
        lines << totalLine(totalLtrs, totalAmount, totalBonusAmount);
    lines << rule(78);
    lines << services::signatureBlockWithUnitOfficer(3);
    return lines;
}

} // namespace bonus
