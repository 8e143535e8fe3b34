#pragma once
// MAIN: the program's main window. Its start() is the start-up of the program: it opens
// the databases, brings the schema up to date, shows the launcher, counts the serial
// ports and forces the short-date format.

#include "ui/screen_teardown.h"

#include <QMainWindow>

class QMdiArea;

namespace app {

class Launcher;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

    // Runs the start-up sequence; false when the program must end.
    bool start();
    // Shows the window maximised, and at the full size of its screen where no window
    // manager maximises it.
    void showFullSize();

    QMdiArea *area() const { return area_; }
    Launcher *launcher() const { return launcher_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showLauncher();

    QMdiArea *area_ = nullptr;
    QString welcome_;
    Launcher *launcher_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

// The ports COM1 to COM17 that exist.
double countComPorts();

} // namespace app
