/*
 * Builds the USB_PRINTING window and runs its print attempt. The PRINT button and usbPrinting()
 * both go through print(), which spools the report file to the default printer and turns each
 * failing outcome into a message box. usbPrinting() reuses the window it opened before while that
 * window still exists. It shows the window only after a failed attempt, so a job that goes through
 * never puts it on view. Because the window deletes itself on close, a sent job also disposes of
 * it.
 */
#include "ui/usb_printing_screen.h"

#include "services/messages.h"
#include "services/usb_printing.h"
#include "ui/handler_guard.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {
using namespace services;

UsbPrinting::UsbPrinting(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("USB_PRINTING"));
    setWindowTitle(QStringLiteral("USB_PRINTING"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *button = new QPushButton(QStringLiteral("PRINT"), this);
    button->setObjectName(QStringLiteral("cmdPrint"));
    button->setMinimumSize(240, 120);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(button);
    // guarded() wraps the handler given to the button, so a press runs print() through that
    // wrapper and not as a bare lambda.
    connect(button, &QPushButton::clicked, this, guarded([this] { print(); }));
}

bool UsbPrinting::print()
{
    const QString printer = defaultPrinterInList();
    const RawJobResult result = spoolReportFile(printer, kUsbPrintingFeed);
    switch (result.outcome) {
    case RawJobOutcome::Sent:
        close();
        return true;
    case RawJobOutcome::UnknownPrinter:
        plain(QStringLiteral("The printer Name you typed wasn't recognised."));
        return false;
    case RawJobOutcome::NotStarted:
    case RawJobOutcome::NotSent:
        critical(reportNotPrinted(printer, result));
        return false;
    }
    // Reached only when the outcome holds a value that none of the cases above name; it counts as
    // not printed.
    return false;
}

bool usbPrinting()
{
    // A QPointer turns null once its window is destroyed, so a screen closed after a sent job is
    // built again on the next call.
    static QPointer<UsbPrinting> open;
    if (!open)
        open = new UsbPrinting(QApplication::activeWindow());
    QPointer<UsbPrinting> screen = open;
    if (screen->print())
        return true;
    screen->show();
    screen->raise();
    screen->activateWindow();
    return false;
}

} // namespace ui
