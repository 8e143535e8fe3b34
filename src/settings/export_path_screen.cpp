/*
 * Shows the stored export folder in a read-only line, lets the operator replace it only through
 * the folder chooser, and stores the line's text when Save is pressed. The constructor builds the
 * boxed layout and wires each button through ui::guarded. It loads services::exportFolder() last,
 * so the line shows the stored value as soon as the screen opens. event() strips the frame of the
 * sub-window the screen is placed into, and selectFolder and save are the two click handlers.
 */
#include "settings/export_path_screen.h"

#include "services/backup.h"
#include "services/messages.h"
#include "settings/backup_folder_dialog.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace settings {

ExportPathScreen::ExportPathScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EXPORT_PATH"));
    setWindowTitle(QStringLiteral("EXPORT_PATH"));

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *heading = new QLabel(QStringLiteral("DATA EXPORT PATH"), frame);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);

    txtDestFolder_ = new QLineEdit(frame);
    txtDestFolder_->setObjectName(QStringLiteral("txtDestFolder"));
    // Read only, so the text can come only from services::exportFolder() or from the chooser;
    // typing cannot change it.
    txtDestFolder_->setReadOnly(true);
    txtDestFolder_->setMinimumWidth(420);
    btnSelectFolder_ = new QPushButton(QStringLiteral("Select Location"), frame);
    btnSelectFolder_->setObjectName(QStringLiteral("btnSelectFolder"));
    btnCopyFile_ = new QPushButton(QStringLiteral("Save Export Path"), frame);
    btnCopyFile_->setObjectName(QStringLiteral("btnCopyFile"));
    cmdExit_ = new QPushButton(QStringLiteral("Exit"), frame);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(heading, 0, 0, 1, 3);
    grid->addWidget(txtDestFolder_, 1, 0, 1, 3);
    grid->addWidget(btnSelectFolder_, 2, 0);
    grid->addWidget(btnCopyFile_, 2, 1);
    grid->addWidget(cmdExit_, 2, 2);
    for (QPushButton *button : {btnSelectFolder_, btnCopyFile_, cmdExit_})
        button->setMinimumHeight(34);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(btnSelectFolder_, &QPushButton::clicked, this, ui::guarded([this] { selectFolder(); }));
    connect(btnCopyFile_, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    ui::exitButton(cmdExit_, this);
    ui::escapePresses(cmdExit_, this);
    for (QPushButton *button : {btnSelectFolder_, btnCopyFile_, cmdExit_})
        ui::enterPressesButton(button);
    ui::placeForm(this);

    txtDestFolder_->setText(services::exportFolder());
}

bool ExportPathScreen::event(QEvent *event)
{
    // The screen has no title bar: its frame in the main window is made borderless as
    // soon as the screen is put into it, before it is first shown.
    if (event->type() == QEvent::ParentChange)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setWindowFlags(Qt::FramelessWindowHint);
    return QWidget::event(event);
}

void ExportPathScreen::selectFolder()
{
    // A chooser that returns no folder leaves the line as it was.
    if (const auto folder = chooseFolder(this))
        txtDestFolder_->setText(*folder);
}

void ExportPathScreen::save()
{
    // Stores whatever the line holds. A false result from storeExportPath shows
    // kExportPathNotStored and leaves the line unchanged.
    if (!storeExportPath(txtDestFolder_->text()))
        services::critical(kExportPathNotStored);
}

} // namespace settings
