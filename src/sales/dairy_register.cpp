/*
 * Builds both dairy registers as lists of text lines whose fields are separated by tabs. Both walk
 * every day from From to To inclusive. For each session with receipts of the chosen milk type,
 * they read the first invoice row of that day, session and milk type, and the society's sums of
 * active receipts. They then write a line with the dairy-minus-society differences, and a closing
 * line sums the whole period straight from the tables. Every read goes through Reads, which turns
 * a failed query into zero figures so a report is still produced.
 */
#include "sales/dairy_register.h"

#include "sales/dairy_invoices.h"
#include "services/errors.h"
#include "services/numbers.h"
#include "services/report_text.h"
#include "services/sql.h"

namespace sales {
namespace {

using services::roundEven;
using services::shortText;

// The field separator of every figure line; the Grand Total step in dairyRegister splits on it
// again to blank two fields.
const QString kTab = QStringLiteral("\t");
const QString kTitle = QStringLiteral("    DAIRY REGISTER REPORT    ");

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString figures(std::initializer_list<QString> fields)
{
    return QStringList(fields).join(kTab);
}

// The register's reads: a read that fails counts as one without rows, so its figures
// are 0 and the report goes on; a missing figure counts as 0.
class Reads {
public:
    // The invoice table keys the milk type by the full word, while the receipts use receiptCode's
    // form, so both are fixed here once from the request. Database and request are held by
    // reference, so a Reads must not outlive them.
    Reads(const QSqlDatabase &db, const DairyRegisterRequest &request)
        : db_(db), request_(request), invoiceWord_(request.buffalo ? QStringLiteral("BUFFALO") : QStringLiteral("COW")),
          code_(receiptCode(invoiceWord_))
    {
    }

    QStringList sessions(const QDate &day) const
    {
        // Sessions come from the day's receipts of the milk type whatever their record status, not
        // from the invoices. A session without an invoice row still gets a line of zero dairy
        // figures, and an invoice session without receipts gets no line.
        QStringList found;
        read([&] {
            QSqlQuery q =
                services::runSql(db_,
                                 QStringLiteral("SELECT DISTINCT milk_session FROM MILK_RECEIPTS "
                                                "WHERE receipt_date = :day AND milk_type = :code "
                                                "ORDER BY milk_session"),
                                 {{QStringLiteral("day"), services::isoDate(day)}, {QStringLiteral("code"), code_}});
            while (q.next())
                found << q.value(0).toString();
        });
        return found;
    }

    // The first invoice row of the day, session and milk type: the named columns.
    QList<double> invoice(const QDate &day, const QString &session, const QString &columns) const
    {
        // One value per comma-separated column, preset to 0: "kgs, ltrs, fat, snf" has three
        // commas and gives four values. With no invoice row or a failed read they stay 0. The
        // columns text goes straight into the SQL, so callers pass only their own fixed column
        // lists.
        QList<double> values(columns.count(u',') + 1, 0.0);
        read([&] {
            QSqlQuery q = services::runSql(db_,
                                           QStringLiteral("SELECT %1 FROM DAIRY_INVOICE WHERE receipt_date = :day "
                                                          "AND milk_session = :session AND milk_type = :type LIMIT 1")
                                               .arg(columns),
                                           {{QStringLiteral("day"), services::isoDate(day)},
                                            {QStringLiteral("session"), session},
                                            {QStringLiteral("type"), invoiceWord_}});
            if (q.next()) {
                for (int i = 0; i < values.size(); ++i)
                    values[i] = q.value(i).toDouble();
            }
        });
        return values;
    }

    // The society's litres and amount of the session's active receipts.
    std::pair<double, double> society(const QDate &day, const QString &session) const
    {
        // The same day is passed as both from and to, but this statement names no :to, so sums
        // binds only the day, the code and the session.
        return sums(QStringLiteral("SELECT total(ltrs), total(amount) FROM MILK_RECEIPTS WHERE receipt_date = :from "
                                   "AND milk_session = :session AND milk_type = :code AND record_status = 'Active'"),
                    day, day, session);
    }

    std::pair<double, double> societyOfPeriod() const
    {
        // The null session keeps :session unbound, matching this statement, which sums over every
        // session of the period.
        return sums(QStringLiteral("SELECT total(ltrs), total(amount) FROM MILK_RECEIPTS WHERE receipt_date >= :from "
                                   "AND receipt_date <= :to AND milk_type = :code AND record_status = 'Active'"),
                    request_.from, request_.to, QString());
    }

    // The named sums of every invoice row of the period and milk type.
    QList<double> invoicesOfPeriod(const QString &sums) const
    {
        // As in invoice, one slot per comma. The columns are aggregates without grouping, so one
        // row comes back even when the period has no invoice rows.
        QList<double> values(sums.count(u',') + 1, 0.0);
        read([&] {
            QSqlQuery q = services::runSql(db_,
                                           QStringLiteral("SELECT %1 FROM DAIRY_INVOICE WHERE receipt_date >= :from "
                                                          "AND receipt_date <= :to AND milk_type = :type")
                                               .arg(sums),
                                           {{QStringLiteral("from"), services::isoDate(request_.from)},
                                            {QStringLiteral("to"), services::isoDate(request_.to)},
                                            {QStringLiteral("type"), invoiceWord_}});
            if (q.next()) {
                for (int i = 0; i < values.size(); ++i)
                    values[i] = q.value(i).toDouble();
            }
        });
        return values;
    }

    QStringList heading() const { return {services::reportHeading(kTitle, services::societyOrNA()) + u' '}; }

private:
    template <class Read> static void read(Read &&r)
    {
        // Each lambda writes into variables its caller preset to 0, so a failed read leaves those
        // zeros in place.
        services::ignoringFailure("a dairy register figure", std::forward<Read>(r));
    }

    std::pair<double, double> sums(const QString &sql, const QDate &from, const QDate &to, const QString &session) const
    {
        std::pair<double, double> result{0, 0};
        read([&] {
            // :from and :code are always bound; :to only when the statement names it, and :session
            // only when a session is given. This way each of the two statements gets exactly its
            // own placeholders.
            QVariantMap binds{{QStringLiteral("from"), services::isoDate(from)}, {QStringLiteral("code"), code_}};
            if (sql.contains(QLatin1String(":to")))
                binds.insert(QStringLiteral("to"), services::isoDate(to));
            if (!session.isNull())
                binds.insert(QStringLiteral("session"), session);
            QSqlQuery q = services::runSql(db_, sql, binds);
            if (q.next())
                result = {q.value(0).toDouble(), q.value(1).toDouble()};
        });
        return result;
    }

    const QSqlDatabase &db_;
    const DairyRegisterRequest &request_;
    QString invoiceWord_;
    QString code_;
};

// The dairy's rate for a session: buffalo milk is priced on FAT alone, cow milk on FAT plus SNF,
// both rounded to 2 decimals. Example: rate 600 and FAT 6.5 give 39.00 for buffalo; rate 300, FAT
// 4.0 and SNF 8.5 give 37.50 for cow.
double kilogramRate(bool buffalo, double rate, double fat, double snf)
{
    return buffalo ? roundEven(rate * fat / 100, 2) : roundEven((fat + snf) * rate / 100, 2);
}

} // namespace

// The typed rate is read by its leading number, and each session's invoice KGs and litres are
// priced again with kilogramRate; the amounts stored on the invoice are not read. Print and View
// differ in rule width, heading text, rounding and column layout.
QStringList dairyRegisterReport(const QSqlDatabase &db, const DairyRegisterRequest &request, ReportForm form)
{
    const bool print = form == ReportForm::Print;
    const Reads reads(db, request);
    const double rate = services::leadingNumber(request.dairyRateText);
    const QString rule(print ? 124 : 170, u'-');
    QStringList lines = reads.heading();
    lines << QStringLiteral("    For The Dates From : ") + dayText(request.from) + QStringLiteral(" To Date : ") +
                 dayText(request.to);
    if (print)
        lines << QStringLiteral("\t\t") +
                     (request.buffalo ? QStringLiteral("BUFFALO MILK") : QStringLiteral("COW MILK")) +
                     QStringLiteral(" -  Dairy Rate @ ") + request.dairyRateText;
    else
        lines << QStringLiteral("\t      ") +
                     (request.buffalo ? QStringLiteral("Buffalo Milk") : QStringLiteral("Cow Milk")) +
                     QStringLiteral(" -  Dairy Rate @ ") + request.dairyRateText;
    lines << rule;
    if (print)
        lines << QStringLiteral(
            "Date\tDay\tKGs\tLiters\tFAT\tSNF\tKGAmt\tLtrAmt\tSLtrs\tSAmt\t\t+/-Ltrs\t+/-KGAmt\t+/-LtrAmt");
    else
        lines << QStringLiteral(
            "Date  Day    KGs\tLiters\tDFAT\tDSNF\tDKGAmt\tDLtrAmt\tSLiters\tSAmt\tDi Ltrs\tDiKGAmt\tDiLtrAmt");
    lines << rule;

    double kgAmounts = 0;
    double ltrAmounts = 0;
    for (QDate day = request.from; day <= request.to; day = day.addDays(1)) {
        for (const QString &session : reads.sessions(day)) {
            QList<double> inv = reads.invoice(day, session, QStringLiteral("kgs, ltrs, fat, snf"));
            // In print the figures are rounded first (KGs to 2, litres to 1, FAT and SNF to 2), so
            // the printed amounts follow from the printed figures; View prices the unrounded
            // values.
            if (print)
                inv = {roundEven(inv[0], 2), roundEven(inv[1], 1), roundEven(inv[2], 2), roundEven(inv[3], 2)};
            const double kgRate = kilogramRate(request.buffalo, rate, inv[2], inv[3]);
            // Example, print, buffalo, rate 600: an invoice of 100.456 KGs, 97.54 litres and FAT
            // 6.5 becomes 100.46 and 97.5. kgRate is 39.00, KGAmt 3917.94 and LtrAmt 3802.50.
            // Against society figures of 97.0 litres and 3800.00, the differences are 0.5, 117.94
            // and 2.50.
            const double kgAmount = roundEven(kgRate * inv[0], 2);
            const double ltrAmount = roundEven(kgRate * inv[1], 2);
            // The period's amounts are the sums of the listed session amounts. Print rounds each
            // running sum to 2 at every step; View leaves it as it adds up.
            kgAmounts = print ? roundEven(kgAmounts + kgAmount, 2) : kgAmounts + kgAmount;
            ltrAmounts = print ? roundEven(ltrAmounts + ltrAmount, 2) : ltrAmounts + ltrAmount;
            const auto [sl, sa] = reads.society(day, session);
            // The society figures are rounded before the differences, so each difference is taken
            // between the values shown on the line.
            const double societyLtrs = roundEven(sl, 1);
            const double societyAmount = roundEven(sa, 2);
            // Differences are dairy minus society: litres, then the KG amount and the litre
            // amount, each set against the same society amount.
            const QString differences = figures({shortText(roundEven(inv[1] - societyLtrs, 1)),
                                                 shortText(roundEven(kgAmount - societyAmount, 2)),
                                                 shortText(roundEven(ltrAmount - societyAmount, 2))});
            const QString dairy = figures({shortText(inv[1]), shortText(inv[2]), shortText(inv[3]), shortText(kgAmount),
                                           shortText(ltrAmount), shortText(societyLtrs), shortText(societyAmount)});
            // The print line puts an empty field before the differences to match the double tab in
            // its heading; the View line joins day and session with spaces instead.
            if (print)
                lines << figures(
                    {QString::number(day.day()), session, shortText(inv[0]), dairy, QString(), differences});
            else
                lines << QString::number(day.day()) + QStringLiteral("     ") + session + QStringLiteral("     ") +
                             figures({shortText(inv[0]), dairy, differences});
        }
    }

    lines << rule;
    // The period's KGs and litres are summed over every invoice row of the period and milk type,
    // including sessions with no receipts. They can therefore differ from the sum of the listed
    // lines, while the amount totals are the running sums above.
    const QList<double> period = reads.invoicesOfPeriod(QStringLiteral("total(kgs), total(ltrs)"));
    const double totalKgs = roundEven(period[0], 2);
    const double totalLtrs = roundEven(period[1], 1);
    const auto [sl, sa] = reads.societyOfPeriod();
    const double societyLtrs = roundEven(sl, 1);
    const double societyAmount = roundEven(sa, 2);
    const QString totals = figures({shortText(totalLtrs), QString(), QString(), shortText(kgAmounts),
                                    shortText(ltrAmounts), shortText(societyLtrs), shortText(societyAmount)});
    // The litres difference is rounded to 1 decimal in print and to 2 in View.
    const QString differences = figures({shortText(roundEven(totalLtrs - societyLtrs, print ? 1 : 2)),
                                         shortText(roundEven(kgAmounts - societyAmount, 2)),
                                         shortText(roundEven(ltrAmounts - societyAmount, 2))});
    // The printed totals stand under their headings: the Day column and the empty column
    // before the differences are kept.
    if (print)
        lines << figures({QStringLiteral("Total : "), QString(), shortText(totalKgs), totals, QString(), differences});
    else
        lines << QStringLiteral("Total           ") + figures({shortText(totalKgs), totals, differences});
    lines << rule;
    if (print)
        lines << QString() << QString() << QString() << QString()
              << QStringLiteral("Paid Secretary\t\t\t\t\tPresident\t\t\t\tSupervisor");
    return lines;
}

// Prices nothing: it shows the invoice's stored dairy_amount and producer_amount under KGAmt and
// LtrAmt, and it passes the society sums on without rounding them.
QStringList dairyRegister(const QSqlDatabase &db, const DairyRegisterRequest &request, ReportForm form)
{
    const bool print = form == ReportForm::Print;
    const Reads reads(db, request);
    const QString rule(print ? 109 : 176, u'-');
    QStringList lines = reads.heading();
    lines << (request.buffalo ? QStringLiteral("Buffalo Milk ") : QStringLiteral("Cow Milk ")) +
                 QStringLiteral(" For The Dates From : ") + dayText(request.from) + QStringLiteral(" To Date : ") +
                 dayText(request.to);
    lines << rule;
    if (print)
        lines << QString();
    lines << QStringLiteral("Date\tDay\tKGs\tLtrs\tFAT\tSNF\tKGAmt\tLtrAmt\tSLtrs\tSAmt\tDLtrs\tDKGAmt\tDLtrAmt")
          << rule;

    // dairy must hold six values in the order kgs, ltrs, fat, snf, dairy_amount, producer_amount.
    // Indexes 1, 4 and 5 give the litres and the two amounts that are set against the society's
    // litres and amount, each difference rounded to 2.
    const auto line = [](const QList<double> &dairy, double societyLtrs, double societyAmount) {
        QStringList fields;
        for (double v : dairy)
            fields << shortText(v);
        fields << shortText(societyLtrs) << shortText(societyAmount) << shortText(roundEven(dairy[1] - societyLtrs, 2))
               << shortText(roundEven(dairy[4] - societyAmount, 2))
               << shortText(roundEven(dairy[5] - societyAmount, 2));
        return fields.join(kTab);
    };
    for (QDate day = request.from; day <= request.to; day = day.addDays(1)) {
        for (const QString &session : reads.sessions(day)) {
            const QList<double> inv =
                reads.invoice(day, session, QStringLiteral("kgs, ltrs, fat, snf, dairy_amount, producer_amount"));
            const auto [sl, sa] = reads.society(day, session);
            lines << figures({QString::number(day.day()), session, line(inv, sl, sa)});
        }
    }
    lines << rule;
    // The two constant 0 columns hold the FAT and SNF places, so line's indexes 4 and 5 still
    // reach the amount sums.
    const QList<double> period = reads.invoicesOfPeriod(
        QStringLiteral("total(kgs), total(ltrs), 0, 0, total(dairy_amount), total(producer_amount)"));
    const auto [sl, sa] = reads.societyOfPeriod();
    // The Grand Total stands under the headings: its label fills the Date and Day columns
    // and the FAT and SNF columns stay empty.
    const QString total = QStringLiteral("Grand Total :\t\t") + line(period, sl, sa);
    // The split gives "Grand Total :", an empty Day field, KGs, Ltrs, then the two placeholder
    // zeros at places 4 and 5. Those two places are blanked so FAT and SNF show nothing.
    QStringList fields = total.split(kTab);
    fields[4].clear();
    fields[5].clear();
    lines << fields.join(kTab) << rule;
    if (print)
        lines << QString() << QString() << QString()
              << QStringLiteral("Paid Secretary\t\t\t\tPresident\t\t\tSupervisor");
    return lines;
}

} // namespace sales
