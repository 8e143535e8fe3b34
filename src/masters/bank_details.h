#pragma once
// A producer's identity and bank details, PRODUCERS_ADDITIONAL_DETAILS: one row per
// producer, kept apart from his register row. The bank statements, transfer lists and
// bonus payment lists read the bank columns to pay producers by bank.

#include "masters/checks.h"
#include "store/producers.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace masters {

const QString kBankGridFormat = QStringLiteral(
    "^ S No|^ Pr No     |Producer Name   |^ Ration Card |^ Aadhar No   |Bank Name   |^ Account No |^ Mobile No       ");

const QString kInvalidProducerNumber = QStringLiteral("Invalid Producer Number");

// The table shipped without the IFSC code; the screen adds it when it opens. Throws SqlError.
using store::ensureIfscColumn;

// The details as the fields hold them.
struct BankDetails {
    QString rationCardNo, aadharCardNo, bankName, accountNo, mobileNo, ifscCode;
};

// A producer of the register as this screen shows him.
struct RegisteredProducer {
    QString name;
    QByteArray photo;
};

// The producer with the number typed; nothing for a number not in the register or a
// text that is no number. Throws SqlError.
std::optional<RegisteredProducer> registeredProducer(const QSqlDatabase &db, const QString &producerNo);

// The producer's own stored details, IFSC code included; nothing when he has none.
// Throws SqlError.
std::optional<BankDetails> loadBankDetails(const QSqlDatabase &db, const QString &producerNo);

// The IFSC code of the first stored row with this bank name, so that producers of one
// bank share its code unless it is typed over. Nothing when no row has the name.
// Throws SqlError.
std::optional<QString> ifscForBank(const QSqlDatabase &db, const QString &bankName);

// The bank names in use, in name order, for the bank box's list. Throws SqlError.
QStringList bankNames(const QSqlDatabase &db);

// The empty fields with what Save stores for them: "NA" for the card, Aadhar and IFSC
// numbers, and the account line when there is no bank or no account number (an account
// without a bank cannot be paid into).
BankDetails withFillers(BankDetails details);

struct CheckedBankDetails {
    std::optional<Refusal> refusal;
    double pno = 0;
};

// Save's checks: the number ("Enter Producer Number"), a producer of the register, then
// every text against its column. Throws SqlError.
CheckedBankDetails checkBankDetails(const QSqlDatabase &db, const QString &producerNo, const QString &producerName,
                                    const BankDetails &filled);

// Adds the producer's row or changes his first one; texts in upper case. Throws SqlError.
void storeBankDetails(QSqlDatabase db, double pno, const QString &producerName, const BankDetails &filled);

// Removes the producer's bank row only; the register keeps him. Throws SqlError.
using store::deleteBankDetails;

} // namespace masters
