#include "review/report_figures.h"

#include "services/numbers.h"

namespace review {

QString fixedFigure(const QVariant &value, int decimals)
{
    return value.isNull() ? QString() : services::fixedText(value.toDouble(), decimals);
}

QString storedFigure(const QVariant &value)
{
    if (value.isNull())
        return QString();
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber && value.typeId() != QMetaType::QString ? services::shortText(number) : value.toString();
}

} // namespace review
