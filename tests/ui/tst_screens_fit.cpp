// Every screen of the program fits the counter PC's 1024x768 screen inside the maximised
// main window (menu and status bar included): each named control lies in the visible
// area with its caption whole, none covers another, each grid's headings fit their
// columns, and a child screen's frame with its close box lies inside the MDI area. Tab
// walks a screen's fields in the Enter order.
// The screens are opened by name straight through the registry, so the access codes and
// questions of the menus do not stand in the way.

#include "app/launcher.h"
#include "app/main_window.h"
#include "app/screens.h"
#include "app/splash_screen.h"
#include "sandbox.h"
#include "services/database.h"
#include "ui/field_idioms.h"
#include "ui/screen_registry.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QSize kCounterScreen(1024, 768);

// The entry screens say on opening what the counter lacks (a port not set up, no rate
// settings), and the Ekomilk and Indiz ones open maximised themselves.
const QStringList kEntryScreens = {
    QStringLiteral("MILK_ENTRY_MANUAL"),
    QStringLiteral("MILK_ENTRY_MANUAL_ON_ERROR"),
    QStringLiteral("MILK_ENTRY_EKOMILK"),
    QStringLiteral("MILK_ENTRY_EKOMILK_YLM2"),
    QStringLiteral("MILK_ENTRY_LACTOSCAN"),
    QStringLiteral("MILK_ENTRY_MILKCO_TESTER"),
    QStringLiteral("MILK_ENTRY_INDIZ"),
    QStringLiteral("CONSOLIDATED_MILK_ENTRY"),
};


QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString describe(const QWidget *w)
{
    const QRect r = globalRect(w);
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The parts of a composite control (a combo's text field, a grid's viewport) belong to
// it and are not controls of the screen.
bool insideComposite(const QWidget *w, const QWidget *screen)
{
    for (const QWidget *p = w->parentWidget(); p && p != screen; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
        if (qobject_cast<const QAbstractScrollArea *>(p) && !qobject_cast<const QScrollArea *>(p))
            return true;
    }
    return false;
}

// Every visible control of the screen that carries a name.
QList<QWidget *> namedControls(QWidget *screen)
{
    QList<QWidget *> controls;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->isWindow() || !w->isVisible())
            continue;
        if (insideComposite(w, screen))
            continue;
        controls << w;
    }
    return controls;
}

// The part of the desktop where a control of the screen can be seen: its ancestors cut it
// off at their edges (a scroll area's content counts whole, it can be scrolled to), up to
// the MDI area's viewport for a child screen or the screen itself for a top-level one.
QRect visibleArea(const QWidget *w, const QRect &limit)
{
    QRect area(QPoint(-100000, -100000), QSize(200000, 200000));
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QWidget *viewport = p->parentWidget();
        const auto *scroll = viewport ? qobject_cast<const QScrollArea *>(viewport->parentWidget()) : nullptr;
        if (scroll && scroll->widget() == p)
            return globalRect(p) & area;
        area &= globalRect(p);
        if (p->isWindow())
            break;
    }
    return area & limit;
}

// Whether the control's caption shows whole. A button taller than two lines of its text
// wraps its caption (the launcher's panel): there each word must fit its width.
bool captionFits(const QWidget *w)
{
    const QFontMetrics metrics = w->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return true;
        const QSize needed = label->minimumSizeHint();
        return needed.width() <= label->width() && needed.height() <= label->height();
    }
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!button || button->text().isEmpty())
        return true;
    QString text = button->text().trimmed();
    text.remove(u'&');
    int room = button->width();
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        const bool check = qobject_cast<const QCheckBox *>(button);
        room -= button->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                             nullptr, button) +
                button->style()->pixelMetric(
                    check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    } else {
        room -= 4;
    }
    const auto fits = [&](const QStringList &parts) {
        return std::all_of(parts.cbegin(), parts.cend(),
                           [&](const QString &part) { return metrics.horizontalAdvance(part) <= room; });
    };
    if (button->height() > 2 * metrics.height() + 4)
        return fits(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    const QStringList lines = text.split(u'\n');
    return fits(lines) && lines.size() * metrics.height() <= button->height();
}

// The headings of a grid's shown columns that do not fit their column's width: the
// operator cannot tell such a column from its neighbour.
QStringList headingsCutOff(const QTableView *table)
{
    const QHeaderView *header = table->horizontalHeader();
    if (!header->isVisible() || !table->model())
        return {};
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics = header->fontMetrics();
    QStringList cut;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const QString heading = table->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        if (!heading.isEmpty() && metrics.horizontalAdvance(heading) + margin > header->sectionSize(c))
            cut << heading;
    }
    return cut;
}

// A picture that fills its whole parent is the backdrop the other controls stand on.
bool isBackdrop(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) && w->parentWidget() && w->geometry() == w->parentWidget()->rect();
}

// A control none of whose named descendants is itself a control: the fields, buttons and
// labels that the operator sees, not the frames that hold them.
QList<QWidget *> leaves(const QList<QWidget *> &controls)
{
    QList<QWidget *> result;
    for (QWidget *w : controls) {
        const bool holdsControl =
            std::any_of(controls.cbegin(), controls.cend(), [w](QWidget *o) { return o != w && w->isAncestorOf(o); });
        if (!holdsControl && !isBackdrop(w))
            result << w;
    }
    return result;
}

// The close box of a child screen's frame, in the frame's coordinates.
QRect closeBox(QMdiSubWindow *sub)
{
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.text = sub->windowTitle();
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
    option.rect = QRect(0, 0, sub->width(), height);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
}

QString reportsFolder()
{
    return QDir(qEnvironmentVariable("QUELM_TEST_DIR")).absoluteFilePath(QStringLiteral("../../REPORTS"));
}

} // namespace

class ScreensFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<app::SplashScreen> splash_;

    QWidget *make(const QString &screen);
    QWidget *open(const QString &screen);
    QStringList faultsOf(QWidget *opened) const;
    void keepShot(QWidget *opened, const QString &name) const;

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyControlIsInSight_data();
    void everyControlIsInSight();
    void fitsOverAMaximisedScreen_data();
    void fitsOverAMaximisedScreen();
    void tabFollowsEnter_data();
    void tabFollowsEnter();
};

void ScreensFitTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kCounterScreen);
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    app::registerAllScreens();
    QDir().mkpath(sandbox_->path(QStringLiteral("REPORTS")));
    for (const QString &file : QDir(reportsFolder()).entryList({QStringLiteral("*.json")}, QDir::Files))
        QVERIFY(QFile::copy(QDir(reportsFolder()).filePath(file), sandbox_->path(QStringLiteral("REPORTS/") + file)));
}

// Each screen opens in a freshly started program, with nothing left from the one before.
void ScreensFitTest::init()
{
    sandbox_->messages.clear();
    services::closeDatabases();
    window_ = std::make_unique<app::MainWindow>();
    window_->setGeometry(QRect(QPoint(0, 0), kCounterScreen));
    window_->show();
    QVERIFY(window_->start());
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->size(), kCounterScreen);
}

// Opens the screen as the program does: the report viewer only ever shows a template, the
// launcher stands in the main window from its start, the splash screen comes before it.
QWidget *ScreensFitTest::make(const QString &screen)
{
    if (screen == QLatin1String("REPORT")) {
        ui::openReportTemplate(QStringLiteral("PRODUCERS_LIST"));
        return ui::openScreen(screen);
    }
    if (screen == QLatin1String("SHORT_MENU"))
        return window_->launcher();
    if (screen == QLatin1String("SPLASH_SCREEN")) {
        splash_ = std::make_unique<app::SplashScreen>([] { return true; });
        splash_->show();
        return splash_.get();
    }
    return ui::showScreen(screen);
}

// The screen once it shows and has loaded its data; nullptr when it does not show.
QWidget *ScreensFitTest::open(const QString &screen)
{
    QWidget *made = make(screen);
    if (!made || !QTest::qWaitForWindowExposed(made->window()))
        return nullptr;
    QCoreApplication::processEvents();
    return made;
}

void ScreensFitTest::cleanup()
{
    splash_.reset();
    for (const QString &name : ui::registeredScreenNames()) {
        QWidget *screen = ui::openScreen(name);
        if (!screen)
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
            sub->close();
        else
            screen->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreensFitTest::cleanupTestCase()
{
    sandbox_.reset();
}

// With QUELM_SCREEN_SHOTS naming a folder, the desktop as the operator sees it is kept
// there as <name>.png, to look at.
void ScreensFitTest::keepShot(QWidget *opened, const QString &name) const
{
    const QString folder = qEnvironmentVariable("QUELM_SCREEN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QWidget *top = opened->isWindow() ? opened : window_.get();
    top->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// What keeps the operator from seeing the open screen whole: its frame or close box out
// of sight, controls cut off or one under another.
QStringList ScreensFitTest::faultsOf(QWidget *opened) const
{
    QStringList faults;
    QRect limit;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(opened->parentWidget())) {
        QWidget *viewport = window_->area()->viewport();
        limit = globalRect(viewport);
        if (!viewport->rect().contains(sub->geometry()))
            faults << QStringLiteral("frame %1,%2 %3x%4 outside the MDI area %5x%6")
                          .arg(sub->x())
                          .arg(sub->y())
                          .arg(sub->width())
                          .arg(sub->height())
                          .arg(viewport->width())
                          .arg(viewport->height());
        if (!(sub->windowFlags() & Qt::WindowCloseButtonHint)) {
            // A screen without border has no close box; its Exit button closes it.
        } else if (sub->isMaximized()) {
            // A maximised screen's close box stands at the right end of the main menu; the
            // box of buttons reaches a few pixels into the menu bar's right margin.
            const QWidget *controls = window_->menuBar()->cornerWidget(Qt::TopRightCorner);
            if (!controls || !controls->isVisible() ||
                !QRect(QPoint(0, 0), kCounterScreen).contains(globalRect(controls).adjusted(0, 0, -4, 0)))
                faults << QStringLiteral("close box of the maximised screen out of sight");
        } else {
            const QRect box = closeBox(sub).translated(sub->mapToGlobal(QPoint(0, 0)));
            if (box.isEmpty() || !limit.contains(box))
                faults << QStringLiteral("close box out of sight");
        }
    } else {
        limit = QGuiApplication::primaryScreen()->geometry();
        if (!limit.contains(opened->frameGeometry()))
            faults << QStringLiteral("window outside the screen");
    }

    const QList<QWidget *> controls = namedControls(opened);
    for (QWidget *w : controls) {
        const QRect r = globalRect(w);
        if (!visibleArea(w, limit).contains(r))
            faults << QStringLiteral("%1 cut off").arg(describe(w));
        else if (!captionFits(w))
            faults << QStringLiteral("%1 caption cut off").arg(describe(w));
    }
    for (QWidget *w : controls)
        if (auto *table = qobject_cast<QTableView *>(w))
            for (const QString &heading : headingsCutOff(table))
                faults << QStringLiteral("%1 heading \"%2\" wider than its column").arg(describe(w), heading);
    const QList<QWidget *> shown = leaves(controls);
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (globalRect(shown[i]).intersects(globalRect(shown[j])))
                faults << QStringLiteral("%1 under %2").arg(describe(shown[i]), describe(shown[j]));

    return faults;
}

void ScreensFitTest::everyControlIsInSight_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : ui::registeredScreenNames())
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("SHORT_MENU") << QStringLiteral("SHORT_MENU");
    QTest::newRow("SPLASH_SCREEN") << QStringLiteral("SPLASH_SCREEN");
}

void ScreensFitTest::everyControlIsInSight()
{
    QFETCH(QString, screen);
    QWidget *opened = open(screen);
    QVERIFY(opened);

    keepShot(opened, screen);
    // The screen opens as it is seen, not behind an error box.
    if (!kEntryScreens.contains(screen))
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
    const QStringList faults = faultsOf(opened);
    if (!faults.isEmpty())
        qWarning().noquote() << screen << faults.join(QStringLiteral("; "));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// A screen opened while a maximised one (the day book report) fills the area opens at its
// own size and place over it, in its own frame with its close box; the report stays
// maximised behind it.
void ScreensFitTest::fitsOverAMaximisedScreen_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : ui::registeredScreenNames())
        if (!kEntryScreens.contains(name) && name != QLatin1String("REPORT") &&
            name != QLatin1String("RPT_DAY_BOOK_INSTANT"))
            QTest::newRow(qPrintable(name)) << name;
}

void ScreensFitTest::fitsOverAMaximisedScreen()
{
    QFETCH(QString, screen);
    QWidget *report = open(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    QVERIFY(report);
    QVERIFY(report->parentWidget()->isMaximized());
    QWidget *opened = open(screen);
    QVERIFY(opened);
    keepShot(opened, screen + QStringLiteral("_over_maximised"));
    QVERIFY(!opened->parentWidget()->isMaximized());
    QVERIFY(report->parentWidget()->isMaximized());
    const QStringList faults = faultsOf(opened);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// The screens whose fields Enter walks: Tab from the first field takes the same way.
void ScreensFitTest::tabFollowsEnter_data()
{
    QTest::addColumn<QString>("screen");
    for (const char *name : {"SOCIETY", "BCC", "PRODUCERS", "PRODUCERS_OTHER_DETAILS", "CHANGE_PW",
                             "RATE_CHART_OLD_MODEL", "PAISE_AFTER_10_FAT", "VIEW_SERIAL_PORTS", "UPLOAD_VERIFICATIONS",
                             "RECOVERIES_MASTER", "EXPENCES_MASTER", "INCOMES_MASTER", "DAIRY_ARREARS_MASTER",
                             "DAIRY_RECOVERIES_MASTER", "RECOVERIES_ENTRY", "LOAN_BALANCES_ENTRY", "EXPENCES_ENTRY",
                             "INCOMES_ENTRY", "LOANS_RECOVERIES"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ScreensFitTest::tabFollowsEnter()
{
    QFETCH(QString, screen);
    QWidget *opened = open(screen);
    QVERIFY(opened);

    // The screen opens with the focus on its first field.
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first && opened->isAncestorOf(first));
    QStringList enterOrder;
    for (QWidget *w = first; w && !enterOrder.contains(w->objectName()); w = ui::enterMovesTo(w))
        enterOrder << w->objectName();
    QVERIFY2(enterOrder.size() >= 2, qPrintable(enterOrder.join(u' ')));

    QStringList tabOrder{first->objectName()};
    while (tabOrder.size() < enterOrder.size()) {
        QWidget *from = QApplication::focusWidget();
        QVERIFY(from);
        QTest::keyClick(from, Qt::Key_Tab);
        // Tab in a date picker first walks its day, month and year.
        if (auto *date = qobject_cast<QDateTimeEdit *>(from)) {
            for (int section = 1; section < date->sectionCount() && QApplication::focusWidget() == from; ++section)
                QTest::keyClick(from, Qt::Key_Tab);
        }
        QVERIFY(QApplication::focusWidget());
        tabOrder << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(tabOrder, enterOrder);
    QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
}

// The offscreen desktop takes the counter PC's screen size before the application starts.
int main(int argc, char *argv[])
{
    QTemporaryDir config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile file(config.filePath(QStringLiteral("screen.json")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QStringLiteral(R"({"screens":[{"name":"counter","x":0,"y":0,"width":%1,"height":%2,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                       .arg(kCounterScreen.width())
                       .arg(kCounterScreen.height())
                       .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toUtf8());
    }
    QApplication application(argc, argv);
    ScreensFitTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screens_fit.moc"
