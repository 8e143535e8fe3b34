#pragma once
// The accounts' screens in the screen registry: the five type lists, the recoveries,
// expenses and incomes entries, the loans and the loan balances.

namespace accounts {

void registerAccountScreens();

} // namespace accounts
