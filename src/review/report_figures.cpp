/*
 * Writes a receipt figure as text in two ways: with a fixed number of decimals, or as the value
 * came. A Null value gives nothing in both. Each way comes as a returning form and an appending
 * form, and the returning form of a stored figure is built on its appending form.
 */
#include "review/report_figures.h"

#include "services/numbers.h"

namespace review {

void appendFixedFigure(QString &to, const QVariant &value, int decimals)
{
    if (!value.isNull())
        services::appendFixedText(to, value.toDouble(), decimals);
}

QString fixedFigure(const QVariant &value, int decimals)
{
    return value.isNull() ? QString() : services::fixedText(value.toDouble(), decimals);
}

void appendStoredFigure(QString &to, const QVariant &value)
{
    if (value.isNull())
        return;
    // The types a stored figure comes as, without trying a text as a number.
    switch (value.typeId()) {
    // A text is copied as it is, so "12.50" stays "12.50" and is not reformatted.
    case QMetaType::QString:
        to += value.toString();
        return;
    case QMetaType::Double:
    case QMetaType::LongLong:
        services::appendShortText(to, value.toDouble());
        return;
    default:
        break;
    }
    // Other types, such as an int 5, convert to 5.0 and are written as a number; a value that does
    // not convert is written as its text.
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (isNumber)
        services::appendShortText(to, number);
    else
        to += value.toString();
}

QString storedFigure(const QVariant &value)
{
    QString text;
    appendStoredFigure(text, value);
    return text;
}

} // namespace review
