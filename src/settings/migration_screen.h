#pragma once
// DATA_VERIFICATION_NEW, "DATA VERIFICATION": copies the legacy day book of a date range
// into the day book, lists the days holding migrated receipts, and adds the indexes
// over date and session to the receipt tables and to DAIRY.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class Grid;
}

namespace settings {

struct MaintenanceIndex;

class MigrationScreen : public QWidget {
    Q_OBJECT
public:
    explicit MigrationScreen(QWidget *parent = nullptr);

    void loadMigratedDates();
    void copyData();

private:
    void createIndex(const MaintenanceIndex &index);

    QDateEdit *dtpFromDate = nullptr;
    QDateEdit *dtpToDate = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace settings
