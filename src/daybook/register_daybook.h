#pragma once
// The day book's screens in the registry: the entry screens by their system names.

namespace daybook {

void registerDaybookScreens();

} // namespace daybook
