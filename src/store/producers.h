#pragma once
// PRODUCERS and PRODUCERS_ADDITIONAL_DETAILS: the producer register, keyed by pno, with
// his photograph, and the identity and bank details kept apart from his register row.

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace store {

const QString kProducers = QStringLiteral("PRODUCERS");
const QString kProducersAdditionalDetails = QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS");

// What an entry screen shows of a producer: the name and the member category ("M"/"N").
struct ProducerForEntry {
    QString pname;
    QString cat;
};

// The first row of the producer, or nothing when there is none. Throws SqlError.
std::optional<ProducerForEntry> producerForEntry(const QSqlDatabase &db, double pno);

// The producer list groups producers by `society`; this program keeps a single centre,
// so every producer is put under centre 1. Throws SqlError.
void placeProducersInOneCentre(const QSqlDatabase &db);

// ---- PRODUCERS -----------------------------------------------------------------------

// A producer as the register screen stores him.
struct Producer {
    double pno = 0;
    QString pname, fname;
    double age = 0;
    QDate doj;
    QString sex, caste, occupation, cat;
    double efee = 0, shares = 0, amount = 0;
    QString nominee, relation;
};

// A producer's first row as stored, each value as the engine gives it (null included).
struct StoredProducer {
    QVariant pno, pname, fname, age, sex, caste, occupation, cat, efee, shares, amount, nominee, relation, doj;
    QByteArray photo;
};

// The register for the producers' grid, highest number first: doj, pno, pname, fname,
// age, sex, caste, occupation, cat, efee, shares, amount, nominee, relation.
QSqlQuery producersGridRows(const QSqlDatabase &db);

// The first row with the number; nothing when there is none. Throws SqlError.
std::optional<StoredProducer> storedProducer(const QSqlDatabase &db, double pno);

bool producerExists(const QSqlDatabase &db, double pno);

// Adds the producer; false, storing nothing, when the number is taken. Throws SqlError.
bool insertProducer(QSqlDatabase db, const Producer &producer);
// Rewrites the first row with the number; the photo and the list flag stay. False,
// storing nothing, when there is no such producer. Throws SqlError.
bool updateProducer(QSqlDatabase db, const Producer &producer);

// Removes the producer and his bank details in one transaction. Throws SqlError.
void deleteProducer(QSqlDatabase db, double pno);

// Stores the bytes as the first row's photo; false, storing nothing, when there is no
// such producer. Throws SqlError.
bool storePhoto(QSqlDatabase db, double pno, const QByteArray &bytes);

// ---- PRODUCERS_ADDITIONAL_DETAILS ------------------------------------------------------

// The details as stored, in the table's texts.
struct BankDetailsRow {
    QVariant rationCardNo, aadharCardNo, bankName, accountNo, mobileNo, ifscCode;
};

// The table shipped without the IFSC code; it is added when missing. Throws SqlError.
void ensureIfscColumn(const QSqlDatabase &db);

// The details for the bank grid, highest number first: pno, pname, ration_card_no,
// aadhar_card_no, bank_name, account_no, mobile_no.
QSqlQuery bankDetailsGridRows(const QSqlDatabase &db);

// The producer's first row of details; nothing when he has none. Throws SqlError.
std::optional<BankDetailsRow> storedBankDetails(const QSqlDatabase &db, double pno);

// The IFSC code of the first row with this bank name; nothing when no row has the name.
// Throws SqlError.
std::optional<QVariant> ifscOfBank(const QSqlDatabase &db, const QString &bankName);

// The bank names in use, in name order. Throws SqlError.
QList<QVariant> bankNamesInUse(const QSqlDatabase &db);

// Adds the producer's row or changes his first one. Throws SqlError.
void storeBankDetails(QSqlDatabase db, double pno, const QString &pname, const BankDetailsRow &details);

// Removes the producer's rows of details only. Throws SqlError.
void deleteBankDetails(const QSqlDatabase &db, double pno);

} // namespace store
