#pragma once
// The master screens opened in a fresh program folder and driven as the operator drives
// them: keys typed into the fields, buttons and grid rows clicked.

#include "masters/register.h"
#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QTest>

namespace masters_test {

const char *const kScreens[] = {"SOCIETY", "BCC", "PRODUCERS", "PRODUCERS_OTHER_DETAILS", "CHANGE_PW"};

// A fresh program folder with its databases open, in which the test opens master
// screens; every screen still open is closed when the test ends, before the folder goes.
struct Desk : harness::Sandbox {
    Desk()
    {
        openDatabases();
        masters::registerMasterScreens();
    }
    ~Desk()
    {
        for (const char *name : kScreens) {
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
};

template <class W = QWidget> W *child(QWidget *screen, const char *name)
{
    return screen->findChild<W *>(QLatin1String(name));
}

// Focus on the field, then the keys.
inline void type(QWidget *screen, const char *field, const QString &keys)
{
    QWidget *w = child(screen, field);
    w->setFocus();
    QTest::keyClicks(w, keys);
}

// A mouse click as the desktop delivers it: through the screen's window, so that the
// field being left checks its value before the click lands.
inline void clickAt(QWidget *target, QPoint at)
{
    QWidget *top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, at));
}

// Writes a text field's or combo box's text as the program would.
inline void setText(QWidget *screen, const char *field, const QString &text)
{
    QWidget *w = child(screen, field);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
}

inline void click(QWidget *screen, const char *button)
{
    auto *b = child<QAbstractButton>(screen, button);
    // A check box answers a click on its box, which stands at its left end.
    const QPoint at = b->isCheckable() ? QPoint(6, b->height() / 2) : b->rect().center();
    clickAt(b, at);
}

// Clicks the grid's data row `row` (1 is the first) in column 1.
inline void clickGridRow(QWidget *screen, const char *grid, int row)
{
    auto *g = child<ui::Grid>(screen, grid);
    const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
    clickAt(g->viewport(), cell.center());
}

inline QVariant value(const QString &sql)
{
    return services::scalar(services::mainDb(), sql);
}

inline int count(const QString &table)
{
    return value(QStringLiteral("select count(*) from ") + table).toInt();
}

} // namespace masters_test
