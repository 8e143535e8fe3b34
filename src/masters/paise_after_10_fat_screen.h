#pragma once
// PAISE_AFTER_10_FAT: the excess-FAT premium of the dated rate chart. The rules live in
// masters/paise_after_10_fat; this is the screen.

#include "ui/screen_teardown.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace masters {

class PaiseAfter10FatScreen : public QWidget {
    Q_OBJECT
public:
    explicit PaiseAfter10FatScreen(QWidget *parent = nullptr);

    void loadPaiseGrid();

private:
    void save();

    QLabel *Label2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtRecoveryName = nullptr, *txtRecoveryCode = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdExit = nullptr;
    ui::Grid *flgRecoveries = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace masters
