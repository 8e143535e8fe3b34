#pragma once
// The launcher SHORT_MENU: the panel of large buttons that stands inside the main window
// for the whole run. It opens the day book entry screens and the daily entry screens,
// keeps the printer mode every report and slip follows, and shows the port count.

#include "ui/screen_teardown.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace app {

class Launcher : public QWidget {
    Q_OBJECT
public:
    explicit Launcher(QWidget *parent = nullptr);

    // Adds the receipt indexes, selects the stored printer mode and lists the dates
    // still waiting for upload.
    void load();

    // "No Of Serial Ports : n", written by the start-up once the ports are counted.
    void showPortCount(double count);

    // The printer modes, in the order of the options on the panel.
    struct PrinterOption {
        const char *name; // the option's control name
        const char *caption;
        const char *mode;   // the value of PrinterMode
        const char *stored; // the value kept in PRINTER.printer_model
    };
    static const QList<PrinterOption> &printerOptions();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &caption, QRect twips, const QString &screen);
    void choosePrinter(const PrinterOption &option);
    void openScreen(const QString &screen);

    QButtonGroup *printerGroup_ = nullptr;
    QLabel *portLabel_ = nullptr;
    ui::Grid *pendingDates_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

// The stored printer mode is written into the first row of PRINTER (added when empty).
void storePrinterModel(const QString &stored);

} // namespace app
