#pragma once
// The fortnight statement, payment and bank statement screens, registered by name.

namespace statements {

void registerStatementScreens();

} // namespace statements
