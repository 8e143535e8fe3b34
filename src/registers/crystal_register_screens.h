#pragma once
// The register screens that open a report template (the acquittance register, the
// centre register and the welfare scheme's yearly report): one frame (a period, the screen's
// own button Command2 that prepares its work table and opens its template, the progress
// bar and Exit) and the controls the frame keeps out of the user's reach: the producer
// boxes and a "Milk Center Consolidated" button beyond the frame's edge, and the day
// book frame Frame1, disabled beyond the screen's edge, with its own pickers, session
// options and the shared "Milk Center Consolidated" and "Day Bifurcation" buttons.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace registers {

class CrystalRegisterScreen : public QWidget {
    Q_OBJECT
public:
    enum class Register { Acquittance, Centre, Yearly };
    explicit CrystalRegisterScreen(Register which, QWidget *parent = nullptr);

    QDateEdit *dtpFromDateConsolidated = nullptr;
    QDateEdit *dtpToDateConsolidated = nullptr;
    QPushButton *Command2 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *cmdExit = nullptr;
    // Out of reach.
    QLineEdit *txtProducerNoFrom = nullptr;
    QLineEdit *txtProducerNoTo = nullptr;
    QPushButton *Command3 = nullptr;
    QFrame *Frame1 = nullptr;
    QRadioButton *optAM = nullptr, *optPM = nullptr, *optAMPM = nullptr;
    QDateEdit *dtpFromDate = nullptr, *dtpToDate = nullptr;
    QPushButton *Command10 = nullptr, *Command5 = nullptr;

private:
    void viewAcquittance();
    void viewCentreRegister();
    void viewYearly();
    void dayBifurcation();

    ui::ScreenTeardown teardown_{this};
};

} // namespace registers
