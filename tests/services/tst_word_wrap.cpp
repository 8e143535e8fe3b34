// Where CWordWrap and the line mode place a report's texts, measured with a font whose
// every character is 120 twips wide and whose lines are 240 twips high, on a page of
// 12240 x 15840 twips.

#include "services/word_wrap.h"

#include <QTest>

namespace {

// Every character is this many twips wide, so a text of n characters measures 120 × n. kLine is
// the height of one line.
constexpr double kChar = 120;
constexpr double kLine = 240;

services::PageFrame frame(double height = 15840)
{
    // The frame is 12240 twips wide. A smaller height than the default forces page breaks sooner.
    services::PageFrame f;
    f.measure.width = [](const QString &text) { return kChar * text.size(); };
    f.measure.height = kLine;
    f.scaleWidth = 12240;
    f.scaleHeight = height;
    return f;
}

QString shown(const services::PlacedText &t)
{
    // Formats an item as "p<page> <x>,<y> <text>", for example "p1 720,1440 ab".
    return QStringLiteral("p%1 %2,%3 %4").arg(t.page).arg(t.x).arg(t.y).arg(t.text);
}

// The body of the pages: everything between the top and bottom margins.
QStringList body(const QString &text, double height = 15840)
{
    QStringList out;
    // Keeps items whose y lies between the top margin (1440) and height − 1440, both ends
    // included. The fixed date string appears only in the footer.
    for (const auto &t : services::reportWordWrap().layout(text, frame(height), QStringLiteral("01/02/2025")))
        if (t.y >= 1440 && t.y <= height - 1440)
            out << shown(t);
    return out;
}

// The header and footers of the pages.
QStringList decorations(const QString &text, double height = 15840)
{
    QStringList out;
    // Keeps the rest: the header at y 600 and the footers at height − 720, for example 15120 on a
    // full page.
    for (const auto &t : services::reportWordWrap().layout(text, frame(height), QStringLiteral("01/02/2025")))
        if (t.y < 1440 || t.y > height - 1440)
            out << shown(t);
    return out;
}

} // namespace

class WordWrapTest : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void placesWords_data();
    void placesWords();
    void tabStops_data();
    void tabStops();
    void pageDecorations();
    void pageBreakPastTheBottomMargin_data();
    void pageBreakPastTheBottomMargin();
    void aLongTextIsLaidOutWhole();
    void lineMode_data();
    void lineMode();
};

void WordWrapTest::defaults()
{
    // Margins are in twips: 720 at the sides and 1440 at top and bottom.
    const services::CWordWrap &wrap = services::reportWordWrap();
    QCOMPARE(wrap.headerText(), QStringLiteral("CWordWrap Class"));
    QCOMPARE(wrap.marginLeft(), 720.f);
    QCOMPARE(wrap.marginTop(), 1440.f);
    QCOMPARE(wrap.marginRight(), 720.f);
    QCOMPARE(wrap.marginBottom(), 1440.f);
}

void WordWrapTest::placesWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("placed");
    // "ab" is 240 wide and the space 120, so "cd" starts at 720 + 360 = 1080. Each line break adds
    // 240 to y.
    QTest::newRow("two words, a line feed, a third word")
        << "ab cd\nef" << QStringList{"p1 720,1440 ab", "p1 1080,1440 cd", "p1 720,1680 ef"};
    QTest::newRow("CR LF acts as one line break") << "ab\r\ncd" << QStringList{"p1 720,1440 ab", "p1 720,1680 cd"};
    QTest::newRow("two line feeds leave an empty line")
        << "ab\n\ncd" << QStringList{"p1 720,1440 ab", "p1 720,1920 cd"};
    QTest::newRow("spaces print as spaces") << "a   b" << QStringList{"p1 720,1440 a", "p1 1200,1440 b"};
    // Control characters take no width, so "b" follows "a" at 720 + 120 = 840.
    QTest::newRow("other control characters are skipped") << QString("a\x01\x1b"
                                                                     "b")
                                                          << QStringList{"p1 720,1440 a", "p1 840,1440 b"};
    // 12240 - 720 - 720 leaves 90 characters a line.
    QTest::newRow("a word that passes the right margin goes to the next line")
        << QString(85, 'x') + " abcdef" << QStringList{"p1 720,1440 " + QString(85, 'x'), "p1 720,1680 abcdef"};
    // 85 x's and a space bring x to 720 + 86×120 = 11040. "abcd" then ends at 11520, exactly the
    // right margin, so it stays on the line. "abcdef" would end at 11760, so it wraps.
    QTest::newRow("a word that ends on the right margin stays")
        << QString(85, 'x') + " abcd" << QStringList{"p1 720,1440 " + QString(85, 'x'), "p1 11040,1440 abcd"};
    // A word of 95 characters (11400) is wider than the 10800-twip line, so the first line is left
    // empty and the word is placed whole on the second.
    QTest::newRow("a word wider than the line: an empty line, then the whole word")
        << QString(95, 'w') << QStringList{"p1 720,1680 " + QString(95, 'w')};
    QTest::newRow("only spaces print nothing") << "   " << QStringList{};
}

void WordWrapTest::placesWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, placed);
    QCOMPARE(body(text), placed);
}

void WordWrapTest::tabStops_data()
{
    // Stops lie every 1200 twips (ten characters) from the origin at 720. The expected values fit
    // this rule: count characters from the origin, round half to even, then take the next multiple
    // of ten strictly above. For example, 1860 is 9.5 characters, which rounds to 10 and gives
    // 3120, while 1740 is 8.5 characters, which rounds to 8 and gives 1920.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("stop");
    QTest::newRow("at the left margin") << 720.0 << 1920.0;
    QTest::newRow("nine digits in: the next stop") << 1800.0 << 1920.0;
    QTest::newRow("on a stop: the one after") << 1920.0 << 3120.0;
    QTest::newRow("less than half a digit short") << 1900.0 << 3120.0;
    QTest::newRow("exactly half a digit short: to even") << 1860.0 << 3120.0;
    QTest::newRow("eight and a half digits: to even") << 1740.0 << 1920.0;
    QTest::newRow("left of the origin: the first stop") << 0.0 << 1920.0;
}

void WordWrapTest::tabStops()
{
    QFETCH(double, x);
    QFETCH(double, stop);
    QCOMPARE(services::nextTabStop(x, kChar, 720), stop);
}

void WordWrapTest::pageDecorations()
{
    // The header is centred: (12240 − 15×120) / 2 = 5220. "Page 1" ends at the right margin: 12240
    // − 720 − 6×120 = 10800.
    QCOMPARE(decorations(QStringLiteral("a")),
             (QStringList{"p1 5220,600 CWordWrap Class", "p1 720,15120 01/02/2025", "p1 10800,15120 Page 1"}));
    // A TAB inside the text moves to the stops counted from 720 twips.
    QCOMPARE(
        body(QStringLiteral("a\tb\tc\n123456789\td")),
        (QStringList{"p1 720,1440 a", "p1 1920,1440 b", "p1 3120,1440 c", "p1 720,1680 123456789", "p1 1920,1680 d"}));
}

void WordWrapTest::pageBreakPastTheBottomMargin_data()
{
    // A page 4080 twips high: its body ends at 4080 - 1440 = 2640, the top of the sixth line.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QStringList>("pageTwo");
    // A line starting exactly at 2640 still counts as inside the body.
    QTest::newRow("a line starting on the bottom margin stays on the page")
        << "1\n2\n3\n4\n5\n6" << QStringList{"p1 720,1440 1", "p1 720,1680 2", "p1 720,1920 3",
                                             "p1 720,2160 4", "p1 720,2400 5", "p1 720,2640 6"}
        << QStringList{};
    QTest::newRow("the next line starts page 2 with its header and footers")
        << "1\n2\n3\n4\n5\n6\n7" << QStringList{"p1 720,1440 1", "p1 720,1680 2", "p1 720,1920 3", "p1 720,2160 4",
                                                "p1 720,2400 5", "p1 720,2640 6", "p2 720,1440 7"}
        << QStringList{"p2 5220,600 CWordWrap Class", "p2 720,3360 01/02/2025", "p2 10800,3360 Page 2"};
}

void WordWrapTest::pageBreakPastTheBottomMargin()
{
    QFETCH(QString, text);
    QFETCH(QStringList, placed);
    QFETCH(QStringList, pageTwo);
    QCOMPARE(body(text, 4080), placed);
    // mid(3) skips the header and two footers of page 1. Page 2's footers sit at 4080 − 720 =
    // 3360.
    QCOMPARE(decorations(text, 4080).mid(3), pageTwo);
}

void WordWrapTest::aLongTextIsLaidOutWhole()
{
    QString text;
    QStringList words;
    // Builds numbered words "w00001" and so on, with a CR LF after every twelfth word, until the
    // text passes 40000 characters.
    for (int i = 1; text.size() < 40000; ++i) {
        words << QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0'));
        text += words.last() + (i % 12 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
    }
    QVERIFY(text.size() > 40000);
    QStringList placed;
    for (const QString &item : body(text))
        placed << item.section(QLatin1Char(' '), 2);
    QCOMPARE(placed, words);
}

void WordWrapTest::lineMode_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("height");
    QTest::addColumn<QStringList>("placed");
    // In line mode there are no margins: lines start at 0,0 and step 240 down. An empty line still
    // takes its 240.
    QTest::newRow("three lines, one under the other")
        << QStringList{"one", "two", "three"} << 15840.0 << QStringList{"p1 0,0 one", "p1 0,240 two", "p1 0,480 three"};
    QTest::newRow("an empty line keeps its place")
        << QStringList{"one", "", "three"} << 15840.0 << QStringList{"p1 0,0 one", "p1 0,480 three"};
    // On a 500-twip page, the third line would start at 480 and end at 720, past the bottom, so it
    // moves to page 2 at y 0.
    QTest::newRow("a line that does not fit starts a new page")
        << QStringList{"one", "two", "three"} << 500.0 << QStringList{"p1 0,0 one", "p1 0,240 two", "p2 0,0 three"};
    // Tab stops are counted from the line's start at 0, so the first stop is at 1200 instead of
    // 1920.
    QTest::newRow("TABs go to stops of ten digits from the line's start")
        << QStringList{"a\tb", "123456789\tc"} << 15840.0
        << QStringList{"p1 0,0 a", "p1 1200,0 b", "p1 0,240 123456789", "p1 1200,240 c"};
}

void WordWrapTest::lineMode()
{
    QFETCH(QStringList, lines);
    QFETCH(double, height);
    QFETCH(QStringList, placed);
    QStringList out;
    for (const auto &t : services::layoutLines(lines, frame(height)))
        out << shown(t);
    QCOMPARE(out, placed);
}

QTEST_MAIN(WordWrapTest)
#include "tst_word_wrap.moc"
