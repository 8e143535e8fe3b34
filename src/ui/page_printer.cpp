/*
 * Draws text reports on a printer whose painter works in twips over the printable area. printPages
 * gets a printer from makePagePrinter: the factory set by setPagePrinterFactory, else a new
 * high-resolution printer. It checks that the printer has a target, maps the painter window to
 * twips and hands the layout callback a page frame measured in the chosen font. It then draws each
 * placed text, moving to a new page as the texts' page numbers rise. printerFont turns "Draft N
 * cpi" names into fixed-pitch fonts of N characters per inch, and CWordWrap::printText joins the
 * word-wrap layout to this drawing.
 */
#include "ui/page_printer.h"

#include "services/app_state.h"
#include "services/short_date.h"

#include <QCursor>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace ui {
using namespace services;
namespace {

// A function-local static, so the factory exists on first use; an empty std::function means the
// default printer.
PagePrinterFactory &factory()
{
    static PagePrinterFactory f;
    return f;
}

constexpr double kTwipsPerInch = 1440;
constexpr int kTwipsPerPoint = 20;

// The hourglass stays up while a document is drawn.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

QFont printerFont(const QString &fontName)
{
    // Matches names such as "Draft 15cpi" in any case, with spaces allowed around each part; group
    // 1 is the characters per inch.
    static const QRegularExpression draft(QStringLiteral("^\\s*draft\\s*(\\d+)\\s*cpi\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = draft.match(fontName);
    // Any other name, or a cpi of 0, becomes that family at a pixel size of 10 points (200 twips),
    // since the painter's units are twips.
    if (!match.hasMatch() || match.captured(1).toInt() <= 0) {
        QFont font(fontName.trimmed());
        font.setPixelSize(10 * kTwipsPerPoint);
        return font;
    }
    // For 15 cpi: 1440 / 15 = 96 twips per character.
    const double digitWidth = kTwipsPerInch / match.captured(1).toInt();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The digit is measured at a large size and then scaled. If "0" is 600 wide at size 1000, 15
    // cpi gives 1000 * 96 / 600 = 160.
    constexpr int probe = 1000;
    font.setPixelSize(probe);
    const double probeWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    font.setPixelSize(qMax(1, qRound(probe * digitWidth / probeWidth)));
    // Whole-pixel sizes leave a fraction; the spacing makes the pitch exact.
    font.setLetterSpacing(QFont::AbsoluteSpacing, digitWidth - QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')));
    return font;
}

std::optional<QString> printPages(const QString &fontName,
                                  const std::function<QList<PlacedText>(const PageFrame &)> &layout)
{
    const WaitCursor wait;
    std::unique_ptr<QPrinter> printer = makePagePrinter();
    // Without any printer Qt falls back to a PDF with no file: that too is no printer.
    const bool noTarget = printer->outputFormat() == QPrinter::NativeFormat ? printer->printerName().isEmpty()
                                                                            : printer->outputFileName().isEmpty();
    // An invalid printer, or one with no printer name or file name, returns a message instead of
    // printing; the caller shows it.
    if (!printer->isValid() || noTarget)
        return QStringLiteral("The report was not printed: there is no default printer.");
    const QString target = printer->outputFormat() == QPrinter::NativeFormat
                               ? printer->printerName()
                               : QDir::toNativeSeparators(printer->outputFileName());
    QPainter painter;
    if (!painter.begin(printer.get()))
        return QStringLiteral("The report was not printed: %1 cannot be used.").arg(target);

    const QPageLayout page = printer->pageLayout();
    const QRect device = page.paintRectPixels(printer->resolution());
    const QRectF inches = page.paintRect(QPageLayout::Inch);
    painter.setViewport(0, 0, device.width(), device.height());
    // The window is in twips and the viewport in device pixels, so layout coordinates are twips
    // from the top-left of the printable area.
    painter.setWindow(0, 0, qRound(inches.width() * kTwipsPerInch), qRound(inches.height() * kTwipsPerInch));

    const QFont font = printerFont(fontName);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    PageFrame frame;
    frame.measure.width = [metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    frame.measure.height = metrics.height();
    frame.scaleWidth = painter.window().width();
    frame.scaleHeight = painter.window().height();

    int current = 1;
    // Texts are expected in page order: the loop only moves forward, so a text for an earlier page
    // would land on the current one.
    for (const PlacedText &text : layout(frame)) {
        for (; current < text.page; ++current)
            printer->newPage();
        // A placed text's y is the top of its line; adding the ascent gives the baseline that
        // drawText at a point expects.
        painter.drawText(QPointF(text.x, text.y + metrics.ascent()), text.text);
    }
    // end() finishes the document; a false result is reported as the printer not taking it.
    if (!painter.end())
        return QStringLiteral("The report was not printed: %1 did not take it.").arg(target);
    return std::nullopt;
}

std::unique_ptr<QPrinter> makePagePrinter()
{
    if (factory())
        return factory()();
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

void setPagePrinterFactory(PagePrinterFactory f)
{
    factory() = std::move(f);
}

} // namespace ui

namespace services {

// CWordWrap's layout is a rule; drawing it on the printer is this layer's.
std::optional<QString> CWordWrap::printText(const QString &sText, const QString &fontName) const
{
    // The date is formatted once in the application's short date format and passed to the layout
    // with the text.
    const QString date = today().toString(appState().shortDateFormat);
    return ui::printPages(fontName, [&](const PageFrame &frame) { return layout(sText, frame, date); });
}

} // namespace services
