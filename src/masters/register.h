#pragma once

namespace masters {

// Registers SOCIETY, BCC, PRODUCERS, PRODUCERS_OTHER_DETAILS and CHANGE_PW with the
// screen registry, so that the menu items that open them are enabled.
void registerMasterScreens();

} // namespace masters
