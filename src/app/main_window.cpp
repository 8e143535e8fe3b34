#include "app/main_window.h"

#include "app/launcher.h"
#include "app/main_menu.h"
#include "app/product.h"
#include "devices/port_probe.h"
#include "services/app_state.h"
#include "services/backup.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/schema.h"
#include "services/short_date.h"
#include "store/settings_tables.h"
#include "store/society.h"
#include "ui/screen_registry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStatusBar>

namespace app {

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MAIN"));
    setWindowTitle(kProductName + QStringLiteral(" (") + kProductLongName + u')');
    area_ = new QMdiArea(this);
    area_->setBackground(palette().button());
    // A screen opened over a maximised one opens at its own size and place, in its own
    // frame with its close box, and the maximised one stays as it is behind it.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(area_);
    ui::setScreenArea(area_);
    buildMainMenu(menuBar());
    statusBar()->setObjectName(QStringLiteral("stamain"));
    // The focused control is marked from the start, not only after a Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void MainWindow::showFullSize()
{
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

bool MainWindow::event(QEvent *event)
{
    // The welcome text stays in the status bar: a menu item without a status tip puts it
    // back instead of emptying the bar.
    if (event->type() == QEvent::StatusTip && !welcome_.isEmpty() &&
        static_cast<QStatusTipEvent *>(event)->tip().isEmpty()) {
        statusBar()->showMessage(welcome_);
        return true;
    }
    return QMainWindow::event(event);
}

namespace {
// The launcher stands where every screen of the program places itself: centred across
// the screen and a fifth of the free height down, measured on the whole screen.
void placeLauncher(QMdiSubWindow *frame)
{
    const QScreen *screen = frame->screen();
    if (!screen)
        return;
    const QSize full = screen->geometry().size();
    frame->move(qMax(0, (full.width() - frame->width()) / 2), qMax(0, (full.height() - frame->height()) / 5));
}
} // namespace

double countComPorts()
{
    double count = 0;
    for (int n = 1; n <= 17; ++n)
        if (devices::portExists(n))
            ++count;
    return count;
}

bool MainWindow::start()
{
    if (const auto error = services::openDatabases()) {
        services::critical(*error);
        return false;
    }
    services::AppState &state = services::appState();
    const QSqlDatabase db = services::mainDb();
    try {
        // A society row without a name reads as no society: readers print "NA" for it.
        state.societyName = store::societyName(db).value_or(QStringLiteral("NA"));
    } catch (...) {
        // Without its society the program does not start.
        services::critical(services::currentErrorText());
        return false;
    }

    services::schema::startupGroup1(db);
    showLauncher();

    state.comPortCount = countComPorts();
    launcher_->showPortCount(state.comPortCount);

    if (!services::forceShortDateFormat()) {
        services::plain(services::kRegionalSettingsFailedNotice);
        return false;
    }
    welcome_ = QStringLiteral("Welcome To Norvale Dairy (") + kProductLongName + u')';
    statusBar()->showMessage(welcome_);

    services::schema::startupGroup2(db);
    // Without a stored model, or when it cannot be read, the scale is read as a Satwik.
    state.weighingModel = QStringLiteral("Satwik");
    services::ignoringFailure("reading the weighing model", [&] {
        if (const auto model = store::weighingModel(db))
            state.weighingModel = *model;
    });
    return true;
}

void MainWindow::showLauncher()
{
    launcher_ = new Launcher;
    QMdiSubWindow *frame = area_->addSubWindow(launcher_, Qt::FramelessWindowHint);
    frame->setObjectName(QStringLiteral("SHORT_MENU_FRAME"));
    launcher_->load();
    frame->show();
    placeLauncher(frame);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every open screen runs its own closing steps first (the entry screens close their
    // ports); a screen that refuses to close keeps the program open.
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        if (sub->widget() == launcher_)
            continue;
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    services::closingBackup();
    event->accept();
}

} // namespace app
