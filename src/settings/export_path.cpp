#include "settings/export_path.h"

#include "services/database.h"
#include "services/sql.h"
#include "store/settings_tables.h"

namespace settings {

bool storeExportPath(const QString &folder)
{
    // The column holds 251 characters; a longer folder is refused whole, never cut.
    if (folder.size() > kExportPathWidth)
        return false;
    try {
        store::storeExportPath(services::mainDb(), folder);
    } catch (const services::SqlError &) {
        // The operator is told in the system's own words; nothing was stored.
        return false;
    }
    return true;
}

} // namespace settings
