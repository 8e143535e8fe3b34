#include "review/work_table.h"

#include "services/sql.h"

namespace review {

void emptyWorkTable(const QSqlDatabase &db)
{
    store::emptyMilkReceiptsReport(db);
}

int collectDoubleEntries(QSqlDatabase db, const QDate &receiptDate, const QString &session)
{
    // Only the two sessions are receipts' sessions; anything else finds nothing, even
    // where the table's case-blind comparison would match "am".
    const bool known = session == u"AM" || session == u"PM";
    int copied = 0;
    services::inTransaction(db, [&] {
        store::emptyMilkReceiptsReport(db);
        if (known)
            copied = store::copyDoubleEntries(db, receiptDate, session);
    });
    return copied;
}

SoftDeleteResult softDeleteReceipt(QSqlDatabase db, const QDate &receiptDate, const QString &session,
                                   const QString &milkType, double recordNo, const QDateTime &now)
{
    return store::softDeleteListedReceipt(db, {receiptDate, session, milkType, recordNo}, now);
}

} // namespace review
