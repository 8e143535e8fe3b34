#pragma once
// SPLASH_SCREEN: the first window. A click on the picture or Enter runs the progress bar
// for eleven ticks of 10 ms and then opens the main window; Esc ends the program before
// anything is opened.

#include "ui/screen_teardown.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace app {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    // `openMain` shows the main window and runs its start-up; false means the program ends.
    explicit SplashScreen(std::function<bool()> openMain, QWidget *parent = nullptr);

    void startProgress();

signals:
    // Esc, or a start-up that could not finish: the program ends.
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();

    std::function<bool()> openMain_;
    QLabel *image_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QTimer *timer_ = nullptr;
    qint16 ticks_ = 0; // kept for the whole run: a second click does not restart the count

    ui::ScreenTeardown teardown_{this};
};

} // namespace app
