/*
 * Converts typed amount and producer-number text to numbers only after the whole text matches a
 * strict pattern, so the conversion never sees brackets or a second point.
 */
#include "accounts/amounts.h"

#include <QRegularExpression>

namespace accounts {

std::optional<double> plainAmount(const QString &text, ZeroAmount zero)
{
    // "12.5", "6." and ".5" match; "1.2.3" and "12.34567" do not; "0.00" matches and falls to the
    // zero rule below.
    static const QRegularExpression plain(QStringLiteral(R"(^(\d+\.?\d{0,4}|\.\d{1,4})$)"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    if (value < 0 || (value == 0 && zero == ZeroAmount::Refused))
        return std::nullopt;
    return value;
}

std::optional<QString> amountRefusal(const QString &text, const QString &emptyMessage, ZeroAmount zero)
{
    if (text.isEmpty())
        return emptyMessage;
    if (!plainAmount(text, zero))
        return kInvalidAmount;
    return std::nullopt;
}

std::optional<double> producerNumber(const QString &text)
{
    // At most nine digits, so "007" reads as 7, and "(12" or "" gives nothing.
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,9}$)"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

} // namespace accounts
