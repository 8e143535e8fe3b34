#include "daybook/register_daybook.h"

#include "daybook/ekomilk/ekomilk_entry_screen.h"
#include "daybook/entry_screen.h"

namespace daybook {

void registerDaybookScreens()
{
    registerEntryScreens();
    registerEkomilkScreens();
}

} // namespace daybook
