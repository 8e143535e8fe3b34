#include "settings/upload_match.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace settings {
namespace {

// The ODBC data types a driver reports for a column (sql.h, sqlext.h), named here so that
// the rules need no driver header.
enum OdbcType : int {
    kChar = 1,
    kNumeric = 2,
    kDecimal = 3,
    kInteger = 4,
    kSmallInt = 5,
    kFloat = 6,
    kReal = 7,
    kDouble = 8,
    kVarChar = 12,
    kLongVarChar = -1,
    kBigInt = -5,
    kTinyInt = -6,
    kBit = -7,
    kWChar = -8,
    kWVarChar = -9,
    kWLongVarChar = -10,
    kDate = 91,
    kTimestamp = 93,
    kDateOld = 9,
    kTimestampOld = 11,
};

using Kind = HeldColumn::Kind;

HeldColumn fromValue(const QVariant &held)
{
    switch (held.typeId()) {
    case QMetaType::Double:
        return {Kind::Double};
    case QMetaType::Float:
        return {Kind::Single};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return {Kind::Decimal, 0};
    case QMetaType::QDate:
        return {Kind::Date};
    case QMetaType::QDateTime:
        return {Kind::DateTime};
    default:
        return {Kind::Text};
    }
}

// Trailing blanks of a fixed-width text are the server's padding, not the value.
QString unpadded(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool sameNumber(double sent, double held, const HeldColumn &column)
{
    switch (column.kind) {
    case Kind::Single:
        return float(sent) == float(held);
    case Kind::Decimal: {
        // The server rounds to its places, to the nearest either way on a tie; the
        // held value is ours when it is within half a unit of its last place. The
        // allowance for binary fractions is far below any such unit.
        const double half = 0.5 * std::pow(10.0, -std::max(0, column.places));
        return std::fabs(held - sent) <= half + 1e-12 * std::max(1.0, std::fabs(sent));
    }
    default:
        // A double holds 15 significant digits for certain; a driver that passes numbers
        // as text may keep no more.
        return QString::number(sent, 'g', 15).toDouble() == QString::number(held, 'g', 15).toDouble();
    }
}

bool sameDateTime(const QVariant &sent, const QVariant &held, const HeldColumn &column)
{
    // Only the fields count: a driver may hand the server's value back in another time
    // zone setting than the one it was sent with, never at another moment of the day.
    const QDateTime ours = sent.toDateTime();
    if (column.kind == Kind::Date || held.typeId() == QMetaType::QDate)
        return ours.date() == held.toDate();
    const QDateTime theirs = held.toDateTime();
    return ours.date() == theirs.date() && ours.time() == theirs.time();
}

} // namespace

HeldColumn heldColumn(const QSqlField &field)
{
    switch (field.typeID()) {
    case kChar:
    case kWChar:
        return {Kind::FixedText};
    case kVarChar:
    case kLongVarChar:
    case kWVarChar:
    case kWLongVarChar:
        return {Kind::Text};
    case kNumeric:
    case kDecimal:
        return {Kind::Decimal, std::max(0, field.precision())};
    case kInteger:
    case kSmallInt:
    case kBigInt:
    case kTinyInt:
    case kBit:
        return {Kind::Decimal, 0};
    case kReal:
        return {Kind::Single};
    case kFloat:
    case kDouble:
        return {Kind::Double};
    case kDate:
    case kDateOld:
        return {Kind::Date};
    case kTimestamp:
    case kTimestampOld:
        return {Kind::DateTime};
    default:
        return {Kind::Unknown};
    }
}

bool heldAsSent(const QVariant &sent, const QVariant &held, const HeldColumn &column)
{
    if (sent.isNull() || held.isNull())
        return sent.isNull() && held.isNull();
    const HeldColumn kind = column.kind == Kind::Unknown ? fromValue(held) : column;
    switch (kind.kind) {
    case Kind::Text:
        return sent.toString() == held.toString();
    case Kind::FixedText:
        return unpadded(sent.toString()) == unpadded(held.toString());
    case Kind::Date:
    case Kind::DateTime:
        return sameDateTime(sent, held, kind);
    default: {
        bool sentIsNumber = false, heldIsNumber = false;
        const double ours = sent.toDouble(&sentIsNumber);
        const double theirs = held.toDouble(&heldIsNumber);
        return sentIsNumber && heldIsNumber && sameNumber(ours, theirs, kind);
    }
    }
}

QStringList differingColumns(const QVariantMap &sent, const QSqlRecord &held)
{
    QStringList differing;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        const int at = held.indexOf(it.key());
        if (at < 0 || !heldAsSent(it.value(), held.value(at), heldColumn(held.field(at))))
            differing << it.key();
    }
    return differing;
}

} // namespace settings
