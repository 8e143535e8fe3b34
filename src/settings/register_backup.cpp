/*
 * Registers the BACKUP and EXPORT_PATH screens, each built by a factory that takes no arguments.
 */
#include "settings/register_backup.h"

#include "settings/backup_screen.h"
#include "settings/export_path_screen.h"
#include "ui/screen_registry.h"

namespace settings {

void registerBackupScreens()
{
    ui::registerScreen(QStringLiteral("BACKUP"), {[] { return new BackupScreen; }});
    ui::registerScreen(QStringLiteral("EXPORT_PATH"), {[] { return new ExportPathScreen; }});
}

} // namespace settings
