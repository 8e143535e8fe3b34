#pragma once
// Penalty pricing: the SNF derived from LR and FAT, and the rate per litre built from the
// FAT and the rate settings (RATE_CHART_OLD_MODEL) less the SNF penalty of SNF_PENALITIES,
// with no rate at all below the minimum SNF. Every entry screen that prices by penalty
// feeds these from its own txtLR, txtFat and txtSnf.

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace daybook {

// The one row of RATE_CHART_OLD_MODEL.
struct RateSettings {
    double snf = 0;                  // the SNF constant of the SNF formula
    double buffaloRate = 0;          // rupees per litre at FAT 100, buffalo milk
    double cowRate = 0;              // the same for cow milk
    double buffaloExcessFatRate = 0; // fixed-table pricing above FAT 10
    double cowExcessFatRate = 0;     // fixed-table pricing above FAT 5.5
};

// The SNF shown in txtSnf and the one-decimal value the fixed-table pricing keeps.
struct DerivedSnf {
    QString snfText; // two decimals at most, shortest text
    float roundedSnf = 0;
};

// The penalty at an SNF for milk type 'B' or 'C'; nothing when the schedule has no row,
// which means no penalty. A look-up that cannot read its table throws services::SqlError.
using PenaltyLookup = std::function<std::optional<double>(QChar milkType, double snf)>;

// SNF = LR / 4 + 0.21 x FAT + the settings' SNF constant (SnfFromLr). The LR is read from
// its leading digits, the FAT as the whole text; nothing when the FAT text is no number,
// so txtSnf keeps what it showed.
std::optional<DerivedSnf> snfFromLr(const QString &lrText, const QString &fatText, double settingsSnf);

// The SNF at which the penalty is looked up (PenaltySnf): two decimals go to one, with
// x.x5 taken down (8.25 -> 8.2, 8.26 -> 8.3); any other text is read as it stands.
double roundSnfForPenalty(const QString &snfText);

// The rate text of buffalo milk (CalcBuffaloRate) at `penaltySnf`; "0" below SNF 8.
// Nothing when the FAT text is no number or the penalty cannot be read: the rate stays empty.
std::optional<QString> buffaloRate(const QString &fatText, double penaltySnf, const RateSettings &settings,
                                   const PenaltyLookup &penalty);

// The rate text of cow milk (CalcCowRate) at `penaltySnf`; "0" below SNF 7.7.
// Nothing when the penalty cannot be read.
std::optional<QString> cowRate(const QString &fatText, double penaltySnf, const RateSettings &settings,
                               const PenaltyLookup &penalty);

// One pricing of an entry screen: the rate for txtRate (empty for a milk type that is
// neither "BUFFALO" nor "COW", or when no rate could be computed) and the PenaltySnf the
// pricing shares with the other screens (nothing when the milk type priced nothing).
struct PenaltyPrice {
    std::optional<double> penaltySnf;
    QString rate;
};
PenaltyPrice penaltyRate(const QString &milkType, const QString &fatText, const QString &snfText,
                         const RateSettings &settings, const PenaltyLookup &penalty);

// txtAmount: litres x rate rounded to two decimals, ties to even; empty when either is.
QString amountText(const QString &ltrsText, const QString &rateText);

// The first row of RATE_CHART_OLD_MODEL; nothing without one (the screen then refuses to
// price). A row whose SNF constant or milk rates are missing counts as no row. A table
// that cannot be read throws services::SqlError.
std::optional<RateSettings> readRateSettings(const QSqlDatabase &main);

// The penalty schedule of the SNF database.
PenaltyLookup snfPenaltyLookup(const QSqlDatabase &snf);

} // namespace daybook
