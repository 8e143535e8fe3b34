#pragma once
// The two one-row records that identify the installation: the society (SOCIETY_MASTER),
// whose name the slips and report headings print, and the collection centre (BCC), whose
// codes go with every receipt uploaded to the dairy.

#include "masters/checks.h"
#include "store/society.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace masters {

// ---- SOCIETY -------------------------------------------------------------------------

// The fields as typed, in the order they are stored.
struct SocietyFields {
    QString societyName, registrationNo, presidentName, secretaryName, bankName, accountNo;
};

// Lines to write on by hand in the printed letters when the society gave no bank.
const QString kSocietyBankFiller = QString(22, u'_');
const QString kAccountFiller = QString(24, u'_');

const QString kSocietyGridFormat = QStringLiteral(
    "^ S No |Society Name      |Reg No      |President Name|Secretary Name   |Bank Name       |^ Account Number ");

// The empty optional fields with their fillers: "NA" for the registration number and
// the two officers, underscore lines for the bank and account. The screen shows these.
SocietyFields withFillers(SocietyFields fields);

// Save's checks: the name first ("Enter Society Name"), then every text against its
// column. Throws SqlError.
std::optional<Refusal> checkSociety(const QSqlDatabase &db, const SocietyFields &fields);

// Adds the society's row or changes the first one; every text in upper case. Throws SqlError.
void storeSociety(QSqlDatabase db, const SocietyFields &fields);

// ---- BCC -----------------------------------------------------------------------------

// The centre screen reuses the society screen's field names: the centre code is typed
// in txtSocietyName, the centre name in txtRegistrationNo, the society code in
// txtSecretaryName.
struct BccFields {
    QString bccCode, bccName, societyCode;
};

// The centre as stored; the name in upper case.
using BccRow = store::Bcc;

const QString kBccGridFormat = QStringLiteral("^ S No |^ BCC Code            |^ BCC  Name                              "
                                              "                                    |^ Society Code        ");

struct CheckedBcc {
    std::optional<Refusal> refusal;
    BccRow row;
};

// Save's checks: the three empty fields in the screen's order, then the two codes as
// whole numbers and the name against its column. Throws SqlError.
CheckedBcc checkBcc(const QSqlDatabase &db, const BccFields &fields);

// Adds the centre's row or changes the first one. Throws SqlError.
using store::storeBcc;

} // namespace masters
