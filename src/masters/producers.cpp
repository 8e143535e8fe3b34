#include "masters/producers.h"

#include "services/numbers.h"
#include "services/sql.h"

namespace masters {
namespace {

const QString kProducers = QStringLiteral("PRODUCERS");

QVariantMap pnoBind(double pno)
{
    return {{QStringLiteral("pno"), pno}};
}

store::ColumnValues rowValues(const ProducerRow &r)
{
    return {{QStringLiteral("pno"), r.pno},          {QStringLiteral("pname"), r.pname},
            {QStringLiteral("fname"), r.fname},      {QStringLiteral("age"), r.age},
            {QStringLiteral("doj"), services::isoDate(r.doj)}, {QStringLiteral("occupation"), r.occupation},
            {QStringLiteral("efee"), r.efee},        {QStringLiteral("shares"), r.shares},
            {QStringLiteral("amount"), r.amount},    {QStringLiteral("cat"), r.cat},
            {QStringLiteral("nominee"), r.nominee},  {QStringLiteral("relation"), r.relation},
            {QStringLiteral("caste"), r.caste},      {QStringLiteral("sex"), r.sex}};
}

} // namespace

std::optional<Refusal> missingProducerField(const ProducerFields &f)
{
    const struct {
        const char *field;
        const QString &text;
        const char *message;
    } required[] = {
        {"txtProducerNo", f.producerNo, "Enter Producer Number"},
        {"txtProducerName", f.name, "Enter Producer Name"},
        {"txtFatherName", f.fatherName, "Enter Father Name"},
        {"txtAge", f.age, "Enter Age"},
        {"cmbSex", f.sex, "Enter Sex"},
        {"cmbCaste", f.caste, "Enter Caste"},
        {"cmbOccupation", f.occupation, "Enter Occupation"},
        {"cmbMember", f.member, "Enter Member Or Non Member"},
    };
    for (const auto &r : required) {
        if (r.text.isEmpty())
            return Refusal{QString::fromLatin1(r.message), QString::fromLatin1(r.field)};
    }
    return std::nullopt;
}

ProducerFields withFillers(ProducerFields f)
{
    const QString zero = QStringLiteral("0");
    const QString na = QStringLiteral("NA");
    f.entryFees = orFiller(f.entryFees, zero);
    f.shares = orFiller(f.shares, zero);
    f.shareAmount = orFiller(f.shareAmount, zero);
    f.nominee = orFiller(f.nominee, na);
    f.relation = orFiller(f.relation, na);
    if (f.member == u"YES")
        f.member = QStringLiteral("M");
    else if (f.member == u"NO")
        f.member = QStringLiteral("N");
    return f;
}

CheckedProducer producerRow(const QSqlDatabase &db, const ProducerFields &f)
{
    SaveChecks checks(db, kProducers);
    if (const auto missing = missingProducerField(f))
        checks.refuse(missing->field, missing->message);
    CheckedProducer c;
    ProducerRow &r = c.row;
    r.pno = checks.number(QStringLiteral("txtProducerNo"), QStringLiteral("Producer Number"), f.producerNo);
    r.pname = checks.text(QStringLiteral("txtProducerName"), QStringLiteral("Producer Name"), QStringLiteral("pname"),
                          f.name);
    r.fname = checks.text(QStringLiteral("txtFatherName"), QStringLiteral("Father Name"), QStringLiteral("fname"),
                          f.fatherName);
    r.age = checks.number(QStringLiteral("txtAge"), QStringLiteral("Age"), f.age);
    r.doj = f.dateOfJoin;
    // The lists are checked when the boxes are left; a value the program put there (an
    // old row's text, the member flag left by a refused save) is checked again here.
    if (!kSexes.contains(f.sex))
        checks.refuse(QStringLiteral("cmbSex"), kInvalidSex);
    r.sex = checks.text(QStringLiteral("cmbSex"), QStringLiteral("Sex"), QStringLiteral("sex"), f.sex, false);
    if (!kCastes.contains(f.caste))
        checks.refuse(QStringLiteral("cmbCaste"), kInvalidCaste);
    r.caste = checks.text(QStringLiteral("cmbCaste"), QStringLiteral("Caste"), QStringLiteral("caste"), f.caste, false);
    r.occupation = checks.text(QStringLiteral("cmbOccupation"), QStringLiteral("Occupation"),
                               QStringLiteral("occupation"), f.occupation);
    if (f.member != u"M" && f.member != u"N")
        checks.refuse(QStringLiteral("cmbMember"), kInvalidMember);
    r.cat = f.member;
    r.efee = checks.number(QStringLiteral("txtEntryFees"), QStringLiteral("Entry Fees"), f.entryFees);
    r.shares = checks.number(QStringLiteral("txtNoOfShares"), QStringLiteral("No Of Shares"), f.shares);
    r.amount = checks.number(QStringLiteral("txtShareAmount"), QStringLiteral("Share Amount"), f.shareAmount);
    r.nominee = checks.text(QStringLiteral("txtNomineeName"), QStringLiteral("Nominee Name"), QStringLiteral("nominee"),
                            f.nominee);
    r.relation = checks.text(QStringLiteral("cmbNomineeRelation"), QStringLiteral("Relation"),
                             QStringLiteral("relation"), f.relation);
    c.refusal = checks.refusal();
    return c;
}

std::optional<double> producerNumber(const QString &text)
{
    return services::wholeNumber(text);
}

std::optional<QSqlQuery> firstRowForProducer(const QSqlDatabase &db, const QString &sql, const QString &producerNo)
{
    const std::optional<double> pno = producerNumber(producerNo);
    if (!pno)
        return std::nullopt;
    QSqlQuery q = services::runSql(db, sql, pnoBind(*pno));
    if (!q.next())
        return std::nullopt;
    return q;
}

bool producerExists(const QSqlDatabase &db, double pno)
{
    return services::scalar(db, QStringLiteral("select 1 from PRODUCERS where pno = :pno"), pnoBind(pno)).isValid();
}

bool insertProducer(QSqlDatabase db, const ProducerRow &row)
{
    bool added = false;
    // The look-up and the insert share one transaction, so two saves of one number
    // cannot both find it free.
    services::inTransaction(db, [&] {
        if (producerExists(db, row.pno))
            return;
        store::writeFirstRow(db, kProducers, rowValues(row), QStringLiteral("pno"), row.pno);
        added = true;
    });
    return added;
}

bool updateProducer(QSqlDatabase db, const ProducerRow &row)
{
    bool changed = false;
    services::inTransaction(db, [&] {
        if (!producerExists(db, row.pno))
            return;
        store::writeFirstRow(db, kProducers, rowValues(row), QStringLiteral("pno"), row.pno);
        changed = true;
    });
    return changed;
}

std::optional<ShownProducer> loadProducer(const QSqlDatabase &db, const QString &producerNo)
{
    const std::optional<QSqlQuery> q = firstRowForProducer(
        db,
        QStringLiteral(
            "select pno,pname,fname,age,sex,caste,occupation,cat,efee,shares,amount,nominee,relation,photo,doj "
            "from PRODUCERS where pno = :pno order by rowid"),
        producerNo);
    if (!q)
        return std::nullopt;
    ShownProducer p;
    p.pno = fieldText(q->value(0));
    p.pname = fieldText(q->value(1));
    p.fname = fieldText(q->value(2));
    p.age = fieldText(q->value(3));
    p.sex = fieldText(q->value(4));
    p.caste = fieldText(q->value(5));
    p.occupation = fieldText(q->value(6));
    p.member = q->value(7).toString() == u"M" ? QStringLiteral("YES") : QStringLiteral("NO");
    p.efee = fieldText(q->value(8));
    p.shares = fieldText(q->value(9));
    p.amount = fieldText(q->value(10));
    p.nominee = fieldText(q->value(11));
    p.relation = fieldText(q->value(12));
    p.photo = q->value(13).toByteArray();
    p.doj = storedDate(q->value(14));
    return p;
}

void deleteProducer(QSqlDatabase db, double pno)
{
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("delete from PRODUCERS where pno = :pno"), pnoBind(pno));
        services::runSql(db, QStringLiteral("delete from PRODUCERS_ADDITIONAL_DETAILS where pno = :pno"), pnoBind(pno));
    });
}

bool storePhoto(QSqlDatabase db, double pno, const QByteArray &bytes)
{
    bool stored = false;
    services::inTransaction(db, [&] {
        const QVariant first =
            services::scalar(db, QStringLiteral("select min(rowid) from PRODUCERS where pno = :pno"), pnoBind(pno));
        if (first.isNull())
            return;
        services::runSql(db, QStringLiteral("update PRODUCERS set photo = :photo where rowid = :row"),
                         {{QStringLiteral("photo"), bytes}, {QStringLiteral("row"), first}});
        stored = true;
    });
    return stored;
}

} // namespace masters
