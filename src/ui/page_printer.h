#pragma once
// The printer that page reports are drawn on: the default printer, in twips over its
// printable area. The old printer's draft fonts ("Draft 15cpi") are device fonts of a
// dot-matrix driver; here each becomes a fixed-pitch font of the same characters per
// inch, so columns and tab stops land where they always did.

#include "services/word_wrap.h"

#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace ui {

// The printer font for a font name: "Draft N cpi" is fixed-pitch with the digit "0"
// 1440 / N twips wide; any other name is that family at 10 points. Sizes are in twips.
QFont printerFont(const QString &fontName);

// Draws the texts that `layout` places for the page frame of the report printer in the
// font `fontName`, as one document, and ends it. The reason when the printer could not
// take the document.
std::optional<QString>
printPages(const QString &fontName,
           const std::function<QList<services::PlacedText>(const services::PageFrame &)> &layout);

// Makes the printer object of each page document; by default the default printer.
// Tests print to a PDF file instead; an empty factory restores the default printer.
using PagePrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPagePrinterFactory(PagePrinterFactory factory);

// The printer object a page document is drawn on: the factory's, else the default printer.
std::unique_ptr<QPrinter> makePagePrinter();

} // namespace ui
