#include "masters/bank_password.h"

#include "services/access_codes.h"
#include "services/schema.h"
#include "services/sql.h"
#include "store/settings_tables.h"

namespace masters {
namespace {

using store::kBankPassword;

struct Stored {
    bool present = false; // false when the table holds no row
    QString value;
};

Stored storedPassword(const QSqlDatabase &db)
{
    const std::optional<QString> stored = store::storedBankPassword(db);
    return stored ? Stored{true, *stored} : Stored{};
}

// Hashed values are compared through their salt; a value from before hashing as typed.
bool matches(const Stored &stored, const QString &typed)
{
    if (services::isSaltedHash(stored.value))
        return services::matchesHash(typed, stored.value);
    return typed == stored.value;
}

void storeHashed(QSqlDatabase db, const QString &password)
{
    store::storeBankPassword(db, services::saltedHash(password));
}

} // namespace

BankGate bankGate(const QSqlDatabase &db)
{
    if (!services::tableExists(db, kBankPassword))
        return BankGate::NoTable;
    return !storedPassword(db).present ? BankGate::NoPassword : BankGate::Ask;
}

bool bankPasswordMatches(QSqlDatabase db, const QString &typed)
{
    const Stored stored = storedPassword(db);
    if (!stored.present || !matches(stored, typed))
        return false;
    if (!services::isSaltedHash(stored.value))
        storeHashed(db, typed);
    return true;
}

std::optional<Refusal> changeBankPassword(QSqlDatabase db, const QString &oldPassword, const QString &newPassword,
                                          const QString &confirmPassword)
{
    if (newPassword.isEmpty())
        return Refusal{QStringLiteral("Enter New Password"), QStringLiteral("txtNewPassword")};
    if (confirmPassword.isEmpty())
        return Refusal{QStringLiteral("Enter Confirm Password"), QStringLiteral("txtConfirmPassword")};
    if (newPassword != confirmPassword)
        return Refusal{QStringLiteral("New Password And Confirm Password Must Be Same"), QString()};
    services::schema::bankPasswordTable(db);
    std::optional<Refusal> refusal;
    // The old password is looked at and the new one stored in one step, so a change made
    // meanwhile from another desk is never overwritten unseen.
    services::inTransaction(db, [&] {
        if (!matches(storedPassword(db), oldPassword)) {
            refusal = Refusal{QStringLiteral("Invalid Old Password"), QString()};
            return;
        }
        store::writeBankPassword(db, services::saltedHash(newPassword));
    });
    return refusal;
}

} // namespace masters
