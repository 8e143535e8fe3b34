#pragma once
// The voter lists (current day book and legacy day book) and the producers list.

#include "ui/screen_teardown.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace registers {

// VOTER_LIST_REPORT (legacy day book DAIRY, list view) and VOTER_LIST_REPORT_NEW (the
// day book; its View fills the grid flgEntryGrid, which the export copies).
class VoterListScreen : public QWidget {
    Q_OBJECT
public:
    explicit VoterListScreen(bool legacy, QWidget *parent = nullptr);

    QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr;
    QLineEdit *txtdate = nullptr, *txtdat = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr;
    QRadioButton *Optbm = nullptr, *s = nullptr;
    QPushButton *cmdview = nullptr, *cmdprint = nullptr, *cmdexit = nullptr;
    QListWidget *List1 = nullptr;
    ui::Grid *flgEntryGrid = nullptr;
    QPushButton *cmdExport = nullptr;

private:
    bool checked();
    void view();
    void print();

    bool legacy_;

    ui::ScreenTeardown teardown_{this};
};

// PRODUCERS_LIST_REPORT_NEW.
class ProducersListScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProducersListScreen(QWidget *parent = nullptr);

    QRadioButton *Optbm = nullptr, *s = nullptr, *t = nullptr;
    QPushButton *cmdview = nullptr, *cmdprint = nullptr, *Command2 = nullptr, *Command1 = nullptr;
    QPushButton *cmdExit = nullptr;
    QListWidget *List1 = nullptr;
    // Kept out of view.
    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *txtdate = nullptr, *txtdat = nullptr;
    QDateEdit *DTPicker1 = nullptr, *DTPicker2 = nullptr;

private:
    void view(bool byJoining);
    void print(bool byJoining);

    ui::ScreenTeardown teardown_{this};
};

} // namespace registers
