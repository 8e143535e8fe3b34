#pragma once
// The menu bar of the main window: the way into every screen that is not a day book
// entry screen. Every menu and item carries its name in the system (mnuMasters,
// mnuProducers, ...) as its objectName, and its caption exactly as the operators know it.

class QMenuBar;

namespace app {

// Fills `bar` with the whole menu tree. An item whose screen is not in the program yet
// (no factory registered at this point) is disabled; the hidden menus and items are
// built but never made visible, and nothing on them is wired.
void buildMainMenu(QMenuBar *bar);

} // namespace app
