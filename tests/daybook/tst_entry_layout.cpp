// The four entry screens on the counter PC: 1024x768 with the main window's menu and
// status bar leaves the screen about 1016x650 inside its MDI frame. Every named control
// must be inside it and clear of the others, and Tab must follow the Enter order.

#include "daybook/entry_screen.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"

#include <QDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// Both tests resize each screen to exactly this size, and fitsTheCounterScreen also requires the
// screen's minimum size and minimum size hint to fit inside it before showing it.
const QSize kChildArea(1016, 650);

// Any name other than the first three falls through to the ekomilkTimerEntry variant, so
// MILK_ENTRY_EKOMILK_YLM2 lands there, and so would a misspelt row name.
std::unique_ptr<QWidget> makeScreen(const QString &name)
{
    if (name == u"MILK_ENTRY_MANUAL")
        return std::make_unique<daybook::EntryScreen>();
    if (name == u"MILK_ENTRY_MANUAL_ON_ERROR")
        return std::make_unique<daybook::EntryScreen>(daybook::olderEntry());
    if (name == u"MILK_ENTRY_EKOMILK")
        return std::make_unique<daybook::EntryScreen>(daybook::ekomilkEntry());
    return std::make_unique<daybook::EntryScreen>(daybook::ekomilkTimerEntry());
}

// The named controls the operator sees: the screen's own, not the parts Qt builds
// inside a control.
QList<QWidget *> namedControls(QWidget *screen)
{
    QList<QWidget *> named;
    // findChildren is recursive, so this sees every descendant, including the pieces Qt creates
    // inside combo boxes, spin boxes and date edits.
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") || !w->isVisibleTo(screen))
            continue;
        // A widget with a named ancestor below the screen is treated as part of that control and
        // dropped, so only the outermost named widgets remain.
        bool insideNamed = false;
        for (QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget())
            insideNamed = insideNamed || (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_"));
        if (!insideNamed)
            named << w;
    }
    return named;
}

// Gives the rectangle in the screen's coordinates, so controls in different containers can be
// compared; mapTo needs screen to be an ancestor of w.
QRect placeOf(QWidget *w, QWidget *screen)
{
    return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
}

// The named control a widget of the focus chain belongs to.
QWidget *ownerIn(QWidget *w, const QList<QWidget *> &controls)
{
    // Starts at w itself, so a widget that is in controls is its own owner; returns nullptr once
    // the walk passes the top without a match.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (controls.contains(p))
            return p;
    return nullptr;
}

} // namespace

// Each test runs once per data row over the same four screen names, with a fresh sandbox around
// every row.
class EntryLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fitsTheCounterScreen_data();
    void fitsTheCounterScreen();
    void tabFollowsTheEnterOrder_data();
    void tabFollowsTheEnterOrder();

private:
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void EntryLayoutTest::init()
{
    // The databases are opened before the two start-up schema groups run on the main database, and
    // group 1 runs before group 2.
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
}

void EntryLayoutTest::cleanup()
{
    // The screen was a local of the test function and is already destroyed here, so the sandbox is
    // torn down last.
    sandbox_.reset();
}

void EntryLayoutTest::fitsTheCounterScreen_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"MILK_ENTRY_MANUAL", "MILK_ENTRY_MANUAL_ON_ERROR", "MILK_ENTRY_EKOMILK", "MILK_ENTRY_EKOMILK_YLM2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void EntryLayoutTest::fitsTheCounterScreen()
{
    QFETCH(QString, name);
    const auto screen = makeScreen(name);
    // On failure the message reports the larger of the two sizes in each direction. For example, a
    // hint of 1040x600 and a minimum of 900x700 print "needs 1040x700".
    QVERIFY2(screen->minimumSizeHint().width() <= kChildArea.width() &&
                 screen->minimumSizeHint().height() <= kChildArea.height() &&
                 screen->minimumSize().width() <= kChildArea.width() &&
                 screen->minimumSize().height() <= kChildArea.height(),
             qPrintable(QStringLiteral("%1 needs %2x%3")
                            .arg(name)
                            .arg(qMax(screen->minimumSizeHint().width(), screen->minimumSize().width()))
                            .arg(qMax(screen->minimumSizeHint().height(), screen->minimumSize().height()))));
    // The size is compared after the window is exposed, so a minimum size that made resize give a
    // larger window still fails.
    screen->resize(kChildArea);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->size(), kChildArea);

    // When the variable is unset or empty, no picture is saved; otherwise MILK_ENTRY_MANUAL, for
    // example, is saved as MILK_ENTRY_MANUAL_1024.png in that folder.
    const QString folder = qEnvironmentVariable("QUELM_RENDER_DIR");
    if (!folder.isEmpty())
        QVERIFY(screen->grab().save(QDir(folder).filePath(name + QStringLiteral("_1024.png"))));

    const QRect area(QPoint(0, 0), kChildArea);
    const QList<QWidget *> controls = namedControls(screen.get());
    // Guards against the filter finding nothing, which would let every check below pass vacuously.
    QVERIFY(controls.size() > 20);
    for (QWidget *w : controls) {
        const QRect place = placeOf(w, screen.get());
        QVERIFY2(area.contains(place), qPrintable(w->objectName() + QStringLiteral(" is cut off")));
        // The height must reach the smaller of the two hints. With a sizeHint of 24 and a
        // minimumSizeHint of 20, a height of 20 passes.
        QVERIFY2(!place.isEmpty() && w->height() >= qMin(w->sizeHint().height(), w->minimumSizeHint().height()),
                 qPrintable(w->objectName() + QStringLiteral(" is squeezed")));
        for (QWidget *other : controls) {
            // QRect::intersects treats edges that only touch as apart: a control spanning x 0 to
            // 99 and one starting at x 100 do not overlap.
            if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w))
                QVERIFY2(!place.intersects(placeOf(other, screen.get())),
                         qPrintable(w->objectName() + QStringLiteral(" lies under ") + other->objectName()));
        }
    }
}

void EntryLayoutTest::tabFollowsTheEnterOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("order");
    // The ekomilk variants have no txtLR stop, so their order is one shorter.
    const QStringList manual{"dtpReceiptDate", "cmbSession", "txtProducerNo", "txtLtrs", "txtLR", "txtFat", "cmdSave"};
    const QStringList ekomilk{"dtpReceiptDate", "cmbSession", "txtProducerNo", "txtLtrs", "txtFat", "cmdSave"};
    QTest::newRow("manual") << "MILK_ENTRY_MANUAL" << manual;
    QTest::newRow("older") << "MILK_ENTRY_MANUAL_ON_ERROR" << manual;
    QTest::newRow("ekomilk") << "MILK_ENTRY_EKOMILK" << ekomilk;
    QTest::newRow("ekomilk timer") << "MILK_ENTRY_EKOMILK_YLM2" << ekomilk;
}

void EntryLayoutTest::tabFollowsTheEnterOrder()
{
    QFETCH(QString, name);
    QFETCH(QStringList, order);
    const auto screen = makeScreen(name);
    screen->resize(kChildArea);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QList<QWidget *> fields;
    for (const QString &field : order)
        fields << screen->findChild<QWidget *>(field);
    // A name missing from the screen would leave a null pointer that the walk below would
    // dereference.
    QVERIFY(!fields.contains(nullptr));

    // The widgets Tab stops at, from the date on, as their named controls.
    QStringList reached{order.first()};
    QWidget *w = fields.first();
    // The cap of 500 steps ends the walk if the focus chain cycles without reaching all the names.
    for (int step = 0; step < 500 && reached.size() < order.size(); ++step) {
        w = w->nextInFocusChain();
        // Skips widgets Tab would not stop on: no TabFocus bit, disabled, hidden, or handing focus
        // to a proxy.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(screen.get()) || w->focusProxy())
            continue;
        // Since the list holds every descendant, this returns w itself while w is inside the
        // screen, and the loop then climbs through unnamed parents.
        QWidget *owner = ownerIn(w, screen->findChildren<QWidget *>());
        while (owner && owner->parentWidget() != screen.get() && owner->objectName().isEmpty())
            owner = owner->parentWidget();
        const QString reachedName = owner ? owner->objectName() : QString();
        // Consecutive stops within one control count once, so any named stop outside the expected
        // order, or a field out of order, still makes the comparison below fail.
        if (reachedName.isEmpty() || reachedName == reached.last())
            continue;
        reached << reachedName;
    }
    QCOMPARE(reached, order);
}

QTEST_MAIN(EntryLayoutTest)
#include "tst_entry_layout.moc"
