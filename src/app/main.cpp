/*
 * Starts the program: sets the application name, installs the dialogs and registers the screens,
 * then lets the splash screen create, show and start the main window.
 */
#include "app/main_window.h"
#include "app/product.h"
#include "app/screens.h"
#include "app/splash_screen.h"
#include "ui/dialogs.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(app::kProductName);
    ui::installDialogs();
    app::registerAllScreens();

    // Declared outside the callback so the main window outlives it and lives until exec returns.
    std::unique_ptr<app::MainWindow> mainWindow;
    app::SplashScreen splash([&mainWindow] {
        mainWindow = std::make_unique<app::MainWindow>();
        mainWindow->showFullSize();
        return mainWindow->start();
    });
    QObject::connect(&splash, &app::SplashScreen::quitRequested, &application,
                     ui::guarded([] { QCoreApplication::exit(0); }), Qt::QueuedConnection);
    splash.show();
    splash.activateWindow();
    return application.exec();
}
