/*
 * Implements the leave checks of the litres, LR and FAT boxes and the Save checks that entry
 * variants point at, all working on the text as it stands. Each leave check returns early for an
 * empty or "0" text. It then tests ranges on the value leadingNumber reads, then the COW or
 * BUFFALO limits, and last the decimal part; the first failing test gives the refusal. The Save
 * checks share typedReceiptCheck and qualityLimitCheck. ekomilkSaveCheck writes its own presence
 * tests and then ends with qualityLimitCheck.
 */
#include "daybook/field_checks.h"

#include "services/numbers.h"

namespace daybook {
namespace {

using services::leadingNumber;
using services::wholeNumber;

// Milk types are compared exactly with these upper-case texts; any other text, lower case
// included, gets no milk-type limit.
const QString kBuffalo = QStringLiteral("BUFFALO");
const QString kCow = QStringLiteral("COW");

// Only the literal text "0" counts here, so "0.0" goes on to the range tests.
bool emptyOrZero(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0");
}

// The digits after the first point, read as a number, must be one of the allowed ones.
// A text with no point, or whose decimals are empty or not a number, passes: 12.05
// counts as 12.5.
template <typename Allowed> bool decimalPartPasses(const QString &text, Allowed allowed)
{
    // Example: "25.5" gives the decimals "5", which zeroOrFive takes, while "25.50" reads as 50
    // and is refused. Likewise "3.10" reads as 10, which lies outside zeroToNine.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return true;
    // Only the digits up to a second point are read, so "1.2.3" is judged by its "2".
    const qsizetype next = text.indexOf(QLatin1Char('.'), point + 1);
    const std::optional<double> decimals = wholeNumber(text.mid(point + 1, next < 0 ? -1 : next - point - 1));
    return !decimals || allowed(*decimals);
}

bool zeroToNine(double decimals)
{
    return decimals >= 0 && decimals <= 9;
}

bool zeroOrFive(double decimals)
{
    return decimals == 0 || decimals == 5;
}

// Leave refusals empty the box by default; only the decimal refusals of both LR checks and of
// olderFatLeaveCheck keep the text.
FieldRefusal emptied(const QString &message)
{
    return {message, true};
}

// A number box at Save: one that reads as 0 was never filled in.
enum class NumberBox { Empty, Invalid, Filled };

// A trimmed text that is empty, a lone point or reads as 0 ("0.00") is Empty. A text wholeNumber
// cannot read is Invalid. A negative value counts as Filled here.
NumberBox numberBox(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("."))
        return NumberBox::Empty;
    const std::optional<double> value = wholeNumber(t);
    if (!value)
        return NumberBox::Invalid;
    return *value == 0 ? NumberBox::Empty : NumberBox::Filled;
}

} // namespace

// Without a milk type nothing is checked. 10000 itself passes and anything above it is refused
// before its decimals are looked at.
std::optional<FieldRefusal> ltrsLeaveCheck(const QString &ltrs, const QString &milkType)
{
    if (emptyOrZero(ltrs) || milkType.isEmpty())
        return std::nullopt;
    if (leadingNumber(ltrs) > 10000)
        return emptied(QStringLiteral("Not More Than 10000Ltrs"));
    if (!decimalPartPasses(ltrs, zeroToNine))
        return emptied(QStringLiteral("Invalid Liters. After Decimal It Must Be 0 To 9"));
    return std::nullopt;
}

// There is no upper LR bound here. Example: "21" for cow passes the first test but fails the cow
// minimum of 22. "22.3" passes both limits, then is refused for its decimal and keeps its text.
std::optional<FieldRefusal> lrLeaveCheck(const QString &lr, const QString &milkType)
{
    if (emptyOrZero(lr))
        return std::nullopt;
    const double value = leadingNumber(lr);
    if (value < 20)
        return emptied(QStringLiteral("LR Must Be Above 20"));
    if (milkType == kCow && value < 22)
        return emptied(QStringLiteral("Cow Milk Minimum LR Is 22"));
    if (!decimalPartPasses(lr, zeroOrFive))
        return FieldRefusal{QStringLiteral("Invalid LR. After Decimal It Must Be 0 Or 5"), false};
    return std::nullopt;
}

// The tests run in order, so a buffalo FAT of 19 gets the general "Below 19" message. Cow milk is
// capped at 14 on leaving the box but at 12 by qualityLimitCheck, so 13 passes here and is refused
// at Save.
std::optional<FieldRefusal> fatLeaveCheck(const QString &fat, const QString &milkType)
{
    if (emptyOrZero(fat))
        return std::nullopt;
    const double value = leadingNumber(fat);
    if (value < 2.8)
        return emptied(QStringLiteral("FAT Must Be More Than  2.8"));
    if (value > 18)
        return emptied(QStringLiteral("FAT Must Be Below 19"));
    if (milkType == kBuffalo && value < 5)
        return emptied(QStringLiteral("Buffalo Milk Minimum FAT Is 5.0"));
    if (milkType == kCow && value > 14)
        return emptied(QStringLiteral("Cow Milk Maximum FAT Is 14"));
    if (!decimalPartPasses(fat, zeroToNine))
        return emptied(QStringLiteral("Invalid FAT. After Decimal It Must Be 0 To 9"));
    return std::nullopt;
}

namespace {

// The checks every Save makes before its limits: session, producer, litres, LR and FAT,
// and a rate.
std::optional<SaveRefusal> typedReceiptCheck(const SaveFields &fields)
{
    // The order decides the message and the focus: the first missing or unreadable box among
    // session, producer, litres, LR and FAT. Example: litres "0.0" with LR "abc" gives "Enter
    // Ltrs", because litres are tested first.
    if (fields.session.isEmpty())
        return SaveRefusal{QStringLiteral("Select Session"), SaveFocus::Session};
    if (fields.producerNo.isEmpty())
        return SaveRefusal{QStringLiteral("Enter Producer Number"), SaveFocus::ProducerNo};

    // Box refers to the strings in fields rather than copying them; its name is appended to build
    // "Enter LR", "Invalid FAT" and the like.
    struct Box {
        const QString &text;
        const char *name;
        SaveFocus focus;
    };
    for (const Box &box : {Box{fields.ltrs, "Ltrs", SaveFocus::Ltrs}, Box{fields.lr, "LR", SaveFocus::LR},
                           Box{fields.fat, "FAT", SaveFocus::Fat}}) {
        switch (numberBox(box.text)) {
        case NumberBox::Empty:
            return SaveRefusal{QStringLiteral("Enter ") + QLatin1String(box.name), box.focus};
        case NumberBox::Invalid:
            return SaveRefusal{QStringLiteral("Invalid ") + QLatin1String(box.name), box.focus};
        case NumberBox::Filled:
            break;
        }
    }

    // The rate is tested only after every quality box, and its refusal sends the focus to FAT.
    // Unreadable text, 0 and negative rates all count as no rate.
    const std::optional<double> rate = wholeNumber(fields.rate);
    if (!rate || *rate <= 0)
        return SaveRefusal{QStringLiteral("No Rate For The LR And FAT"), SaveFocus::Fat};
    return std::nullopt;
}

// The limits of the milk type, the last of Save's checks.
std::optional<SaveRefusal> qualityLimitCheck(const SaveFields &fields)
{
    // These limits are stricter than those on leaving the FAT box, and the only SNF limits.
    const double fat = leadingNumber(fields.fat);
    const double snf = leadingNumber(fields.snf);
    // Every refusal here sets qualityLimit and sends the focus to FAT, SNF limits included; milk
    // types other than COW and BUFFALO pass. Example: cow FAT 3.0 with SNF 7.5 is refused for its
    // SNF, while FAT 2.5 would have been refused first for its FAT.
    auto refuse = [](const char *message) { return SaveRefusal{QString::fromLatin1(message), SaveFocus::Fat, true}; };
    if (fields.milkType == kCow) {
        if (fat < 2.8)
            return refuse("Cow Milk Minimum FAT Is 2.8");
        if (snf < 7.7)
            return refuse("Cow Milk Minimum SNF Is 7.7");
        if (fat > 12)
            return refuse("Cow Milk Maximum FAT Is 12");
    } else if (fields.milkType == kBuffalo) {
        if (fat < 5)
            return refuse("Buffalo Milk Minimum FAT Is 5.0");
        if (snf < 8)
            return refuse("Buffalo Milk Minimum SNF Is 8.0");
        if (fat > 17)
            return refuse("Buffalo Milk Maximum FAT Is 17");
    }
    return std::nullopt;
}

} // namespace

// The limits run only after every presence test passes, so an empty FAT is reported as "Enter
// FAT", never as a limit.
std::optional<SaveRefusal> saveCheck(const SaveFields &fields)
{
    if (auto refusal = typedReceiptCheck(fields))
        return refusal;
    return qualityLimitCheck(fields);
}

std::optional<SaveRefusal> ekomilkSaveCheck(const SaveFields &fields)
{
    if (fields.session.isEmpty())
        return SaveRefusal{QStringLiteral("Select Session"), SaveFocus::Session};
    if (fields.producerNo.isEmpty())
        return SaveRefusal{QStringLiteral("Enter Producer Number"), SaveFocus::ProducerNo};

    // Litres come from the scale or the keys: a text that is no number, or a negative
    // weight from the scale, is refused rather than stored.
    const std::optional<double> ltrs = wholeNumber(fields.ltrs);
    // An empty text or one reading as 0 asks for litres; unlike numberBox, a negative weight is
    // refused here as invalid.
    if (fields.ltrs.isEmpty() || (ltrs && *ltrs == 0))
        return SaveRefusal{QStringLiteral("Enter Ltrs"), SaveFocus::Ltrs};
    if (!ltrs || *ltrs < 0)
        return SaveRefusal{QStringLiteral("Invalid Ltrs"), SaveFocus::Ltrs};

    // LR and FAT come from the analyzer: a missing reading leaves the focus where it is.
    const std::optional<double> lr = wholeNumber(fields.lr);
    // LR has a single test: unreadable, 0 and negative values all give "Invalid LR" and leave the
    // focus where it is.
    if (!lr || *lr <= 0)
        return SaveRefusal{QStringLiteral("Invalid LR"), SaveFocus::Unchanged};
    const std::optional<double> fat = wholeNumber(fields.fat);
    // FAT is split in two: none or 0 keeps the focus, while unreadable or negative text sends it
    // to the FAT box.
    if (fields.fat.isEmpty() || (fat && *fat == 0))
        return SaveRefusal{QStringLiteral("Invalid FAT"), SaveFocus::Unchanged};
    if (!fat || *fat < 0)
        return SaveRefusal{QStringLiteral("Invalid FAT"), SaveFocus::Fat};

    const std::optional<double> rate = wholeNumber(fields.rate);
    if (!rate || *rate <= 0)
        return SaveRefusal{QStringLiteral("No Rate For The LR And FAT"), SaveFocus::Fat};
    // These are the same milk-type limits as saveCheck's, so a cow SNF under 7.7 is refused here
    // too.
    return qualityLimitCheck(fields);
}

// Adds an upper bound of 30 to lrLeaveCheck's rules: 31 is refused and emptied, while 25.3 keeps
// its text for correction.
std::optional<FieldRefusal> olderLrLeaveCheck(const QString &lr, const QString &milkType)
{
    if (emptyOrZero(lr))
        return std::nullopt;
    const double value = leadingNumber(lr);
    if (value < 20 || value > 30)
        return emptied(QStringLiteral("LR Must Be Between  20 To 30"));
    if (milkType == kCow && value < 22)
        return emptied(QStringLiteral("Cow Milk Minimum LR Is 22"));
    if (!decimalPartPasses(lr, zeroOrFive))
        return FieldRefusal{QStringLiteral("Invalid LR. After Decimal It Must Be 0 Or 5"), false};
    return std::nullopt;
}

// The cow maximum is tested before the buffalo minimum: cow FAT 17 passes and 17.1 is refused.
std::optional<FieldRefusal> olderFatLeaveCheck(const QString &fat, const QString &milkType)
{
    if (emptyOrZero(fat))
        return std::nullopt;
    const double value = leadingNumber(fat);
    if (value < 2.8)
        return emptied(QStringLiteral("FAT Must Be More Than  2.8"));
    if (value > 50)
        return emptied(QStringLiteral("FAT Must Be Below  51"));
    if (milkType == kCow && value > 17)
        return emptied(QStringLiteral("Cow Milk Maximum FAT Is 17.0"));
    if (milkType == kBuffalo && value < 5)
        return emptied(QStringLiteral("Buffalo Milk Minimum FAT Is 5.0"));
    if (!decimalPartPasses(fat, zeroToNine))
        return FieldRefusal{QStringLiteral("Invalid FAT. After Decimal It Must Be 0 To 9"), false};
    return std::nullopt;
}

// No SNF is read, and these refusals leave qualityLimit false.
std::optional<SaveRefusal> olderSaveCheck(const SaveFields &fields)
{
    if (auto refusal = typedReceiptCheck(fields))
        return refusal;
    const double fat = leadingNumber(fields.fat);
    if (fields.milkType == kCow && fat > 17)
        return SaveRefusal{QStringLiteral("Cow Milk Maximum FAT Is 17"), SaveFocus::Fat};
    if (fields.milkType == kBuffalo && fat < 5)
        return SaveRefusal{QStringLiteral("Buffalo Milk Minimum FAT Is 5.0"), SaveFocus::Fat};
    if (fields.milkType == kCow && leadingNumber(fields.lr) > 30)
        return SaveRefusal{QStringLiteral("Cow Milk Maximum LR Is 30"), SaveFocus::LR};
    return std::nullopt;
}

} // namespace daybook
