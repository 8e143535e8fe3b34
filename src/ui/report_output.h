#pragma once
// PrintTextReport: how a text report, once written into Dayreport.txt, leaves the
// program in the printer mode chosen on the launcher: word-wrapped on the default
// printer ("USB"), line by line on it ("CLOSED"), handed to the outside script
// ("Normal"), or spooled raw by USB_PRINTING (every other mode).

#include <QString>

namespace ui {

// The two printer fonts a text report names: the first for the word-wrap mode, the
// second for the line mode.
struct FontPair {
    QString wordWrapFont;
    QString lineFont;
};

inline const FontPair kDraft15Draft12{QStringLiteral("Draft 15cpi"), QStringLiteral("Draft 12cpi")};
inline const FontPair kDraft12Draft12{QStringLiteral("Draft 12cpi"), QStringLiteral("Draft 12cpi")};
inline const FontPair kDraft15Draft15{QStringLiteral("Draft 15cpi"), QStringLiteral("Draft 15cpi")};
inline const FontPair kDraft20Draft15{QStringLiteral("Draft 20cpi"), QStringLiteral("Draft 15cpi")};
inline const FontPair kDraft20Draft20{QStringLiteral("Draft 20cpi"), QStringLiteral("Draft 20cpi")};

enum class PrintCommand {
    Standard,
    // "Print Mini" of the day-book report: in the mode "Mini" the file goes raw to the
    // printer "MINI" as a slip does, with the mini day book's own feed after it.
    PrintMini,
};

// CR LF pairs fed after the mini day book spooled to "MINI": three, where a slip takes
// four, since the day book's own print says so.
constexpr int kMiniFeedPairs = 3;

// Prints Dayreport.txt (closed by now) in the current printer mode. A failure is shown
// in a critical box; nothing is said when the report went.
void printTextReport(const FontPair &fonts, PrintCommand command = PrintCommand::Standard);

} // namespace ui
