/*
 * Derives the LR from the measured SNF and FAT, applies the LR floor of each milk type, and builds
 * the display-board frames of a priced reading.
 */
#include "daybook/ekomilk/ekomilk_pricing.h"

#include "daybook/board_frames.h"
#include "services/numbers.h"

namespace daybook {

double lrFromSnf(double snf, double fat)
{
    // Example: SNF 8.5 and FAT 6.0 give 8.5 - 1.26 - 0.36 = 6.88, times 4 is 27.52, which rounds
    // to 28; less 3 gives LR 25.
    return services::roundEven(((snf - fat * 0.21) - 0.36) * 4, 0) - 3;
}

bool belowLrLimit(const QString &milkTypeCode, double lr)
{
    if (milkTypeCode == QLatin1String("B"))
        return lr < 20;
    if (milkTypeCode == QLatin1String("C"))
        return lr < 22;
    return false;
}

QStringList pricedReadingFrames(const QString &fat, const QString &snf, const QString &water, const QString &rate,
                                const QString &amount)
{
    return {qualityFrameOrBlank(fat, snf, water), kResetRateFrame, kBlankAmountFrame,
            rateFrame(rate).value_or(kResetRateFrame), amountFrameOrBlank(amount)};
}

} // namespace daybook
