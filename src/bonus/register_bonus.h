#pragma once

namespace bonus {

// The bonus screens of the current day book.
void registerBonusScreens();

} // namespace bonus
