#pragma once
// RATE_CHART_OLD_MODEL: the manual rate settings (SNF constant, buffalo and cow rates,
// FAT increments). The rules live in masters/rate_settings; this is the screen.

#include "masters/rate_settings.h"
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

class RateSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit RateSettingsScreen(QWidget *parent = nullptr);

    void loadRateSettingsGrid();

private:
    void build();
    void wireFields();
    RateSettingsTexts texts() const;
    void showTexts(const RateSettingsTexts &texts);
    void chooseGridRow();
    void save();
    void deleteSettings();

    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtSnf = nullptr, *txtBuffaloRate = nullptr, *txtCowRate = nullptr, *txtBuffaloExcessFatValue = nullptr,
              *txtCowExcessFatValue = nullptr;
    QPushButton *cmdAdd = nullptr, *Command1 = nullptr, *cmdExit = nullptr;
    ui::Grid *flgSamplsSaleRates = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace masters
