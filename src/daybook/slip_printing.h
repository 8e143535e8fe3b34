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

// The older entry screen's slip, the same for its print and reprint.
std::optional<QString> printOlderSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo);

// PrintSlip / ReprintSlip of the Lactoscan screen (of the Milkco screen when `milkco`):
// the Normal or tab lines of the older slip; only the Lactoscan print feeds back first.
std::optional<QString> printStreamingSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo,
                                          SlipForm form, bool milkco);
// The Milkco screen's KG pass book of the session.
std::optional<QString> printKgPassBook(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);
// PrintSlip / ReprintSlip of the screens with the Normal and tab layouts only: the
// reverse feed of the mode (print only), then the slip of the stored receipt.
std::optional<QString> printNormalOrTabSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo,
                                            SlipForm form);
// The statement entry screen's slip: the older screen's two layouts on the default
// printer (statementSlipTarget), the mode's reverse feed before a print, none before a
// reprint.
std::optional<QString> printStatementSlip(const QSqlDatabase &db, const QDate &receiptDate, double recordNo,
                                          SlipForm form);

// "Print Pass Book" and PrintKgSummary for the session.
std::optional<QString> printPassBook(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);
std::optional<QString> printKgSummary(const QSqlDatabase &db, const QDate &receiptDate, const QString &session);

} // namespace daybook
