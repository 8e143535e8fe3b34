#pragma once
// SOCIETY_MASTER and BCC: the two one-row records that identify the installation, the
// society whose name the slips and headings print and the collection centre whose codes
// go with every receipt uploaded to the dairy.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace store {

const QString kSocietyMaster = QStringLiteral("SOCIETY_MASTER");
const QString kBcc = QStringLiteral("BCC");

// ---- SOCIETY_MASTER ------------------------------------------------------------------

struct Society {
    QString societyName, registrationNo, presidentName, secretaryName, bankName, accountNo;
};

// The rows for the society grid, first row first: society_name, registration_no,
// president_name, secretary_name, bank_name, account_no.
QSqlQuery societyGridRows(const QSqlDatabase &db);

// Adds the society's row or changes the first one. Throws SqlError.
void storeSociety(QSqlDatabase db, const Society &society);

// The first row's society name; nothing without a row or when the row holds no name.
// Throws SqlError.
std::optional<QString> societyName(const QSqlDatabase &db);

// The society as report headings name it, the values as stored.
struct SocietyHeading {
    QVariant name;
    QVariant registrationNo;
};
// Nothing without a row. Throws SqlError.
std::optional<SocietyHeading> societyHeading(const QSqlDatabase &db);

// ---- BCC -----------------------------------------------------------------------------

struct Bcc {
    double bccCode = 0;
    QString bccName;
    double societyCode = 0;
};

// The rows for the centre grid, first row first: bcc_code, bcc_name, society_code.
QSqlQuery bccGridRows(const QSqlDatabase &db);

// Adds the centre's row or changes the first one. Throws SqlError.
void storeBcc(QSqlDatabase db, const Bcc &bcc);

// The first row's two codes as stored; nothing when the table is empty. Throws SqlError.
struct StoredCentreCodes {
    QVariant bccCode, societyCode;
};
std::optional<StoredCentreCodes> centreCodes(const QSqlDatabase &db);

} // namespace store
