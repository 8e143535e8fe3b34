/*
 * Registers DATA_VERIFICATION_NEW, whose factory builds a MigrationScreen.
 */
#include "settings/register_migration.h"

#include "settings/migration_screen.h"
#include "ui/screen_registry.h"

namespace settings {

void registerMigrationScreens()
{
    ui::registerScreen(QStringLiteral("DATA_VERIFICATION_NEW"), {[] { return new MigrationScreen; }});
}

} // namespace settings
