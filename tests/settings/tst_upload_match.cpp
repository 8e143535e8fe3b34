// Whether a row the dairy's server holds is the receipt we send, column by column, with
// the values as a server's driver hands them back.

#include "settings/upload_match.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

using Kind = settings::HeldColumn::Kind;
// Registers the column kind with Qt's meta-type system so that QTest::addColumn<Kind> and QFETCH
// can carry it in the data rows.
Q_DECLARE_METATYPE(Kind)

namespace {

// A UTC date and time. The DateTime rows rebuild its date and time with no zone, which gives a
// local-time value, and still expect a match when the fields agree.
const QDateTime kSentTime(QDate(1899, 12, 30), QTime(6, 30, 15), QTimeZone::utc());

// What a REAL column hands back for a figure: the nearest single-precision value.
QVariant single(double value)
{
    // Rounds to the nearest float and widens back, so the variant holds a double a little off the
    // decimal figure. For 8.9 the result is slightly below 8.9. This is the value a Single column
    // is expected to accept for 8.9 and a Double column to refuse.
    return double(float(value));
}

} // namespace

// Data-driven checks of the three matching helpers. heldAsSent compares one value under a column
// kind, heldColumn derives that kind from a driver's QSqlField, and differingColumns applies both
// across a whole record.
class UploadMatchTest : public QObject {
    Q_OBJECT
private slots:
    void heldAsSent_data();
    void heldAsSent();
    void heldColumnAsTheDriverSaysIt_data();
    void heldColumnAsTheDriverSaysIt();
    void differingColumnsNameTheColumns();
};

// Each row gives our value, the server's value, the held column's kind and decimal places, and
// whether they count as the same.
void UploadMatchTest::heldAsSent_data()
{
    QTest::addColumn<QVariant>("sent");
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("places");
    QTest::addColumn<bool>("same");
    // A null double, not an invalid variant. The last numeric rows expect it to match an invalid
    // held value but not 0.0, and a sent 0.0 not to match an invalid held value.
    const QVariant noNumber(QMetaType::fromType<double>());

    QTest::newRow("REAL keeps 8.9 in single precision") << QVariant(8.9) << single(8.9) << Kind::Single << 0 << true;
    QTest::newRow("REAL holding another FAT") << QVariant(8.9) << single(8.8) << Kind::Single << 0 << false;
    // The same float-rounded 8.9 is refused under Double, because a double column would have kept
    // 8.9 exactly.
    QTest::newRow("a double column holds 8.9 itself") << QVariant(8.9) << single(8.9) << Kind::Double << 0 << false;
    // 0.1 + 0.2 is 0.30000000000000004 as a double. Read back through 15 significant digits it is
    // 0.3, so this row expects a match.
    QTest::newRow("double read back through 15 digits")
        << QVariant(0.1 + 0.2) << QVariant(0.3) << Kind::Double << 0 << true;
    QTest::newRow("double another amount") << QVariant(477.75) << QVariant(477.76) << Kind::Double << 0 << false;
    // Ours is rounded to the column's places before comparing: 477.756 at 2 places is 477.76.
    QTest::newRow("decimal of 2 places rounds ours")
        << QVariant(477.756) << QVariant(477.76) << Kind::Decimal << 2 << true;
    // 10.125 is an exact binary tie at 2 places. This row and the next accept both neighbours,
    // 10.13 and 10.12.
    QTest::newRow("decimal tie kept up") << QVariant(10.125) << QVariant(10.13) << Kind::Decimal << 2 << true;
    QTest::newRow("decimal tie kept down") << QVariant(10.125) << QVariant(10.12) << Kind::Decimal << 2 << true;
    QTest::newRow("decimal a paisa off") << QVariant(477.75) << QVariant(477.76) << Kind::Decimal << 2 << false;
    // A held text is read as a number at the column's places: "40.5000" at 4 places equals 40.5.
    QTest::newRow("money as text of 4 places")
        << QVariant(40.5) << QVariant(QStringLiteral("40.5000")) << Kind::Decimal << 4 << true;
    // A qlonglong 17 against an int 17 is compared as a number, not by variant type.
    QTest::newRow("whole number") << QVariant(qlonglong(17)) << QVariant(17) << Kind::Decimal << 0 << true;
    QTest::newRow("another whole number") << QVariant(qlonglong(17)) << QVariant(18) << Kind::Decimal << 0 << false;
    QTest::newRow("text exactly") << QVariant(QStringLiteral("SRI LAKSHMI MPCS"))
                                  << QVariant(QStringLiteral("SRI LAKSHMI MPCS")) << Kind::Text << 0 << true;
    // Text columns compare case-sensitively, and the next row shows a trailing blank also counts.
    // Only FixedText ignores the server's right padding.
    QTest::newRow("text in another case") << QVariant(QStringLiteral("SRI LAKSHMI MPCS"))
                                          << QVariant(QStringLiteral("Sri Lakshmi MPCS")) << Kind::Text << 0 << false;
    QTest::newRow("text with a blank more")
        << QVariant(QStringLiteral("Active")) << QVariant(QStringLiteral("Active ")) << Kind::Text << 0 << false;
    QTest::newRow("fixed-width text padded")
        << QVariant(QStringLiteral("Active")) << QVariant(QStringLiteral("Active    ")) << Kind::FixedText << 0 << true;
    // A Date column keeps only the day: a UTC midnight date-time matches the plain QDate of the
    // same day.
    QTest::newRow("date column keeps the day") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0), QTimeZone::utc()))
                                               << QVariant(QDate(2024, 3, 5)) << Kind::Date << 0 << true;
    QTest::newRow("date column another day") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0), QTimeZone::utc()))
                                             << QVariant(QDate(2024, 3, 6)) << Kind::Date << 0 << false;
    QTest::newRow("time read back in local time")
        << QVariant(kSentTime) << QVariant(QDateTime(kSentTime.date(), kSentTime.time())) << Kind::DateTime << 0
        << true;
    QTest::newRow("time a second later") << QVariant(kSentTime)
                                         << QVariant(QDateTime(kSentTime.date(), kSentTime.time().addSecs(1)))
                                         << Kind::DateTime << 0 << false;
    QTest::newRow("no number held as none") << noNumber << QVariant() << Kind::Double << 0 << true;
    QTest::newRow("no number is no 0") << noNumber << QVariant(0.0) << Kind::Double << 0 << false;
    QTest::newRow("0 is no missing number") << QVariant(0.0) << QVariant() << Kind::Double << 0 << false;
    // With Kind::Unknown, numbers still compare as numbers and texts exactly.
    QTest::newRow("driver silent: a number as a number")
        << QVariant(8.9) << QVariant(8.9) << Kind::Unknown << 0 << true;
    QTest::newRow("driver silent: a text exactly")
        << QVariant(QStringLiteral("AM")) << QVariant(QStringLiteral("PM")) << Kind::Unknown << 0 << false;
}

void UploadMatchTest::heldAsSent()
{
    QFETCH(QVariant, sent);
    QFETCH(QVariant, held);
    QFETCH(Kind, kind);
    QFETCH(int, places);
    QFETCH(bool, same);
    // The brace list builds the HeldColumn from kind and places in that order.
    QCOMPARE(settings::heldAsSent(sent, held, {kind, places}), same);
}

void UploadMatchTest::heldColumnAsTheDriverSaysIt_data()
{
    // The type codes are ODBC SQL type numbers, as the row names give them. Scale is the decimal
    // places a numeric column reports.
    QTest::addColumn<int>("odbcType");
    QTest::addColumn<int>("scale");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("places");
    QTest::newRow("real") << 7 << 0 << Kind::Single << 0;
    QTest::newRow("float") << 6 << 0 << Kind::Double << 0;
    QTest::newRow("double") << 8 << 0 << Kind::Double << 0;
    QTest::newRow("numeric(10,2)") << 2 << 2 << Kind::Decimal << 2;
    QTest::newRow("money: decimal(19,4)") << 3 << 4 << Kind::Decimal << 4;
    // An integer column is treated as Decimal with 0 places.
    QTest::newRow("integer") << 4 << 0 << Kind::Decimal << 0;
    QTest::newRow("char") << 1 << 0 << Kind::FixedText << 0;
    QTest::newRow("nchar") << -8 << 0 << Kind::FixedText << 0;
    QTest::newRow("varchar") << 12 << 0 << Kind::Text << 0;
    QTest::newRow("nvarchar") << -9 << 0 << Kind::Text << 0;
    QTest::newRow("date") << 91 << 0 << Kind::Date << 0;
    QTest::newRow("datetime") << 93 << 3 << Kind::DateTime << 0;
    // Rows 9 and 11 are the older ODBC 2 codes for date and timestamp. They map to the same kinds
    // as 91 and 93.
    QTest::newRow("date, as older drivers name it") << 9 << 0 << Kind::Date << 0;
    QTest::newRow("timestamp, as older drivers name it") << 11 << 6 << Kind::DateTime << 0;
}

void UploadMatchTest::heldColumnAsTheDriverSaysIt()
{
    QFETCH(int, odbcType);
    QFETCH(int, scale);
    QFETCH(Kind, kind);
    QFETCH(int, places);
    QSqlField field(QStringLiteral("amount"));
    field.setSqlType(odbcType);
    // The scale goes in through setPrecision, which is where heldColumn is expected to read a
    // Decimal's places from.
    field.setPrecision(scale);
    const settings::HeldColumn column = settings::heldColumn(field);
    QCOMPARE(column.kind, kind);
    // Places are checked only for Decimal. The scales 3 and 6 on the timestamp rows are not
    // compared.
    if (kind == Kind::Decimal)
        QCOMPARE(column.places, places);
}

void UploadMatchTest::differingColumnsNameTheColumns()
{
    QSqlRecord held;
    // The held record holds a REAL fat, a numeric(10,2) rate and a double ltrs, each with the
    // value the driver would return.
    for (const auto &[name, type, value] : {std::tuple{"fat", 7, single(8.9)}, std::tuple{"rate", 2, QVariant(40.5)},
                                            std::tuple{"ltrs", 8, QVariant(6.0)}}) {
        QSqlField field{QLatin1String(name)};
        field.setSqlType(type);
        // Only the numeric column (type 2) gets 2 places. The others get 0.
        field.setPrecision(type == 2 ? 2 : 0);
        field.setValue(value);
        held.append(field);
    }
    // The server's column names need not be spelled as ours.
    const QVariantMap sent = {{"FAT", 8.9}, {"Rate", 40.5}, {"ltrs", 6.5}, {"kgs", 6.0}};
    // FAT and Rate match despite their case. ltrs differs, 6.5 against 6.0, and kgs has no held
    // column, so it counts as differing. The order follows QVariantMap's key order, where "kgs"
    // sorts before "ltrs".
    QCOMPARE(settings::differingColumns(sent, held), QStringList({"kgs", "ltrs"}));
}

// QTEST_MAIN builds the application object Qt Test needs and runs every private slot in turn.
QTEST_MAIN(UploadMatchTest)
#include "tst_upload_match.moc"
