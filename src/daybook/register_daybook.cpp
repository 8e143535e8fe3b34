#include "daybook/register_daybook.h"

#include "daybook/entry_screen.h"

namespace daybook {

void registerDaybookScreens()
{
    registerEntryScreens();
}

} // namespace daybook
