/*
 * Maps each bonus basis and milk kind to its screen texts, codes and bonus arithmetic. basisTexts
 * picks a static table for the current day book; for the legacy book it picks a table that
 * legacyTwin builds once from the current one. figureRefusal and figureValue check and read the
 * typed figure, and producerBonus turns a producer's litres and amount into his bonus.
 */
#include "bonus/bonus_basis.h"

#include "services/numbers.h"

namespace bonus {

QString kindCode(Kind kind)
{
    switch (kind) {
    case Kind::Buffalo:
        return QStringLiteral("B");
    case Kind::Cow:
        return QStringLiteral("C");
    case Kind::Both:
        // Both, and any value outside the enum, fall through to the "B&C" return.
        break;
    }
    return QStringLiteral("B&C");
}

std::optional<QString> kindMilkType(Kind kind)
{
    // Both has no single milk type; Buffalo and Cow give the same "B" and "C" as kindCode.
    if (kind == Kind::Both)
        return std::nullopt;
    return kindCode(kind);
}

namespace {

const BasisTexts &byBasis(Basis basis, const BasisTexts &perLitre, const BasisTexts &percentage,
                          const BasisTexts &fortnights)
{
    switch (basis) {
    case Basis::PerLitre:
        return perLitre;
    case Basis::Percentage:
        return percentage;
    case Basis::Fortnights:
        // Fortnights, and any value outside the enum, fall through to the fortnights table.
        break;
    }
    return fortnights;
}

// An old-data screen reads as its current-day-book twin, under its own name and with
// neither bank nor total boxes.
BasisTexts legacyTwin(Basis basis, const char *screenName, const char *figureLabel)
{
    // Calls basisTexts with the default current book, so it never reaches legacyTexts again. The
    // caption, title, figure message and units stay those of the current screen; only the name,
    // the figure label, an emptied bank label and the both-kinds caption change.
    BasisTexts texts = basisTexts(basis);
    texts.screenName = screenName;
    texts.figureLabel = figureLabel;
    texts.bankLabel = "";
    texts.bothCaption = "Buffalo And Cow";
    return texts;
}

const BasisTexts &legacyTexts(Basis basis)
{
    // Function-local statics: each twin is built on the first call and then reused, so the
    // references handed out stay valid for the rest of the program.
    static const BasisTexts perLitre =
        legacyTwin(Basis::PerLitre, "BONUS_CALCULATION_REPORT_BY_LITERS", "Rs Per Liter");
    static const BasisTexts percentage =
        legacyTwin(Basis::Percentage, "BONUS_CALCULATION_REPORT_BY_PERCENTAGE", "% Value");
    static const BasisTexts fortnights =
        legacyTwin(Basis::Fortnights, "BONUS_CALCULATION_REPORT_BY_MONTHS", "No Of FN's");
    return byBasis(basis, perLitre, percentage, fortnights);
}

} // namespace

const BasisTexts &basisTexts(Basis basis, DayBook book)
{
    if (book == DayBook::Legacy)
        return legacyTexts(basis);
    static const BasisTexts perLitre{"BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA",
                                     "BONUS CALCULATION REPORT (ON LITERS BASIS)",
                                     "BONUS CALCULATION REPORT (Rs / Liter) .",
                                     "Rs Per Liter",
                                     "Bank Name.",
                                     "Buffalo And Cow",
                                     QStringLiteral("Enter Rs Per Liter"),
                                     QStringLiteral("Per Ltr"),
                                     QStringLiteral("/Ltr")};
    static const BasisTexts percentage{"BONUS_CALCULATION_REPORT_BY_PERCENTAGE_NEW_DATA",
                                       "BONUS CALCULATION REPORT ON (% BASIS)",
                                       "BONUS CALCULATION REPORT (% Basis)",
                                       "% Value",
                                       "Bank Name.",
                                       "Buffalo And Cow",
                                       QStringLiteral("Enter %"),
                                       QStringLiteral("%"),
                                       QStringLiteral("%")};
    static const BasisTexts fortnights{"BONUS_CALCULATION_REPORT_BY_MONTHS_NEW_DATA",
                                       "BONUS CALCULATION REPORT (TOTAL AMT / FN's)",
                                       "BONUS CALCULATION REPORT .",
                                       "No Of FN's .",
                                       "Bank Name .",
                                       "Buffalo Cow",
                                       QStringLiteral("Enter No Of Months"),
                                       QStringLiteral("FN's"),
                                       QStringLiteral("FN's")};
    return byBasis(basis, perLitre, percentage, fortnights);
}

std::optional<QString> figureRefusal(Basis basis, const QString &figureText)
{
    // The message comes from the current-day-book table even on the old-data screens, which copy
    // it unchanged.
    if (figureText.isEmpty() || figureValue(figureText) == 0)
        return basisTexts(basis).figureMessage;
    return std::nullopt;
}

double figureValue(const QString &figureText)
{
    return services::leadingNumber(figureText);
}

double producerBonus(Basis basis, float ltrs, float amount, double figure)
{
    switch (basis) {
    case Basis::PerLitre:
        // Worked figures: 120.5 litres at 2 per litre give 241; an amount of 5000 at 3 percent
        // gives 150; an amount of 6000 over 24 fortnights gives 250. The float inputs are widened
        // to double before the arithmetic.
        return double(ltrs) * figure;
    case Basis::Percentage:
        return double(amount) * figure / 100;
    case Basis::Fortnights:
        break;
    }
    return double(amount) / figure;
}

QString rule(int length)
{
    return QString(length, QLatin1Char('-'));
}

QString tabs(int count)
{
    return QString(count, QLatin1Char('\t'));
}

} // namespace bonus
