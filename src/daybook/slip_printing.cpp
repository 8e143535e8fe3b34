/*
 * Prints receipt slips and session pass books. Each entry point reads the stored receipt or the
 * session's figures from the day book, builds the lines and spools them to the printer mode's
 * target; the Mini3 slip is instead drawn with QPainter. The printer mode and society name are
 * read from the shared application state on each call. A reverse feed of the mode can come before
 * the printing. Each path returns the text to show the operator, or nothing.
 */
#include "daybook/slip_printing.h"

#include "daybook/pass_book.h"
#include "services/app_state.h"
#include "services/spooler.h"
#include "services/sql.h"
#include "ui/page_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <functional>
#include <variant>

namespace daybook {
namespace {

void feedBack(const QString &mode)
{
    // The mode decides how many reverse feeds to send; None sends nothing to the printer.
    switch (reverseFeedBefore(mode)) {
    case ReverseFeed::Once:
        services::reverseFeedOnce();
        break;
    case ReverseFeed::Thrice:
        services::reverseFeedThrice();
        break;
    case ReverseFeed::None:
        break;
    }
}

// Read errors end the slip; the receipt itself is stored and stays stored.
QString readError(const services::SqlError &e)
{
    return QStringLiteral("Nothing was printed: ") + e.message;
}

// The stored receipt, or the text the operator sees in place of its slip. A slip of zeros dated 1899
// would pass for a receipt, so a missing one prints nothing.
std::variant<SlipReceipt, QString> storedReceipt(const QSqlDatabase &db, const QDate &receiptDate, double recordNo)
{
    try {
        // A receipt that is not found falls through to missingReceiptText. Only a database error
        // returns readError.
        if (auto receipt = readSlipReceipt(db, receiptDate, recordNo))
            return *receipt;
    } catch (const services::SqlError &e) {
        return readError(e);
    }
    return missingReceiptText(receiptDate, recordNo);
}

// The slip of a stored receipt: the reverse feed of the mode first when `feedsBack`,
// then its lines sent to the target.
std::optional<QString> sendStoredSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo, bool feedsBack,
                                      const SpoolTarget &target,
                                      const std::function<QStringList(const SlipReceipt &, const QString &)> &lines)
{
    const auto stored = storedReceipt(db, receiptDate, recordNo);
    // A refusal returns here, before any reverse feed, so a missing receipt never moves the paper.
    if (const QString *refusal = std::get_if<QString>(&stored))
        return *refusal;
    if (feedsBack)
        feedBack(services::appState().printerMode);
    // The caller's callback chooses the layout. It is given the society name from the current
    // state.
    return spoolSlipFile(lines(std::get<SlipReceipt>(stored), services::appState().societyName), target);
}

PassBookHeading headingOf(const QDate &receiptDate, const QString &session)
{
    const services::AppState &state = services::appState();
    // The printed time is taken when the heading is built, which is before any figures are read.
    return {state.societyName, state.printerMode, receiptDate, session, services::now()};
}

// A pass book of the session's buffalo, cow and total figures, in the printer mode's
// layout and to its printer.
std::optional<QString> printSessionFigures(const QSqlDatabase &db, const QDate &receiptDate, const QString &session,
                                           QStringList (*lines)(const PassBookHeading &, const PassBookFigures &,
                                                                const PassBookFigures &, const PassBookFigures &),
                                           SpoolTarget (*target)(const QString &))
{
    const PassBookHeading heading = headingOf(receiptDate, session);
    // The feed runs before the reads, so a read error that follows still leaves the paper fed
    // back.
    feedBack(heading.mode);
    PassBookFigures buffalo, cow, total;
    // The three blocks are read in turn. An error in any of them discards the blocks already read,
    // and nothing is spooled.
    try {
        buffalo = readPassBookBlock(db, receiptDate, session, QStringLiteral("B"));
        cow = readPassBookBlock(db, receiptDate, session, QStringLiteral("C"));
        total = readPassBookBlock(db, receiptDate, session);
    } catch (const services::SqlError &e) {
        return readError(e);
    }
    return spoolSlipFile(lines(heading, buffalo, cow, total), target(heading.mode));
}

} // namespace

std::optional<QString> printReceiptSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo,
                                        SlipForm form, MiniSlipLayout mini)
{
    // The mode is read once and captured by reference, so the target and the layout use the same
    // mode. The lambda runs inside sendStoredSlip, while the mode is still alive.
    const QString mode = services::appState().printerMode;
    return sendStoredSlip(
        db, receiptDate, recordNo, form == SlipForm::Print, slipTarget(mode, form),
        [&](const SlipReceipt &r, const QString &society) { return slipLines(r, society, mode, form, mini); });
}

std::optional<QString> printTabSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo, SlipForm form,
                                    SlipPrinting slip)
{
    const QString mode = services::appState().printerMode;
    const TabSlipRoute route = tabSlipRoute(slip);
    const bool print = form == SlipForm::Print;
    // With BeforeLookUp the feed runs before the receipt is read, so even a missing receipt feeds
    // back. With OnceFound it runs only after the receipt is found. A form other than Print never
    // feeds.
    if (print && route.feedBack == FeedBack::BeforeLookUp)
        feedBack(mode);
    return sendStoredSlip(
        db, receiptDate, recordNo, print && route.feedBack == FeedBack::OnceFound, tabSlipTarget(mode, form, route),
        [&](const SlipReceipt &r, const QString &society) { return olderSlipLines(r, society, mode); });
}

std::optional<QString> printMini3Slip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo)
{
    // The receipt is read before a printer is chosen, so a missing receipt is reported without any
    // printer being opened.
    const auto stored = storedReceipt(db, receiptDate, recordNo);
    if (const QString *refusal = std::get_if<QString>(&stored))
        return *refusal;
    const SlipReceipt *receipt = &std::get<SlipReceipt>(stored);

    // The slip printer goes by the exact name "MINI"; the choice is for this slip only.
    std::unique_ptr<QPrinter> printer;
    const QPrinterInfo mini = QPrinterInfo::printerInfo(QStringLiteral("MINI"));
    // The name is checked again after the lookup, so only a printer named exactly MINI is used.
    // Any other result falls back to ui::makePagePrinter.
    if (!mini.isNull() && mini.printerName() == QLatin1String("MINI"))
        printer = std::make_unique<QPrinter>(mini, QPrinter::HighResolution);
    else
        printer = ui::makePagePrinter();
    // Without any printer Qt falls back to a PDF with no file: that too is no printer.
    const bool noTarget = printer->outputFormat() == QPrinter::NativeFormat ? printer->printerName().isEmpty()
                                                                            : printer->outputFileName().isEmpty();
    if (!printer->isValid() || noTarget)
        return QStringLiteral("No Default Printer Is Available.");
    printer->setDocName(services::kRawDocumentName);

    QPainter painter;
    // A painter that cannot begin on the chosen printer is reported the same way as having no
    // printer at all.
    if (!painter.begin(printer.get()))
        return QStringLiteral("No Default Printer Is Available.");
    const QStringList lines = mini3SlipLines(*receipt, services::appState().societyName);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(10);
    double y = 0;
    // Each line is drawn at 10 points except the last, which is drawn at 11. The metrics are
    // recomputed per line against the printer's resolution. For three lines, the baselines fall at
    // ascent(10), then spacing(10) + ascent(10), then 2 x spacing(10) + ascent(11).
    for (int i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1)
            font.setPointSize(11);
        painter.setFont(font);
        const QFontMetricsF metrics(font, printer.get());
        painter.drawText(QPointF(0, y + metrics.ascent()), lines.at(i));
        y += metrics.lineSpacing();
    }
    // A failed end means the page did not go out. The message names the printer chosen above.
    if (!painter.end())
        return QStringLiteral("Nothing was printed on %1.").arg(printer->printerName());
    return std::nullopt;
}

std::optional<QString> printPassBook(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    // The pass book and the KG pass book differ only in the line builder and target passed to
    // printSessionFigures.
    return printSessionFigures(db, receiptDate, session, &passBookLines, &passBookTarget);
}

std::optional<QString> printKgPassBook(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    return printSessionFigures(db, receiptDate, session, &kgPassBookLines, &kgPassBookTarget);
}

std::optional<QString> printKgSummary(const QSqlDatabase &db, const QDate &receiptDate, const QString &session)
{
    const PassBookHeading heading = headingOf(receiptDate, session);
    feedBack(heading.mode);
    QList<KgBlock> blocks;
    PassBookFigures total;
    try {
        // There is one block for each code sessionMilkTypes returns, so the summary lists every
        // type the session has, not just B and C. The total, over all types, is read last.
        for (const QString &type : sessionMilkTypes(db, receiptDate, session))
            blocks << KgBlock{type, readPassBookBlock(db, receiptDate, session, type)};
        total = readPassBookBlock(db, receiptDate, session);
    } catch (const services::SqlError &e) {
        return readError(e);
    }
    return spoolSlipFile(kgSummaryLines(heading, blocks, total), kgSummaryTarget(heading.mode));
}

} // namespace daybook
