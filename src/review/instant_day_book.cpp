#include "review/instant_day_book.h"

#include "services/errors.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "services/report_text.h"
#include "store/work_tables.h"

namespace review {
namespace {

const QString kTab = QStringLiteral("\t");

// "#0.0" / "#0.00": a Null figure leaves its column empty.
QString fixed(const QVariant &value, int decimals)
{
    return value.isNull() ? QString() : services::fixedText(value.toDouble(), decimals);
}

QString plain(const QVariant &value)
{
    if (value.isNull())
        return QString();
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber && value.typeId() != QMetaType::QString ? services::shortText(number) : value.toString();
}

// A heading without the society is still a day report: its name and number read "NA".
services::SocietyIdentity societyOrNA()
{
    services::SocietyIdentity society{QStringLiteral("NA"), QStringLiteral("NA")};
    services::ignoringFailure("reading the society for the day report", [&] { society = services::societyIdentity(); });
    return society;
}

QStringList headingLines(const QDate &date, const QString &session, const QString &rule)
{
    return {kTab + services::reportHeading(QStringLiteral("  DAYREPORT OF "), societyOrNA()) + QStringLiteral(" "),
            kTab + QStringLiteral("    Date : ") + date.toString(QStringLiteral("dd/MM/yyyy")) + kTab +
                QStringLiteral("Session: ") + session,
            rule};
}

using Sums = store::DayBookSums;

// Round(amount / litres, 2), ties to even; 0 when there is no amount, and when there
// are no litres to share it over.
QString averageRate(const Sums &s)
{
    const double amount = s.amount.toDouble();
    const double ltrs = s.ltrs.toDouble();
    if (amount == 0 || ltrs == 0)
        return services::fixedText(0, 2);
    return services::fixedText(services::roundEven(amount / ltrs, 2), 2);
}

struct Layout {
    bool sourceColumns = true; // EType and WLtrs
    ReceiptOrder order = ReceiptOrder::Producer;
    int ruleLength = kListRule;
};

QStringList dayBookLines(const QSqlDatabase &db, const QDate &date, const QString &session, const Layout &layout)
{
    const QString rule(layout.ruleLength, QLatin1Char('-'));
    QStringList lines = headingLines(date, session, rule);
    int serial = 0;
    bool cowBlock = false;
    for (const QString &type : {QStringLiteral("B"), QStringLiteral("C")}) {
        const QList<store::DayBookReceipt> receipts = store::dayBookReceipts(db, date, session, type, layout.order);
        bool first = true;
        for (const store::DayBookReceipt &r : receipts) {
            if (first) {
                QStringList heading{QStringLiteral("S No"), QStringLiteral("P No"),  QStringLiteral("Liters "),
                                    QStringLiteral("LR"),   QStringLiteral("FAT"),   QStringLiteral("SNF"),
                                    QStringLiteral("Rate"), QStringLiteral("Amount")};
                if (layout.sourceColumns)
                    heading << QStringLiteral("EType") << QStringLiteral("WLtrs");
                lines << heading.join(kTab) << kTab + kTab + r.milkType.toString() << rule;
                first = false;
            }
            QStringList row{QString::number(++serial), plain(r.producerNo), fixed(r.ltrs, 1), plain(r.lr),
                            fixed(r.fat, 1),           fixed(r.snf, 2),     fixed(r.rate, 2), fixed(r.amount, 2)};
            if (layout.sourceColumns)
                row << r.receiptType.toString() << fixed(r.weighingLtrs, 1);
            lines << row.join(kTab);
        }
        if (first)
            continue;
        cowBlock = type == u"C";
        const Sums s = store::dayBookSums(db, date, session, type);
        QString total = QStringLiteral("Total :") + kTab + kTab + fixed(s.ltrs, 1) + QString(4, u'\t') +
                        averageRate(s) + kTab + fixed(s.amount, 2);
        if (layout.sourceColumns)
            total += kTab + kTab + fixed(s.weighingLtrs, 1);
        lines << rule << total << rule;
    }
    if (cowBlock) {
        const Sums s = store::dayBookSums(db, date, session, std::nullopt);
        QString grand =
            QStringLiteral("Grand Total :") + kTab + fixed(s.ltrs, 1) + QString(5, u'\t') + fixed(s.amount, 2);
        if (layout.sourceColumns)
            grand += kTab + kTab + fixed(s.weighingLtrs, 1);
        lines << grand;
    }
    return lines;
}

} // namespace

QStringList instantDayBookLines(const QSqlDatabase &db, const QDate &date, const QString &session, ReceiptOrder order,
                                int ruleLength)
{
    return dayBookLines(db, date, session, Layout{true, order, ruleLength});
}

QStringList olderDayReportLines(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    return dayBookLines(db, date, session, Layout{false, ReceiptOrder::Producer, kListRule});
}

} // namespace review
