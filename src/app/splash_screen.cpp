/*
 * Shows a frameless start-up window with a painted picture and a progress bar, then hands control
 * to the main window's start-up. The constructor paints the picture, wires the timer to tick() and
 * centres the window on the primary screen. A click on the picture (caught by eventFilter) or
 * Enter (caught by keyPressEvent) calls startProgress, which starts the timer. Each tick advances
 * the bar until it passes its maximum; then openMain_ runs, the splash closes, and a failed
 * start-up emits quitRequested.
 */
#include "app/splash_screen.h"

#include "app/product.h"
#include "ui/handler_guard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace app {
namespace {

// Paints the gradient and three centred lines of text placed by fractions of the height: the name
// band starts a fifth of the way down, the long name at 9/20 and the prompt at three quarters. For
// a 505-pixel height these start at rows 101, 227 and 378.
QPixmap splashPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x1F, 0x5F, 0x9F));
    sky.setColorAt(1, QColor(0xE8, 0xF1, 0xF8));
    p.fillRect(picture.rect(), sky);
    p.setPen(Qt::white);
    QFont big(QStringLiteral("Serif"), 54, QFont::Bold);
    p.setFont(big);
    p.drawText(QRect(0, size.height() / 5, size.width(), size.height() / 4), Qt::AlignCenter, kProductName);
    QFont small(QStringLiteral("Sans"), 14);
    p.setFont(small);
    p.drawText(QRect(0, size.height() * 9 / 20, size.width(), 40), Qt::AlignCenter, kProductLongName);
    p.setPen(QColor(0x1F, 0x3F, 0x5F));
    p.drawText(QRect(0, size.height() * 3 / 4, size.width(), 40), Qt::AlignCenter,
               QStringLiteral("Click or press Enter to start"));
    return picture;
}

} // namespace

SplashScreen::SplashScreen(std::function<bool()> openMain, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), openMain_(std::move(openMain))
{
    setObjectName(QStringLiteral("SPLASH_SCREEN"));
    // 8280/15 and 7575/15 round to 552 by 505 pixels, and the picture and the label are made at
    // this same size.
    const QSize size(qRound(8280 / 15.0), qRound(7575 / 15.0));
    setFixedSize(size);

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setFrameShape(QFrame::Box);
    image_->setGeometry(rect());
    image_->setPixmap(splashPicture(size));
    image_->setToolTip(QStringLiteral("Click To Enter Into Quelm Or Press Esc To Quit"));
    image_->installEventFilter(this);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setTextVisible(false);
    // The bar runs along the foot of the picture, across its whole width.
    const int barHeight = qRound(225 / 15.0);
    progress_->setGeometry(0, size.height() - barHeight, size.width(), barHeight);
    progress_->setRange(0, 100);
    // Until startProgress resets the range, the bar reads full.
    progress_->setValue(100);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    connect(timer_, &QTimer::timeout, this, ui::guarded([this] { tick(); }));

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The vertical offset is held at 0 or more, so the top edge stays on the screen even when
        // the window is taller than it.
        move(area.x() + (area.width() - width()) / 2, area.y() + qMax(0, (area.height() - height()) / 2));
    }
    setFocusPolicy(Qt::StrongFocus);
}

void SplashScreen::startProgress()
{
    progress_->setVisible(true);
    // Eleven ticks fill this range: tick sets the values 0 through 10, and the eleventh tick
    // leaves ticks_ at 11, past the maximum, which stops the timer.
    progress_->setRange(0, 10);
    progress_->setValue(0);
    timer_->start(10);
}

void SplashScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        startProgress();
    else if (event->key() == Qt::Key_Escape)
        emit quitRequested();
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image_ && event->type() == QEvent::MouseButtonRelease) {
        startProgress();
        // Returning true keeps the release from reaching the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SplashScreen::tick()
{
    progress_->setValue(qMin<int>(ticks_, progress_->maximum()));
    ++ticks_;
    if (ticks_ <= progress_->maximum())
        return;
    timer_->stop();
    // The main window's start-up runs inside this tick; the splash stays until it is done.
    const bool started = openMain_ ? openMain_() : true;
    close();
    if (!started)
        emit quitRequested();
}

} // namespace app
