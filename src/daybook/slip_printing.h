#pragma once
// The slips and pass books as the entry screens print them: the receipt or session is
// read from the day book, its text built and sent in the current printer mode. Each
// returns the text of the critical box to show, or nothing when there is nothing to say.

#include "daybook/slips.h"

namespace daybook {

// PrintSlip / ReprintSlip: the reverse feed of the mode (print only), then the slip of the
// stored receipt. A receipt that is not in the day book prints nothing.
std::optional<QString> printReceiptSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo,
                                        SlipForm form, MiniSlipLayout mini = MiniSlipLayout::Plain);

// PrintSlipMini3 / ReprintSlipMini3: the slip drawn on the printer "MINI" in Times New
// Roman; without such a printer, on the page printer.
std::optional<QString> printMini3Slip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo);

// PrintSlip / ReprintSlip of the screens that print only the Normal and tab layouts
// (olderSlipLines): the slip of the stored receipt on the route of `slip`
// (tabSlipRoute), with its reverse feed before a print.
std::optional<QString> printTabSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo, SlipForm form,
                                    SlipPrinting slip);
// The Milkco screen's KG pass book of the session.
std::optional<QString> printKgPassBook(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

// "Print Pass Book" and PrintKgSummary for the session.
std::optional<QString> printPassBook(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);
std::optional<QString> printKgSummary(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

} // namespace daybook
