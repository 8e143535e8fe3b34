#pragma once
// How the accounts screens read a typed amount. The key filters let "(", ")" and any
// number of points through, so the text itself is checked before anything is stored.

#include <QString>
#include <optional>

namespace accounts {

const QString kInvalidAmount = QStringLiteral("Invalid Amount");

enum class ZeroAmount {
    Refused, // a recovery, expense, loan or instalment of nothing means nothing
    Allowed, // an income saved again at 0 is how a line of the day is taken back
};

// A plain decimal amount: digits with at most one point ("250", "12.5", ".5", "6."), at
// most four decimals (a money column holds no more), above 0 (or 0 where allowed).
std::optional<double> plainAmount(const QString &text, ZeroAmount zero = ZeroAmount::Refused);

// The message refusing the amount's text: `emptyMessage` for an empty text, "Invalid
// Amount" for anything that is not a plain amount; nothing when it is one.
std::optional<QString> amountRefusal(const QString &text, const QString &emptyMessage,
                                     ZeroAmount zero = ZeroAmount::Refused);

// A producer number as typed into its box: a whole number, or nothing ("(12", "").
std::optional<double> producerNumber(const QString &text);

} // namespace accounts
