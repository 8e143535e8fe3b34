#include "ui/screen_teardown.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {
namespace {

// The leave-checks and focus hooks of a screen's fields are handlers too: while the
// screen hides, its widgets' focus events go no further than this filter.
class FocusEventsTaken : public QObject {
public:
    explicit FocusEventsTaken(QWidget *screen) : screen_(screen) { qApp->installEventFilter(this); }
    ~FocusEventsTaken() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
            return watched->isWidgetType() && within(static_cast<QWidget *>(watched));
        default:
            return false;
        }
    }

private:
    bool within(const QWidget *w) const { return w == screen_ || screen_->isAncestorOf(w); }

    QWidget *screen_;
};

} // namespace

void ScreenTeardown::begin()
{
    if (begun_)
        return;
    begun_ = true;
    QWidget *screen = screen_;
    const QList<QObject *> held = screen->findChildren<QObject *>();

    // Hiding the screen, its focus going and its members being destroyed raise no signal
    // in what it holds.
    for (QObject *o : held)
        o->blockSignals(true);

    // Qt keeps no list of a receiver's senders, so the screen is cut from each that can
    // reach it: the application (its focus changes), every widget (another screen, and
    // the screen's own controls, whose destroyed() blocking lets through) and the other
    // objects the screen holds.
    QObject::disconnect(qApp, nullptr, screen, nullptr);
    for (QWidget *w : QApplication::allWidgets())
        QObject::disconnect(w, nullptr, screen, nullptr);
    for (QObject *o : held)
        if (!o->isWidgetType())
            QObject::disconnect(o, nullptr, screen, nullptr);

    // Hidden now, while whole, rather than by QWidget's destructor.
    const FocusEventsTaken taken(screen);
    screen->hide();
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == screen || screen->isAncestorOf(focus)))
        focus->clearFocus();
}

} // namespace ui
