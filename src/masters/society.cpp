/*
 * Checks and stores the society and centre screens' typed fields. withFillers puts fillers into
 * the empty optional society fields. checkSociety and checkBcc each feed one SaveChecks object,
 * built on the society or centre table, and read its refusal once every check has run.
 * storeSociety hands the society's fields to the store in upper case. A screen runs the check
 * first and stores only when no refusal comes back.
 */
#include "masters/society.h"

namespace masters {

// Takes the fields by value and returns the changed copy, so the caller's own fields stay as
// typed. The society name gets no filler; only the five optional fields do.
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
    // Each check is given the screen field's name, which the refusal carries so the screen can put
    // the focus back there. The required check on the name comes before its column check.
    SaveChecks checks(db, store::kSocietyMaster);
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
    // Read once, after every call above; an empty optional means the fields may be stored.
    return checks.refusal();
}

void storeSociety(QSqlDatabase db, const SocietyFields &f)
{
    // The brace list passes the six fields in SocietyFields' order, each upper-cased here. Whether
    // a row is added or changed is left to the store.
    store::storeSociety(db, {f.societyName.toUpper(), f.registrationNo.toUpper(), f.presidentName.toUpper(),
                             f.secretaryName.toUpper(), f.bankName.toUpper(), f.accountNo.toUpper()});
}

CheckedBcc checkBcc(const QSqlDatabase &db, const BccFields &f)
{
    SaveChecks checks(db, store::kBcc);
    // The three required checks use the society screen's field names, which the centre screen
    // reuses, so a refusal focuses the centre's matching box.
    checks.required(QStringLiteral("txtSocietyName"), f.bccCode, QStringLiteral("Enter BCC Code"));
    checks.required(QStringLiteral("txtRegistrationNo"), f.bccName, QStringLiteral("Enter BCC Name"));
    checks.required(QStringLiteral("txtSecretaryName"), f.societyCode, QStringLiteral("Enter Society Code"));
    CheckedBcc checked;
    // number and text hand back the converted values, and row is filled even when a check refused.
    // The caller must test refusal before it stores row.
    checked.row.bccCode = checks.number(QStringLiteral("txtSocietyName"), QStringLiteral("BCC Code"), f.bccCode);
    checked.row.bccName = checks.text(QStringLiteral("txtRegistrationNo"), QStringLiteral("BCC Name"),
                                      QStringLiteral("bcc_name"), f.bccName);
    checked.row.societyCode =
        checks.number(QStringLiteral("txtSecretaryName"), QStringLiteral("Society Code"), f.societyCode);
    checked.refusal = checks.refusal();
    return checked;
}

} // namespace masters
