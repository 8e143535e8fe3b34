#pragma once
// Receipt slips: the small note a producer takes home for one delivery, and the way a
// slip or pass book written into Dayreport.txt leaves the program. The printer mode
// chooses the layout, the printer and the paper fed after the text. A slip is always
// built from the receipt as stored, never from the fields still on the screen.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

namespace daybook {

// The columns of MILK_RECEIPTS a slip prints.
struct SlipReceipt {
    QDate entryDate; // the day the receipt was typed, which the slip shows
    QTime entryTime;
    QString milkType, producerName, session;
    double producerNo = 0, ltrs = 0, fat = 0, lr = 0, rate = 0, amount = 0, snf = 0;
};

// The receipt of that receipt date with that record number, whatever its session or
// status; nothing when there is none (SqlError on a database error).
std::optional<SlipReceipt> readSlipReceipt(const QSqlDatabase &db, const QDate &receiptDate, double recordNo);

enum class SlipForm { Print, Reprint };

// The lines a slip printed after Save takes in the modes "Mini" and "POS": the plain
// Mini layout, or the tabbed one that the reprint always has.
enum class MiniSlipLayout { Plain, Tabbed };

// The slip's lines for the printer mode (compared exactly, case included).
QStringList slipLines(const SlipReceipt &receipt, const QString &societyName, const QString &mode, SlipForm form,
                      MiniSlipLayout mini = MiniSlipLayout::Plain);

// The slip of the older entry screen: the Normal layout in mode "Normal", the short tab
// layout in every other mode, for the print and the reprint alike.
QStringList olderSlipLines(const SlipReceipt &receipt, const QString &societyName, const QString &mode);

// The drawn slip of mode "Mini3"; its last line is set one point larger.
QStringList mini3SlipLines(const SlipReceipt &receipt, const QString &societyName);

// Where a slip or pass book goes and how much paper follows it.
struct SpoolTarget {
    bool script = false;         // mode "Normal": the outside script prints the file
    bool defaultPrinter = false; // the spooler's default printer
    QString printer;             // otherwise the printer of this name
    int feedPairs = 0;           // CR LF pairs fed after the text
};
SpoolTarget slipTarget(const QString &mode, SlipForm form);
// How the slip of a receipt is printed.
enum class SlipPrinting {
    ByPrinterMode, // drawn on the printer object in mode "Mini3", else sent as text with the reverse feed
    Older,         // the Normal or short tab layout on the default printer; a reprint takes the chosen row's date
    Lactoscan,     // the Normal or tab layout; the print feeds back and goes to "MINI" in mode "Mini"
    Milkco,        // the same lines without the feed back, on the default printer with a shorter tail
    NormalOrTab,   // the Normal or short tab layout, on the printer of the mode, with its reverse feed
    Statement,     // the Normal or short tab layout on the default printer, with the reverse feed before a print
};

// Where a slip or pass book of the Normal and tab layouts goes in mode "Mini".
enum class MiniRoute {
    AsOtherModes,   // as in any mode not named: the default printer with the tail of those modes
    DefaultPrinter, // the default printer, 3 pairs after it
    MiniOnPrint,    // the printer "MINI" for a print, the default printer for a reprint; 3 pairs after it
};
// When the mode's reverse feed goes before a print; a reprint never feeds back.
enum class FeedBack {
    Never,
    OnceFound,   // once the receipt is found in the day book
    BeforeLookUp // first, so a receipt that is not in the day book is fed back for all the same
};
struct TabSlipRoute {
    MiniRoute mini = MiniRoute::AsOtherModes;
    int otherFeed = 14; // the CR LF pairs in the modes not named
    FeedBack feedBack = FeedBack::Never;
};
// The route of the slip of the Normal and tab layouts (olderSlipLines) of every way but
// ByPrinterMode: the older screen's on the default printer with 10 pairs in every mode
// but "CLOSED"; the Lactoscan screen's and the Normal-or-tab screens' to "MINI" in mode
// "Mini" for a print; the Milkco screen's without the feed back and with a tail of 10
// where the others take 14; the statement entry screen's on the default printer
// whatever the mode.
TabSlipRoute tabSlipRoute(SlipPrinting slip);
// The target on that route: the outside script in mode "Normal", the default printer
// with 10 pairs after it in "USB" and "USB3" and with 7 in "CLOSED"; mode "Mini" and
// every other mode as the route says.
SpoolTarget tabSlipTarget(const QString &mode, SlipForm form, const TabSlipRoute &route);
SpoolTarget tabSlipTarget(const QString &mode, SlipForm form, SlipPrinting slip);

enum class ReverseFeed { None, Once, Thrice };
// The paper fed back before a slip or pass book is printed (not before a reprint).
ReverseFeed reverseFeedBefore(const QString &mode);

// SpoolSlipFile: writes the lines into Dayreport.txt and sends the file to the target,
// each line with CR LF, then the feed. In mode "Normal" six lines of one space follow and
// the outside script gets the file; a script that cannot start is said by the script
// service. Otherwise the text of the critical box to show when the text did not reach
// the printer, or nothing (also when the spooler refused the document, which the
// operator sees at the printer).
std::optional<QString> spoolSlipFile(const QStringList &lines, const SpoolTarget &target);

// The box text for a slip of a receipt that is not in the day book.
QString missingReceiptText(const QDate &receiptDate, double recordNo);

} // namespace daybook
