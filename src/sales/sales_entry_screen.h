#pragma once
// LOCAL_SALES and SAMPLE_SALES: a day's sales booked per session and milk type as one
// total of litres at the milk type's sale rate, saved in place, with the day's grid.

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

class SalesEntryScreen : public QWidget {
    Q_OBJECT
public:
    explicit SalesEntryScreen(SaleKind kind, QWidget *parent = nullptr);

private:
    void build();
    void wireFields();
    void loadSalesGrid();
    void lookUpRate();
    void showAmount();
    void save();
    void chooseRow();
    void deleteSale();

    SaleKind kind_;
    SaleKey selected_;
    QDateEdit *dtpReceiptDate = nullptr;
    QComboBox *cmbSession = nullptr;
    QComboBox *cmbMilkType = nullptr;
    QLineEdit *txtLtrs = nullptr;
    QLineEdit *txtRate = nullptr;
    QLineEdit *txtAmount = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    ui::Grid *flgEntryGrid = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace sales
