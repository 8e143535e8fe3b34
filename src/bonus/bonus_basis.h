#pragma once
// The three bases of the bonus on the current day book: rupees per litre, a percentage
// of the amount, and the amount divided by a number of fortnights. A basis fixes the
// screen's texts, the figure it asks for and how a producer's bonus follows from his
// litres and amount.

#include <QString>
#include <optional>

namespace bonus {

// Tables of the bases list them in this order.
enum class Basis { PerLitre, Percentage, Fortnights };

// The day book a bonus reads: the current one (MILK_RECEIPTS, active receipts only) or
// the legacy one of the earlier program (DAIRY, which has no status: every row counts).
enum class DayBook { Current, Legacy };

// The milk a bonus counts: buffalo, cow, or both.
enum class Kind { Buffalo, Cow, Both };

// "B", "C" or "B&C", as the lists print it.
QString kindCode(Kind kind);
// The milk type of the receipts counted; none for both.
std::optional<QString> kindMilkType(Kind kind);

struct BasisTexts {
    const char *screenName;
    const char *caption;     // the window
    const char *title;       // Label5
    const char *figureLabel; // Label3, over txtRs
    const char *bankLabel;   // Label4, over cmbBankName
    const char *bothCaption; // optBuffaloAndCow
    QString figureMessage;   // txtRs empty or reading as 0
    QString viewUnit;        // after the figure in the view's heading
    QString acquittanceUnit; // after the figure in the acquittance list's heading
};
// The screens of the current day book; `DayBook::Legacy` gives the old-data screens.
const BasisTexts &basisTexts(Basis basis, DayBook book = DayBook::Current);

// The figure as typed is refused when it is empty or reads as 0 ("0", "00", " 0"):
// the screen's message. A figure of 0 would pay nothing, and on the fortnight basis
// divide by nothing.
std::optional<QString> figureRefusal(Basis basis, const QString &figureText);

// The figure as the bonus reads it: the number its text begins with.
double figureValue(const QString &figureText);

// A producer's bonus from his litres and amount as summed, in double precision.
double producerBonus(Basis basis, float ltrs, float amount, double figure);

// Pieces of the bonus reports: a rule of `length` hyphens, a run of `count` tabs.
QString rule(int length);
QString tabs(int count);

} // namespace bonus
