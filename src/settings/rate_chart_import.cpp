/*
 * Checks the rows of a loaded rate-chart sheet and turns them into chart rows, then hands the
 * storage of the chart, its list of effective dates and its report to the store layer.
 * checkChartSheet must accept a sheet before replaceRateChart is given its rows; the other two
 * functions pass straight through to the store.
 */
#include "settings/rate_chart_import.h"

#include "services/numbers.h"
#include "store/rate_settings.h"

#include <array>

namespace settings {
namespace {

// FAT, SNF, LR, rate and milk type; only the heading row is held to this width, and data rows may
// be shorter.
constexpr int kChartColumns = 5;
// Names of the four numeric columns in sheet order, indexed by the same position as `numbers` so a
// refusal can name the bad column.
const std::array<QString, 4> kNumberColumns{QStringLiteral("FAT"), QStringLiteral("SNF"), QStringLiteral("LR"),
                                            QStringLiteral("rate")};
// Appended to every refusal, since a refused sheet writes nothing.
const QString kUnchanged = QStringLiteral(" The rate chart is unchanged.");

} // namespace

ChartSheetCheck checkChartSheet(const QList<QStringList> &grid, int headingSheetRow)
{
    ChartSheetCheck check;
    // A grid holding only its heading row, or nothing at all, has no chart rows to take.
    if (grid.size() < 2) {
        check.refusal = QStringLiteral("The sheet has no rate chart rows below its heading row.") + kUnchanged;
        return check;
    }
    // The column count comes from the heading row alone.
    const qsizetype columns = grid.first().size();
    if (columns < kChartColumns) {
        check.refusal = QStringLiteral("The sheet has %1 columns; a rate chart needs five: FAT, SNF, LR, rate and "
                                       "milk type.")
                            .arg(columns) +
                        kUnchanged;
        return check;
    }
    QList<ChartSheetRow> rows;
    // Starts at 1 to skip the heading row; the first bad cell ends the whole check, so no partial
    // list of rows is returned.
    for (qsizetype i = 1; i < grid.size(); ++i) {
        const QStringList &cells = grid.at(i);
        std::array<double, 4> numbers{};
        for (size_t c = 0; c < numbers.size(); ++c) {
            // A row shorter than four cells is read with an empty text for each missing cell, so
            // the gap is checked like any other cell.
            const QString text = c < size_t(cells.size()) ? cells.at(qsizetype(c)) : QString();
            const std::optional<double> value = services::wholeNumber(text.trimmed());
            if (!value) {
                check.refusal = QStringLiteral("Row %1: the %2 \"%3\" is not a number.")
                                    .arg(headingSheetRow + int(i))
                                    .arg(kNumberColumns.at(c), text) +
                                kUnchanged;
                return check;
            }
            numbers.at(c) = *value;
        }
        // A missing fifth cell gives an empty milk type, which is not refused here.
        const QString milkType = cells.size() > 4 ? cells.at(4).trimmed() : QString();
        // Only FAT, SNF and LR are rounded to 4 decimals; the rate is kept as read.
        rows << ChartSheetRow{services::roundEven(numbers[0], 4), services::roundEven(numbers[1], 4),
                              services::roundEven(numbers[2], 4), numbers[3], milkType};
    }
    check.rows = rows;
    return check;
}

void replaceRateChart(QSqlDatabase main, const QDate &effectiveDate, const QList<ChartSheetRow> &rows)
{
    QList<store::RateChartRow> chart;
    chart.reserve(rows.size());
    // Copies each checked row field by field into the store's row type, keeping sheet order.
    for (const ChartSheetRow &row : rows)
        chart << store::RateChartRow{row.fat, row.snf, row.lr, row.rate, row.milkType};
    store::replaceRateChart(main, effectiveDate, chart);
}

QList<QDate> rateChartEffectiveDates(const QSqlDatabase &main)
{
    return store::rateChartEffectiveDates(main);
}

void fillRateChartReport(QSqlDatabase main, const QDate &effectiveDate)
{
    store::fillRateChartReport(main, effectiveDate);
}

} // namespace settings
