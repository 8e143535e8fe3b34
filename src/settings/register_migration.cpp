#include "settings/register_migration.h"

#include "app/screen_registry.h"
#include "settings/migration_screen.h"

namespace settings {

void registerMigrationScreens()
{
    app::registerScreen(QStringLiteral("DATA_VERIFICATION_NEW"), {[] { return new MigrationScreen; }});
}

} // namespace settings
