/*
 * Builds the bank lists of producers' net pay for a period, that is the milk amount less
 * recoveries, as view rows, print lines and NEFT rows. PeriodFigures reads names, sums and
 * recoveries once per run. Each list then picks producers by bank account or by period receipts,
 * keeps those whose net has the requested sign, and writes them to the work table with
 * addBankListRows. Print totals are read back from that table with bankListSums, so they must
 * follow addBankListRows. runBankView and bankPrintLines clear the receipts report first.
 */
#include "statements/bank_lists.h"

#include "services/numbers.h"
#include "services/report_text.h"
#include "store/statements.h"

#include <algorithm>

namespace statements {
using services::fixedText;
using services::shortText;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kNA = QStringLiteral("NA");
const QString kColumnHeader = QStringLiteral("S No\tP No\tP Name\t\t\tAccount No\t\tAmount");
const QString kNoAccountTitle = QStringLiteral("Statement Of Producers Not Having Account In Any Bank");

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString rule()
{
    return QString(kBankRule, QLatin1Char('-'));
}

// Plus keeps a net above 0, and any other sign keeps a net below 0. A net of exactly 0 is listed
// under neither.
bool passes(Sign sign, double net)
{
    return sign == Sign::Plus ? net > 0 : net < 0;
}

// A money figure as the views take it: to two places, ties away from zero.
double twoPlaces(double value)
{
    return services::wholeNumber(fixedText(value, 2)).value_or(0);
}

// ProducerPeriodFigures of every producer of the period, read once.
struct PeriodFigures {
    // Producer names by number, read for all producers and not only those of the period.
    QHash<double, QString> names;
    QHash<double, store::ProducerSums> sums;
    QList<double> producers; // with active receipts, ascending
    // Recovery totals of the period by producer. A producer with none reads 0.
    QHash<double, double> recoveries;

    PeriodFigures(const QSqlDatabase &db, const BankListRequest &request)
    {
        const store::Period period{request.from, request.to};
        names = store::producerNames(db);
        for (const store::ProducerSums &s : store::producerSums(db, period)) {
            sums.insert(s.producerNo, s);
            producers << s.producerNo;
        }
        recoveries = store::recoveryTotals(db, period);
    }

    // Gives "NA" for a producer missing from the names.
    QString name(double producer) const { return names.value(producer, kNA); }
    double amount(double producer) const { return sums.value(producer).amount; }
    double ltrs(double producer) const { return sums.value(producer).ltrs; }
    double recovered(double producer) const { return recoveries.value(producer); }
    // Views round the milk amount before subtracting the recoveries.
    double viewNet(double producer) const { return twoPlaces(amount(producer)) - recovered(producer); }
    double printNet(double producer) const { return amount(producer) - recovered(producer); }

    // The period producers: the view form leaves out those whose receipts all carry 0 litres.
    QList<double> periodProducers(bool viewForm) const
    {
        QList<double> list;
        for (const double p : producers)
            if (!viewForm || sums.value(p).anyLitres)
                list << p;
        return list;
    }
};

// Keeps the producers' order and drops each one found among those with account details.
QList<double> withoutAccount(const QList<double> &producers, const QSet<double> &withDetails)
{
    QList<double> list;
    for (const double p : producers)
        if (!withDetails.contains(p))
            list << p;
    return list;
}

// Totals of a print come back from the work table: the milk amounts as stored with two
// places, less the recoveries.
QString printedTotal(const QSqlDatabase &db, std::optional<QString> group = std::nullopt)
{
    const auto sums = store::bankListSums(db, group);
    if (!sums)
        return fixedText(0, 2);
    return fixedText(twoPlaces(sums->amount) - sums->rate, 2);
}

// Empty when this run added no rows; otherwise the table's amount sum, which for view rows holds
// the nets.
QString viewTotal(const QList<store::BankListRow> &rows, const QSqlDatabase &db)
{
    if (rows.isEmpty())
        return QString();
    const auto sums = store::bankListSums(db);
    return sums ? shortText(sums->amount) : QString();
}

// Names are cut to 14 characters to keep the columns in line.
QString producerLine(int serial, double producer, const QString &name, const QString &account, double net)
{
    return QString::number(serial) + kTab + shortText(producer) + kTab + name.left(14) + QStringLiteral("\t\t") +
           account + QStringLiteral("\t\t") + fixedText(net, 2);
}

// Print rows carry only the two-place amount, the recoveries in rate and the group in milkType,
// which printedTotal and bankListGroups read back.
store::BankListRow printRow(const PeriodFigures &figures, double producer, const QString &group = QString())
{
    store::BankListRow row;
    row.amount = twoPlaces(figures.amount(producer));
    row.rate = figures.recovered(producer);
    row.milkType = group;
    return row;
}

// The grand total is padded by the given number of tabs, 6 or 5 to suit the header in use.
QStringList closingLines(const QString &total, int tabs)
{
    QStringList lines{QStringLiteral("Grand Total Amount :") + QString(tabs, QLatin1Char('\t')) + total, rule()};
    lines << services::signatureBlockWithUnitOfficer(4);
    return lines;
}

QStringList printAllPlus(const QSqlDatabase &db, const BankListRequest &request, const store::SocietyAccount &society)
{
    const PeriodFigures figures(db, request);
    QStringList lines;
    lines << QStringLiteral("FROM ") + society.name + QStringLiteral(" -- Regd No :") + society.registrationNo + u' ';
    lines << QStringLiteral("For The Payments To Producers From : ") + dateText(request.from) +
                 QStringLiteral(" To Date : ") + dateText(request.to);
    lines << rule() << QStringLiteral(" ");

    QList<store::BankListRow> rows;
    // Serials run on across all banks and restart at 1 for the producers without an account.
    int serial = 1;
    // Each bank's total line is written once every row is in the work table.
    QList<QPair<QString, int>> bankTotals;
    for (const QString &bank : store::bankNames(db)) {
        const QList<store::BankAccount> accounts = store::bankAccounts(db, bank);
        // The IFSC shown is the first account's. A bank with no accounts shows "NA".
        const QString ifsc = accounts.isEmpty() ? kNA : accounts.first().ifscCode;
        lines << QStringLiteral("Statement Of Producers Having A/C In '") + bank + QStringLiteral("' IFSC Code: ") +
                     ifsc;
        lines << rule() << kColumnHeader << rule();
        for (const store::BankAccount &a : accounts) {
            const double net = figures.printNet(a.producerNo);
            if (!passes(Sign::Plus, net))
                continue;
            lines << producerLine(serial++, a.producerNo, figures.name(a.producerNo), a.storedAccountNo, net) << rule();
            rows << printRow(figures, a.producerNo, bank);
        }
        // Records the index of the blank line that will carry this bank's total. The total can be
        // read only once addBankListRows has run.
        bankTotals << qMakePair(bank, int(lines.size()));
        lines << QString() << rule() << QString();
    }
    lines << kNoAccountTitle << rule() << kColumnHeader << rule();
    serial = 1;
    // Every period producer counts here, including those whose receipts carry no litres, as long
    // as the net is above 0 and no account details exist.
    for (const double p : withoutAccount(figures.periodProducers(false), store::producersWithDetails(db))) {
        const double net = figures.printNet(p);
        if (!passes(Sign::Plus, net))
            continue;
        lines << producerLine(serial++, p, figures.name(p), QStringLiteral("        "), net) << rule();
        rows << printRow(figures, p, kNA);
    }
    store::addBankListRows(db, rows);
    // Each recorded placeholder is replaced now that the table holds the rows of every bank.
    for (const auto &[bank, at] : bankTotals)
        lines[at] = QStringLiteral("Bank Total Amount : ") + QString(6, QLatin1Char('\t')) + printedTotal(db, bank);
    lines << QStringLiteral("No Bank A/C Total :") + QString(6, QLatin1Char('\t')) + printedTotal(db, kNA) << rule();
    lines << QStringLiteral(" ") << QStringLiteral("ABSTRACT : ") << rule();
    // One abstract line is written per group found in the table, and the "NA" group is named Non
    // Bank.
    for (const QString &group : store::bankListGroups(db)) {
        const QString label =
            group == kNA ? QStringLiteral("Non Bank Total Amount") : group + QStringLiteral(" Total Amount");
        lines << label + QStringLiteral(" : ") + QString(5, QLatin1Char('\t')) + printedTotal(db, group);
    }
    lines << rule();
    lines << closingLines(printedTotal(db), 6);
    return lines;
}

} // namespace

// Clears the receipts report, then adds one row per producer whose view net passes the sign. The
// Statement family takes the accounts of request.bank. The other families take the period
// producers with litres, NoAccount also drops those with account details, and both fill bank, IFSC
// and account with "NA". Bank, IFSC and account ride in milkType, milkSession and recordStatus.
// Litres are rounded to whole numbers with ties to even, so 12.5 becomes 12.
QString runBankView(const QSqlDatabase &db, BankListFamily family, Sign sign, const BankListRequest &request)
{
    store::clearReceiptsReport(db);
    const PeriodFigures figures(db, request);
    QList<store::BankListRow> rows;
    const auto add = [&](double producer, const QString &bank, const QString &ifsc, const QString &account) {
        const double net = figures.viewNet(producer);
        if (!passes(sign, net))
            return;
        store::BankListRow row;
        row.producerNo = producer;
        row.producerName = figures.name(producer);
        row.ltrs = services::roundEven(figures.ltrs(producer), 0);
        row.amount = net;
        row.milkType = bank;
        row.milkSession = ifsc;
        row.recordStatus = account;
        rows << row;
    };
    if (family == BankListFamily::Statement) {
        for (const store::BankAccount &a : store::bankAccounts(db, request.bank))
            add(a.producerNo, request.bank, a.ifscCode, a.accountNo);
    } else {
        QList<double> producers = figures.periodProducers(true);
        if (family == BankListFamily::NoAccount)
            producers = withoutAccount(producers, store::producersWithDetails(db));
        for (const double p : producers)
            add(p, kNA, kNA, kNA);
    }
    store::addBankListRows(db, rows);
    return viewTotal(rows, db);
}

QStringList bankPrintLines(const QSqlDatabase &db, BankListFamily family, Sign sign, const BankListRequest &request)
{
    store::clearReceiptsReport(db);
    const store::SocietyAccount society = store::societyAccount(db);
    // All with Plus is the sectioned list by bank; every other choice is one section under a
    // title.
    if (family == BankListFamily::All && sign == Sign::Plus)
        return printAllPlus(db, request, society);

    QString title;
    switch (family) {
    case BankListFamily::Statement:
        title = (sign == Sign::Plus ? QStringLiteral("Statement Of Producers Having A/C In ")
                                    : QStringLiteral("Statement Of Debit Amount Producers Having A/C In ")) +
                u'\'' + request.bank + QStringLiteral("' IFSC Code: ") + store::bankIfsc(db, request.bank);
        break;
    case BankListFamily::NoAccount:
        title = sign == Sign::Plus
                    ? kNoAccountTitle
                    : QStringLiteral("Statement Of Debit Amount Producers Not Having Account in Any Bank");
        break;
    case BankListFamily::All:
        title = QStringLiteral("Statement Of Debit Amount Producers");
        break;
    }
    // The All list has no account column, so its header and lines leave a wider gap before the
    // amount.
    const bool all = family == BankListFamily::All;
    const PeriodFigures figures(db, request);
    QStringList lines;
    lines << QStringLiteral("FROM ") + society.name + QStringLiteral(" -- Regd No :") + society.registrationNo + u' ';
    lines << title;
    lines << QStringLiteral("For The Payment To Producers From : ") + dateText(request.from) +
                 QStringLiteral(" To Date : ") + dateText(request.to);
    lines << rule() << (all ? QStringLiteral("S No\tP No\tP Name\t\t\t\t\tAmount") : kColumnHeader) << rule();

    QList<store::BankListRow> rows;
    int serial = 1;
    // The serial moves on only when a line is written, so skipped producers leave no gap.
    const auto take = [&](double producer, const QString &account) {
        const double net = figures.printNet(producer);
        if (!passes(sign, net))
            return;
        if (all)
            lines << QString::number(serial) + kTab + shortText(producer) + kTab + figures.name(producer).left(14) +
                         QStringLiteral("\t\t\t\t") + fixedText(net, 2);
        else
            lines << producerLine(serial, producer, figures.name(producer), account, net);
        // These rows carry no group, so the closing total sums every row of the table.
        rows << printRow(figures, producer);
        lines << rule();
        ++serial;
    };
    if (family == BankListFamily::Statement) {
        for (const store::BankAccount &a : store::bankAccounts(db, request.bank))
            take(a.producerNo, a.storedAccountNo);
    } else {
        QList<double> producers = figures.periodProducers(false);
        if (family == BankListFamily::NoAccount)
            producers = withoutAccount(producers, store::producersWithDetails(db));
        for (const double p : producers)
            take(p, QStringLiteral("        "));
    }
    store::addBankListRows(db, rows);
    lines << closingLines(printedTotal(db), all ? 5 : 6);
    return lines;
}

// Joins "MPFrom", the From date as ddMMyy, "To" and the To date as ddMMyy.
QString transferInformation(const QDate &from, const QDate &to)
{
    return QStringLiteral("MPFrom") + from.toString(QStringLiteral("ddMMyy")) + QStringLiteral("To") +
           to.toString(QStringLiteral("ddMMyy"));
}

void emptyTransferSheet(const QSqlDatabase &db)
{
    store::clearStatementAbstract(db);
}

// Takes the accounts of request.bank, uses the view net with the amount rounded first, and keeps
// only nets above 0 whatever the list's sign. The rows replace the NEFT rows even when there are
// none. The total then comes back empty; otherwise it is shortText of the summed nets.
QString runNeftSheet(const QSqlDatabase &db, const BankListRequest &request)
{
    const store::SocietyAccount society = store::societyAccount(db);
    const PeriodFigures figures(db, request);
    const QString information = transferInformation(request.from, request.to);
    QList<store::NeftRow> rows;
    double total = 0;
    for (const store::BankAccount &a : store::bankAccounts(db, request.bank)) {
        const double net = figures.viewNet(a.producerNo);
        if (net <= 0)
            continue;
        rows.append(
            {society.accountNo, net, a.accountNo, figures.name(a.producerNo), society.name, a.ifscCode, information});
        total += net;
    }
    store::replaceNeftRows(db, rows);
    return rows.isEmpty() ? QString() : shortText(total);
}

} // namespace statements
