/*
 * Returns the folder picked in the dialog, or from a chooser set in its place.
 */
#include "settings/backup_folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace settings {
namespace {
FolderChooser &chooser()
{
    // One static, so a chooser set by setFolderChooser is used by every later chooseFolder.
    static FolderChooser c;
    return c;
}
} // namespace

void setFolderChooser(FolderChooser c)
{
    chooser() = std::move(c);
}

std::optional<QString> chooseFolder(QWidget *owner)
{
    if (chooser())
        return chooser()(owner);
    const QString folder = QFileDialog::getExistingDirectory(
        owner, QStringLiteral("Select Destination Folder"),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), QFileDialog::ShowDirsOnly);
    // The dialog returns empty text when cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

} // namespace settings
