#pragma once
// What every text report shares: its heading line, the signature block at its
// foot, and the checks of the date and producer ranges made before the report file is
// touched.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace services {

// The society as reports name it: the first SOCIETY_MASTER row, "NA" for both without one.
struct SocietyIdentity {
    QString name;
    QString registrationNo;
};
// Throws SqlError when the table cannot be read.
SocietyIdentity societyIdentity();
// The same for the reports that go on without it: "NA" for both when it cannot be read.
SocietyIdentity societyOrNA();

// ReportHeading: the title, the society name, " -- ", "Regd No :" and the registration
// number ("MONTHLY REPORT OF " ... " -- Regd No :" ...).
QString reportHeading(const QString &title);
QString reportHeading(const QString &title, const SocietyIdentity &society);

// SignatureBlock: `emptyLines` empty lines, then "Paid Secretary", "President" and
// "Supervisor" separated by `tabs` TABs.
QStringList signatureBlock(int emptyLines = 3, int tabs = 3);
// The form of the bank statements and the bonus report by months, which adds
// "Unit Officer": one TAB after "Paid Secretary", two between the others, each of the
// others led by two spaces.
QStringList signatureBlockWithUnitOfficer(int emptyLines = 3);

enum class RangeField { From, To };

// A refused range: the message (critical icon) and the field that takes the focus.
struct RangeRefusal {
    QString message;
    RangeField focus = RangeField::From;
    bool operator==(const RangeRefusal &) const = default;
};

// CheckDateRange: a From date later than the To date is refused; equal dates pass.
std::optional<RangeRefusal> dateRangeRefusal(const QDate &from, const QDate &to);

enum class ProducerRangeForm {
    Strict,  // an empty box is refused
    Lenient, // an empty box is first filled with "0"
};

// CheckProducerRange over the texts of txtProducerNoFrom and txtProducerNoTo (the
// lenient form writes its "0" into them). The numbers are read from the start of each
// text; From greater than To is refused, equal numbers pass.
std::optional<RangeRefusal> producerRangeRefusal(QString &fromText, QString &toText, ProducerRangeForm form);

} // namespace services
