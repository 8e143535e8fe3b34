#include "masters/checks.h"

#include "services/numbers.h"
#include "services/sql.h"

#include <QRegularExpression>
#include <QStringList>

namespace masters {

void SaveChecks::required(const QString &field, const QString &text, const QString &message)
{
    if (passed() && text.isEmpty())
        refusal_ = Refusal{message, field};
}

double SaveChecks::number(const QString &field, const QString &name, const QString &text)
{
    // After an earlier refusal the text is not parsed, and 0 is returned.
    if (!passed())
        return 0;
    const std::optional<double> value = services::wholeNumber(text);
    if (!value) {
        refusal_ = Refusal{kMustBeANumber.arg(name), field};
        return 0;
    }
    return *value;
}

QString SaveChecks::text(const QString &field, const QString &name, const QString &column, const QString &text,
                         bool upperCase)
{
    // The case-adjusted text is returned even after an earlier refusal, so callers always get what
    // would be stored.
    const QString stored = upperCase ? text.toUpper() : text;
    if (!passed())
        return stored;
    const int width = textWidth(db_, table_, column);
    // size() counts UTF-16 code units. Example: under a VARCHAR(20) column, a 21-character text is
    // refused with width 20.
    if (stored.size() > width)
        refusal_ = Refusal{kMustNotBeLonger.arg(name).arg(width), field};
    return stored;
}

void SaveChecks::refuse(const QString &field, const QString &message)
{
    if (passed())
        refusal_ = Refusal{message, field};
}

int textWidth(const QSqlDatabase &db, const QString &table, const QString &column)
{
    const QString type =
        services::scalar(
            db, QStringLiteral("SELECT type FROM pragma_table_info(:table) WHERE name = :column COLLATE NOCASE"),
            {{QStringLiteral("table"), table}, {QStringLiteral("column"), column}})
            .toString();
    // The first parenthesised number in the declared type is the width. "VARCHAR(20)" gives 20,
    // while "TEXT" or a column not found gives 255.
    static const QRegularExpression width(QStringLiteral(R"(\(\s*(\d+)\s*\))"));
    const auto m = width.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 255;
}

QDate storedDate(const QVariant &value)
{
    // A date-time keeps its day in the first ten characters.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString orFiller(const QString &text, const QString &filler)
{
    return text.isEmpty() ? filler : text;
}

QString fieldText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // Double and float values go through shortText; every other value uses its own text form.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return services::shortText(value.toDouble());
    return value.toString();
}

} // namespace masters
