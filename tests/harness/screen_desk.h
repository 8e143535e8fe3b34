#pragma once
// Screens opened in a fresh program folder as the menu opens them and driven as the
// operator drives them: clicks through the screen's window, texts written past the key
// filters, grid rows clicked. Every screen of the desk still open is closed when the
// test ends, before the folder goes.

#include "sandbox.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>
#include <QTest>
#include <cstddef>
#include <iterator>

namespace harness {

class ScreenDesk : public Sandbox {
public:
    // `screens`: the names of the screens the desk's tests open.
    template <std::size_t N>
    explicit ScreenDesk(const char *const (&screens)[N]) : screens_(std::begin(screens), std::end(screens))
    {
    }
    ~ScreenDesk()
    {
        for (const char *name : screens_) {
            if (QWidget *w = ui::openScreen(QLatin1String(name)))
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the screen as the menu does and makes it the active window.
    QWidget *open(const char *name)
    {
        QWidget *screen = ui::showScreen(QLatin1String(name));
        if (screen) {
            screen->activateWindow();
            (void)QTest::qWaitForWindowActive(screen);
        }
        return screen;
    }

private:
    QList<const char *> screens_;
};

// The control of that name; the test ends when the screen has none.
template <class W = QWidget> W *control(QWidget *screen, const char *name)
{
    W *w = screen->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// A mouse click as the desktop delivers it: through the screen's window, so that the
// field being left checks its value before the click lands.
inline void clickAt(QWidget *target, QPoint at)
{
    QWidget *top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
}

inline void click(QWidget *screen, const char *button)
{
    auto *b = control<QAbstractButton>(screen, button);
    // An option or check box answers a click on its mark, which stands at its left end.
    const QPoint at = b->isCheckable() ? QPoint(6, b->height() / 2) : b->rect().center();
    clickAt(b, at);
}

// Writes a text field's or combo box's text as the program would (past the key filters).
inline void setText(QWidget *screen, const char *field, const QString &text)
{
    QWidget *w = control(screen, field);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
}

// Clicks the grid's data row `row` (1 is the first) in column 1.
inline void clickGridRow(QWidget *screen, const char *grid, int row)
{
    auto *g = control<ui::Grid>(screen, grid);
    const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
    clickAt(g->viewport(), cell.center());
}

} // namespace harness
