#include "review/instant_day_book.h"

#include "store/receipts.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/report_file.h"
#include "services/report_text.h"
#include "services/sql.h"

#include <QDebug>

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

services::SocietyIdentity societyOrNA()
{
    try {
        return services::societyIdentity();
    } catch (const services::SqlError &e) {
        qWarning().noquote() << "society not read:" << e.message;
        return {QStringLiteral("NA"), QStringLiteral("NA")};
    }
}

QStringList headingLines(const QDate &date, const QString &session, const QString &rule)
{
    return {kTab + services::reportHeading(QStringLiteral("  DAYREPORT OF "), societyOrNA()) + QStringLiteral(" "),
            kTab + QStringLiteral("    Date : ") + date.toString(QStringLiteral("dd/MM/yyyy")) + kTab +
                QStringLiteral("Session: ") + session,
            rule};
}

struct Sums {
    QVariant ltrs, amount, weighingLtrs;
};

Sums sums(const QSqlDatabase &db, const QVariantMap &binds, bool oneType)
{
    QSqlQuery q =
        services::runSql(db,
                         QStringLiteral("SELECT sum(ltrs), sum(amount), sum(weighing_ltrs) FROM MILK_RECEIPTS "
                                        "WHERE receipt_date = :d AND milk_session = :s AND record_status = 'Active'") +
                             (oneType ? QStringLiteral(" AND milk_type = :t") : QString()),
                         binds);
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2)};
}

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
    QVariantMap binds{{QStringLiteral("d"), services::isoDate(date)}, {QStringLiteral("s"), session}};
    const QString orderBy =
        layout.order == ReceiptOrder::Producer ? QStringLiteral("producer_no") : QStringLiteral("record_no");
    int serial = 0;
    bool cowBlock = false;
    for (const QString &type : {QStringLiteral("B"), QStringLiteral("C")}) {
        binds.insert(QStringLiteral("t"), type);
        QSqlQuery q =
            services::runSql(db,
                             QStringLiteral("SELECT milk_type, producer_no, ltrs, lr, fat, snf, rate, amount, "
                                            "receipt_type, weighing_ltrs FROM MILK_RECEIPTS "
                                            "WHERE receipt_date = :d AND milk_session = :s AND milk_type = :t "
                                            "AND record_status = 'Active' ORDER BY ") +
                                 orderBy + QStringLiteral(", record_no"),
                             binds);
        bool first = true;
        while (q.next()) {
            if (first) {
                QStringList heading{QStringLiteral("S No"), QStringLiteral("P No"),  QStringLiteral("Liters "),
                                    QStringLiteral("LR"),   QStringLiteral("FAT"),   QStringLiteral("SNF"),
                                    QStringLiteral("Rate"), QStringLiteral("Amount")};
                if (layout.sourceColumns)
                    heading << QStringLiteral("EType") << QStringLiteral("WLtrs");
                lines << heading.join(kTab) << kTab + kTab + q.value(0).toString() << rule;
                first = false;
            }
            QStringList row{QString::number(++serial), plain(q.value(1)),    fixed(q.value(2), 1),
                            plain(q.value(3)),         fixed(q.value(4), 1), fixed(q.value(5), 2),
                            fixed(q.value(6), 2),      fixed(q.value(7), 2)};
            if (layout.sourceColumns)
                row << q.value(8).toString() << fixed(q.value(9), 1);
            lines << row.join(kTab);
        }
        if (first)
            continue;
        cowBlock = type == u"C";
        const Sums s = sums(db, binds, true);
        QString total = QStringLiteral("Total :") + kTab + kTab + fixed(s.ltrs, 1) + QString(4, u'\t') +
                        averageRate(s) + kTab + fixed(s.amount, 2);
        if (layout.sourceColumns)
            total += kTab + kTab + fixed(s.weighingLtrs, 1);
        lines << rule << total << rule;
    }
    if (cowBlock) {
        binds.remove(QStringLiteral("t"));
        const Sums s = sums(db, binds, false);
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
