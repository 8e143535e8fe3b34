// What the monthly statement and the yearly acquittance register cost against the bare
// SQL that sums the same receipts. The statement of both kinds side by side over the
// last whole month, every producer of the society; the floor is one grouped SELECT of
// each producer's litres and amount per milk type over the month. The acquittance
// register over the last year, printed (each producer's litres, amount, recoveries and
// net) and as its template's work table (a row per producer, session and milk type, the
// recoveries on each producer's last row); each floor is the grouped SELECT of the same
// sums and of the recoveries.
//
//   periodic_registers <folder made by generate_society> [runs]
//
// The society's DATA/ is copied to a temporary folder first, so the generated folder is
// never written. Each figure is the median of the runs, after a warm-up.

#include "bench_ratio.h"
#include "registers/acquittance_register.h"
#include "registers/monthly_statement.h"
#include "services/database.h"
#include "services/sql.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        err << "usage: periodic_registers <folder made by generate_society> [runs]" << Qt::endl;
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 5;
    QTemporaryDir home;
    if (const auto error = bench::openCopiedSociety(argv[1], home)) {
        err << *error << Qt::endl;
        return 1;
    }
    bool within = true;
    {
        QSqlDatabase db = services::mainDb();
        const QDate last = QDate::fromString(
            services::scalar(db, QStringLiteral("SELECT max(receipt_date) FROM MILK_RECEIPTS")).toString(),
            Qt::ISODate);
        if (!last.isValid()) {
            err << "the folder holds no receipts" << Qt::endl;
            return 1;
        }
        const QDate monthStart = QDate(last.year(), last.month(), 1).addMonths(-1);
        const registers::RangeRequest month{monthStart,
                                            QDate(monthStart.year(), monthStart.month(), monthStart.daysInMonth()), 0,
                                            1e9, registers::Kind::BuffaloAndCow};
        const QDate yearFrom = last.addYears(-1).addDays(1);
        const QVariantMap monthDates{{QStringLiteral("from"), services::isoDate(month.from)},
                                     {QStringLiteral("to"), services::isoDate(month.to)}};
        const QVariantMap yearDates{{QStringLiteral("from"), services::isoDate(yearFrom)},
                                    {QStringLiteral("to"), services::isoDate(last)}};
        services::runSql(db, QStringLiteral(R"(DELETE FROM RECOVERIES_ENTRY)"));
        services::runSql(db, QStringLiteral(R"(
            INSERT INTO RECOVERIES_ENTRY (recovery_date, recovery_name, producer_no, amount)
            SELECT :to, 'FEED', pno, 50 + pno % 400 FROM PRODUCERS WHERE pno % 10 = 0)"),
                         yearDates);
        out << "month " << month.from.toString(QStringLiteral("dd/MM/yyyy")) << " to "
            << month.to.toString(QStringLiteral("dd/MM/yyyy")) << ", year "
            << yearFrom.toString(QStringLiteral("dd/MM/yyyy")) << " to " << last.toString(QStringLiteral("dd/MM/yyyy"))
            << ", "
            << services::scalar(db, QStringLiteral(R"(SELECT count(*) FROM MILK_RECEIPTS
                                    WHERE receipt_date >= :from AND receipt_date <= :to)"),
                                yearDates)
                   .toInt()
            << " receipts in the year, median of " << runs << " runs" << Qt::endl;

        const double monthly = bench::compare(
            out, "monthly statement, both kinds", runs,
            [&] { registers::monthlyStatement(db, month, registers::Form::Print); },
            [&] {
                bench::readAll(services::runSql(db, QStringLiteral(R"(
                    SELECT producer_no, milk_type, total(ltrs), total(amount) FROM MILK_RECEIPTS
                    WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
                    GROUP BY producer_no, milk_type)"),
                                                monthDates));
            });
        const registers::RangeRequest year{yearFrom, last, 0, 1e9, registers::Kind::BuffaloAndCow};
        const QString recoveriesSql = QStringLiteral(R"(
            SELECT producer_no, total(amount) FROM RECOVERIES_ENTRY
            WHERE recovery_date >= :from AND recovery_date <= :to GROUP BY producer_no)");
        const double acquittance = bench::compare(
            out, "yearly acquittance register, printed", runs,
            [&] { registers::acquittanceRegister(db, year, registers::Form::Print); },
            [&] {
                bench::readAll(services::runSql(db, QStringLiteral(R"(
                    SELECT producer_no, total(ltrs), total(amount) FROM MILK_RECEIPTS
                    WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
                    GROUP BY producer_no)"),
                                                yearDates));
                bench::readAll(services::runSql(db, recoveriesSql, yearDates));
            });
        const double rows = bench::compare(
            out, "yearly acquittance register, template rows", runs,
            [&] { registers::fillAcquittanceRows(db, yearFrom, last); },
            [&] {
                bench::readAll(services::runSql(db, QStringLiteral(R"(
                    SELECT producer_no, producer_name, milk_session, milk_type, total(ltrs), total(amount)
                    FROM MILK_RECEIPTS
                    WHERE receipt_date >= :from AND receipt_date <= :to AND record_status = 'Active'
                    GROUP BY producer_no, producer_name, milk_session, milk_type)"),
                                                yearDates));
                bench::readAll(services::runSql(db, recoveriesSql, yearDates));
            });
        within = monthly <= 1.5 && acquittance <= 1.5 && rows <= 1.5;
        out << (within ? "within" : "beyond") << " the target of 1.5" << Qt::endl;
    }
    services::closeDatabases();
    return 0;
}
