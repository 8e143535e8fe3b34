/*
 * Turns the stored producer and bank-details rows into field texts for the bank-details screen,
 * and the screen's texts back into a stored row. Each producer lookup first parses the typed
 * number with producerNumber and gives nothing when the text is not a number or no row exists.
 * Every stored value passes through fieldText. Save runs three steps in order: withFillers, then
 * checkBankDetails, then storeBankDetails, which upper-cases every text before
 * store::storeBankDetails writes it.
 */
#include "masters/bank_details.h"

#include "masters/producers.h"
#include "masters/society.h"

namespace masters {

std::optional<RegisteredProducer> registeredProducer(const QSqlDatabase &db, const QString &producerNo)
{
    // A text that is not a number ends the lookup before the database is asked.
    const std::optional<double> pno = producerNumber(producerNo);
    if (!pno)
        return std::nullopt;
    const std::optional<store::StoredProducer> p = store::storedProducer(db, *pno);
    if (!p)
        return std::nullopt;
    // Only the name goes through fieldText; the photo bytes are handed on unchanged.
    return RegisteredProducer{fieldText(p->pname), p->photo};
}

std::optional<BankDetails> loadBankDetails(const QSqlDatabase &db, const QString &producerNo)
{
    const std::optional<double> pno = producerNumber(producerNo);
    if (!pno)
        return std::nullopt;
    const std::optional<store::BankDetailsRow> d = store::storedBankDetails(db, *pno);
    if (!d)
        return std::nullopt;
    // Aggregate initialisation follows the member order of BankDetails, so the row's columns must
    // be listed in that same order.
    return BankDetails{fieldText(d->rationCardNo), fieldText(d->aadharCardNo), fieldText(d->bankName),
                       fieldText(d->accountNo),    fieldText(d->mobileNo),     fieldText(d->ifscCode)};
}

std::optional<QString> ifscForBank(const QSqlDatabase &db, const QString &bankName)
{
    const std::optional<QVariant> ifsc = store::ifscOfBank(db, bankName);
    if (!ifsc)
        return std::nullopt;
    return fieldText(*ifsc);
}

QStringList bankNames(const QSqlDatabase &db)
{
    QStringList names;
    // A null name from the store becomes an empty entry in the list.
    for (const QVariant &name : store::bankNamesInUse(db))
        names << fieldText(name);
    return names;
}

BankDetails withFillers(BankDetails d)
{
    const QString na = QStringLiteral("NA");
    d.rationCardNo = orFiller(d.rationCardNo, na);
    d.aadharCardNo = orFiller(d.aadharCardNo, na);
    d.ifscCode = orFiller(d.ifscCode, na);
    // Order matters. With no bank, a typed account number is replaced by kAccountFiller. The next
    // line then fills only an empty account under a named bank. Example: bank "" with account
    // "123" stores kAccountFiller, and bank "SBI" with account "" also stores kAccountFiller.
    if (d.bankName.isEmpty())
        d.accountNo = kAccountFiller;
    d.accountNo = orFiller(d.accountNo, kAccountFiller);
    return d;
}

CheckedBankDetails checkBankDetails(const QSqlDatabase &db, const QString &producerNo, const QString &producerName,
                                    const BankDetails &d)
{
    const QString numberField = QStringLiteral("txtProducerNo");
    // Every SaveChecks call does nothing once one check has refused, so the first failing field is
    // the one reported.
    SaveChecks checks(db, store::kProducersAdditionalDetails);
    checks.required(numberField, producerNo, kEnterProducerNumber);
    CheckedBankDetails c;
    // After a refusal number() returns 0, so c.pno means something only when c.refusal is empty.
    c.pno = checks.number(numberField, kProducerNumberName, producerNo);
    // Details are kept only for producers of the register: a number typed and saved at
    // once, without leaving the field, is looked up here as well.
    if (checks.passed() && !producerExists(db, c.pno))
        checks.refuse(numberField, kInvalidProducerNumber);
    // Each text is measured against the width of its column in kProducersAdditionalDetails.
    checks.text(QStringLiteral("txtProducerName"), QStringLiteral("Producer Name"), QStringLiteral("pname"),
                producerName);
    checks.text(QStringLiteral("txtRationCardNo"), QStringLiteral("Varenta No"), QStringLiteral("ration_card_no"),
                d.rationCardNo);
    checks.text(QStringLiteral("txtAadharCardNo"), QStringLiteral("Aadhar Card No"), QStringLiteral("aadhar_card_no"),
                d.aadharCardNo);
    checks.text(QStringLiteral("txtBankName"), QStringLiteral("Bank Name"), QStringLiteral("bank_name"), d.bankName);
    checks.text(QStringLiteral("txtAccountNo"), QStringLiteral("Bank Account No"), QStringLiteral("account_no"),
                d.accountNo);
    checks.text(QStringLiteral("txtMobileNo"), QStringLiteral("Mobile Number"), QStringLiteral("mobile_no"),
                d.mobileNo);
    checks.text(QStringLiteral("txtIFSCCode"), QStringLiteral("IFSC Code"), QStringLiteral("ifsc_code"), d.ifscCode);
    c.refusal = checks.refusal();
    return c;
}

void storeBankDetails(QSqlDatabase db, double pno, const QString &producerName, const BankDetails &d)
{
    store::storeBankDetails(db, pno, producerName.toUpper(),
                            {d.rationCardNo.toUpper(), d.aadharCardNo.toUpper(), d.bankName.toUpper(),
                             d.accountNo.toUpper(), d.mobileNo.toUpper(), d.ifscCode.toUpper()});
}

} // namespace masters
