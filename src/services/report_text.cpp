/*
 * Builds the shared parts of text reports from the main database's society row and checks the
 * ranges a report form entered. The heading and signature helpers only join strings; the range
 * checks return a refusal naming the message and the field to focus, or nothing when the range
 * passes.
 */
#include "services/report_text.h"

#include "services/database.h"
#include "services/errors.h"
#include "services/numbers.h"
#include "store/settings_tables.h"
#include "store/society.h"

namespace services {

SocietyIdentity societyIdentity()
{
    const auto society = store::societyHeading(mainDb());
    if (!society)
        return {QStringLiteral("NA"), QStringLiteral("NA")};
    return {society->name.toString(), society->registrationNo.toString()};
}

SocietyIdentity societyOrNA()
{
    SocietyIdentity society{QStringLiteral("NA"), QStringLiteral("NA")};
    // A failed read leaves the NA pair set above in place.
    ignoringFailure("reading the society for a report", [&] { society = societyIdentity(); });
    return society;
}

QString reportHeading(const QString &title)
{
    // Reads the society on each call, so a failed read propagates from societyIdentity.
    return reportHeading(title, societyIdentity());
}

QString reportHeading(const QString &title, const SocietyIdentity &society)
{
    // No space is added between the title and the name, so the title must end with its own space.
    return title + society.name + QStringLiteral(" -- ") + QStringLiteral("Regd No :") + society.registrationNo;
}

QStringList signatureBlock(int emptyLines, int tabs)
{
    QStringList lines;
    for (int i = 0; i < emptyLines; ++i)
        lines << QString();
    const QString gap(tabs, QLatin1Char('\t'));
    lines << QStringLiteral("Paid Secretary") + gap + QStringLiteral("President") + gap + QStringLiteral("Supervisor");
    return lines;
}

QStringList signatureBlockWithUnitOfficer(int emptyLines)
{
    QStringList lines = signatureBlock(emptyLines, 0);
    // Replaces the last line, the one signatureBlock(emptyLines, 0) built, keeping the empty lines
    // before it.
    lines.last() = QStringLiteral("Paid Secretary\t  President\t\t  Supervisor\t\t  Unit Officer");
    return lines;
}

std::optional<RangeRefusal> dateRangeRefusal(const QDate &from, const QDate &to)
{
    if (from > to)
        return RangeRefusal{QStringLiteral("Invalid From Or To Dates"), RangeField::From};
    return std::nullopt;
}

std::optional<RangeRefusal> producerRangeRefusal(QString &fromText, QString &toText, ProducerRangeForm form)
{
    // The lenient form fills empty boxes with "0" first, so its empty checks below never refuse.
    if (form == ProducerRangeForm::Lenient) {
        if (fromText.isEmpty())
            fromText = QStringLiteral("0");
        if (toText.isEmpty())
            toText = QStringLiteral("0");
    }
    if (fromText.isEmpty())
        return RangeRefusal{QStringLiteral("Enter Producer No From"), RangeField::From};
    if (toText.isEmpty())
        return RangeRefusal{QStringLiteral("Enter Producer No To"), RangeField::To};
    if (leadingNumber(fromText) > leadingNumber(toText))
        return RangeRefusal{QStringLiteral("Producer No From Must Be Lesser Than Producer No To"), RangeField::From};
    return std::nullopt;
}

} // namespace services
