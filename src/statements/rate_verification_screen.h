#pragma once
// RPT_FAT_LR_RATE_VERIFICATION_REPORT: the rates charged per FAT and LR in a period, of
// the day book ("New Data") and of the legacy day book ("Old Data"), viewed and printed.

#include "statements/rate_verification.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace statements {

class RateVerificationScreen : public QWidget {
    Q_OBJECT
public:
    explicit RateVerificationScreen(QWidget *parent = nullptr);

private:
    void view(RateData data);
    void print(RateData data);

    QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr, *cmdview = nullptr, *cmdprint = nullptr;
    QPushButton *cmdexit = nullptr;
    QListWidget *List1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace statements
