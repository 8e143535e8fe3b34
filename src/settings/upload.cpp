/*
 * Turns the day book's pending receipts of one date and session into rows of the server's
 * MILK_RECEIPTS and sends them. The table kServerColumns drives the insert's column list, the
 * columns read from the day book and the conversion of each value. serverRow walks that table,
 * taking each value from the receipt, the centre codes, the screen's date and session or the
 * society name, and converted gives it the type the server expects. uploadReceipts checks the
 * session, society and centre codes, opens the server connection, and for each receipt first asks
 * the server for rows under its key columns, then inserts, marks it, or logs the difference. The
 * screen queries pass straight through to the store.
 */
#include "settings/upload.h"

#include "settings/upload_match.h"
#include "store/receipts.h"
#include "services/sql.h"
#include "services/upload_connection.h"
#include "store/society.h"
#include "store/upload.h"

#include <QDebug>
#include <QSqlError>
#include <QTimeZone>
#include <cmath>

namespace settings {
namespace {

using services::SqlError;

// How a value is sent: Whole is a number that goes up as qlonglong when it has no fraction, and
// DateTime is a UTC date-time.
enum class Kind { Text, Number, Whole, DateTime };

// A null that still says what it is, so that a server which types its parameters
// accepts it for a number or date column.
QVariant typedNull(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Number:
        return QVariant(QMetaType::fromType<double>());
    case Kind::Whole:
        return QVariant(QMetaType::fromType<qlonglong>());
    case Kind::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    }
    // Reached only for a value outside the enum, since every case above returns.
    return {};
}

QDateTime dateTimeOf(const QDate &date, const QTime &time = QTime(0, 0))
{
    // UTC only so that no local clock change can move or void the value; the server
    // receives the date and time as they stand.
    return QDateTime(date, time, QTimeZone::utc());
}

QVariant converted(const QVariant &stored, Kind kind, const QString &column)
{
    // An empty stored text counts as null for every kind but Text, so a blank number or date cell
    // goes up as a typed null, while a Text column keeps its empty string.
    if (stored.isNull() || (kind != Kind::Text && stored.toString().isEmpty()))
        return typedNull(kind);
    switch (kind) {
    case Kind::Text:
        return stored.toString();
    case Kind::Number:
    case Kind::Whole: {
        bool ok = false;
        const double value = stored.toDouble(&ok);
        // The throw ends the whole upload: uploadReceipts catches SqlError after the server is
        // open and stops with ServerFailed, keeping the receipts marked so far.
        if (!ok || !std::isfinite(value))
            throw SqlError(QStringLiteral("%1 holds \"%2\", which is no number").arg(column, stored.toString()));
        // For example 1234.0 goes up as qlonglong 1234, while 12.5, or a whole value of 1e16,
        // stays a double. The 9e15 bound stays below 2^53, where every whole double converts to an
        // integer exactly.
        if (kind == Kind::Whole && value == std::trunc(value) && std::fabs(value) < 9e15)
            return qlonglong(value);
        return value;
    }
    case Kind::DateTime: {
        // The text must be yyyy-MM-dd, alone or followed by one space and HH:mm:ss. A date alone
        // gets midnight.
        const QString text = stored.toString().trimmed();
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        QTime time(0, 0);
        if (text.size() > 10)
            time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
        // A separator other than a space, such as a 'T', is refused, and so is a date followed by
        // a lone space, because the empty remainder parses to an invalid time.
        if (!date.isValid() || !time.isValid() || (text.size() > 10 && text.at(10) != u' '))
            throw SqlError(QStringLiteral("%1 holds \"%2\", which is no date").arg(column, text));
        return dateTimeOf(date, time);
    }
    }
    return {};
}

void noteDiffering(UploadResult &result, const QVariant &recordNo)
{
    // The post-increment reads 0 for the first differing receipt, which is always taken. Later
    // ones replace it only when numerically lower: records 7, 3 and 9 leave 3.
    if (result.differing++ == 0 || recordNo.toDouble() < result.firstDiffering.toDouble())
        result.firstDiffering = recordNo;
}

QVariant whole(double value)
{
    // The centre codes go through the same Whole rule as day book numbers, so 12.0 goes up as 12.
    // The empty column name would appear only in an error text.
    return converted(value, Kind::Whole, QString());
}

// Where each column of the server row comes from.
enum class Source { DayBook, BccCode, SocietyCode, ScreenDate, ScreenSession, SocietyName };

// One entry per server column. Only DayBook entries read the receipt, through local; the other
// sources fill the value themselves.
struct ServerColumn {
    const char *name; // the server's column, spelled as the server's table has it
    Source source;
    const char *local; // the day book's column, for Source::DayBook
    Kind kind;
};

// The order here is the order of serverColumns, localColumns and the insert's placeholders. The 28
// entries are the whole server row, 23 of them read from the day book. The server names "FAT" and
// "Rate" differ in case from the local "fat" and "rate".
const ServerColumn kServerColumns[] = {
    {"bcc_code", Source::BccCode, nullptr, Kind::Whole},
    {"society_code", Source::SocietyCode, nullptr, Kind::Whole},
    {"producer_no", Source::DayBook, "producer_no", Kind::Whole},
    {"producer_name", Source::DayBook, "producer_name", Kind::Text},
    {"receipt_date", Source::ScreenDate, nullptr, Kind::DateTime},
    {"milk_session", Source::ScreenSession, nullptr, Kind::Text},
    {"milk_type", Source::DayBook, "milk_type", Kind::Text},
    {"ltrs", Source::DayBook, "ltrs", Kind::Number},
    {"FAT", Source::DayBook, "fat", Kind::Number},
    {"lr", Source::DayBook, "lr", Kind::Number},
    {"snf", Source::DayBook, "snf", Kind::Number},
    {"Rate", Source::DayBook, "rate", Kind::Number},
    {"amount", Source::DayBook, "amount", Kind::Number},
    {"record_no", Source::DayBook, "record_no", Kind::Whole},
    {"receipt_type", Source::DayBook, "receipt_type", Kind::Text},
    {"entry_date", Source::DayBook, "entry_date", Kind::DateTime},
    {"entry_time", Source::DayBook, "entry_time", Kind::DateTime},
    {"deleted_date", Source::DayBook, "deleted_date", Kind::DateTime},
    {"deleted_time", Source::DayBook, "deleted_time", Kind::DateTime},
    {"kgs", Source::DayBook, "kgs", Kind::Number},
    {"kg_fat", Source::DayBook, "kg_fat", Kind::Number},
    {"kg_snf", Source::DayBook, "kg_snf", Kind::Number},
    // The society's own name; the day book's column of that name holds the member flag.
    {"society_name", Source::SocietyName, nullptr, Kind::Text},
    {"s_no", Source::DayBook, "s_no", Kind::Whole},
    {"record_status", Source::DayBook, "record_status", Kind::Text},
    {"weighing_ltrs", Source::DayBook, "weighing_ltrs", Kind::Number},
    {"session_date", Source::DayBook, "session_date", Kind::Text},
    {"e_date", Source::DayBook, "e_date", Kind::Text},
};

// The day book columns the upload reads, in the order of the server row.
const QStringList &localColumns()
{
    // Built once, on first use; C++ makes the initialisation of a function-local static happen
    // only once.
    static const QStringList columns = [] {
        QStringList names;
        for (const ServerColumn &c : kServerColumns)
            if (c.source == Source::DayBook)
                names << QLatin1String(c.local);
        return names;
    }();
    return columns;
}

} // namespace

// ---- what the screens show -----------------------------------------------------------

QSqlQuery pendingUploadDates(const QSqlDatabase &db)
{
    return store::pendingUploadDates(db);
}

UploadCounts uploadCounts(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    // Two separate store queries: the pending count first, then the uploaded count.
    return {store::pendingActiveReceipts(db, date, session), store::uploadedActiveReceipts(db, date, session)};
}

QSqlQuery uploadGridRows(const QSqlDatabase &db, const QDate &date, const QString &session)
{
    return store::uploadGridRows(db, date, session);
}

std::optional<double> sessionLitres(const QSqlDatabase &db, const QDate &date, const QString &session,
                                    const QString &milkType)
{
    return store::sessionLitres(db, date, session, milkType);
}

// ---- the upload ----------------------------------------------------------------------

const QStringList &serverColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        for (const ServerColumn &c : kServerColumns)
            names << QLatin1String(c.name);
        return names;
    }();
    return columns;
}

QVariantMap serverRow(const PendingReceipt &receipt, const CentreCodes &codes, const QString &societyName,
                      const QDate &date, const QString &session)
{
    // A map keyed by server column, so the same row binds the insert's named placeholders and is
    // compared by name with the server's record. The map's key order does not matter for either.
    QVariantMap row;
    for (const ServerColumn &c : kServerColumns) {
        QVariant value;
        switch (c.source) {
        case Source::DayBook:
            // A column the receipt lacks yields an invalid QVariant, which converted treats as
            // null and sends typed.
            value = converted(receipt.values.value(QLatin1String(c.local)), c.kind, QLatin1String(c.local));
            break;
        case Source::BccCode:
            value = whole(codes.bccCode);
            break;
        case Source::SocietyCode:
            value = whole(codes.societyCode);
            break;
        case Source::ScreenDate:
            // Every row carries the screen's date at midnight UTC, not a date read from the
            // receipt.
            value = dateTimeOf(date);
            break;
        case Source::ScreenSession:
            value = session;
            break;
        case Source::SocietyName:
            value = societyName;
            break;
        }
        row.insert(QLatin1String(c.name), value);
    }
    return row;
}

UploadResult uploadReceipts(QSqlDatabase local, const QDate &date, const QString &session, const UploadSteps &steps)
{
    UploadResult result;
    // Sets the stop and message and returns a copy of the result as it then stands, with the
    // counts gathered so far.
    const auto stopWith = [&result](UploadStop stop, const QString &message) {
        result.stop = stop;
        result.message = message;
        return result;
    };
    // Checked before any database is touched, so an empty session never reaches the confirmation.
    if (session.isEmpty())
        return stopWith(UploadStop::SelectSession, kSelectSession);

    QString societyName;
    try {
        // A row without a name still names the society: it goes up empty.
        const std::optional<store::SocietyHeading> society = store::societyHeading(local);
        if (!society)
            return stopWith(UploadStop::NoSociety, kNoSociety);
        societyName = society->name.toString();
    } catch (const SqlError &e) {
        result.reason = e.message;
        return stopWith(UploadStop::LocalFailed, e.message);
    }

    // The connection outlives every query made on it: it is closed last, whichever way
    // the upload ends.
    services::UploadConnection server;
    try {
        // A connection that will not open goes to the same catch as any query failure, so it ends
        // as ServerFailed with the masked error as reason.
        if (!server.open())
            throw SqlError(server.errorText());
        // The question comes only once the server is reachable. With no confirm callback the
        // upload goes on without asking.
        if (steps.confirm && !steps.confirm())
            return stopWith(UploadStop::NotConfirmed, QString());
        // A typed session other than AM or PM is refused only after the confirmation.
        if (session != u"AM" && session != u"PM")
            return stopWith(UploadStop::InvalidSession, kInvalidSession);

        const std::optional<store::StoredCentreCodes> centre = store::centreCodes(local);
        bool bccIsNumber = false, societyIsNumber = false;
        // Without a centre row both flags stay false. A code that is not a number, such as "ABC",
        // leaves its own flag false.
        const CentreCodes codes =
            centre ? CentreCodes{centre->bccCode.toDouble(&bccIsNumber), centre->societyCode.toDouble(&societyIsNumber)}
                   : CentreCodes{};
        // Receipts under no centre code, or under 0 for a missing one, would reach the
        // server as another centre's.
        if (!bccIsNumber || !societyIsNumber)
            return stopWith(UploadStop::NoCentre, kNoCentre);

        // Reads only the day book columns of the server row, in table order, plus each receipt's
        // local row id.
        const std::vector<PendingReceipt> pending = store::pendingReceipts(local, date, session, localColumns());
        if (pending.empty())
            return stopWith(UploadStop::NoPending, kNoPending);

        if (steps.started)
            steps.started(store::sessionReceipts(local, date, session));

        QStringList placeholders;
        for (const QString &column : serverColumns())
            placeholders << u':' + column;
        // The server's rows of the receipt with every column we send, to tell our own
        // row from another.
        services::PreparedSql held(server.db(), QStringLiteral(R"(
            SELECT %1 FROM MILK_RECEIPTS
            WHERE receipt_date = :receipt_date AND milk_session = :milk_session AND bcc_code = :bcc_code
              AND society_code = :society_code AND record_no = :record_no)")
                                                    .arg(serverColumns().join(QStringLiteral(", "))));
        services::PreparedSql insert(
            server.db(), QStringLiteral("INSERT INTO MILK_RECEIPTS (%1) VALUES (%2)")
                             .arg(serverColumns().join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
        // Marks receipts as uploaded one by one, each right after the server took it or was found
        // to hold it.
        store::UploadedMarks marks(local, date, session);
        int done = 0;
        for (const PendingReceipt &receipt : pending) {
            const QVariantMap row = serverRow(receipt, codes, societyName, date, session);
            QVariantMap key;
            // The key takes its values from the converted row, so the lookup compares the same
            // typed values the insert would store.
            for (const char *column : {"receipt_date", "milk_session", "bcc_code", "society_code", "record_no"})
                key.insert(QLatin1String(column), row.value(QLatin1String(column)));
            QSqlQuery &found = held.run(key);
            bool onServer = false;
            QStringList differing;
            // The server may hold several rows under one key. Any row at all means the receipt is
            // not inserted. One differing row among them keeps it 'Pending', and a column that
            // differs in several rows is listed once after removeDuplicates.
            while (found.next()) {
                onServer = true;
                differing << differingColumns(row, found.record());
            }
            // Releases the lookup's result before the insert runs on the same connection.
            found.finish();
            if (!onServer) {
                // Insert first, mark after. If the mark fails, the next attempt finds the row
                // equal on the server and marks it without sending it again.
                insert.run(row).finish();
                marks.mark(receipt.rowId);
                ++result.sent;
            } else if (differing.isEmpty()) {
                marks.mark(receipt.rowId);
                ++result.heldAsSent;
            } else {
                noteDiffering(result, row.value(QStringLiteral("record_no")));
                differing.removeDuplicates();
                qWarning().noquote() << "record" << row.value(QStringLiteral("record_no")).toString() << "of"
                                     << services::isoDate(date) << session
                                     << "differs from the server's row in:" << differing.join(QStringLiteral(", "));
            }
            // Called after every pending receipt, whichever branch it took.
            if (steps.progressed)
                steps.progressed(++done);
        }
    } catch (const SqlError &e) {
        // The connection masks its login in the message before it is logged or returned.
        result.reason = server.masked(e.message);
        qWarning().noquote() << "upload of" << services::isoDate(date) << session << "stopped after" << result.sent
                             << "receipts:" << result.reason;
        return stopWith(UploadStop::ServerFailed, kServerFailed);
    }
    if (result.differing == 0)
        return stopWith(UploadStop::Done, kUploaded);
    // The single int arg fills %1 with the count, and the next arg fills %2 to %4. For example, 2
    // differing receipts of session AM, the first being record 15, end in "2 receipts differ ...
    // first <date> AM record 15".
    return stopWith(UploadStop::Done, kUploaded + u'\n' +
                                          kDifferFromServer.arg(result.differing)
                                              .arg(date.toString(QStringLiteral("dd/MM/yyyy")), session,
                                                   result.firstDiffering.toString()));
}

} // namespace settings
