#pragma once
// BACKUP: a copy of the main database into a folder the user chooses, in two steps:
// choose the folder, then save. The copy is made by the same online backup as the
// closing copies, so it is whole and consistent while the program keeps working.

#include "ui/screen_teardown.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace settings {

class BackupScreen : public QWidget {
    Q_OBJECT
public:
    explicit BackupScreen(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void selectFolder();
    void save();

    QPlainTextEdit *txtDestFolder_ = nullptr;
    QLineEdit *txtSource_ = nullptr;
    QLineEdit *txtDestFileName_ = nullptr;
    QPushButton *btnSelectFolder_ = nullptr;
    QPushButton *btnCopyFile_ = nullptr;
    QPushButton *cmdExit_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace settings
