#include "services/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {
namespace {

// A number's 15-significant-digit decimal form: sign, digits and the position of the
// decimal point within them (digits "43518", point 3 -> 435.18).
struct Decimal {
    bool negative = false;
    QByteArray digits; // no leading zeros unless the value is 0
    int point = 0;     // digits before the decimal point (may be <= 0 or > size)
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value)) {
        d.digits = "0";
        d.point = 1;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value); // 15 significant digits
    const char *p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    QByteArray mantissa;
    while (*p && *p != 'e') {
        if (*p != '.')
            mantissa += *p;
        ++p;
    }
    const int exponent = std::atoi(p + 1);
    d.digits = mantissa;
    d.point = exponent + 1;
    return d;
}

// Rounds the decimal text to `decimals` places. `halfEven` picks the tie rule.
Decimal roundDecimal(Decimal d, int decimals, bool halfEven)
{
    const int keep = d.point + decimals; // digits kept from the left
    if (keep >= d.digits.size())
        return d;
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        d.negative = false;
        return d;
    }
    QByteArray kept = d.digits.left(keep);
    const QByteArray rest = d.digits.mid(keep);
    bool up;
    if (rest[0] > '5') {
        up = true;
    } else if (rest[0] < '5') {
        up = false;
    } else {
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            beyond = beyond || rest[i] != '0';
        if (beyond)
            up = true;
        else if (!halfEven)
            up = true;
        else
            up = !kept.isEmpty() && ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
        int i = kept.size() - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0) {
            kept.prepend('1');
            ++d.point;
        } else {
            kept[i] = char(kept[i] + 1);
        }
    }
    if (kept.isEmpty()) {
        kept = "0";
        d.point = 1;
    }
    d.digits = kept;
    return d;
}

// Plain text of a decimal with at least `minDecimals` places.
QString plainText(const Decimal &d, int minDecimals, bool trimZeros)
{
    QByteArray intPart, fracPart;
    if (d.point <= 0) {
        intPart = "0";
        fracPart = QByteArray(-d.point, '0') + d.digits;
    } else if (d.point >= d.digits.size()) {
        intPart = d.digits + QByteArray(d.point - d.digits.size(), '0');
    } else {
        intPart = d.digits.left(d.point);
        fracPart = d.digits.mid(d.point);
    }
    while (intPart.size() > 1 && intPart[0] == '0')
        intPart.remove(0, 1);
    if (trimZeros) {
        while (!fracPart.isEmpty() && fracPart.back() == '0')
            fracPart.chop(1);
    }
    while (fracPart.size() < minDecimals)
        fracPart += '0';
    bool zero = true;
    for (char c : intPart + fracPart)
        zero = zero && c == '0';
    QString out = QString::fromLatin1(intPart);
    if (!fracPart.isEmpty())
        out += QLatin1Char('.') + QString::fromLatin1(fracPart);
    if (d.negative && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

// Writes a whole number's digits (and its sign) backwards from `end`, as printf's %lld
// does, and returns where they start: reports write thousands of figures.
char *putDigits(char *end, long long magnitude, bool negative)
{
    do {
        *--end = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--end = '-';
    return end;
}

} // namespace

void appendShortText(QString &to, double value)
{
    // A whole number (producer numbers, LR) is its own 15-digit text.
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::floor(value)) {
        const long long whole = static_cast<long long>(value);
        char buf[24];
        char *const end = buf + sizeof buf;
        const char *const start = putDigits(end, whole < 0 ? -whole : whole, whole < 0);
        to += QLatin1String(start, end);
        return;
    }
    // Between these bounds printf's 15 significant digits come without an exponent and
    // without trailing zeros: the same digits as the 15-digit text, put down at once.
    if (std::fabs(value) >= 1e-4 && std::fabs(value) < 1e14) {
        char buf[40];
        const int size = std::snprintf(buf, sizeof buf, "%.15g", value);
        to += QLatin1String(buf, size);
        return;
    }
    to += plainText(toDecimal(value), 0, true);
}

QString shortText(double value)
{
    QString text;
    appendShortText(text, value);
    return text;
}

double roundEven(double value, int decimals)
{
    // Pricing rounds several figures for every receipt: as in fixedText, a value below a
    // million whose scaled fraction is clearly not a tie rounds the same on the binary
    // value as on its 15-digit text. The whole units over the scale is then the very
    // double that the rounded text reads back as (both are the nearest one to it).
    if (decimals >= 0 && decimals <= 2 && std::isfinite(value) && std::fabs(value) < 1e6) {
        const double scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
        const double scaled = std::fabs(value) * scale;
        const double fraction = scaled - std::floor(scaled);
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const double units = std::floor(scaled + 0.5);
            const double rounded = units / scale;
            return value < 0 && units != 0 ? -rounded : rounded;
        }
    }
    const Decimal rounded = roundDecimal(toDecimal(value), decimals, true);
    return plainText(rounded, 0, true).toDouble();
}

void appendFixedText(QString &to, double value, int decimals)
{
    // Reports write thousands of these: a value below a million whose scaled fraction is
    // clearly not a tie rounds the same on the binary value as on its 15-digit text
    // (which differs from it by far less than the margin), so it skips the text.
    if ((decimals == 1 || decimals == 2) && std::isfinite(value) && std::fabs(value) < 1e6) {
        const long long scale = decimals == 1 ? 10 : 100;
        const double scaled = std::fabs(value) * double(scale);
        const double fraction = scaled - std::floor(scaled);
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const long long units = static_cast<long long>(std::floor(scaled + 0.5));
            char buf[40];
            char *const end = buf + sizeof buf;
            char *at = end;
            for (long long fraction = units % scale, i = 0; i < decimals; ++i, fraction /= 10)
                *--at = char('0' + fraction % 10);
            *--at = '.';
            at = putDigits(at, units / scale, value < 0 && units != 0);
            to += QLatin1String(at, end);
            return;
        }
    }
    const Decimal rounded = roundDecimal(toDecimal(value), decimals, false);
    to += plainText(rounded, decimals, true);
}

QString fixedText(double value, int decimals)
{
    QString text;
    appendFixedText(text, value, decimals);
    return text;
}

double leadingNumber(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool anyDigit = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        anyDigit = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    // A number of at most 15 digits is its digits as a whole number over a power of ten:
    // both are exact doubles, so the one division gives the nearest double, as reading
    // the text does.
    {
        double digits = 0, scale = 1;
        int count = 0;
        bool fraction = false;
        for (int at = start; at < i; ++at) {
            const char16_t c = text[at].unicode();
            if (c == u'.') {
                fraction = true;
            } else if (c >= u'0' && c <= u'9') {
                digits = digits * 10 + (c - u'0');
                count += digits != 0;
                if (fraction)
                    scale *= 10;
            }
        }
        if (count <= 15 && scale <= 1e15) {
            const double value = digits / scale;
            return text[start] == QLatin1Char('-') ? -value : value;
        }
    }
    QString part = text.mid(start, i - start);
    if (part.endsWith(QLatin1Char('.')))
        part.chop(1);
    if (part.startsWith(QLatin1Char('.')) || part.startsWith(QLatin1String("-.")) ||
        part.startsWith(QLatin1String("+.")))
        part.insert(part.indexOf(QLatin1Char('.')), QLatin1Char('0'));
    return part.toDouble();
}

std::optional<double> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    const int n = t.size();
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        ++i;
    bool anyDigit = false;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        anyDigit = true;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit || i != n)
        return std::nullopt;
    return leadingNumber(t);
}

} // namespace services
