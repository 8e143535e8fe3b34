/*
 * Builds the DATA VERIFICATION screen: a From and To date, the Copy Data button, a grid of the
 * days holding migrated receipts, a progress bar, and three buttons that each add one maintenance
 * index. Copy Data hands the dates to copyLegacyDayBook with callbacks that drive the progress
 * bar, then reloads the grid and reports any stop. The grid is first filled at the end of the
 * constructor, after both dates are set to today. Four further buttons are made but kept hidden
 * and disabled.
 */
#include "settings/migration_screen.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "settings/migration.h"
#include "settings/screen_widgets.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace settings {
namespace {

// Two centred headings, the second made wide.
const QString kDatesHeading = QStringLiteral("^ S No            |^ Receipt Date") + QString(118, u' ');

} // namespace

MigrationScreen::MigrationScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DATA_VERIFICATION_NEW"));
    setWindowTitle(QStringLiteral("DATA VERIFICATION"));

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(QStringLiteral("DATA VERIFICATION"), this));

    auto *range = new QHBoxLayout;
    dtpFromDate = datePicker("dtpFromDate", this);
    dtpToDate = datePicker("dtpToDate", this);
    Command2 = commandButton("Command2", QStringLiteral("Copy Data"), this);
    range->addWidget(new QLabel(QStringLiteral("From Date ."), this));
    range->addWidget(dtpFromDate);
    range->addSpacing(16);
    range->addWidget(new QLabel(QStringLiteral("To Date ."), this));
    range->addWidget(dtpToDate);
    range->addSpacing(16);
    range->addWidget(Command2, 1);
    outer->addLayout(range);

    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    outer->addWidget(flgEntryGrid, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    outer->addWidget(ProgressBar1);

    auto *buttons = new QGridLayout;
    Command4 = commandButton("Command4", QStringLiteral("Create Index - 1"), this);
    Command8 = commandButton("Command8", QStringLiteral("Create Index - 2"), this);
    Command7 = commandButton("Command7", QStringLiteral("Index For Table Dairy"), this);
    cmdExit = commandButton("cmdExit", QStringLiteral("Exit"), this);
    buttons->addWidget(Command4, 0, 0);
    buttons->addWidget(Command8, 0, 1);
    buttons->addWidget(Command7, 0, 2);
    buttons->addWidget(cmdExit, 0, 3);
    outer->addLayout(buttons);

    // Record numbers for DAIRY, the data backup, the recoveries index and dropping the
    // log's index stay out of every user's reach.
    for (const auto &[name, caption] : {std::pair{"Command1", "Create Record No"}, std::pair{"Command3", "Data Backup"},
                                        std::pair{"Command5", "Indexing"}, std::pair{"Command6", "Drop Index"}}) {
        // Each named button is created and then hidden and disabled straight away, and none is
        // connected, so no click reaches it.
        QPushButton *hidden = commandButton(name, QLatin1String(caption), this);
        hidden->setVisible(false);
        hidden->setEnabled(false);
    }
    setMinimumSize(760, 520);

    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { copyData(); }));
    connect(Command4, &QPushButton::clicked, this, ui::guarded([this] { createIndex(kReceiptsIndex); }));
    connect(Command8, &QPushButton::clicked, this, ui::guarded([this] { createIndex(kReceiptsLogIndex); }));
    connect(Command7, &QPushButton::clicked, this, ui::guarded([this] { createIndex(kDairyIndex); }));
    ui::exitButton(cmdExit, this, ui::ExitForm::ForcesShortDate);
    ui::escapePresses(cmdExit, this);

    ui::placeForm(this);
    dtpFromDate->setDate(services::today());
    dtpToDate->setDate(services::today());
    loadMigratedDates();
}

void MigrationScreen::loadMigratedDates()
{
    try {
        QSqlQuery dates = migratedDates(services::mainDb());
        // The query is stepped to its first row before the grid is cleared. fillGridFromRecordset
        // is called only when that step found a row, and it receives the query already positioned
        // on that row.
        const bool any = dates.next();
        flgEntryGrid->clearCells();
        // The grid gets two rows whether or not any date was found, so an empty result still
        // leaves a grid of that size.
        flgEntryGrid->setRows(2);
        if (any)
            ui::fillGridFromRecordset(dates, *flgEntryGrid);
    } catch (...) {
        // The screen goes on with an empty list; the error is shown.
        services::critical(services::currentErrorText());
    }
    // Outside the try, so the headings are set even after a read error.
    flgEntryGrid->setFormatString(kDatesHeading);
}

void MigrationScreen::copyData()
{
    CopySteps steps;
    // Called once before the first row: with 1200 rows the bar runs 0 to 1200; with none, 0 to 1.
    steps.started = [this](int maximum) {
        ProgressBar1->setRange(0, maximum);
        ProgressBar1->setValue(0);
    };
    steps.progressed = [this](int done) {
        ProgressBar1->setValue(done);
        // The copy holds the program until it ends; the bar is painted as it moves.
        if (done % 100 == 0)
            ProgressBar1->repaint();
    };
    const CopyResult result =
        copyLegacyDayBook(services::mainDb(), dtpFromDate->date(), dtpToDate->date(), services::now(), steps);
    // Reloaded whether or not the copy stopped, so batches stored before an error show in the
    // list.
    loadMigratedDates();
    // A copy that ends early says so, and what it kept: the receipts stored before the
    // error stay and a later run skips them.
    if (result.error)
        services::critical(
            QStringLiteral("Copy Data Stopped: %1\n%2 Receipts Were Copied; Copy Data Again For The Rest.")
                .arg(*result.error)
                .arg(result.copied));
}

void MigrationScreen::createIndex(const MaintenanceIndex &index)
{
    // When creation throws, the success message is skipped and the exception leaves through the
    // ui::guarded wrapper of the click.
    createMaintenanceIndex(services::mainDb(), index);
    services::plain(QStringLiteral("Successfully Indexed."));
}

} // namespace settings
