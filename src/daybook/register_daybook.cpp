#include "daybook/register_daybook.h"

#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"
#include "daybook/statement_entry/statement_entry.h"

namespace daybook {

void registerDaybookScreens()
{
    registerEntryScreens();
    registerEntryScreen(indizEntry());
    // CONSOLIDATED_MILK_ENTRY opens only from the menu "StatemenT EntrY", behind its code.
    registerEntryScreen(statementEntry());
}

} // namespace daybook
