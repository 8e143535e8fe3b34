#pragma once
// EXPORT_PATH: the folder that receives the day's dated copy of the database at the
// first close of each day, and the spreadsheets the program exports. One row of
// EXPORT_PATH; Save writes the first row or adds it.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace settings {

// The longest folder text EXPORT_PATH.file_path holds.
constexpr int kExportPathWidth = 251;

// Stores `folder` as the first EXPORT_PATH row's file_path (adding the row when the
// table is empty); false when the table cannot be written or the text is too long.
bool storeExportPath(const QString &folder);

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
};

} // namespace settings
