#include "masters/society.h"

namespace masters {
namespace {

const QString kSociety = QStringLiteral("SOCIETY_MASTER");
const QString kBcc = QStringLiteral("BCC");

} // namespace

SocietyFields withFillers(SocietyFields f)
{
    const QString na = QStringLiteral("NA");
    f.registrationNo = orFiller(f.registrationNo, na);
    f.presidentName = orFiller(f.presidentName, na);
    f.secretaryName = orFiller(f.secretaryName, na);
    f.bankName = orFiller(f.bankName, kSocietyBankFiller);
    f.accountNo = orFiller(f.accountNo, kAccountFiller);
    return f;
}

std::optional<Refusal> checkSociety(const QSqlDatabase &db, const SocietyFields &f)
{
    SaveChecks checks(db, kSociety);
    checks.required(QStringLiteral("txtSocietyName"), f.societyName, QStringLiteral("Enter Society Name"));
    checks.text(QStringLiteral("txtSocietyName"), QStringLiteral("Society Name"), QStringLiteral("society_name"),
                f.societyName);
    checks.text(QStringLiteral("txtRegistrationNo"), QStringLiteral("Reg No"), QStringLiteral("registration_no"),
                f.registrationNo);
    checks.text(QStringLiteral("txtPresidentName"), QStringLiteral("President Name"), QStringLiteral("president_name"),
                f.presidentName);
    checks.text(QStringLiteral("txtSecretaryName"), QStringLiteral("Secretary Name"), QStringLiteral("secretary_name"),
                f.secretaryName);
    checks.text(QStringLiteral("txtBankName"), QStringLiteral("Bank And Branch Name"), QStringLiteral("bank_name"),
                f.bankName);
    checks.text(QStringLiteral("txtAccountNo"), QStringLiteral("Bank Account Number"), QStringLiteral("account_no"),
                f.accountNo);
    return checks.refusal();
}

void storeSociety(QSqlDatabase db, const SocietyFields &f)
{
    store::storeFirstRow(db, kSociety,
                  {{QStringLiteral("society_name"), f.societyName.toUpper()},
                   {QStringLiteral("registration_no"), f.registrationNo.toUpper()},
                   {QStringLiteral("president_name"), f.presidentName.toUpper()},
                   {QStringLiteral("secretary_name"), f.secretaryName.toUpper()},
                   {QStringLiteral("bank_name"), f.bankName.toUpper()},
                   {QStringLiteral("account_no"), f.accountNo.toUpper()}});
}

CheckedBcc checkBcc(const QSqlDatabase &db, const BccFields &f)
{
    SaveChecks checks(db, kBcc);
    checks.required(QStringLiteral("txtSocietyName"), f.bccCode, QStringLiteral("Enter BCC Code"));
    checks.required(QStringLiteral("txtRegistrationNo"), f.bccName, QStringLiteral("Enter BCC Name"));
    checks.required(QStringLiteral("txtSecretaryName"), f.societyCode, QStringLiteral("Enter Society Code"));
    CheckedBcc checked;
    checked.row.bccCode = checks.number(QStringLiteral("txtSocietyName"), QStringLiteral("BCC Code"), f.bccCode);
    checked.row.bccName = checks.text(QStringLiteral("txtRegistrationNo"), QStringLiteral("BCC Name"),
                                      QStringLiteral("bcc_name"), f.bccName);
    checked.row.societyCode =
        checks.number(QStringLiteral("txtSecretaryName"), QStringLiteral("Society Code"), f.societyCode);
    checked.refusal = checks.refusal();
    return checked;
}

void storeBcc(QSqlDatabase db, const BccRow &row)
{
    store::storeFirstRow(db, kBcc,
                  {{QStringLiteral("bcc_code"), row.bccCode},
                   {QStringLiteral("bcc_name"), row.bccName},
                   {QStringLiteral("society_code"), row.societyCode}});
}

} // namespace masters
