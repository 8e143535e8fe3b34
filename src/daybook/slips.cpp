/*
 * Builds the printed lines of a producer's receipt slip from one MILK_RECEIPTS row and sends them
 * out as text. readSlipReceipt loads the row into a SlipReceipt. slipLines, olderSlipLines or
 * mini3SlipLines then pick a layout by the printer mode string. slipTarget or tabSlipTarget pick
 * the destination and the number of CR LF pairs that follow the text. spoolSlipFile writes the
 * lines to the report file and either runs the outside script or sends the file as raw chunks to a
 * printer. Every chooser compares the mode exactly and sends any unmatched mode to its last
 * branch.
 */
#include "daybook/slips.h"

#include "store/receipts.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "services/spooler.h"
#include "services/sql.h"

#include <QSqlQuery>

namespace daybook {
namespace {

const QString kTab = QStringLiteral("\t");
// Heads both the Mini and Mini2 layouts; Mini3 builds its own spaced header instead.
const QString kDairyLine = QStringLiteral("* * * * NORVALE DAIRY * * * *");

// Every number on a slip goes through services::shortText, so all layouts show the same figure for
// the same value.
QString num(double value)
{
    return services::shortText(value);
}

// An entry date that failed to parse is an invalid QDate, which prints as an empty string here.
QString dateText(const SlipReceipt &r)
{
    return r.entryDate.toString(QStringLiteral("dd/MM/yyyy"));
}

// The Mini-family layouts show hours and minutes; the Normal and tab layouts use longTime with
// seconds.
QString shortTime(const SlipReceipt &r)
{
    return r.entryTime.toString(QStringLiteral("HH:mm"));
}

QString longTime(const SlipReceipt &r)
{
    return r.entryTime.toString(QStringLiteral("HH:mm:ss"));
}

// The Normal layout; the reprint of the tab layout is the same lines after a TAB.
QStringList normalLines(const SlipReceipt &r, const QString &society)
{
    return {society,
            QStringLiteral("Pr No:") + num(r.producerNo),
            r.producerName,
            QStringLiteral("Dt:") + dateText(r) + QStringLiteral(" ") + r.session,
            QStringLiteral("Time:") + longTime(r),
            QStringLiteral("M: ") + r.milkType + QStringLiteral(" Liters:") + num(r.ltrs),
            QStringLiteral("FAT:") + num(r.fat) + QStringLiteral(" LR: ") + num(r.lr),
            QStringLiteral("SNF:") + num(r.snf),
            QStringLiteral("Rate:") + num(r.rate),
            QStringLiteral("Amt :") + num(r.amount)};
}

// The short tab layout is the Normal layout with one TAB in front of every line, including the
// society name. It serves the tab-mode reprint and every non-Normal mode of olderSlipLines.
QStringList shortTabLines(const SlipReceipt &r, const QString &society)
{
    QStringList lines = normalLines(r, society);
    for (QString &line : lines)
        line.prepend(kTab);
    return lines;
}

// Has the same ten fields as the Normal layout but spaces the labels out ("Pr No : " against "Pr
// No:"). A print and a reprint in the same tab mode therefore differ in spacing as well as in the
// TAB.
QStringList tabPrintLines(const SlipReceipt &r, const QString &society)
{
    return {kTab + society,
            kTab + QStringLiteral("Pr No : ") + num(r.producerNo),
            kTab + r.producerName,
            kTab + QStringLiteral("Dt : ") + dateText(r) + QStringLiteral(" ") + r.session,
            kTab + QStringLiteral("Time :") + longTime(r),
            kTab + QStringLiteral("M : ") + r.milkType + QStringLiteral("  Liters : ") + num(r.ltrs),
            kTab + QStringLiteral("FAT : ") + num(r.fat) + QStringLiteral(" LR : ") + num(r.lr),
            kTab + QStringLiteral("SNF:") + num(r.snf),
            kTab + QStringLiteral("Rate : ") + num(r.rate),
            kTab + QStringLiteral("Amt :") + num(r.amount)};
}

// Has seven lines: the producer number shares a line with the name, the date shares one with
// session and short time, and rate shares one with amount.
QStringList mini2Lines(const SlipReceipt &r, const QString &society)
{
    return {kDairyLine,
            society,
            QStringLiteral("PrNo  : ") + num(r.producerNo) + QStringLiteral("  ") + r.producerName,
            QStringLiteral("Date  : ") + dateText(r) + QStringLiteral("  ") + r.session + QStringLiteral("  ") +
                shortTime(r),
            QStringLiteral("Milk  : ") + r.milkType + QStringLiteral("  Liters : ") + num(r.ltrs),
            QStringLiteral("FAT   : ") + num(r.fat) + QStringLiteral(" LR : ") + num(r.lr) + QStringLiteral(" SNF : ") +
                num(r.snf),
            QStringLiteral("Rate  : ") + num(r.rate) + QStringLiteral("  Amt : ") + num(r.amount)};
}

// Has nine lines with two empty ones. The dairy line, the blank and the society line are never
// indented; only the receipt's own lines take the prefix.
QStringList miniLines(const SlipReceipt &r, const QString &society, SlipForm form, MiniSlipLayout mini)
{
    // The reprint sets the receipt's own lines one tab in, so a reprint is told apart;
    // the tabbed layout does so for the slip after Save too.
    const QString in = form == SlipForm::Reprint || mini == MiniSlipLayout::Tabbed ? kTab : QString();
    return {kDairyLine,
            QString(),
            society,
            in + QStringLiteral("PrNo : ") + num(r.producerNo) + QStringLiteral("  ") + r.producerName,
            in + QStringLiteral("Date : ") + dateText(r) + QStringLiteral("  ") + r.session + QStringLiteral("  ") +
                shortTime(r),
            in + QStringLiteral("Milk : ") + r.milkType + QStringLiteral("    Liters : ") + num(r.ltrs),
            in + QStringLiteral("FAT  : ") + num(r.fat) + QStringLiteral("  LR : ") + num(r.lr) +
                QStringLiteral("  SNF : ") + num(r.snf),
            QString(),
            in + QStringLiteral("Rate : ") + num(r.rate) + QStringLiteral("  ") + QStringLiteral(" Amount : ") +
                num(r.amount)};
}

// The field order is script, defaultPrinter, printer, feedPairs, so this sends to the spooler's
// default printer with no name.
SpoolTarget onDefault(int feed)
{
    return {false, true, QString(), feed};
}

SpoolTarget onPrinter(const QString &printer, int feed)
{
    return {false, false, printer, feed};
}

} // namespace

// Only the first matching row is used. The row is matched by receipt date in ISO form and record
// number, so session and status play no part.
std::optional<SlipReceipt> readSlipReceipt(const QSqlDatabase &db, const QDate &receiptDate, double recordNo)
{
    QSqlQuery q = services::runSql(
        db, QStringLiteral(R"(
        SELECT record_no, entry_date, entry_time, receipt_type, milk_type, producer_no, producer_name, ltrs, fat,
               lr, rate, amount, milk_session, snf
        FROM MILK_RECEIPTS WHERE receipt_date = :date AND record_no = :record_no)"),
        {{QStringLiteral("date"), services::isoDate(receiptDate)}, {QStringLiteral("record_no"), recordNo}});
    if (!q.next())
        return std::nullopt;
    SlipReceipt r;
    // The stored date is cut to its first ten characters before parsing. For the time on the next
    // line, the last space-separated part is taken, so both "1899-12-30 07:15:00" and a bare
    // "07:15:00" give 07:15:00.
    r.entryDate = QDate::fromString(q.value(1).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // A time-only value carries the day 1899-12-30 before its time.
    r.entryTime = QTime::fromString(q.value(2).toString().section(QLatin1Char(' '), -1), QStringLiteral("HH:mm:ss"));
    r.milkType = q.value(4).toString();
    r.producerNo = q.value(5).toDouble();
    r.producerName = q.value(6).toString();
    r.ltrs = q.value(7).toDouble();
    r.fat = q.value(8).toDouble();
    r.lr = q.value(9).toDouble();
    r.rate = q.value(10).toDouble();
    r.amount = q.value(11).toDouble();
    r.session = q.value(12).toString();
    r.snf = q.value(13).toDouble();
    return r;
}

QStringList slipLines(const SlipReceipt &receipt, const QString &societyName, const QString &mode, SlipForm form,
                      MiniSlipLayout mini)
{
    // Layouts are chosen in this order: Normal, Mini2, Mini or POS, then the tab layout for every
    // other mode. That includes "USB", "CLOSED", "Mini3" and any unknown text.
    if (mode == QLatin1String("Normal"))
        return normalLines(receipt, societyName);
    if (mode == QLatin1String("Mini2"))
        return mini2Lines(receipt, societyName);
    if (mode == QLatin1String("Mini") || mode == QLatin1String("POS"))
        return miniLines(receipt, societyName, form, mini);
    // Here the form decides the layout: a reprint gets the short tab lines, a print gets the
    // spaced tab lines.
    return form == SlipForm::Reprint ? shortTabLines(receipt, societyName) : tabPrintLines(receipt, societyName);
}

// The form is not taken, so a print and a reprint of the older screen come out identical.
QStringList olderSlipLines(const SlipReceipt &receipt, const QString &societyName, const QString &mode)
{
    if (mode == QLatin1String("Normal"))
        return normalLines(receipt, societyName);
    return shortTabLines(receipt, societyName);
}

// The header is assembled as " * * *  NORVALE DAIRY  * * * ". There is no form or indent choice in
// this layout.
QStringList mini3SlipLines(const SlipReceipt &r, const QString &societyName)
{
    return {QStringLiteral(" * * * ") + QStringLiteral(" ") + QStringLiteral("NORVALE DAIRY") + QStringLiteral(" ") +
                QStringLiteral(" * * * "),
            QString(),
            societyName,
            QStringLiteral("PrNo :  ") + num(r.producerNo) + QStringLiteral("  ") + r.producerName,
            QStringLiteral("Date  :  ") + dateText(r) + QStringLiteral("  ") + r.session + QStringLiteral("  ") +
                shortTime(r),
            QStringLiteral("Milk  :  ") + r.milkType + QStringLiteral("   Liters :  ") + num(r.ltrs),
            QStringLiteral("FAT   :  ") + num(r.fat) + QStringLiteral("  LR : ") + num(r.lr) +
                QStringLiteral("  SNF : ") + num(r.snf),
            QString(),
            QStringLiteral("Rate :  ") + num(r.rate) + QStringLiteral("   Amt : ") + num(r.amount)};
}

// Only Mini and POS depend on the form, feeding 3 pairs after a reprint and 4 after a print.
// "Normal" hands the file to the script with no feed.
SpoolTarget slipTarget(const QString &mode, SlipForm form)
{
    const bool reprint = form == SlipForm::Reprint;
    if (mode == QLatin1String("USB"))
        return onDefault(10);
    if (mode == QLatin1String("Mini2"))
        return onPrinter(QStringLiteral("MINI"), 5);
    if (mode == QLatin1String("Mini"))
        return onPrinter(QStringLiteral("MINI"), reprint ? 3 : 4);
    if (mode == QLatin1String("POS"))
        return onPrinter(QStringLiteral("POS"), reprint ? 3 : 4);
    if (mode == QLatin1String("CLOSED"))
        return onDefault(7);
    if (mode == QLatin1String("Normal"))
        return {true, false, QString(), 0};
    if (mode == QLatin1String("USB3"))
        return onDefault(10);
    // An unmatched mode, "Mini3" or "Epson" included, goes to the default printer with 14 pairs.
    return onDefault(14);
}

// Each case gives the Mini route, the feed for unnamed modes, and when the reverse feed goes
// first.
TabSlipRoute tabSlipRoute(SlipPrinting slip)
{
    switch (slip) {
    case SlipPrinting::Older:
        return {MiniRoute::AsOtherModes, 10, FeedBack::Never};
    case SlipPrinting::Lactoscan:
        return {MiniRoute::MiniOnPrint, 14, FeedBack::BeforeLookUp};
    case SlipPrinting::Milkco:
        return {MiniRoute::DefaultPrinter, 10, FeedBack::Never};
    case SlipPrinting::NormalOrTab:
        return {MiniRoute::MiniOnPrint, 14, FeedBack::OnceFound};
    case SlipPrinting::Statement:
        return {MiniRoute::AsOtherModes, 14, FeedBack::OnceFound};
    case SlipPrinting::ByPrinterMode:
        // ByPrinterMode falls through to the default route: AsOtherModes, 14 pairs, never feed
        // back.
        break; // its slips go by slipTarget
    }
    return {};
}

// Normal, USB/USB3 and CLOSED are settled before the route is consulted, so the route only changes
// mode "Mini" and unnamed modes. For example, Lactoscan in "Mini" sends a print to "MINI" with 3
// pairs and a reprint to the default printer with 3. Statement in "Mini" goes to the default
// printer with 14.
SpoolTarget tabSlipTarget(const QString &mode, SlipForm form, const TabSlipRoute &route)
{
    if (mode == QLatin1String("Normal"))
        return {true, false, QString(), 0};
    if (mode == QLatin1String("USB") || mode == QLatin1String("USB3"))
        return onDefault(10);
    if (mode == QLatin1String("CLOSED"))
        return onDefault(7);
    if (mode == QLatin1String("Mini") && route.mini != MiniRoute::AsOtherModes)
        return route.mini == MiniRoute::MiniOnPrint && form == SlipForm::Print ? onPrinter(QStringLiteral("MINI"), 3)
                                                                               : onDefault(3);
    return onDefault(route.otherFeed);
}

SpoolTarget tabSlipTarget(const QString &mode, SlipForm form, SlipPrinting slip)
{
    return tabSlipTarget(mode, form, tabSlipRoute(slip));
}

// Only "Epson" and "USB3" feed back; every other mode, "Mini" included, gives None.
ReverseFeed reverseFeedBefore(const QString &mode)
{
    if (mode == QLatin1String("Epson"))
        return ReverseFeed::Thrice;
    if (mode == QLatin1String("USB3"))
        return ReverseFeed::Once;
    return ReverseFeed::None;
}

// The lines are written to the report file first. A target with script set never reaches the
// printer lookup or the raw job below.
std::optional<QString> spoolSlipFile(const QStringList &lines, const SpoolTarget &target)
{
    services::ReportTextFile file;
    file.writeLines(lines);
    if (target.script) {
        // The outside script's printer takes its own paper: six blank lines end the text.
        for (int i = 0; i < 6; ++i)
            file.writeLine(QStringLiteral(" "));
    }
    // A failed close returns its message before anything is sent or the script runs.
    if (const auto error = file.close())
        return QStringLiteral("Nothing was printed: ") + *error;
    if (target.script) {
        services::runReportScript();
        return std::nullopt;
    }

    // A named target with an empty printer string gives the same message as a missing default
    // printer.
    const QString printer = target.defaultPrinter ? services::findDefaultPrinter() : target.printer;
    if (printer.isEmpty())
        return QStringLiteral("No Default Printer Is Available.");
    // What reaches the printer is the file as written, line by line, then the feed.
    QList<QByteArray> chunks;
    // The lines are re-read from the file, so anything the file writer changed is what gets sent.
    // Every line, the last included, gets its own CR LF.
    for (const QByteArray &line : services::splitReportLines(services::readReportBytes()))
        chunks << line + QByteArrayLiteral("\r\n");
    // The whole feed travels as one chunk; with feedPairs 0 it is an empty chunk.
    chunks << QByteArrayLiteral("\r\n").repeated(target.feedPairs);
    const services::RawJobResult result = services::sendRawJob(printer, chunks);
    switch (result.outcome) {
    case services::RawJobOutcome::Sent:
    case services::RawJobOutcome::NotStarted:
        return std::nullopt;
    case services::RawJobOutcome::UnknownPrinter:
        return QStringLiteral("No Default Printer Is Available.");
    // NotSent leaves the switch and produces the message naming the printer and the spooler's
    // error text.
    case services::RawJobOutcome::NotSent:
        break;
    }
    return QStringLiteral("Nothing was printed on %1: %2").arg(printer, result.errorText);
}

QString missingReceiptText(const QDate &receiptDate, double recordNo)
{
    // The record number goes through the same shortText as slip numbers, so it matches what a slip
    // would print.
    return QStringLiteral("Record No %1 of %2 is not in the day book; no slip was printed.")
        .arg(services::shortText(recordNo), receiptDate.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace daybook
