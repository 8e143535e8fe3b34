#pragma once

namespace sales {

// LOCAL_SALE_RATES, SAMPLE_SALE_RATES, LOCAL_SALES, SAMPLE_SALES, RPT_LOCAL_SALES and
// RPT_SAMPLE_SALES_NEW.
void registerSalesScreens();

} // namespace sales
