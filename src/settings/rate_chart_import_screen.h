#pragma once
// EXCEL_TO_ACCESS: opens the dairy's rate-chart spreadsheet, shows one worksheet in a
// grid, and imports it as RATE_CHART under an effective date; lists the effective dates
// and prints the chart of one of them through the template RATE_CHART.

#include "ui/screen_teardown.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace settings {

class RateChartImportScreen : public QWidget {
    Q_OBJECT
public:
    explicit RateChartImportScreen(QWidget *parent = nullptr);

    // The opening steps: place the screen, today's effective date, the date list.
    void load();

    // LoadEffectiveDates: the dates of RATE_CHART, newest first.
    void loadEffectiveDates();

private:
    void build();
    void chooseFile();
    void loadSheet();
    void importFromButton();
    void importFromGrid();
    void importRateChart();
    void showRateChartReport();

    QDateEdit *dtpEffectiveDate = nullptr, *dtpReportEffectiveDate = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QPushButton *cmdImportData = nullptr, *cmdExit = nullptr;
    QComboBox *Combo1 = nullptr, *cmbEffectiveDates = nullptr;
    QLabel *lblExcelData = nullptr;
    ui::Grid *MSFlexGrid1 = nullptr, *flgLeaves = nullptr, *flgRates = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;

    // The sheet row (from 1) of the loaded grid's heading row, to name rows in messages.
    int headingSheetRow_ = 1;

    ui::ScreenTeardown teardown_{this};
};

// The dialog that picks the spreadsheet; an empty path means Cancel. Tests put their own
// in place; an empty chooser restores the file dialog.
using XlsFileChooser = std::function<QString(QWidget *parent)>;
void setXlsFileChooser(XlsFileChooser chooser);

// Registers EXCEL_TO_ACCESS.
void registerRateChartScreens();

} // namespace settings
