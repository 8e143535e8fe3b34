/*
 * Drives the rate settings screen through real widgets and checks four things after each action:
 * what lands in RATE_CHART_OLD_MODEL, the five field texts, the message shown, and which widget
 * ends with focus. Each test builds a Site. The Site opens the sandbox databases, runs
 * services::schema::startupGroup2, seeds rows, and only then creates and activates the screen.
 * storedRows reads the table back in insertion order in the same "|"-joined form that the data
 * rows and fieldTexts use, so every expectation is a plain string. Grid clicks go through
 * clickCell, which maps a textMatrix row to the item one row above it.
 */
#include "ui/screen_registry.h"
#include "masters/rate_settings_screen.h"
#include "masters/register_rates.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each slot builds its own Site, so no table rows or screen carry over from one test to the next.
class RateSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void gridRowBackIntoTheFields();
    void deleteEmptiesTheTable();
    void registered();
};

namespace {

// Object names of the five inputs, in the order that typed, fieldsAfter and kStoredRow list their
// values: SNF, buffalo rate, cow rate, then the buffalo and cow excess-fat increments.
const QStringList kFields{u"txtSnf"_s, u"txtBuffaloRate"_s, u"txtCowRate"_s, u"txtBuffaloExcessFatValue"_s,
                          u"txtCowExcessFatValue"_s};
// The one seeded row, written as storedRows prints numbers back (e.g. 30.0 as 30), so it doubles
// as an expected result.
const QString kStoredRow = u"0.3|30|28|0.1|0.06"_s;

// Declaration order matters: screen comes after sandbox, so it is destroyed first and never
// outlives the databases the sandbox opened.
struct Site {
    harness::Sandbox sandbox;
    std::unique_ptr<masters::RateSettingsScreen> screen;

    // Returns false when the window never becomes active; callers wrap it in QVERIFY because the
    // key clicks and focus checks need an active window.
    bool open(const QStringList &rows)
    {
        sandbox.openDatabases();
        services::schema::startupGroup2(services::mainDb());
        // Each row must have five "|"-separated parts; a shorter one makes v.at() fail.
        for (const QString &row : rows) {
            const QStringList v = row.split(u'|');
            harness::rateSettings({.snf = v.at(0).toDouble(),
                                   .buffaloRate = v.at(1).toDouble(),
                                   .cowRate = v.at(2).toDouble(),
                                   .buffaloExcessFatRate = v.at(3).toDouble(),
                                   .cowExcessFatRate = v.at(4).toDouble()});
        }
        // Created only after the rows are inserted, so the grid assertions in the tests see the
        // seeded data.
        screen = std::make_unique<masters::RateSettingsScreen>();
        screen->show();
        screen->activateWindow();
        return QTest::qWaitForWindowActive(screen.get());
    }

    // Lookups by object name give null when the screen has no such child.
    QLineEdit *field(const QString &name) const { return screen->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    ui::Grid *grid() const { return screen->findChild<ui::Grid *>(u"flgSamplsSaleRates"_s); }

    // Joins the five texts in kFields order with "|", so five cleared fields read "||||".
    QString fieldTexts() const
    {
        QStringList texts;
        for (const QString &name : kFields)
            texts << field(name)->text();
        return texts.join(u'|');
    }
};

// Reads every row by rowid, which is insertion order. A NULL column prints as "null", so an unset
// value cannot pass for an empty string.
QStringList storedRows()
{
    QStringList rows;
    QSqlQuery q = services::runSql(services::mainDb(), uR"(
        SELECT snf, buffalo_rate, cow_rate, buffalo_excess_fat_rate, cow_excess_fat_rate
        FROM RATE_CHART_OLD_MODEL ORDER BY rowid)"_s);
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < 5; ++c)
            values << (q.value(c).isNull() ? u"null"_s : services::shortText(q.value(c).toDouble()));
        rows << values.join(u'|');
    }
    return rows;
}

// row is a textMatrix row and its item sits at row - 1; e.g. row 1 clicks item(0, col). Empty text
// is set first when no item exists, so even a blank row has a rectangle to click at its centre.
void clickCell(ui::Grid *grid, int row, int col)
{
    if (!grid->item(row - 1, col))
        grid->setTextMatrix(row, col, QString());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row - 1, col)).center());
}

} // namespace

// Each case types into all five fields, clicks cmdAdd, and names the single expected message
// (empty for none), the table afterwards, the fields afterwards and the widget left with focus.
void RateSettingsTest::save_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("typed"); // the five fields' keys, "|" between fields
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QString>("fieldsAfter");
    QTest::addColumn<QString>("focus");

    const QStringList none;
    const QStringList stored{kStoredRow};
    const QString emptied = u"||||"_s;
    // A blank increment is saved as 0.08 for buffalo and 0.05 for cow; after a save the fields
    // empty and focus returns to SNF.
    QTest::newRow("empty increments get 0.08 and 0.05")
        << none << "0.36|30|28||"
        << "" << QStringList{"0.36|30|28|0.08|0.05"} << emptied << "txtSnf";
    // The table keeps one row: saving over the seeded 0.3 row replaces it instead of adding a
    // second.
    QTest::newRow("a second save changes the first row")
        << stored << "0.4|31|29|0.12|0.07"
        << "" << QStringList{"0.4|31|29|0.12|0.07"} << emptied << "txtSnf";
    // Rates keep four decimals: 30.123456 is stored as 30.1235.
    QTest::newRow("rupees are kept to 4 decimals")
        << none << "0.36|30.123456|28|0.08|0.05"
        << "" << QStringList{"0.36|30.1235|28|0.08|0.05"} << emptied << "txtSnf";
    // SNF is checked first: the zero rates would also be refused, yet only Enter SNF appears.
    QTest::newRow("empty SNF before the rates are looked at") << stored << "|0|0||"
                                                              << "Enter SNF" << stored << "|0|0||"
                                                              << "txtSnf";
    QTest::newRow("empty buffalo rate") << stored << "0.36||28||"
                                        << "Enter Buffalo Rate" << stored << "0.36||28||"
                                        << "txtBuffaloRate";
    QTest::newRow("empty cow rate") << stored << "0.36|30|||"
                                    << "Enter Cow Rate" << stored << "0.36|30|||"
                                    << "txtCowRate";
    // Empty and zero are separate refusals, and 0.00 counts as zero too.
    QTest::newRow("buffalo rate 0") << stored << "0.36|0|28||"
                                    << "Enter Valid Buffalo Rate" << stored << "0.36|0|28||"
                                    << "txtBuffaloRate";
    QTest::newRow("cow rate 0") << stored << "0.36|30|0||"
                                << "Enter Valid Cow Rate" << stored << "0.36|30|0||"
                                << "txtCowRate";
    QTest::newRow("buffalo rate 0 written 0.00") << stored << "0.36|0.00|28||"
                                                 << "Enter Valid Buffalo Rate" << stored << "0.36|0.00|28||"
                                                 << "txtBuffaloRate";
    // On a non-numeric value the row stays, yet the blank increments already show 0.08 and 0.05.
    // The empty-field refusals above leave them blank, so the defaults are filled in between those
    // two groups of checks.
    QTest::newRow("buffalo rate with a bracket: row unchanged")
        << stored << "0.36|3)|28||"
        << "Buffalo Rate Must Be A Number" << stored << "0.36|3)|28|0.08|0.05"
        << "txtBuffaloRate";
    QTest::newRow("SNF with two points") << stored << "1.2.3|30|28|0.1|0.06"
                                         << "SNF Must Be A Number" << stored << "1.2.3|30|28|0.1|0.06"
                                         << "txtSnf";
    QTest::newRow("cow rate in brackets") << none << "0.36|30|(28)||"
                                          << "Cow Rate Must Be A Number" << none << "0.36|30|(28)|0.08|0.05"
                                          << "txtCowRate";
    QTest::newRow("B increment with a bracket") << stored << "0.36|30|28|(5|"
                                                << "B FAT Increment Must Be A Number" << stored << "0.36|30|28|(5|0.05"
                                                << "txtBuffaloExcessFatValue";
    // A lone point is refused as not a number, while the empty buffalo increment still receives
    // its 0.08.
    QTest::newRow("C increment a lone point") << stored << "0.36|30|28||."
                                              << "C FAT Increment Must Be A Number" << stored << "0.36|30|28|0.08|."
                                              << "txtCowExcessFatValue";
}

void RateSettingsTest::save()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QString, fieldsAfter);
    QFETCH(QString, focus);

    Site site;
    QVERIFY(site.open(stored));
    // typed must split into five keys, one per field.
    const QStringList keys = typed.split(u'|');
    for (int i = 0; i < kFields.size(); ++i) {
        QLineEdit *field = site.field(kFields.at(i));
        // Focus is given first so the key clicks reach the field as an operator's typing would.
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, keys.at(i));
    }
    QTest::mouseClick(site.button(u"cmdAdd"_s), Qt::LeftButton);

    // Exactly one message on a refusal, none on success; a refusal must carry the critical icon.
    QCOMPARE(site.sandbox.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(site.sandbox.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(storedRows(), rowsAfter);
    QCOMPARE(site.fieldTexts(), fieldsAfter);
    QCOMPARE(QApplication::focusWidget(), site.field(focus));
    // The grid shows the table.
    QCOMPARE(site.grid()->textMatrix(0, 2), u"Buffalo Milk Rate"_s);
    // value(0) gives an empty string for an empty list where at(0) would fail; first.at(1) is
    // reached only when a row exists, since the conditional evaluates one branch.
    const QStringList first = rowsAfter.value(0).split(u'|');
    // Grid row 1, column 2 holds the first row's buffalo rate (e.g. 30 for the seeded row), or
    // nothing when the table is empty.
    QCOMPARE(site.grid()->textMatrix(1, 2), rowsAfter.isEmpty() ? QString() : first.at(1));
}

// Clicking a stored row copies all five values back into the fields; saving them unchanged keeps
// exactly that one row and then clears the fields.
void RateSettingsTest::gridRowBackIntoTheFields()
{
    Site site;
    QVERIFY(site.open({kStoredRow}));
    clickCell(site.grid(), 1, 2);
    QCOMPARE(site.fieldTexts(), kStoredRow);
    // The clicked cell is marked.
    QCOMPARE(site.grid()->item(0, 2)->foreground().color(), QColor(255, 0, 0));
    QTest::mouseClick(site.button(u"cmdAdd"_s), Qt::LeftButton);
    QCOMPARE(site.sandbox.messageTexts(), QStringList{});
    QCOMPARE(storedRows(), QStringList{kStoredRow});
    QCOMPARE(site.fieldTexts(), u"||||"_s);
}

// Command1 deletes: with SNF 0.5 typed against the stored 0.3, the table still ends empty and the
// fields clear. The grid keeps its header and one blank row, so rows() is 2.
void RateSettingsTest::deleteEmptiesTheTable()
{
    Site site;
    QVERIFY(site.open({kStoredRow}));
    site.field(u"txtSnf"_s)->setText(u"0.5"_s);
    QTest::mouseClick(site.button(u"Command1"_s), Qt::LeftButton);
    QCOMPARE(site.sandbox.messageTexts(), QStringList{});
    QCOMPARE(storedRows(), QStringList{});
    QCOMPARE(site.fieldTexts(), u"||||"_s);
    ui::Grid *grid = site.grid();
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(0, 1), u"SNF"_s);
    QCOMPARE(grid->textMatrix(1, 1), QString());
    // A click on the empty row changes nothing; DELETE on the empty table neither.
    clickCell(grid, 1, 1);
    QCOMPARE(site.fieldTexts(), u"||||"_s);
    QTest::mouseClick(site.button(u"Command1"_s), Qt::LeftButton);
    QCOMPARE(site.sandbox.messageTexts(), QStringList{});
    QCOMPARE(grid->rows(), 2);
}

// After registerRateScreens both names open. A second showScreen returns the same widget, so one
// instance exists per name, and the test deletes it itself.
void RateSettingsTest::registered()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    services::schema::startupGroup2(services::mainDb());
    masters::registerRateScreens();
    const QList<QPair<QString, QString>> screens{{u"RATE_CHART_OLD_MODEL"_s, u"OLD MODEL RATE CHART"_s},
                                                 {u"PAISE_AFTER_10_FAT"_s, u"PAISE FOR EXCESS FAT"_s}};
    for (const auto &[name, caption] : screens) {
        QWidget *screen = ui::showScreen(name);
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), name);
        QCOMPARE(screen->windowTitle(), caption);
        QCOMPARE(ui::showScreen(name), screen);
        delete screen;
    }
}

QTEST_MAIN(RateSettingsTest)
#include "tst_rate_settings.moc"
