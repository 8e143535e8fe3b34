#include "app/screen_registry.h"
#include "daybook/entry_screen.h"
#include "masters/register.h"

namespace app {

void registerAllScreens()
{
    // Each screen of the program adds its factory here as it comes to be built.
    daybook::registerManualEntryScreen();
    masters::registerMasterScreens();
}

} // namespace app
