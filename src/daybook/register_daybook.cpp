#include "daybook/register_daybook.h"

#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"
#include "daybook/statement_entry/statement_entry_screen.h"

namespace daybook {

void registerDaybookScreens()
{
    registerEntryScreens();
    registerEntryScreen(indizEntry());
    registerStatementEntryScreen();
}

} // namespace daybook
