#pragma once
// The bank-details password, the first row of BANK_PASSWORD. It guards the producers'
// bank details and is kept as a salted hash; a password an older database kept in the
// clear is accepted once and then kept hashed.

#include "masters/checks.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace masters {

enum class BankGate {
    NoTable,    // the password was never set up from the menu
    NoPassword, // the table is there but holds no password yet
    Ask,        // the password is asked
};

const QString kCreateBankPassword =
    QStringLiteral("Create Bank Details Entry Password From Masters - Bank Details Entry Password");

// What the way to the bank details does. Throws SqlError.
BankGate bankGate(const QSqlDatabase &db);

// Whether `typed` is the password, exactly (case counts). A match against a password kept
// in the clear stores it hashed. Throws SqlError.
bool bankPasswordMatches(QSqlDatabase db, const QString &typed);

// "Change Password": the new password twice, then the current one ("" while none is
// set); the first refusal, or nothing when the new password has been stored. The table is
// made when it is missing. Throws SqlError.
std::optional<Refusal> changeBankPassword(QSqlDatabase db, const QString &oldPassword, const QString &newPassword,
                                          const QString &confirmPassword);

} // namespace masters
