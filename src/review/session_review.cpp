/*
 * Refills the review work table for a session or a whole day, and soft-deletes a session's
 * receipts of one milk type. Each refill empties the table and copies the new rows inside one
 * transaction, so a failure leaves the table as it was.
 */
#include "review/session_review.h"

#include "services/sql.h"

namespace review {

bool isMilkSession(const QString &session)
{
    // Case-sensitive: only "AM" and "PM" count, so "am" or " AM" do not.
    return session == u"AM" || session == u"PM";
}

int collectSessionReceipts(QSqlDatabase db, const QDate &receiptDate, const QString &session)
{
    int copied = 0;
    services::inTransaction(db, [&] {
        store::emptyMilkReceiptsReport(db);
        // The table is emptied even for a session that is not a milk session, so it ends up empty
        // and the function returns 0.
        if (isMilkSession(session))
            copied = store::copySessionReceipts(db, receiptDate, session);
    });
    return copied;
}

int collectDayReceipts(QSqlDatabase db, const QDate &receiptDate, DayProducers producers)
{
    int copied = 0;
    services::inTransaction(db, [&] {
        store::emptyMilkReceiptsReport(db);
        copied = store::copyDayReceipts(db, receiptDate, producers);
    });
    return copied;
}

int deleteSessionMilk(QSqlDatabase db, const QDate &receiptDate, const QString &session, const QString &milkType,
                      const QDateTime &now)
{
    // Returns before any database work, so a wrong session leaves every receipt untouched.
    if (!isMilkSession(session))
        return 0;
    return store::softDeleteSession(db, receiptDate, session, milkType, now);
}

} // namespace review
