#pragma once
// The producer register, PRODUCERS: one row per farmer, keyed by his number, with his
// personal details, membership, shares, nominee and photograph. The day book takes his
// name and member flag from here, the statements and reports his name, the voter lists
// his sex, caste, age and date of joining.

#include "masters/checks.h"
#include "store/producers.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace masters {

// The choice lists, in the order the screen fills them.
const QStringList kSexes{QStringLiteral("MALE"), QStringLiteral("FEMALE")};
const QStringList kCastes{QStringLiteral("BC"), QStringLiteral("OC"), QStringLiteral("SC"), QStringLiteral("ST")};
const QStringList kMemberChoices{QStringLiteral("YES"), QStringLiteral("NO")};
const QStringList kOccupations{QStringLiteral("BUSINESS"),  QStringLiteral("EMPLOYEE"),     QStringLiteral("FARMER"),
                               QStringLiteral("LABOUR"),    QStringLiteral("MEDIUMFARMER"), QStringLiteral("OTHERS"),
                               QStringLiteral("SEMIFARMER")};
const QStringList kRelations{QStringLiteral("BROTHER"), QStringLiteral("DAUGHTER"), QStringLiteral("FATHER"),
                             QStringLiteral("HUSBAND"), QStringLiteral("MOTHER"),   QStringLiteral("WIFE"),
                             QStringLiteral("SISTER"),  QStringLiteral("SON")};

// The number field's name in the field checks' messages.
const QString kProducerNumberName = QStringLiteral("Producer Number");
const QString kEnterProducerNumber = QStringLiteral("Enter Producer Number");
const QString kProducerNotExist = QStringLiteral("The Producer Number Not Exist");
const QString kInvalidSex = QStringLiteral("Invalid Sex");
const QString kInvalidCaste = QStringLiteral("Invalid Caste");
const QString kInvalidMember = QStringLiteral("Invalid Member. Must Be Yes Or No");

// The date of joining a newly opened screen starts at.
const QDate kFirstDateOfJoin(2015, 4, 17);

const QString kProducersGridFormat =
    QStringLiteral("^ S No |DOJ   |^ PR No  |Producer Name           |S/o Or W/o            |^ Age   | Sex  | "
                   "Caste|Occupation           "
                   "| Mem  |^ E Fee  |^ No Of Shares |^ Share Amt | Nominee Name | Relation        ");

// The screen's fields as they stand.
struct ProducerFields {
    QString producerNo, name, fatherName, age, sex, caste, occupation, member;
    QString entryFees, shares, shareAmount, nominee, relation;
    QDate dateOfJoin;
};

// A producer as stored.
using ProducerRow = store::Producer;

// The required fields in the screen's order: the first empty one, or nothing.
std::optional<Refusal> missingProducerField(const ProducerFields &fields);

// What Save and Modify write back into the fields before storing: 0 for an empty fee,
// shares and share amount, "NA" for an empty nominee and relation, and the member box's
// "YES" / "NO" as the stored flag "M" / "N".
ProducerFields withFillers(ProducerFields fields);

struct CheckedProducer {
    std::optional<Refusal> refusal;
    ProducerRow row;
};

// The filled fields as a row: numbers converted as whole texts, sex, caste and member
// within their lists, texts within their columns. Throws SqlError.
CheckedProducer producerRow(const QSqlDatabase &db, const ProducerFields &filled);

// The producer's number from the number field: a whole number, or nothing.
std::optional<double> producerNumber(const QString &text);

using store::insertProducer;
using store::producerExists;
using store::updateProducer;

// What the screen shows of a stored producer.
struct ShownProducer {
    QString pno, pname, fname, age, sex, caste, occupation, member;
    QString efee, shares, amount, nominee, relation;
    QDate doj; // invalid when none is stored
    QByteArray photo;
};

// The first producer with the number typed; nothing for a number not in the register or
// a text that is no number. Throws SqlError.
std::optional<ShownProducer> loadProducer(const QSqlDatabase &db, const QString &producerNo);

// Removing a producer removes his bank details with him; his receipts, recoveries and
// loans stay as they are. A new photo replaces any earlier one.
using store::deleteProducer;
using store::storePhoto;

} // namespace masters
