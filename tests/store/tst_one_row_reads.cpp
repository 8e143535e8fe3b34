// The one-row records the shell and the report headings read through the store: the
// first row is the one with the lowest rowid, and a missing row or name reads as none.

#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "store/rows.h"
#include "store/settings_tables.h"
#include "store/society.h"

#include <QTest>

namespace {

using Rows = QList<QVariantList>;

// Each row is matched to the columns by position, so every row must hold at least as many values
// as there are column names. Rows are inserted in list order, which makes the first listed row the
// one with the lowest rowid, the row the reads treat as first.
void insertRows(const QString &table, const QStringList &columns, const Rows &rows)
{
    for (const QVariantList &row : rows) {
        store::ColumnValues values;
        for (int c = 0; c < columns.size(); ++c)
            values.append({columns.at(c), row.at(c)});
        store::insertRow(services::mainDb(), table, values);
    }
}

// Text of an optional read: "-" for nothing.
QString shown(const std::optional<QString> &text)
{
    // Only a missing value becomes "-". An empty text stays empty, so the data rows can tell "no
    // row" apart from "a row holding an empty name".
    return text ? *text : QStringLiteral("-");
}

} // namespace

// Each data row starts from an empty sandbox with the upgraded main database. It inserts its rows
// into one table and compares what the store reads back with the expected text.
class OneRowReadsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void society_data();
    void society();
    void firstRowTexts_data();
    void firstRowTexts();

private:
    // It is created anew in init and destroyed in cleanup, so no rows carry over from one data row
    // to the next.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void OneRowReadsTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    // The two startup groups run in this order on the main database before any test row is
    // inserted.
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
}

void OneRowReadsTest::cleanup()
{
    // Resetting the pointer ends the sandbox before the next data row's init builds a new one.
    sandbox_.reset();
}

void OneRowReadsTest::society_data()
{
    // Each row gives society_name first and registration_no second, in the order insertRows pairs
    // them with the columns.
    QTest::addColumn<Rows>("rows"); // society_name, registration_no
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading"); // "name|number", "-" for no row
    QTest::newRow("no row") << Rows{} << "-"
                            << "-";
    QTest::newRow("the first row of two") << Rows{{"SRI RAMA MPCS", "R-12"}, {"OTHER", "R-99"}} << "SRI RAMA MPCS"
                                          << "SRI RAMA MPCS|R-12";
    // A NULL name makes societyName read as none. The heading still reads the row, and the null
    // name shows as an empty text before the bar, which gives "|R-12".
    QTest::newRow("a row without a name is no society's name") << Rows{{QVariant(), "R-12"}} << "-"
                                                               << "|R-12";
    // An empty society_name is read as an empty name, not as none, so the expected texts are ""
    // and "|".
    QTest::newRow("an empty name is a name") << Rows{{"", ""}} << ""
                                             << "|";
}

void OneRowReadsTest::society()
{
    QFETCH(Rows, rows);
    QFETCH(QString, name);
    QFETCH(QString, heading);
    insertRows(QStringLiteral("SOCIETY_MASTER"), {QStringLiteral("society_name"), QStringLiteral("registration_no")},
               rows);
    QCOMPARE(shown(store::societyName(services::mainDb())), name);
    const auto found = store::societyHeading(services::mainDb());
    // Both heading fields are variants, and a null one prints as an empty text. With no row at
    // all, the whole heading reads as "-".
    QCOMPARE(found ? found->name.toString() + u'|' + found->registrationNo.toString() : QStringLiteral("-"), heading);
}

void OneRowReadsTest::firstRowTexts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("text");
    QTest::newRow("no weighing model") << "WEIGHING_MODEL" << Rows{} << "-";
    QTest::newRow("the first weighing model") << "WEIGHING_MODEL" << Rows{{"Essae"}, {"Satwik"}} << "Essae";
    // Unlike societyName, a weighing model row whose device_name is NULL reads as present with an
    // empty text, so the expected text is "" rather than "-".
    QTest::newRow("a weighing model row without a name") << "WEIGHING_MODEL" << Rows{{QVariant()}} << "";
    QTest::newRow("no printer mode") << "PRINTER" << Rows{} << "-";
    QTest::newRow("the first printer mode") << "PRINTER" << Rows{{"Mini2"}, {"POS"}} << "Mini2";
}

void OneRowReadsTest::firstRowTexts()
{
    QFETCH(QString, table);
    QFETCH(Rows, rows);
    QFETCH(QString, text);
    // Any table other than WEIGHING_MODEL is taken to be the printer table, and its rows go into
    // printer_model.
    const bool weighing = table == u"WEIGHING_MODEL";
    insertRows(table, {weighing ? QStringLiteral("device_name") : QStringLiteral("printer_model")}, rows);
    // Both reads give the same optional text, so one conditional can hold either read and shown
    // can render it.
    const auto read = weighing ? store::weighingModel(services::mainDb()) : store::printerModel(services::mainDb());
    QCOMPARE(shown(read), text);
}

QTEST_GUILESS_MAIN(OneRowReadsTest)
#include "tst_one_row_reads.moc"
