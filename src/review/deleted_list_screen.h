#pragma once
// RPT_DELETED_LIST: the receipts deleted in a range of days, each beside the other
// receipts of its producer in the same session and milk type, through the template
// DAY_BOOK_DELETED. The menu opens it only after its access code.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace review {

class DeletedListScreen : public QWidget {
    Q_OBJECT
public:
    explicit DeletedListScreen(QWidget *parent = nullptr);

private:
    void viewDeletedRecords();

    QDateEdit *dtpFromDateConsolidated = nullptr, *dtpToDateConsolidated = nullptr;
    QPushButton *Command2 = nullptr, *cmdExit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace review
