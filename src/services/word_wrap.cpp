/*
 * Lays out report text as texts placed on pages, in two ways. CWordWrap::layout feeds its text to
 * a WrapPen one word and one separator at a time. The pen tracks the page and position, draws the
 * header and footers at each page start, and wraps at the margins. layoutLines instead places each
 * line at the left edge and splits it only at TABs. Both find tab positions through nextTabStop.
 */
#include "services/word_wrap.h"

#include "services/app_state.h"

#include <cmath>

namespace services {
namespace {

// The stop count is a 16-bit integer rounded half to even, as the printer's own tab
// rule counts it.
int stopIndex(double x, double digitWidth, double origin)
{
    // Example: x 1000, digit width 120 and origin 720 give 280 / 120 = 2.33, which is stop index
    // 2.
    return int(std::nearbyint((x - origin) / digitWidth));
}

// The state of one PrintText: the pen position and the page it is on.
class WrapPen {
public:
    // Holds references to the wrapper, frame, date and output list, so it must not outlive the
    // layout call that builds it.
    WrapPen(const CWordWrap &wrap, const PageFrame &frame, const QString &date, QList<PlacedText> &out)
        : wrap_(wrap), frame_(frame), date_(date), out_(out)
    {
    }

    void pageHeader(bool newPage)
    {
        // The first page's header is drawn with newPage false, which keeps it as page 1.
        if (newPage)
            ++page_;
        const TextMeasure &m = frame_.measure;
        // The header is centred across the printable width and vertically inside the top margin;
        // the footers sit half the bottom margin above the bottom of the page.
        place((frame_.scaleWidth - m.width(wrap_.headerText())) / 2, (wrap_.marginTop() - m.height) / 2,
              wrap_.headerText());
        const double footerY = frame_.scaleHeight - wrap_.marginBottom() / 2;
        place(wrap_.marginLeft(), footerY, date_);
        const QString pageText = QStringLiteral("Page %1").arg(page_);
        place(frame_.scaleWidth - (m.width(pageText) + wrap_.marginRight()), footerY, pageText);
        x_ = wrap_.marginLeft();
        y_ = wrap_.marginTop();
    }

    // Ends the printed line and starts the next one at the left margin, on a new page
    // once the pen is past the bottom margin.
    void lineBreak()
    {
        x_ = 0;
        y_ += frame_.measure.height;
        // With a 15840-twip page and a 1440 bottom margin, a pen moved below 14400 starts a new
        // page, and pageHeader resets both x and y.
        if (y_ > frame_.scaleHeight - wrap_.marginBottom())
            pageHeader(true);
        else
            x_ = wrap_.marginLeft();
    }

    void word(const QString &text)
    {
        const double width = frame_.measure.width(text);
        // A word that does not fit moves to the next line; it is never split, so a word longer
        // than a line still prints whole there.
        if (x_ + width > frame_.scaleWidth - wrap_.marginRight())
            lineBreak();
        if (!text.isEmpty())
            place(x_, y_, text);
        x_ += width;
    }

    void space() { x_ += frame_.measure.width(QStringLiteral(" ")); }

    void tab() { x_ = nextTabStop(x_, frame_.measure.width(QStringLiteral("0")), 720); }

private:
    void place(double x, double y, const QString &text) { out_.append({page_, x, y, text}); }

    const CWordWrap &wrap_;
    const PageFrame &frame_;
    const QString &date_;
    QList<PlacedText> &out_;
    int page_ = 1;
    double x_ = 0;
    double y_ = 0;
};

bool isWordCharacter(QChar c)
{
    return c.unicode() > 32;
}

} // namespace

double nextTabStop(double x, double digitWidth, double origin)
{
    const int n = stopIndex(x, digitWidth, origin);
    // n - n % 10 + 10 is the next multiple of ten above n: x at 9.58 digits rounds to 10 and goes
    // on to 20, and x at 5 digits goes to 10.
    return origin + (n - n % 10 + 10) * digitWidth;
}

QList<PlacedText> CWordWrap::layout(const QString &sText, const PageFrame &frame, const QString &date) const
{
    QList<PlacedText> out;
    WrapPen pen(*this, frame, date, out);
    pen.pageHeader(false);
    // Positions count in the text's own size type: a report of any length prints whole.
    qsizetype i = 0;
    const qsizetype end = sText.size();
    while (i < end) {
        const qsizetype start = i;
        // Each pass takes one run of word characters, which is empty only when the text starts
        // with a separator, then every separator after it.
        while (i < end && isWordCharacter(sText.at(i)))
            ++i;
        pen.word(sText.mid(start, i - start));
        for (; i < end && !isWordCharacter(sText.at(i)); ++i) {
            switch (sText.at(i).unicode()) {
            case ' ':
                pen.space();
                break;
            case '\n':
                pen.lineBreak();
                break;
            case '\t':
                pen.tab();
                break;
            default:
                break;
            }
        }
    }
    return out;
}

const CWordWrap &reportWordWrap()
{
    // Built once, on first use, with the class defaults.
    static const CWordWrap wrap;
    return wrap;
}

QList<PlacedText> layoutLines(const QStringList &lines, const PageFrame &frame)
{
    QList<PlacedText> out;
    const TextMeasure &m = frame.measure;
    const double digit = m.width(QStringLiteral("0"));
    int page = 1;
    double y = 0;
    for (const QString &line : lines) {
        // The y > 0 test keeps the first line of each page on that page. With line height 240 on a
        // 1000-twip page, lines go at 0, 240, 480 and 720, and the fifth starts page 2.
        if (y > 0 && y + m.height > frame.scaleHeight) {
            ++page;
            y = 0;
        }
        double x = 0;
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // Each cell after a TAB starts at the stop after the previous cell's end; an empty
            // cell places nothing but still counts, so a\t\tb puts b at the second stop.
            if (c > 0)
                x = nextTabStop(x, digit, 0);
            if (!cells[c].isEmpty())
                out.append({page, x, y, cells[c]});
            x += m.width(cells[c]);
        }
        y += m.height;
    }
    return out;
}

} // namespace services
