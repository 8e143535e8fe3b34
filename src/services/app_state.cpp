/*
 * One AppState serves the whole run; it is built on the first call to appState() and shared by
 * every caller.
 */
#include "services/app_state.h"

namespace services {

AppState &appState()
{
    static AppState state;
    return state;
}

} // namespace services
