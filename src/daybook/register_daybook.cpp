#include "daybook/register_daybook.h"

#include "daybook/entry_screen.h"
#include "daybook/statement_entry/statement_entry_screen.h"

namespace daybook {

void registerDaybookScreens()
{
    registerEntryScreens();
    registerStatementEntryScreen();
}

} // namespace daybook
