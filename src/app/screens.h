#pragma once

namespace app {

// Registers every screen the program has (called once at start-up).
void registerAllScreens();

} // namespace app
