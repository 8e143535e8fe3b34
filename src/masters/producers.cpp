/*
 * Turns the producer screen's fields into a stored row, and a stored row back into field texts.
 * Saving goes through missingProducerField, then withFillers, then producerRow, whose SaveChecks
 * keeps only the first refusal. loadProducer works the other way, showing the stored flag "M" as
 * "YES" and any other value as "NO".
 */
#include "masters/producers.h"

#include "services/numbers.h"

namespace masters {

std::optional<Refusal> missingProducerField(const ProducerFields &f)
{
    // Each entry refers to a member of f, so the table lives only as long as this call; its order
    // decides which empty field is named first.
    const struct {
        const char *field;
        const QString &text;
        QString message;
    } required[] = {
        {"txtProducerNo", f.producerNo, kEnterProducerNumber},
        {"txtProducerName", f.name, QStringLiteral("Enter Producer Name")},
        {"txtFatherName", f.fatherName, QStringLiteral("Enter Father Name")},
        {"txtAge", f.age, QStringLiteral("Enter Age")},
        {"cmbSex", f.sex, QStringLiteral("Enter Sex")},
        {"cmbCaste", f.caste, QStringLiteral("Enter Caste")},
        {"cmbOccupation", f.occupation, QStringLiteral("Enter Occupation")},
        {"cmbMember", f.member, QStringLiteral("Enter Member Or Non Member")},
    };
    for (const auto &r : required) {
        if (r.text.isEmpty())
            return Refusal{r.message, QString::fromLatin1(r.field)};
    }
    return std::nullopt;
}

// Values other than "YES" and "NO" pass unchanged, so a member box already holding "M" or "N"
// stays as it is.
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
    SaveChecks checks(db, store::kProducers);
    // Refusing the missing field first makes it the kept refusal, so producerRow names it even
    // when a caller skipped missingProducerField.
    if (const auto missing = missingProducerField(f))
        checks.refuse(missing->field, missing->message);
    CheckedProducer c;
    ProducerRow &r = c.row;
    // After a refusal the later checks are skipped, yet every member of the row is still assigned;
    // saveProducer uses the row only when refusal is empty.
    r.pno = checks.number(QStringLiteral("txtProducerNo"), kProducerNumberName, f.producerNo);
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
    // The false stores sex, and caste below, without upper-casing; once this far, both already
    // match their upper-case lists.
    r.sex = checks.text(QStringLiteral("cmbSex"), QStringLiteral("Sex"), QStringLiteral("sex"), f.sex, false);
    if (!kCastes.contains(f.caste))
        checks.refuse(QStringLiteral("cmbCaste"), kInvalidCaste);
    r.caste = checks.text(QStringLiteral("cmbCaste"), QStringLiteral("Caste"), QStringLiteral("caste"), f.caste, false);
    r.occupation = checks.text(QStringLiteral("cmbOccupation"), QStringLiteral("Occupation"),
                               QStringLiteral("occupation"), f.occupation);
    // Only the stored flags are accepted here, since withFillers has already turned YES and NO
    // into M and N; an empty box is refused by the missing check first.
    if (f.member != u"M" && f.member != u"N")
        checks.refuse(QStringLiteral("cmbMember"), kInvalidMember);
    // cat takes the flag as it stands; the check above decides whether the row is used.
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

std::optional<ShownProducer> loadProducer(const QSqlDatabase &db, const QString &producerNo)
{
    const std::optional<double> pno = producerNumber(producerNo);
    if (!pno)
        return std::nullopt;
    const std::optional<store::StoredProducer> q = store::storedProducer(db, *pno);
    if (!q)
        return std::nullopt;
    ShownProducer p;
    p.pno = fieldText(q->pno);
    p.pname = fieldText(q->pname);
    p.fname = fieldText(q->fname);
    p.age = fieldText(q->age);
    p.sex = fieldText(q->sex);
    p.caste = fieldText(q->caste);
    p.occupation = fieldText(q->occupation);
    // Any cat other than "M", including none, shows as "NO".
    p.member = q->cat.toString() == u"M" ? QStringLiteral("YES") : QStringLiteral("NO");
    p.efee = fieldText(q->efee);
    p.shares = fieldText(q->shares);
    p.amount = fieldText(q->amount);
    p.nominee = fieldText(q->nominee);
    p.relation = fieldText(q->relation);
    p.photo = q->photo;
    // storedDate gives an invalid date when none is stored, which the screen takes as no date to
    // show.
    p.doj = storedDate(q->doj);
    return p;
}

} // namespace masters
