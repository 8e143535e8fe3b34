#pragma once
// Whether a row the dairy's server holds is a receipt we sent. An upload cut short
// between the server's insert and the local mark leaves the receipt on the server and
// 'Pending' here; its row is then ours in every column we send, as the server stores
// them: a number with the server's precision (a REAL keeps single precision, a decimal
// its places), a date as a date, a text exactly (a fixed-width text with its padding).

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace settings {

// How the server keeps one column.
struct HeldColumn {
    enum class Kind {
        Unknown,   // the driver does not say: judged by the value it returns
        Text,      // kept as sent
        FixedText, // padded with blanks to its width
        Decimal,   // a whole or fixed-point number of `places` decimals
        Single,    // a binary float of single precision (REAL)
        Double,    // a binary float of double precision
        Date,      // the day alone
        DateTime,  // day and time
    };
    Kind kind = Kind::Unknown;
    int places = 0;
};

// The column's kind as the server's driver describes it in a query's result.
HeldColumn heldColumn(const QSqlField &field);

// Whether `held`, as the server returned it from a column kept as `column`, is what the
// server stores for `sent`. A null matches only a null.
bool heldAsSent(const QVariant &sent, const QVariant &held, const HeldColumn &column);

// The columns of `sent` (the server's column names) whose value `held` does not hold as
// sent; empty when the held row is the sent one. A column missing from `held` differs.
QStringList differingColumns(const QVariantMap &sent, const QSqlRecord &held);

} // namespace settings
