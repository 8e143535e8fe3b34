#include "daybook/register_daybook.h"

#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"

namespace daybook {

void registerDaybookScreens()
{
    registerEntryScreens();
    registerEntryScreen(indizEntry());
}

} // namespace daybook
