/*
 * Runs both screens' Save checks through one shared sequence, receiptCheck, which each screen
 * feeds its own messages, focus targets and LR rule, then adds its milk-type limits on FAT, SNF
 * and LR. The Milkco LR leave check stands alone. Every check returns at the first failure, so the
 * order of the tests decides which message and focus the user gets.
 */
#include "daybook/lactoscan_milkco/lactoscan_milkco_checks.h"

#include "services/numbers.h"

namespace daybook {
namespace {

using services::leadingNumber;

const QString kBuffalo = QStringLiteral("BUFFALO");
const QString kCow = QStringLiteral("COW");

bool emptyOrZero(const QString &text)
{
    // Zero matches only as the exact text "0"; "0.0" or "00" go on to the number test.
    return text.isEmpty() || text == QLatin1String("0");
}

bool notANumber(const QString &text)
{
    return !services::wholeNumber(text);
}

SaveRefusal refusal(const char *message, SaveFocus focus)
{
    return {QString::fromLatin1(message), focus};
}

// The screens' messages where they differ.
struct SaveMessages {
    const char *ltrsPoint;
    SaveFocus lrFocus;
    const char *lrRefused;
    const char *fatEmpty;
    SaveFocus fatEmptyFocus;
    const char *fatPoint;
    SaveFocus fatPointFocus;
    SaveFocus noRateFocus;
};

// Each field is tested for being a number only after its empty, zero and lone-point cases, so
// those cases keep their own messages and focus. SNF is tested last, and only once a rate exists.
std::optional<SaveRefusal> receiptCheck(const SaveFields &f, const SaveMessages &m, bool (*lrRefused)(const QString &))
{
    if (f.session.isEmpty())
        return refusal("Select Session", SaveFocus::Session);
    if (f.producerNo.isEmpty())
        return refusal("Enter Producer Number", SaveFocus::ProducerNo);
    if (emptyOrZero(f.ltrs))
        return refusal("Enter Ltrs", SaveFocus::Ltrs);
    if (f.ltrs == QLatin1String("."))
        return refusal(m.ltrsPoint, SaveFocus::Ltrs);
    if (notANumber(f.ltrs))
        return refusal("Invalid Ltrs", SaveFocus::Ltrs);
    if (lrRefused(f.lr))
        return refusal(m.lrRefused, m.lrFocus);
    if (notANumber(f.lr))
        return refusal("Invalid LR", SaveFocus::LR);
    if (f.fat.isEmpty())
        return refusal(m.fatEmpty, m.fatEmptyFocus);
    // A FAT of exactly "0" gets the same message as a non-number but leaves the focus where it is.
    if (f.fat == QLatin1String("0"))
        return refusal("Invalid FAT", SaveFocus::Unchanged);
    if (f.fat == QLatin1String("."))
        return refusal(m.fatPoint, m.fatPointFocus);
    if (notANumber(f.fat))
        return refusal("Invalid FAT", SaveFocus::Fat);
    // A rate of "0" (a zero table cell, or milk below the tables) is refused like an empty one.
    if (emptyOrZero(f.rate))
        return refusal("No Rate For The LR And FAT", m.noRateFocus);
    if (notANumber(f.snf))
        return refusal("Invalid SNF", SaveFocus::Unchanged);
    return std::nullopt;
}

} // namespace

// Empty or "0" returns before the range test, so a cleared box is never refused. LR 21 passes for
// buffalo but is refused for cow; 31 is refused for both.
std::optional<FieldRefusal> milkcoLrLeaveCheck(const QString &lr, const QString &milkType)
{
    if (emptyOrZero(lr))
        return std::nullopt;
    const double value = leadingNumber(lr);
    if (value < 20 || value > 30)
        return FieldRefusal{QStringLiteral("LR Must Be Between  20 To 30"), true};
    if (milkType == kCow && value < 22)
        return FieldRefusal{QStringLiteral("Cow Milk Minimum LR Is 22"), true};
    return std::nullopt;
}

std::optional<SaveRefusal> lactoscanSaveCheck(const SaveFields &f)
{
    // The Lactoscan LR is derived, so its refusal leaves the focus unchanged, while a lone point
    // in FAT or a missing rate sends the focus to FAT.
    static constexpr SaveMessages kLactoscan{"Invalid Ltrs", SaveFocus::Unchanged, "Invalid LR",
                                             "Invalid FAT",  SaveFocus::Unchanged, "Invalid FAT",
                                             SaveFocus::Fat, SaveFocus::Fat};
    // The derived LR is refused when empty, "0", or starting below "0" (a sign, a point).
    const auto lrRefused = [](const QString &lr) { return emptyOrZero(lr) || lr.at(0) < QLatin1Char('0'); };
    // The lambda reads lr.at(0) only after emptyOrZero has ruled out an empty text.
    if (auto refused = receiptCheck(f, kLactoscan, lrRefused))
        return refused;
    // FAT and SNF have already passed receiptCheck here. A milk type other than COW or BUFFALO
    // passes with no limits. Cow FAT 3.0 with SNF 7.6 is refused at SNF, and the focus still goes
    // to FAT.
    const double fat = leadingNumber(f.fat);
    const double snf = leadingNumber(f.snf);
    if (f.milkType == kCow) {
        if (fat < 2.8)
            return refusal("Cow Milk Minimum FAT Is 2.8", SaveFocus::Fat);
        if (snf < 7.7)
            return refusal("Cow Milk Minimum SNF Is 7.7", SaveFocus::Fat);
        if (fat > 12)
            return refusal("Cow Milk Maximum FAT Is 12", SaveFocus::Fat);
    } else if (f.milkType == kBuffalo) {
        if (fat < 5)
            return refusal("Buffalo Milk Minimum FAT Is 5.0", SaveFocus::Fat);
        if (snf < 8)
            return refusal("Buffalo Milk Minimum SNF Is 8.0", SaveFocus::Fat);
        if (fat > 17)
            return refusal("Buffalo Milk Maximum FAT Is 17", SaveFocus::Fat);
    }
    return std::nullopt;
}

std::optional<SaveRefusal> milkcoSaveCheck(const SaveFields &f)
{
    // Unlike Lactoscan, a lone-point litres entry says "Enter Ltrs", a refused LR moves the focus
    // to LR, and a missing rate leaves the focus where it is.
    static constexpr SaveMessages kMilkco{"Enter Ltrs",   SaveFocus::LR, "Enter LR",           "Enter FAT",
                                          SaveFocus::Fat, "Enter FAT",   SaveFocus::Unchanged, SaveFocus::Unchanged};
    // The typed LR is refused here when empty, "0" or a lone point; any other non-number falls to
    // "Invalid LR".
    const auto lrRefused = [](const QString &lr) { return emptyOrZero(lr) || lr == QLatin1String("."); };
    if (auto refused = receiptCheck(f, kMilkco, lrRefused))
        return refused;
    const double fat = leadingNumber(f.fat);
    if (f.milkType == kCow && fat > 50)
        return refusal("Cow Milk Maximum FAT Is 50", SaveFocus::Fat);
    if (f.milkType == kBuffalo && fat < 5)
        return refusal("Buffalo Milk Minimum FAT Is 5.0", SaveFocus::Fat);
    // Only the upper cow LR limit is repeated at Save; the lower limits of 20 and 22 belong to
    // milkcoLrLeaveCheck alone.
    if (f.milkType == kCow && leadingNumber(f.lr) > 30)
        return refusal("Cow Milk Maximum LR Is 30", SaveFocus::LR);
    return std::nullopt;
}

} // namespace daybook
