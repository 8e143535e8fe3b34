#pragma once
// CONSOLIDATED_MILK_ENTRY, the statement entry screen: the entry screen of the
// statementEntry() variant, opened only from the menu "StatemenT EntrY" behind its code.

namespace daybook {

void registerStatementEntryScreen();

} // namespace daybook
