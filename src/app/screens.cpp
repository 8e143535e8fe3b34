#include "app/screen_registry.h"

namespace app {

void registerAllScreens()
{
    // Each screen of the program adds its factory here as it comes to be built.
}

} // namespace app
