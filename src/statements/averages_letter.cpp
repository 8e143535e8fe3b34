/*
 * Writes the averages letter as a list of tab-separated lines: the dairy address and request text,
 * a litres and amounts statement for buffalo ("B") and cow ("C") milk, the fat and SNF kilograms,
 * the period's recoveries by name, and the signature line. Each block of database reads runs
 * inside services::ignoringFailure, and its results are copied out only after every read of that
 * block has returned. A failure therefore leaves the block's preset values in place. The form
 * chooses an 82-dash rule for print and a 118-dash rule for the view, and it shifts single and
 * double tabs so the columns line up in each.
 */
#include "statements/averages_letter.h"

#include "services/errors.h"
#include "services/numbers.h"
#include "statements/abstract_letter.h"
#include "store/statements.h"

namespace statements {
namespace {

const QString kTab = QStringLiteral("\t");
const QString kTwoTabs = QStringLiteral("\t\t");
const QString kFourSpaces = QStringLiteral("    ");

QString plain(double value)
{
    return services::shortText(value);
}

// value / by, rounded to 2 places, ties to even; 0 when there is nothing to divide by.
double average(double value, double by)
{
    // For example, 1000 litres over 15 days gives 66.67. A by of 0, such as a period with no cow
    // litres, gives 0 in place of a division by zero.
    return by == 0 ? 0 : services::roundEven(value / by, 2);
}

} // namespace

QStringList averagesLetterLines(const QSqlDatabase &db, const QDate &from, const QDate &to, const QString &societyName,
                                ReportForm form)
{
    const bool print = form == ReportForm::Print;
    const QString rule(print ? 82 : 118, u'-');
    const QString dateFormat = QStringLiteral("dd/MM/yyyy");
    const store::Period period{from, to};
    // All four fields start as "NA" and are replaced only when the society read succeeds, so the
    // account line is still written.
    store::SocietyAccount society{QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA"),
                                  QStringLiteral("NA")};
    services::ignoringFailure("reading the society for the averages letter",
                              [&] { society = store::societyAccount(db); });

    // The letter starts from the same dairy address lines as the abstract letter.
    QStringList lines = dairyAddressLines();
    lines << QString() << QStringLiteral("Respected Sir,") << QString()
          << kTab + QStringLiteral("    Sub:- Milk Payment For Milk Producers Reg:-") << QString()
          << kFourSpaces + QStringLiteral("The statement of the Buffalo and Cow milk Liters and Value for the")
          << QStringLiteral("Fort night ") + from.toString(dateFormat) + QStringLiteral(" to ") +
                 to.toString(dateFormat) + QStringLiteral(" for the payments to the milk producers")
          << QStringLiteral("of the ") + societyName +
                 QStringLiteral(" Milk Producers Institution is been enclosed here with. ")
          << QString()
          << kFourSpaces + QStringLiteral("I request your goodselves to give permission to withdraw the same amount")
          << QStringLiteral("from our MPI joint account ( ") + society.accountNo + u' ' + society.bankName +
                 QStringLiteral(" ).")
          << QString()
          << kFourSpaces + QStringLiteral("We will pay this amount with in three days as per the statement and the")
          << QStringLiteral("aqudance report of the same will be produced with next Fort night Statement.") << QString()
          << kFourSpaces + (print
                                ? QStringLiteral("I will take responsibility if any mistakes found in this statement.")
                                : QStringLiteral("I will take responsibility if any mistakes found in this statement "
                                                 "now and later."));
    // Print puts a blank line before the rule. The view puts the rule first and two blank lines
    // after it.
    if (print)
        lines << QString() << rule;
    else
        lines << rule << QString() << QString();

    // The statement: litres and amounts as summed, only the averages rounded.
    double figures[4] = {0, 0, 0, 0};
    // Both types are read before any figure is set, so a failed cow read leaves the buffalo
    // figures at 0 too.
    services::ignoringFailure("reading the period's litres for the averages letter", [&] {
        const store::TypeSums buffalo = store::periodTypeSums(db, period, QStringLiteral("B"));
        const store::TypeSums cow = store::periodTypeSums(db, period, QStringLiteral("C"));
        figures[0] = buffalo.ltrs;
        figures[1] = buffalo.amount;
        figures[2] = cow.ltrs;
        figures[3] = cow.amount;
    });
    // Days count both ends: the 1st to the 15th gives daysTo 14, plus 1, so 15.
    const double days = from.daysTo(to) + 1;
    // The columns are litres, amount, litres a day over the period, and rate as amount per litre.
    // With 1500 litres, 45000 and 15 days, the averages are 100 and 30. The tab after the amount
    // is single in print and double in the view, and the reverse holds before the rate.
    const auto statementLine = [&](const QString &caption, double ltrs, double amount) {
        return caption + kTwoTabs + plain(ltrs) + kTwoTabs + plain(amount) + (print ? kTab : kTwoTabs) +
               plain(average(ltrs, days)) + (print ? kTwoTabs : kTab) + plain(average(amount, ltrs));
    };
    // The total line passes the summed litres and amounts, so its averages are worked from the
    // totals and not averaged from the two lines above.
    lines << (print ? QStringLiteral("Statement Ltrs & Val\tLiters \t\tAmount\t\tAvgLtrs\t\tAvgRate")
                    : QStringLiteral("Current FN Statement\tLiters \t\tAmount\t\tAvgLtrs\tAvgRate"))
          << rule
          << statementLine(print ? QStringLiteral("Buffalo Milk :") : QStringLiteral("Buffalo Milk:"), figures[0],
                           figures[1])
          << statementLine(print ? QStringLiteral("Cow Milk     :") : QStringLiteral("Cow Milk    :"), figures[2],
                           figures[3])
          << rule
          << statementLine(print ? QStringLiteral("Total        :") : QStringLiteral("Total          :"),
                           figures[0] + figures[2], figures[1] + figures[3])
          << rule << QString();

    // The fat and SNF kilograms, with no total line.
    store::TypeKgs kgs[2];
    services::ignoringFailure("reading the period's kilograms for the averages letter", [&] {
        const store::TypeKgs buffalo = store::periodTypeKgs(db, period, QStringLiteral("B"));
        const store::TypeKgs cow = store::periodTypeKgs(db, period, QStringLiteral("C"));
        kgs[0] = buffalo;
        kgs[1] = cow;
    });
    // Average FAT is 100 times the fat kilograms over the kilograms, a percentage: 65 fat kg in
    // 1000 kg gives 6.5. No kilograms gives 0.
    const auto kgLine = [&](const QString &caption, const store::TypeKgs &k) {
        return caption + kTwoTabs +
               QStringList{plain(k.kgs), plain(k.kgFat), plain(k.kgSnf), plain(average(100 * k.kgFat, k.kgs)),
                           plain(average(100 * k.kgSnf, k.kgs))}
                   .join(kTab);
    };
    lines << (print ? QStringLiteral("Avg FAT & SNF") : QStringLiteral("FN Avg FAT & SNF")) +
                 QStringLiteral("\t\tKGs\tKGFat\tKGSnf\tAvgFat\tAvtSnf")
          << rule << kgLine(QStringLiteral("Buffalo Milk :"), kgs[0])
          << kgLine(QStringLiteral("Cow Milk     :"), kgs[1]) << rule << QString();

    // The society's recoveries of the period, whoever delivered.
    lines << QStringLiteral("SUMMERY OF RECOVERIES") << rule;
    QList<store::NamedRecovery> recoveries;
    double totalRecovery = 0;
    // The names and the total come from separate queries, so the total is not summed from the
    // listed lines. If either read fails, the list stays empty and the total stays 0.
    services::ignoringFailure("reading the period's recoveries for the averages letter", [&] {
        const QList<store::NamedRecovery> named = store::recoveriesByName(db, period);
        const double total = store::periodRecoveryTotal(db, period);
        recoveries = named;
        totalRecovery = total;
    });
    for (const store::NamedRecovery &r : recoveries)
        lines << r.name + kTab + u':' + (print ? kTab : kTwoTabs) + plain(r.amount);
    lines << rule << QStringLiteral("TOTAL RECOVERY:") + kTwoTabs + plain(totalRecovery) << rule;
    lines << QString();
    // Print gets a second blank line before the signatures.
    if (print)
        lines << QString();
    lines << (print ? QStringLiteral("Paid Secretary\t\t\t\tPresident\t\t\tSupervisor")
                    : QStringLiteral("Paid Secretary\t\t\tPresident\t\t\tSupervisor"));
    return lines;
}

} // namespace statements
