#pragma once
// An instrument entry screen at the counter, with its scale, analyzers and display board
// on pty lines: the PORT_SETTINGS rows that name the lines, a device whose line is up,
// and the screen started, shown and active, with the operator's ways of typing into it.

#include "daybook/entry_screen.h"
#include "serial_device.h"
#include "society.h"

#include <QApplication>
#include <QLineEdit>
#include <QSize>
#include <QTest>
#include <QTimer>

namespace harness {

inline void addPort(int port, const char *device, const char *speed = "2400,n,8,1")
{
    portSetting({.port = double(port), .device = QLatin1String(device), .speed = QLatin1String(speed)});
}

// A device whose line is up and open, or the test stops here.
struct Device : SerialDevice {
    explicit Device(int port) : SerialDevice(port) { ready(); }
    void ready() { QVERIFY2(isReady(), qPrintable(errorText())); }
    void send(const QByteArray &bytes) { QVERIFY(SerialDevice::send(bytes)); }
};

// An entry screen of that variant, started, shown at that size and active.
struct CounterScreen {
    daybook::EntryScreen screen;
    CounterScreen(const daybook::EntryVariant &variant, QSize size) : screen(variant)
    {
        screen.resize(size);
        screen.start();
        screen.show();
        screen.activateWindow();
        // Focus events need an active window; the checks below say so when it is not.
        (void)QTest::qWaitForWindowActive(&screen);
    }
    template <class W = QLineEdit> W *get(const char *name) { return screen.findChild<W *>(QLatin1String(name)); }
    QString text(const char *name) { return get(name)->text(); }
    // Types into the focused field (or gives it the focus first), then Enter.
    void enter(const char *name, const QString &keys = QString())
    {
        QWidget *w = get<QWidget>(name);
        if (!w->hasFocus())
            w->setFocus();
        QTest::keyClicks(w, keys);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // The producer code, then the litres box; its Enter moves on to the FAT field.
    void deliver(const QString &code, const QString &ltrs = QString())
    {
        enter("txtProducerNo", code);
        enter("txtLtrs", ltrs);
    }
    QWidget *focus() { return QApplication::focusWidget(); }
    QTimer *timer() { return screen.findChild<QTimer *>(QStringLiteral("Timer1")); }
};

template <const daybook::EntryVariant &(*variant)()> struct InstrumentCounter : CounterScreen {
    InstrumentCounter() : CounterScreen(variant(), QSize(1280, 760)) {}
};

} // namespace harness
