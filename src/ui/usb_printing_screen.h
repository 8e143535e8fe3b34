#pragma once
// The screen USB_PRINTING: it spools Dayreport.txt raw to the default printer as soon
// as it opens and closes itself. A job that fails leaves it open with its one button
// "PRINT", so the operator can try again once the printer is back.

#include "ui/screen_teardown.h"

#include <QWidget>

namespace ui {

class UsbPrinting : public QWidget {
    Q_OBJECT
public:
    explicit UsbPrinting(QWidget *parent = nullptr);

    // "PRINT": sends the file to the default printer; closes the screen when it went.
    bool print();

private:
    ui::ScreenTeardown teardown_{this};
};

// Opens USB_PRINTING (the open one is brought forward) and prints at once; the screen
// stays on view only when the job failed. True when the report went to the printer.
bool usbPrinting();

} // namespace ui
