#include "masters/bank_details.h"

#include "masters/producers.h"
#include "masters/society.h"
#include "services/sql.h"

namespace masters {
namespace {

const QString kDetails = QStringLiteral("PRODUCERS_ADDITIONAL_DETAILS");

} // namespace

void ensureIfscColumn(const QSqlDatabase &db)
{
    if (!services::columnExists(db, kDetails, QStringLiteral("ifsc_code")))
        services::runSql(
            db,
            QStringLiteral("ALTER TABLE PRODUCERS_ADDITIONAL_DETAILS ADD COLUMN ifsc_code TEXT(53) COLLATE NOCASE"));
}

std::optional<RegisteredProducer> registeredProducer(const QSqlDatabase &db, const QString &producerNo)
{
    const auto q = firstRowForProducer(
        db, QStringLiteral("select pname,photo from PRODUCERS where pno = :pno order by rowid"), producerNo);
    if (!q)
        return std::nullopt;
    return RegisteredProducer{fieldText(q->value(0)), q->value(1).toByteArray()};
}

std::optional<BankDetails> loadBankDetails(const QSqlDatabase &db, const QString &producerNo)
{
    const auto q = firstRowForProducer(
        db,
        QStringLiteral("select ration_card_no,aadhar_card_no,bank_name,account_no,mobile_no,"
                       "ifsc_code from PRODUCERS_ADDITIONAL_DETAILS where pno = :pno order by rowid"),
        producerNo);
    if (!q)
        return std::nullopt;
    return BankDetails{fieldText(q->value(0)), fieldText(q->value(1)), fieldText(q->value(2)),
                       fieldText(q->value(3)), fieldText(q->value(4)), fieldText(q->value(5))};
}

std::optional<QString> ifscForBank(const QSqlDatabase &db, const QString &bankName)
{
    QSqlQuery q = services::runSql(
        db, QStringLiteral("select ifsc_code from PRODUCERS_ADDITIONAL_DETAILS where bank_name = :bank order by rowid"),
        {{QStringLiteral("bank"), bankName}});
    if (!q.next())
        return std::nullopt;
    return fieldText(q.value(0));
}

QStringList bankNames(const QSqlDatabase &db)
{
    QSqlQuery q = services::runSql(
        db, QStringLiteral("select distinct(bank_name) from PRODUCERS_ADDITIONAL_DETAILS order by bank_name"));
    QStringList names;
    while (q.next())
        names << fieldText(q.value(0));
    return names;
}

BankDetails withFillers(BankDetails d)
{
    const QString na = QStringLiteral("NA");
    d.rationCardNo = orFiller(d.rationCardNo, na);
    d.aadharCardNo = orFiller(d.aadharCardNo, na);
    d.ifscCode = orFiller(d.ifscCode, na);
    if (d.bankName.isEmpty())
        d.accountNo = kAccountFiller;
    d.accountNo = orFiller(d.accountNo, kAccountFiller);
    return d;
}

CheckedBankDetails checkBankDetails(const QSqlDatabase &db, const QString &producerNo, const QString &producerName,
                                    const BankDetails &d)
{
    const QString numberField = QStringLiteral("txtProducerNo");
    SaveChecks checks(db, kDetails);
    checks.required(numberField, producerNo, QStringLiteral("Enter Producer Number"));
    CheckedBankDetails c;
    c.pno = checks.number(numberField, QStringLiteral("Producer Number"), producerNo);
    // Details are kept only for producers of the register: a number typed and saved at
    // once, without leaving the field, is looked up here as well.
    if (checks.passed() && !producerExists(db, c.pno))
        checks.refuse(numberField, kInvalidProducerNumber);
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
    store::storeFirstRow(db, kDetails,
                  {{QStringLiteral("pno"), pno},
                   {QStringLiteral("pname"), producerName.toUpper()},
                   {QStringLiteral("ration_card_no"), d.rationCardNo.toUpper()},
                   {QStringLiteral("aadhar_card_no"), d.aadharCardNo.toUpper()},
                   {QStringLiteral("bank_name"), d.bankName.toUpper()},
                   {QStringLiteral("account_no"), d.accountNo.toUpper()},
                   {QStringLiteral("mobile_no"), d.mobileNo.toUpper()},
                   {QStringLiteral("ifsc_code"), d.ifscCode.toUpper()}},
                  QStringLiteral("pno"), pno);
}

void deleteBankDetails(const QSqlDatabase &db, double pno)
{
    services::runSql(db, QStringLiteral("delete from PRODUCERS_ADDITIONAL_DETAILS where pno = :pno"),
                     {{QStringLiteral("pno"), pno}});
}

} // namespace masters
