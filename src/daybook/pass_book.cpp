/*
 * Sums a session's active receipts into pass-book figures, lays them out as slip lines, and picks
 * a spool target for each printer mode. passBookFigures rounds the sums and derives the FAT and
 * SNF percentages from the rounded kilograms. The three line builders share dateLines and
 * appendBlocks and differ in their heading and in whether each block shows three or six figures.
 * Any mode a target function does not name goes to the default printer with feed 14.
 */
#include "daybook/pass_book.h"

#include "store/receipts.h"
#include "services/numbers.h"
#include "services/sql.h"

#include <QSqlQuery>

namespace daybook {
namespace {

const QString kRule = QStringLiteral("--------------------");

QString num(double value)
{
    return services::shortText(value);
}

bool onSlipPrinter(const QString &mode)
{
    // Only these four modes get the starred three-line heading in passBookLines.
    return mode == QLatin1String("Mini") || mode == QLatin1String("Mini2") || mode == QLatin1String("Mini3") ||
           mode == QLatin1String("POS");
}

QStringList dateLines(const PassBookHeading &h)
{
    return {QStringLiteral("Col Dt : ") + h.receiptDate.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ") +
                h.session,
            QStringLiteral("Prn Dt : ") + h.printedAt.date().toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Time   : ") + h.printedAt.time().toString(QStringLiteral("HH:mm:ss")), kRule};
}

// The block lines sit one tab in on the slip printers; the outside script's printer
// takes them flush.
void appendBlockLine(QStringList &lines, const QString &mode, const QString &line)
{
    // Every block line is tabbed in except the rule, and no line is tabbed in Normal mode.
    lines << (line == kRule || mode == QLatin1String("Normal") ? line : QStringLiteral("\t") + line);
}

// The six figures of a block of the KG pass books.
void appendKgFigures(QStringList &lines, const QString &mode, const PassBookFigures &f)
{
    appendBlockLine(lines, mode, QStringLiteral("Ltrs   : ") + num(f.litres));
    appendBlockLine(lines, mode, QStringLiteral("KGs    : ") + num(f.kgs));
    appendBlockLine(lines, mode, QStringLiteral("FAT    : ") + num(f.fatPercent));
    appendBlockLine(lines, mode, QStringLiteral("SNF    : ") + num(f.snfPercent));
    appendBlockLine(lines, mode, QStringLiteral("KG FAT : ") + num(f.kgFat));
    appendBlockLine(lines, mode, QStringLiteral("KG SNF : ") + num(f.kgSnf));
}

// The three figures of a block of the session pass book.
void appendFigures(QStringList &lines, const QString &mode, const PassBookFigures &f)
{
    appendBlockLine(lines, mode, QStringLiteral("Ltrs   : ") + num(f.litres));
    appendBlockLine(lines, mode, QStringLiteral("FAT    : ") + num(f.fatPercent));
    appendBlockLine(lines, mode, QStringLiteral("SNF    : ") + num(f.snfPercent));
}

// Each block as "Milk   : " with its milk, its figures and the rule; then "Total ", the
// rule and the figures of the total.
void appendBlocks(QStringList &lines, const QString &mode, const QList<KgBlock> &blocks, const PassBookFigures &total,
                  void (*figures)(QStringList &, const QString &, const PassBookFigures &))
{
    for (const KgBlock &b : blocks) {
        appendBlockLine(lines, mode, QStringLiteral("Milk   : ") + b.milkType);
        figures(lines, mode, b.figures);
        appendBlockLine(lines, mode, kRule);
    }
    appendBlockLine(lines, mode, QStringLiteral("Total "));
    appendBlockLine(lines, mode, kRule);
    figures(lines, mode, total);
}

// The buffalo and cow blocks of the pass books, each only when it has litres.
QList<KgBlock> deliveredBlocks(const PassBookFigures &buffalo, const PassBookFigures &cow)
{
    QList<KgBlock> blocks;
    // A milk with zero litres gets no block, but appendBlocks still prints the total even when
    // both blocks are left out.
    if (buffalo.litres != 0)
        blocks << KgBlock{QStringLiteral("Buffalo"), buffalo};
    if (cow.litres != 0)
        blocks << KgBlock{QStringLiteral("Cow"), cow};
    return blocks;
}

SpoolTarget onDefault(int feed)
{
    return {false, true, QString(), feed};
}

SpoolTarget onMini(int feed)
{
    return {false, false, QStringLiteral("MINI"), feed};
}

} // namespace

PassBookFigures passBookFigures(double sumLtrs, double sumKgs, double sumKgFat, double sumKgSnf)
{
    PassBookFigures f;
    f.litres = services::roundEven(sumLtrs, 1);
    f.kgs = services::roundEven(sumKgs, 2);
    f.kgFat = services::roundEven(sumKgFat, 2);
    f.kgSnf = services::roundEven(sumKgSnf, 2);
    // With zero kilograms the percentages keep the values the struct starts with, so nothing is
    // divided by zero. For example, 0.41 kg fat in 10.3 kg gives 3.98..., shown as FAT 4.0, while
    // SNF keeps two decimals: 0.88 kg gives 8.54.
    if (f.kgs != 0) {
        f.fatPercent = services::roundEven(f.kgFat / f.kgs * 100, 1);
        f.snfPercent = services::roundEven(f.kgSnf / f.kgs * 100, 2);
    }
    return f;
}

PassBookFigures readPassBookBlock(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                  const QString &milkType)
{
    // Only Active receipts are summed; an empty milkType sums every milk of the session.
    QString sql = QStringLiteral(R"(
        SELECT sum(ltrs), sum(kgs), sum(kg_fat), sum(kg_snf) FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND record_status = 'Active')");
    QVariantMap binds{{QStringLiteral("date"), services::isoDate(receiptDate)}, {QStringLiteral("session"), session}};
    if (!milkType.isEmpty()) {
        sql += QStringLiteral(" AND milk_type = :type");
        binds.insert(QStringLiteral("type"), milkType);
    }
    QSqlQuery q = services::runSql(db, sql, binds);
    // An aggregate query returns one row even with no receipts; its NULL sums read as 0, which
    // gives all-zero figures.
    if (!q.next())
        return {};
    return passBookFigures(q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble());
}

QStringList sessionMilkTypes(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    // The milk types come back sorted and without repeats.
    QSqlQuery q = services::runSql(
        db, QStringLiteral(R"(
        SELECT DISTINCT milk_type FROM MILK_RECEIPTS
        WHERE receipt_date = :date AND milk_session = :session AND record_status = 'Active'
        ORDER BY milk_type)"),
        {{QStringLiteral("date"), services::isoDate(receiptDate)}, {QStringLiteral("session"), session}});
    QStringList types;
    while (q.next())
        types << q.value(0).toString();
    return types;
}

QStringList passBookLines(const PassBookHeading &h, const PassBookFigures &buffalo, const PassBookFigures &cow,
                          const PassBookFigures &total)
{
    QStringList lines;
    if (onSlipPrinter(h.mode))
        lines << QStringLiteral("* * NORVALE DAIRY * *") << QStringLiteral("   ") + h.societyName
              << QStringLiteral("     PASSBOOK     ");
    else
        lines << h.societyName << QStringLiteral("PASSBOOK");
    lines << dateLines(h);
    appendBlocks(lines, h.mode, deliveredBlocks(buffalo, cow), total, &appendFigures);
    return lines;
}

QStringList kgSummaryLines(const PassBookHeading &h, const QList<KgBlock> &blocks, const PassBookFigures &total)
{
    QStringList lines{h.societyName};
    lines << dateLines(h);
    appendBlocks(lines, h.mode, blocks, total, &appendKgFigures);
    return lines;
}

SpoolTarget passBookTarget(const QString &mode)
{
    // USB and USB3 both go to the default printer with feed 10, Mini goes to MINI with feed 3, and
    // Normal is the only mode with the first flag set and feed 0.
    if (mode == QLatin1String("USB"))
        return onDefault(10);
    if (mode == QLatin1String("Mini"))
        return onMini(3);
    if (mode == QLatin1String("Mini2") || mode == QLatin1String("Mini3") || mode == QLatin1String("POS"))
        return onMini(4);
    if (mode == QLatin1String("CLOSED"))
        return onDefault(7);
    if (mode == QLatin1String("Normal"))
        return {true, false, QString(), 0};
    if (mode == QLatin1String("USB3"))
        return onDefault(10);
    return onDefault(14);
}

SpoolTarget kgSummaryTarget(const QString &mode)
{
    // The KG summary follows the tab slip routing, except that Mini is sent to the default
    // printer.
    return tabSlipTarget(mode, SlipForm::Print, TabSlipRoute{.mini = MiniRoute::DefaultPrinter});
}

QStringList kgPassBookLines(const PassBookHeading &h, const PassBookFigures &buffalo, const PassBookFigures &cow,
                            const PassBookFigures &total)
{
    // Unlike passBookLines, this heading is the same plain two lines for every mode.
    QStringList lines{h.societyName, QStringLiteral("PASSBOOK")};
    lines << dateLines(h);
    appendBlocks(lines, h.mode, deliveredBlocks(buffalo, cow), total, &appendKgFigures);
    return lines;
}

SpoolTarget kgPassBookTarget(const QString &mode)
{
    if (mode == QLatin1String("Mini"))
        return onMini(3);
    // Mini2, Mini3 and POS go to the default printer with feed 14 here instead of MINI; every
    // other mode takes the pass book's routing.
    if (mode == QLatin1String("Mini2") || mode == QLatin1String("Mini3") || mode == QLatin1String("POS"))
        return onDefault(14);
    return passBookTarget(mode);
}

} // namespace daybook
