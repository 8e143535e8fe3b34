#pragma once
// EXPORT_PATH: the folder that receives the day's dated copy of the database at the
// first close of each day, and the spreadsheets the program exports. One row of
// EXPORT_PATH; Save writes the first row or adds it.

#include "settings/export_path.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace settings {

class ExportPathScreen : public QWidget {
    Q_OBJECT
public:
    explicit ExportPathScreen(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void selectFolder();
    void save();

    QLineEdit *txtDestFolder_ = nullptr;
    QPushButton *btnSelectFolder_ = nullptr;
    QPushButton *btnCopyFile_ = nullptr;
    QPushButton *cmdExit_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace settings
