/*
 * Builds the BACKUP form and runs its two steps. The constructor fills two hidden fields from the
 * main database file: its path and its file name. selectFolder puts the chosen folder in the
 * read-only red box. save checks the folder, then the source, then the destination folder, in that
 * order, before it copies under a wait cursor. Each refusal shows a message box, and nothing is
 * copied.
 */
#include "settings/backup_screen.h"

#include "services/backup.h"
#include "services/messages.h"
#include "settings/backup_folder_dialog.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace settings {
namespace {

bool sameFile(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // The same file reached by another spelling of its path (a link, "..", the case of
    // a name on a system that ignores it) is the same file.
    const QFileInfo first(a), second(b);
    // The destination usually does not exist yet, so in that case only an identical path text
    // counts as the same file.
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

} // namespace

BackupScreen::BackupScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BACKUP"));
    setWindowTitle(QStringLiteral("DATA BACKUP"));

    txtDestFolder_ = new QPlainTextEdit(this);
    txtDestFolder_->setObjectName(QStringLiteral("txtDestFolder"));
    // Read-only: the folder can only come from the dialog.
    txtDestFolder_->setReadOnly(true);
    txtDestFolder_->setFixedHeight(70);
    QFont bold = txtDestFolder_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    txtDestFolder_->setFont(bold);
    QPalette red = txtDestFolder_->palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    txtDestFolder_->setPalette(red);

    btnSelectFolder_ = new QPushButton(QStringLiteral("First Step (Click Here To Select Destination)"), this);
    btnSelectFolder_->setObjectName(QStringLiteral("btnSelectFolder"));
    btnCopyFile_ = new QPushButton(QStringLiteral("Second And Final Step (Click Here To Save)"), this);
    btnCopyFile_->setObjectName(QStringLiteral("btnCopyFile"));
    cmdExit_ = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton *button : {btnSelectFolder_, btnCopyFile_, cmdExit_})
        button->setMinimumHeight(40);

    // What is copied and under which name; the user never sees nor changes them.
    txtSource_ = new QLineEdit(this);
    txtSource_->setObjectName(QStringLiteral("txtSource"));
    txtSource_->hide();
    txtDestFileName_ = new QLineEdit(this);
    txtDestFileName_->setObjectName(QStringLiteral("txtDestFileName"));
    txtDestFileName_->hide();

    auto *grid = new QGridLayout(this);
    grid->addWidget(txtDestFolder_, 0, 0, 1, 2);
    grid->addWidget(btnSelectFolder_, 1, 0, 1, 2);
    grid->addWidget(btnCopyFile_, 2, 0, 1, 2);
    grid->addWidget(cmdExit_, 3, 1);
    grid->setColumnMinimumWidth(0, 300);
    grid->setColumnMinimumWidth(1, 120);

    connect(btnSelectFolder_, &QPushButton::clicked, this, ui::guarded([this] { selectFolder(); }));
    connect(btnCopyFile_, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    ui::exitButton(cmdExit_, this);
    ui::escapePresses(cmdExit_, this);
    for (QPushButton *button : {btnSelectFolder_, btnCopyFile_, cmdExit_})
        ui::enterPressesButton(button);
    // Fixed at the size the layout asks for once every widget is in it.
    setFixedSize(sizeHint());
    ui::placeForm(this);
    ui::focusHighlight(txtSource_);

    // The file the program really works on, not a name built beside it.
    txtSource_->setText(QDir::toNativeSeparators(services::mainDatabaseFile()));
    // The backup keeps the source's own file name, so a source named quelm.db is saved as quelm.db
    // in the chosen folder.
    txtDestFileName_->setText(QFileInfo(txtSource_->text().trimmed()).fileName());
    txtSource_->selectAll();
    txtDestFolder_->selectAll();
}

bool BackupScreen::event(QEvent *event)
{
    // A small fixed form: its frame in the main window has a caption and a close box,
    // and nothing to resize it with.
    if (event->type() == QEvent::ParentChange)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    return QWidget::event(event);
}

void BackupScreen::selectFolder()
{
    if (const auto folder = chooseFolder(this))
        txtDestFolder_->setPlainText(*folder);
}

void BackupScreen::save()
{
    // The box stays empty until a folder has been chosen.
    if (txtDestFolder_->toPlainText().isEmpty()) {
        services::critical(QStringLiteral("Select Destination"));
        return;
    }
    const QString separator = QDir::separator();
    QString folder = txtDestFolder_->toPlainText().trimmed();
    // The separator is added here only to build the path; the box itself gets it later, once every
    // check has passed.
    if (!folder.endsWith(separator))
        folder += separator;
    const QString source = txtSource_->text();
    const QString destination = folder + txtDestFileName_->text().trimmed();
    // Comes before the existence checks, so copying the database onto itself is refused first.
    if (sameFile(destination, source)) {
        services::critical(QStringLiteral("Source And Destination Must Be Different"));
        return;
    }
    if (!QFileInfo(source).isFile()) {
        services::exclamation(QStringLiteral("Please select source file."), QStringLiteral("Missing Source File"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        services::exclamation(QStringLiteral("Please select destination folder."),
                              QStringLiteral("Missing Destination Folder"));
        return;
    }
    // The copy is about to run, so the box now shows the folder ending in a separator, and the
    // success message quotes the box.
    if (!txtDestFolder_->toPlainText().endsWith(separator))
        txtDestFolder_->setPlainText(txtDestFolder_->toPlainText() + separator);

    // A wait cursor for the length of the copy, which runs on this thread.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const auto error = services::copyDatabase(source, destination);
    QGuiApplication::restoreOverrideCursor();
    // copyDatabase returns the reason on failure and nothing on success.
    if (error) {
        services::critical(QStringLiteral("Backup Failed.\n") + *error);
        return;
    }
    services::plain(QStringLiteral("Backup Successful... Check Your Backup File At ") + txtDestFolder_->toPlainText());
}

} // namespace settings
