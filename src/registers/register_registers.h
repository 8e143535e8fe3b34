#pragma once

namespace registers {

// Registers the periodic report and register screens by their system names.
void registerRegisterScreens();

} // namespace registers
