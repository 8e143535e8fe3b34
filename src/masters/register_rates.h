#pragma once

namespace masters {

// Registers RATE_CHART_OLD_MODEL and PAISE_AFTER_10_FAT with the screens the menus open.
void registerRateScreens();

} // namespace masters
