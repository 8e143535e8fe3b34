#pragma once
// Where the texts of a page report land on the printer's pages, in twips. CWordWrap
// wraps a whole report text at word boundaries under a page header and footers (the
// "USB" printer mode); the line mode prints the report file line by line (the "CLOSED"
// mode). Both are worked out here against measured text and drawn by the page printer.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace services {

// The printer font's measures, in twips.
struct TextMeasure {
    std::function<double(const QString &)> width; // printed width of a text
    double height = 0;                            // height of a printed line
};

// The printable area of a page (the printer's ScaleWidth and ScaleHeight) and the font.
struct PageFrame {
    TextMeasure measure;
    double scaleWidth = 0;
    double scaleHeight = 0;
};

// A text drawn with its top-left corner at (x, y) on page `page` (1 is the first).
struct PlacedText {
    int page = 1;
    double x = 0;
    double y = 0;
    QString text;
    bool operator==(const PlacedText &) const = default;
};

// The tab stop after x: stops lie every ten widths of the digit "0" counted from
// `origin`; a position on a stop, or less than half a digit short of it, goes on to the
// next one.
double nextTabStop(double x, double digitWidth, double origin);

class CWordWrap {
public:
    QString headerText() const { return headerText_; }
    void setHeaderText(const QString &text) { headerText_ = text; }
    float marginLeft() const { return marginLeft_; }
    void setMarginLeft(float nMargin) { marginLeft_ = nMargin; }
    float marginTop() const { return marginTop_; }
    void setMarginTop(float nMargin) { marginTop_ = nMargin; }
    float marginRight() const { return marginRight_; }
    void setMarginRight(float nMargin) { marginRight_ = nMargin; }
    float marginBottom() const { return marginBottom_; }
    void setMarginBottom(float nMargin) { marginBottom_ = nMargin; }

    // The pages of sText: words (runs of characters above the space) wrap at the right
    // margin and are never split; a space prints as a space, a line feed ends the line,
    // a TAB moves to the next tab stop, other control characters (CR) are skipped. Each
    // page begins with the header centred in the top margin, `date` bottom-left and
    // "Page n" bottom-right. The whole text is laid out, however long.
    QList<PlacedText> layout(const QString &sText, const PageFrame &frame, const QString &date) const;

    // PrintText: prints sText on the report printer in the font `fontName` and ends the
    // document. The reason when the printer could not take the document.
    std::optional<QString> printText(const QString &sText, const QString &fontName) const;

private:
    QString headerText_ = QStringLiteral("CWordWrap Class");
    float marginLeft_ = 720;
    float marginTop_ = 1440;
    float marginRight_ = 720;
    float marginBottom_ = 1440;
};

// ReportWordWrap: the one word-wrapper of the program, with its default header and
// margins.
const CWordWrap &reportWordWrap();

// The line mode: each line at the left edge of the printable area, one under the other,
// a new page when the next line would not fit; no header, footer or wrap. A TAB moves to
// the next stop of ten digit widths counted from the line's start.
QList<PlacedText> layoutLines(const QStringList &lines, const PageFrame &frame);

} // namespace services
