/*
 * Table-driven checks of the number helpers in services: short text, even rounding, fixed-decimal
 * text, and reading a number from the start of a text or from the whole of it. Each pair of slots
 * follows the QTest data pattern, where the _data slot declares columns and adds named rows and
 * the matching slot fetches one row per run and compares. roundEven is checked twice: once by
 * value, and once bit for bit against the double that its expected text parses to.
 * QTEST_APPLESS_MAIN runs everything without a QApplication, since no check touches a widget.
 */
#include "services/numbers.h"

#include <QTest>
#include <bit>

using services::fixedText;
using services::leadingNumber;
using services::roundEven;
using services::shortText;
using services::wholeNumber;

class NumbersTest : public QObject {
    Q_OBJECT
private slots:
    void shortText_data();
    void shortText();
    void roundEven_data();
    void roundEven();
    void roundEvenIsItsRoundedText_data();
    void roundEvenIsItsRoundedText();
    void fixedText_data();
    void fixedText();
    void leadingNumber_data();
    void leadingNumber();
    void wholeNumber_data();
    void wholeNumber();
};

// shortText gives at most fifteen significant digits, never an exponent, no trailing zeros or bare
// point, and prints negative zero as "0"; for example 0.1 + 0.2, which binary holds slightly above
// 0.3, prints "0.3", and 2/3 has its sixteenth digit rounded into the fifteenth.
void NumbersTest::shortText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing zero dropped") << 8.30 << "8.3";
    QTest::newRow("whole number has no point") << 9.00 << "9";
    QTest::newRow("rate times litres") << 10.3 * 42.25 << "435.175";
    QTest::newRow("sum that binary cannot hold") << 0.1 + 0.2 << "0.3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative amount") << -12.5 << "-12.5";
    QTest::newRow("small fraction, no exponent") << 0.000125 << "0.000125";
    QTest::newRow("fifteen digits, no exponent") << 123456789012345.0 << "123456789012345";
    QTest::newRow("sixteenth digit rounded away") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("smallest fraction without an exponent") << 0.0001 << "0.0001";
    QTest::newRow("fourteen whole digits and a fraction") << 12345678901234.5 << "12345678901234.5";
    // This value has sixteen significant digits, so the fifteen-digit limit rounds at the
    // fraction: .6 lifts the last whole digit from 5 to 6.
    QTest::newRow("fifteen digits rounded at the fraction") << 123456789012345.6 << "123456789012346";
    QTest::newRow("negative fraction") << -0.21 * 4.3 << "-0.903";
}

void NumbersTest::shortText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(services::shortText(value), text);
}

void NumbersTest::roundEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("tie, even digit kept") << 478.125 << 2 << 478.12;
    QTest::newRow("binary just below a tie") << 0.585 << 2 << 0.58;
    QTest::newRow("binary just below, even kept") << 8.585 << 2 << 8.58;
    QTest::newRow("product shown as a tie") << 3.5 * 40.05 << 2 << 140.18;
    QTest::newRow("tie, odd digit goes up") << 8.555 << 2 << 8.56;
    QTest::newRow("tie, 2 stays") << 6.725 << 2 << 6.72;
    QTest::newRow("whole tie to even") << 2.5 << 0 << 2.0;
    QTest::newRow("whole tie, odd goes up") << 1.5 << 0 << 2.0;
    QTest::newRow("half rounds to zero") << 0.5 << 0 << 0.0;
    QTest::newRow("not a tie goes up") << 8.5551 << 2 << 8.56;
    // 9.995 carries through both decimal places into the units, giving 10.
    QTest::newRow("carry into the units") << 9.995 << 2 << 10.0;
    QTest::newRow("negative tie to even") << -2.5 << 0 << -2.0;
    QTest::newRow("already short") << 8.3 << 2 << 8.3;
}

void NumbersTest::roundEven()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    // QCOMPARE on doubles is a fuzzy comparison, so this only proves the value is close; the exact
    // bits are checked by roundEvenIsItsRoundedText.
    QCOMPARE(services::roundEven(value, decimals), rounded);
}

void NumbersTest::roundEvenIsItsRoundedText_data()
{
    // The very double that the rounded text reads back as, to the last bit and the sign
    // of zero: what is stored must not depend on how the rounding was reached.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("just past a tie goes up") << 2.5000001 << 0 << "3";
    QTest::newRow("just short of a tie goes down") << 0.1249999 << 2 << "0.12";
    QTest::newRow("litres times rate") << 12.7 * 41.33 << 2 << "524.89";
    QTest::newRow("cents that binary cannot hold") << 0.1 + 0.2 << 1 << "0.3";
    QTest::newRow("negative") << -41.256 << 2 << "-41.26";
    // -0.004 rounds to zero at two places and must be stored as +0.0; only the bit comparison
    // below can tell it from -0.0, since the two compare equal as doubles.
    QTest::newRow("negative rounds to an unsigned zero") << -0.004 << 2 << "0";
    QTest::newRow("carry to a million") << 999999.996 << 2 << "1000000";
    QTest::newRow("beyond a million") << 1234567.891 << 2 << "1234567.89";
    QTest::newRow("four places") << 0.123456 << 4 << "0.1235";
    QTest::newRow("a tie in the text") << 478.125 << 2 << "478.12";
}

void NumbersTest::roundEvenIsItsRoundedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // bit_cast to quint64 compares raw IEEE bits, so neighbouring doubles or zeros of opposite
    // sign count as different.
    QCOMPARE(std::bit_cast<quint64>(services::roundEven(value, decimals)), std::bit_cast<quint64>(text.toDouble()));
}

// Unlike roundEven, fixedText rounds ties away from zero and always pads to the asked number of
// decimals: 8.125 gives "8.13" where roundEven keeps 8.12, and 9.0 gives "9.00".
void NumbersTest::fixedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("tie away from zero") << 8.125 << 2 << "8.13";
    QTest::newRow("tie on an odd digit") << 379.875 << 2 << "379.88";
    QTest::newRow("negative tie away from zero") << -8.125 << 2 << "-8.13";
    QTest::newRow("zeros filled in") << 9.0 << 2 << "9.00";
    QTest::newRow("one decimal") << 6.45 << 1 << "6.5";
    QTest::newRow("carry into the units") << 9.995 << 2 << "10.00";
    QTest::newRow("below one") << 0.05 << 1 << "0.1";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
}

void NumbersTest::fixedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(services::fixedText(value, decimals), text);
}

// leadingNumber skips leading blanks and reads a sign, digits and at most one point, ignoring
// whatever follows; text that does not open with a number, such as a bracket, letters or a lone
// sign, gives 0. "1.2.3" stops at the second point, giving 1.2.
void NumbersTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("leading zero, trailing letter") << "03.5x" << 3.5;
    QTest::newRow("bracket first") << "(9.08" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks skipped") << "  12.5 kg" << 12.5;
    QTest::newRow("sign") << "-4.2" << -4.2;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "7." << 7.0;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // Digits beyond what a double holds are read rather than refused; the expected value is the
    // same literal rounded to a double.
    QTest::newRow("more digits than a double holds") << "12345678901234567890.5" << 12345678901234567890.5;
    QTest::newRow("leading zeros") << "000000000000000000012.25" << 12.25;
}

void NumbersTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(services::leadingNumber(text), value);
}

// wholeNumber gives a value only when the entire text is a number; a leftover bracket, a second
// point, or text with no digit at all gives no value.
void NumbersTest::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("point last") << "6." << true << 6.0;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("trailing zero") << "8.30" << true << 8.3;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("bracket last") << "12)" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("bracket first") << "(5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
}

void NumbersTest::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> number = services::wholeNumber(text);
    QCOMPARE(number.has_value(), isNumber);
    // The value is only compared when present, since dereferencing an empty optional is undefined.
    if (isNumber)
        QCOMPARE(*number, value);
}

QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
