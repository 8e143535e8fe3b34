#pragma once
// The society's own milk sales: local sales and sample sales, each booked per date,
// session and milk type as one total of litres at the sale rate of the milk type, and
// the two rate lists (one rate per milk type) the entry looks up.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <optional>

namespace sales {

enum class SaleKind { Local, Sample };

const QString kBuffalo = QStringLiteral("BUFFALO");
const QString kCow = QStringLiteral("COW");
const QStringList kMilkTypes{kBuffalo, kCow};
const QStringList kSessions{QStringLiteral("AM"), QStringLiteral("PM")};

// LOCAL_SALE_RATES or SAMPLE_SALE_RATES.
QString rateTable(SaleKind kind);
// LOCAL_SALES or SAMPLE_SALES.
QString salesTable(SaleKind kind);

// The local tables are made by the program when missing; the sample tables ship with
// the database. Errors are passed over: an existing table stays as it is.
void makeLocalTables(const QSqlDatabase &db);

// ---- Sale rates ----------------------------------------------------------------------

// The rate list's grid rows: milk_type, rate (the sample list newest effective date first).
QSqlQuery rateRows(const QSqlDatabase &db, SaleKind kind);

// Stores the milk type's rate, changing its row when there is one. The sample list's row
// carries `effectiveDate`. The milk type is one of kMilkTypes.
void saveRate(const QSqlDatabase &db, SaleKind kind, const QString &milkType, double rate,
              const QDate &effectiveDate = {});

void deleteRate(const QSqlDatabase &db, SaleKind kind, const QString &milkType);

// The milk type's rate, 0 when the list has no row for it.
double rateOf(const QSqlDatabase &db, SaleKind kind, const QString &milkType);

// ---- Sales ---------------------------------------------------------------------------

struct SaleKey {
    QDate date;
    QString session;
    QString milkType;
};

struct Sale {
    SaleKey key;
    double ltrs = 0;
    double rate = 0;
    double amount = 0;
};

// The grid rows of a day: receipt_date, milk_session, milk_type, ltrs, rate, amount of the
// sales with litres, AM before PM and BUFFALO before COW.
QSqlQuery salesRows(const QSqlDatabase &db, SaleKind kind, const QDate &date);

// Stores the sale, changing the row of its date, session and milk type when there is one.
void saveSale(const QSqlDatabase &db, SaleKind kind, const Sale &sale);

void deleteSale(const QSqlDatabase &db, SaleKind kind, const SaleKey &key);

// The amount of a sale as the entry shows it: the leading numbers of the two texts
// multiplied, written plainly; empty when either text is empty.
QString amountText(const QString &ltrsText, const QString &rateText);

// A litres or rate text read strictly: digits with at most one point and four decimals,
// 0 or above; nothing for any other text ("(5", "1.2.3", "-2").
std::optional<double> plainQuantity(const QString &text);

// The refusal of a choice of a fixed list: `emptyMessage` for an empty text, `invalid`
// for a text outside the list (case counts); nothing for a text of the list.
std::optional<QString> choiceRefusal(const QString &text, const QStringList &choices, const QString &emptyMessage,
                                     const QString &invalid);

// The refusal of a litres or rate text: `emptyMessage` for an empty text, `invalid` for
// one that is not a plain decimal number.
std::optional<QString> quantityRefusal(const QString &text, const QString &emptyMessage, const QString &invalid);

} // namespace sales
