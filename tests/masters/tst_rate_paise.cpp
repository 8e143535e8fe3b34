/*
 * Tests the screen that keeps a single paise value for excess fat, on a shown and active window
 * over sandbox databases. Site opens the databases, seeds any stored values, then shows the screen
 * and waits until it is active so that focus checks hold. leavingTheBox types into the box and
 * tabs out, expecting the over-a-rupee check there with nothing stored. save sets text with focus
 * elsewhere, presses Save, then compares the table in rowid order, the box text, focus and the
 * grid.
 */
#include "masters/paise_after_10_fat_screen.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

class PaiseAfter10FatTest : public QObject {
    Q_OBJECT
private slots:
    void leavingTheBox_data();
    void leavingTheBox();
    void save_data();
    void save();
};

namespace {

// The refusal shown both on leaving the box and at Save when the value is over 1.
const QString kOverOne = u"Not More Than 1 Rupee"_s;

struct Site {
    harness::Sandbox sandbox;
    std::unique_ptr<masters::PaiseAfter10FatScreen> screen;

    // Each string in rows is seeded as a stored value first. Returns whether the window became
    // active; the tests verify this because Tab and focus checks need it.
    bool open(const QStringList &rows = {})
    {
        sandbox.openDatabases();
        for (const QString &paise : rows)
            harness::paiseAfter10Fat(paise.toDouble());
        screen = std::make_unique<masters::PaiseAfter10FatScreen>();
        screen->show();
        screen->activateWindow();
        return QTest::qWaitForWindowActive(screen.get());
    }

    QLineEdit *box() const { return screen->findChild<QLineEdit *>(u"txtRecoveryName"_s); }
    QPushButton *saveButton() const { return screen->findChild<QPushButton *>(u"cmdAdd"_s); }
};

// Reads the values in rowid order through shortText, so 0.5 reads as "0.5" and 1 as "1", matching
// the data rows.
QStringList storedRows()
{
    QStringList rows;
    QSqlQuery q =
        services::runSql(services::mainDb(), u"SELECT paise_per_point FROM PAISE_AFTER_10_FAT ORDER BY rowid"_s);
    while (q.next())
        rows << services::shortText(q.value(0).toDouble());
    return rows;
}

} // namespace

void PaiseAfter10FatTest::leavingTheBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::newRow("1 itself passes") << "1"
                                     << "";
    QTest::newRow("1.01 is over a rupee") << "1.01" << kOverOne;
    QTest::newRow("empty passes") << ""
                                  << "";
    QTest::newRow("0.5 passes") << "0.5"
                                << "";
    // The letter is dropped while typing, leaving 2, which is over a rupee.
    QTest::newRow("letters never reach the box") << "a2" << kOverOne;
}

void PaiseAfter10FatTest::leavingTheBox()
{
    QFETCH(QString, keys);
    QFETCH(QString, message);
    Site site;
    QVERIFY(site.open());
    site.box()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(site.box(), keys);
    QTest::keyClick(site.box(), Qt::Key_Tab);
    QCOMPARE(site.sandbox.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // Focus stays in the box only when the value is refused.
    QCOMPARE(QApplication::focusWidget() == site.box(), !message.isEmpty());
    // Leaving the box never stores a value.
    QCOMPARE(storedRows(), QStringList{});
}

void PaiseAfter10FatTest::save_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("text"); // in the box when Save is pressed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QString>("textAfter");

    const QStringList none;
    const QStringList stored{u"0.2"_s};
    QTest::newRow("first save adds the row") << none << "0.5"
                                             << "" << QStringList{"0.5"} << "";
    // Save replaces the stored 0.2 rather than adding a second row.
    QTest::newRow("second save changes it") << stored << "0.5"
                                            << "" << QStringList{"0.5"} << "";
    QTest::newRow("one rupee") << stored << "1"
                               << "" << QStringList{"1"} << "";
    QTest::newRow("empty box") << stored << ""
                               << "Enter Paise" << stored << "";
    // A failed number check keeps the bad text in the box.
    QTest::newRow("bracket") << stored << "(2"
                             << "Paise Must Be A Number" << stored << "(2";
    QTest::newRow("two points") << stored << "0.1.5"
                                << "Paise Must Be A Number" << stored << "0.1.5";
    QTest::newRow("over a rupee at Save as well") << stored << "1.5" << kOverOne << stored << "1.5";
}

void PaiseAfter10FatTest::save()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QString, textAfter);

    Site site;
    QVERIFY(site.open(stored));
    // The text is put in place while the box is not focused, so that only Save judges it.
    site.saveButton()->setFocus(Qt::OtherFocusReason);
    site.box()->setText(text);
    QTest::mouseClick(site.saveButton(), Qt::LeftButton);

    QCOMPARE(site.sandbox.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(storedRows(), rowsAfter);
    QCOMPARE(site.box()->text(), textAfter);
    // Focus ends in the box after every save, whether accepted or refused.
    QCOMPARE(QApplication::focusWidget(), site.box());
    ui::Grid *grid = site.screen->findChild<ui::Grid *>(u"flgRecoveries"_s);
    QCOMPARE(grid->textMatrix(0, 1), u"Paise For Excess FAT"_s);
    // Grid row 1 shows the single stored value.
    QCOMPARE(grid->textMatrix(1, 1), rowsAfter.value(0));
}

QTEST_MAIN(PaiseAfter10FatTest)
#include "tst_rate_paise.moc"
