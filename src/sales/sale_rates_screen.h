#pragma once
// LOCAL_SALE_RATES and SAMPLE_SALE_RATES: the price per litre of each milk type for the
// local and for the sample sales, one rate a milk type, saved in place.

#include "sales/sales.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace sales {

class SaleRatesScreen : public QWidget {
    Q_OBJECT
public:
    explicit SaleRatesScreen(SaleKind kind, QWidget *parent = nullptr);

private:
    void loadRateGrid();
    void save();
    void chooseRow();
    void deleteRate();

    SaleKind kind_;
    QString selectedMilkType_;
    QComboBox *cmbMilkType = nullptr;
    QLineEdit *txtRate = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    QDateEdit *dtpEffectiveDate = nullptr;
    ui::Grid *flgSamplsSaleRates = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace sales
