#include "settings/register_backup.h"

#include "app/screen_registry.h"
#include "settings/backup_screen.h"
#include "settings/export_path_screen.h"

namespace settings {

void registerBackupScreens()
{
    app::registerScreen(QStringLiteral("BACKUP"), {[] { return new BackupScreen; }});
    app::registerScreen(QStringLiteral("EXPORT_PATH"), {[] { return new ExportPathScreen; }});
}

} // namespace settings
