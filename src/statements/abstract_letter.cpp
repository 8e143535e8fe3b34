/*
 * Builds, as a list of text lines, the society's letter to the dairy asking permission to withdraw
 * the fortnight's milk payment. It carries litres and amounts for the current and previous
 * fortnights and, on request, transport, sample sales and arrears. Writer holds the differences
 * between the printed page and the on-screen list: rule widths, indents and how figures are
 * written. Sums and the society come from the store through services::ignoringFailure, so a failed
 * read shows zeros or the "NA" placeholders instead of stopping the letter.
 */
#include "statements/abstract_letter.h"

#include "services/errors.h"
#include "services/numbers.h"
#include "store/statements.h"

namespace statements {
namespace {

const QString kTab = QStringLiteral("\t");
const QString kTwoTabs = QStringLiteral("\t\t");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// The dairy's address in the letter.
const QString kDairyCity = QStringLiteral("Hyderabad");

// Buffalo and cow sums for one period; typeLines adds them across both types for the totals.
struct TypePair {
    store::TypeSums buffalo, cow;
};

// Both types are read inside one guarded call and copied out only after both reads return. A
// failure in either leaves all four figures 0 rather than a mix.
TypePair periodSums(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    // Read into locals first: a failed read leaves every figure 0.
    double figures[4] = {0, 0, 0, 0};
    services::ignoringFailure("reading the fortnight's litres for the abstract letter", [&] {
        const store::TypeSums buffalo = store::periodTypeSums(db, {from, to}, QStringLiteral("B"));
        const store::TypeSums cow = store::periodTypeSums(db, {from, to}, QStringLiteral("C"));
        figures[0] = buffalo.ltrs;
        figures[1] = buffalo.amount;
        figures[2] = cow.ltrs;
        figures[3] = cow.amount;
    });
    return {{figures[0], figures[1]}, {figures[2], figures[3]}};
}

// The previous fortnight's sample sales; none when they cannot be read.
store::TypeSums sampleSales(const QSqlDatabase &db, const FortnightPeriod &p)
{
    // A failed read leaves 0 litres and a 0 amount.
    double ltrs = 0, amount = 0;
    services::ignoringFailure("reading the sample sales for the abstract letter", [&] {
        const store::TypeSums read = store::sampleSalesSums(db, {p.previousFrom, p.previousTo});
        ltrs = read.ltrs;
        amount = read.amount;
    });
    return {ltrs, amount};
}

// How one form writes its figures and rules.
class Writer {
public:
    // Any form other than Print is written as the list.
    explicit Writer(ReportForm form) : print_(form == ReportForm::Print) {}
    bool print() const { return print_; }

    // The list writes a figure plainly, the page with its decimals.
    QString figure(double value, int decimals) const
    {
        // The same value gives a fixed number of decimal places on the page and the shortest text
        // in the list.
        return print_ ? services::fixedText(value, decimals) : services::shortText(value);
    }
    // A typed amount: as typed in the list; on the page with two decimals when it reads
    // as a number.
    QString typed(const QString &text) const
    {
        if (!print_)
            return text;
        // A typed value that does not read as a number is kept as typed on both forms.
        const auto number = services::wholeNumber(text);
        return number ? services::fixedText(*number, 2) : text;
    }
    // Page rules are 82 dashes and list rules 94. The page's short rule is indented two tabs and
    // 57 dashes long, while the list reuses its full rule.
    QString rule() const { return print_ ? QString(82, u'-') : QString(94, u'-'); }
    QString shortRule() const { return print_ ? kTwoTabs + QString(57, u'-') : QString(94, u'-'); }
    // The page indents the figure lines by two tabs.
    QString line(const QString &text) const { return print_ ? kTwoTabs + text : text; }

private:
    bool print_;
};

} // namespace

QStringList dairyAddressLines()
{
    return {QStringLiteral("To."), QStringLiteral("The Manager (FO),"),
            QStringLiteral("Sri Ambrin Norvale Milk Producer's Company LTD.,"), kDairyCity + u'.'};
}

QStringList abstractLetterLines(const QSqlDatabase &db, const AbstractLetterRequest &request, ReportForm form)
{
    const Writer w(form);
    const FortnightPeriod &p = request.period;
    // These placeholders stay when the society cannot be read.
    store::SocietyAccount society{QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA"),
                                  QStringLiteral("NA")};
    services::ignoringFailure("reading the society for the abstract letter",
                              [&] { society = store::societyAccount(db); });
    QStringList lines = dairyAddressLines();
    lines << QStringList{QString(),
                         QStringLiteral("From."),
                         QStringLiteral("Milk Producers Institution. "),
                         society.name + QStringLiteral("\t( Reg No/LF No: ") + society.registrationNo +
                             QStringLiteral(". )"),
                         QString(),
                         QStringLiteral("Respected Sir,"),
                         QString(),
                         QStringLiteral("Sub:- Milk Payment For Milk Producers Reg:-"),
                         QString(),
                         QStringLiteral("Please give me permission to withdraw the amount from the bank"),
                         society.bankName + QStringLiteral(" , ") + QStringLiteral("A/C No. ") + society.accountNo,
                         QStringLiteral("for the milk payments to the producers for the supply of milk for the dates"),
                         QStringLiteral("from ") + p.from.toString(kDateFormat) + QStringLiteral(" to ") +
                             p.to.toString(kDateFormat) + QStringLiteral(" which was despatched to our dairy."),
                         QStringLiteral("We will pay this amount with in two days as per the statement and society "
                                        "records."),
                         QString(),
                         w.print() ? QStringLiteral("I am here with enclosing the statement along with this for your "
                                                    "reference.")
                                   : QStringLiteral("I am here with enclosing the statement report along with this for "
                                                    "your reference"),
                         QStringLiteral("I will take full responsibility if any mistakes found in this statement."),
                         QString(),
                         w.print() ? QString(82, u'-') : QString(118, u'-')};

    // The current fortnight: on the page its buffalo litres take one decimal, the cow and
    // total litres two.
    const TypePair current = periodSums(db, p.from, p.to);
    const QString litresHeading = QStringLiteral("Liters ") + kTwoTabs + QStringLiteral("Amount");
    lines << QStringLiteral("Current FN Statement") + (w.print() ? QStringLiteral("\t\t\t") : kTab) + litresHeading
          << w.rule();
    // cowDecimals sets the places of both the cow and the total litres; buffalo litres always take
    // 1 on the page.
    const auto typeLines = [&](const TypePair &sums, int cowDecimals) {
        const double ltrs = sums.buffalo.ltrs + sums.cow.ltrs;
        const double amount = sums.buffalo.amount + sums.cow.amount;
        lines << w.line(QStringLiteral("Buffalo Milk:") + kTwoTabs + w.figure(sums.buffalo.ltrs, 1) + kTwoTabs +
                        w.figure(sums.buffalo.amount, 2))
              << w.line(QStringLiteral("Cow Milk    :") + kTwoTabs + w.figure(sums.cow.ltrs, cowDecimals) + kTwoTabs +
                        w.figure(sums.cow.amount, 2))
              << w.shortRule()
              << w.line((w.print() ? QStringLiteral("Total       :") : QStringLiteral("Total        :")) + kTwoTabs +
                        w.figure(ltrs, cowDecimals) + kTwoTabs + w.figure(amount, 2))
              << w.shortRule();
    };
    // The current fortnight shows cow and total litres to 2 places.
    typeLines(current, 2);
    lines << QString();

    // The previous fortnight, where the transport, the sample sales and the arrears belong.
    const QString previousDates = QStringLiteral("(From ") + p.previousFrom.toString(kDateFormat) +
                                  QStringLiteral(" To ") + p.previousTo.toString(kDateFormat) + u')';
    if (w.print())
        lines << QStringLiteral("Last Fortnight Details.\t") + previousDates;
    else
        lines << QStringLiteral("Last Fortnight Details ...") << previousDates;
    lines << w.rule();
    const TypePair previous = periodSums(db, p.previousFrom, p.previousTo);
    lines << (w.print() ? QStringLiteral("\t\t\t\t\t") : QStringLiteral("Last Fortnight Statement\t")) + litresHeading
          << w.shortRule();
    // The previous fortnight shows them to 1 place.
    typeLines(previous, 1);

    if (request.withTransport) {
        // The first total adds the previous fortnight's buffalo and cow amounts to the leading
        // number of the typed centre transport: 1000 + 500 + 250 = 1750.
        const double firstTotal =
            previous.buffalo.amount + previous.cow.amount + services::leadingNumber(request.centerTransport);
        const store::TypeSums sample = sampleSales(db, p);
        // The second total adds the sample sales amount to the leading numbers of the typed dairy
        // transport and arrears.
        const double secondTotal =
            sample.amount + services::leadingNumber(request.dairyTransport) + services::leadingNumber(request.arrears);
        // A typed line puts "--" where the litres would go.
        const auto typedLine = [&](const QString &caption, const QString &text) {
            return w.line(caption + kTwoTabs + QStringLiteral("--") + kTwoTabs + w.typed(text));
        };
        const auto totalLine = [&](double value) {
            return w.line(QStringLiteral("Total Value :\t\t\t\t") + w.figure(value, 2));
        };
        lines << typedLine(QStringLiteral("C Transport :"), request.centerTransport) << w.shortRule()
              << totalLine(firstTotal) << w.shortRule();
        // Only the page separates the two transport blocks with a blank line.
        if (w.print())
            lines << QString();
        lines << w.line(QStringLiteral("Sample Sale :") + kTwoTabs + w.figure(sample.ltrs, 1) + kTwoTabs +
                        w.figure(sample.amount, 2))
              << typedLine(QStringLiteral("D Transport :"), request.dairyTransport)
              << typedLine(QStringLiteral("D Arrears   :"), request.arrears) << w.shortRule() << totalLine(secondTotal)
              << w.rule();
    }

    // Two blank lines leave room before the signature line.
    lines << QString() << QString()
          << (w.print() ? QStringLiteral("Paid Secretary\t\t\t\tPresident\t\t\tSupervisor")
                        : QStringLiteral("Paid Secretary\t\tPresident\t\tSupervisor"));
    return lines;
}

} // namespace statements
