#pragma once
// An entry screen open at the counter for one test: loaded, shown and active so that
// focus moves as on a desktop, with the operator's ways of typing into it.

#include "ui/grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace harness {

template <typename Screen> struct EntryCounter {
    Screen screen;

    // The arguments are the screen's own (an entry screen's variant).
    template <typename... Args> explicit EntryCounter(Args &&...args) : screen(std::forward<Args>(args)...)
    {
        screen.load();
        screen.show();
        screen.activateWindow();
        QTest::qWaitForWindowActive(&screen);
    }

    template <class W = QLineEdit> W *get(const char *name)
    {
        return screen.template findChild<W *>(QLatin1String(name));
    }
    QLineEdit *box(const char *name) { return get(name); }
    QString text(const char *name) { return box(name)->text(); }

    // Types into a field as the operator does: focus, keys, then Enter.
    void type(const char *name, const QString &keys, bool enter = true)
    {
        QWidget *w = get<QWidget>(name);
        w->setFocus();
        QTest::keyClicks(w, keys);
        if (enter)
            QTest::keyClick(w, Qt::Key_Return);
    }

    void typeReceipt(const QString &code, const QString &ltrs, const QString &lr, const QString &fat)
    {
        type("txtProducerNo", code);
        type("txtLtrs", ltrs);
        type("txtLR", lr);
        type("txtFat", fat);
    }

    void save() { QTest::mouseClick(get<QPushButton>("cmdSave"), Qt::LeftButton); }

    // A click on the producer cell of a row of the receipt list (row 1 is the first).
    void clickEntryRow(int row)
    {
        auto *grid = get<ui::Grid>("flgEntryGrid");
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

} // namespace harness
