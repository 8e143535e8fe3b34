#pragma once
// The folder dialog of the BACKUP and EXPORT_PATH screens: "Select Destination Folder",
// starting on the desktop, folders only. Tests put their own chooser in its place.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace settings {

using FolderChooser = std::function<std::optional<QString>(QWidget *owner)>;

// The chosen folder as the system writes paths, or nothing when the user cancels.
std::optional<QString> chooseFolder(QWidget *owner);

// Replaces the dialog; an empty chooser restores it.
void setFolderChooser(FolderChooser chooser);

} // namespace settings
