// The one-row settings tables: a save changes the first row (the lowest rowid) and adds a
// row only when the table holds none.

#include "masters/checks.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "store/rows.h"
#include "store/settings_tables.h"

#include <QTest>
#include <functional>

// Each data row picks one of the one-row tables and puts rows into it directly. It then calls that
// table's store write with "New" and reads the column back in rowid order.
class SettingsTablesTest : public QObject {
    Q_OBJECT
private slots:
    void firstRowWrite_data();
    void firstRowWrite();
    void bankPasswordColumnHoldsAHash();
};

namespace {

using Write = std::function<void(const QString &)>;

// A table name, the column its value is read from, and the store call that writes that value.
struct OneRowTable {
    QString table;
    QString column;
    Write write;
};

const QList<OneRowTable> &oneRowTables()
{
    // The list is built once on first use. Data rows carry only an index into it, and
    // firstRowWrite looks the entry up.
    static const QList<OneRowTable> tables{
        {store::kPrinter, QStringLiteral("printer_model"),
         [](const QString &v) { store::storePrinterModel(services::mainDb(), v); }},
        {store::kWeighingModel, QStringLiteral("device_name"),
         [](const QString &v) { store::storeWeighingModel(services::mainDb(), v); }},
        {store::kExportPath, QStringLiteral("file_path"),
         [](const QString &v) { store::storeExportPath(services::mainDb(), v); }},
        {store::kBankPassword, QStringLiteral("bank_password"),
         [](const QString &v) { store::storeBankPassword(services::mainDb(), v); }},
    };
    return tables;
}

// The table and column names are pasted into the SQL text. Values come back in rowid order, so the
// first listed is the row the write should change.
QStringList storedValues(const OneRowTable &t)
{
    QSqlQuery q =
        services::runSql(services::mainDb(), QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(t.column, t.table));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

} // namespace

void SettingsTablesTest::firstRowWrite_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // Three rows for each of the four tables, 12 in all. Each tag starts with the table name so
    // that the tags stay distinct.
    for (int i = 0; i < oneRowTables().size(); ++i) {
        const QByteArray name = oneRowTables().at(i).table.toLatin1();
        QTest::newRow(name + " empty: the row is added") << i << QStringList{} << QStringList{"New"};
        QTest::newRow(name + " one row: it is changed") << i << QStringList{"Old"} << QStringList{"New"};
        QTest::newRow(name + " two rows: the lowest rowid is changed")
            << i << QStringList{"First", "Second"} << QStringList{"New", "Second"};
    }
}

void SettingsTablesTest::firstRowWrite()
{
    QFETCH(int, table);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    const OneRowTable &t = oneRowTables().at(table);
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
    // The bank password step runs after the two startup groups for every data row, whichever table
    // that row tests.
    services::schema::bankPasswordTable(services::mainDb());
    for (const QString &value : before)
        store::insertRow(services::mainDb(), t.table, {{t.column, value}});
    // The single value goes through the table's own store call, the same one the program uses.
    t.write(QStringLiteral("New"));
    QCOMPARE(storedValues(t), after);
}

// A BANK_PASSWORD table made before passwords were hashed is widened for the 81-character
// hash once, its rows kept in their order; running the step again changes nothing.
void SettingsTablesTest::bankPasswordColumnHoldsAHash()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    const QSqlDatabase db = services::mainDb();
    // This is the narrower declared width a table from before hashing has, with two rows stored in
    // it below.
    services::runSql(db, QStringLiteral("CREATE TABLE BANK_PASSWORD (bank_password TEXT(53) COLLATE NOCASE)"));
    store::insertRow(db, QStringLiteral("BANK_PASSWORD"), {{QStringLiteral("bank_password"), QStringLiteral("first")}});
    store::insertRow(db, QStringLiteral("BANK_PASSWORD"), {{QStringLiteral("bank_password"), QStringLiteral("second")}});
    const auto declared = [&db] {
        return services::scalar(db, QStringLiteral("SELECT type FROM pragma_table_info('BANK_PASSWORD') "
                                                   "WHERE name = 'bank_password'"))
            .toString();
    };
    for (int run = 0; run < 2; ++run) {
        services::schema::bankPasswordTable(db);
        QCOMPARE(declared(), QStringLiteral("TEXT(81)"));
        // Only the table and column are needed to read values back, so the write call is left
        // empty.
        QCOMPARE(storedValues({QStringLiteral("BANK_PASSWORD"), QStringLiteral("bank_password"), {}}),
                 (QStringList{"first", "second"}));
    }
    // masters::textWidth reads the width back from the widened declaration.
    QCOMPARE(masters::textWidth(db, QStringLiteral("BANK_PASSWORD"), QStringLiteral("bank_password")), 81);
}

QTEST_GUILESS_MAIN(SettingsTablesTest)
#include "tst_settings_tables.moc"
