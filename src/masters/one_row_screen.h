#pragma once
// SOCIETY and BCC: the two screens that keep a one-row record of the installation. Each
// shows its fields in a frame with "Save / Modify", the stored row in a grid below, and
// a click on the grid copies the stored values back into the fields for changing.

#include "masters/screen_parts.h"
#include "ui/screen_teardown.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace masters {

class OneRowScreen : public QWidget {
    Q_OBJECT
public:
    struct FieldLine {
        const char *name;
        const char *label;
    };

protected:
    OneRowScreen(const QString &caption, const QString &heading, const QList<FieldLine> &fields, bool boldLabels,
                 GridRows gridRows, QString gridFormat, QWidget *parent);

    // "Save / Modify".
    virtual void save() = 0;

    // The field with the system's name.
    QLineEdit *field(const char *name) const;
    // Reads the grid back from the table.
    void loadGrid();
    // Empties every field and gives the focus to the first.
    void emptyFields();

private:
    void gridClicked(int row);

    QList<QLineEdit *> fields_;
    ui::Grid *flgSociety_ = nullptr;
    QPushButton *cmdSave_ = nullptr;
    GridRows gridRows_;
    QString gridFormat_;

    ui::ScreenTeardown teardown_{this};
};

class SocietyScreen : public OneRowScreen {
    Q_OBJECT
public:
    explicit SocietyScreen(QWidget *parent = nullptr);

protected:
    void save() override;

private:
    ui::ScreenTeardown teardown_{this};
};

class BccScreen : public OneRowScreen {
    Q_OBJECT
public:
    explicit BccScreen(QWidget *parent = nullptr);

protected:
    void save() override;

private:
    ui::ScreenTeardown teardown_{this};
};

} // namespace masters
