#pragma once
// The sales screens opened in a fresh program folder and driven as the operator drives
// them, with the accounts screens' desk and its helpers.

#include "../accounts/account_desk.h"
#include "sales/register_sales.h"

namespace sales_test {

using namespace accounts_test;

const char *const kSalesScreens[] = {"LOCAL_SALE_RATES", "SAMPLE_SALE_RATES", "LOCAL_SALES",
                                     "SAMPLE_SALES",     "RPT_LOCAL_SALES",   "RPT_SAMPLE_SALES_NEW"};

struct SalesDesk : accounts_test::Desk {
    SalesDesk()
    {
        sales::registerSalesScreens();
        quietReportScript();
    }
    ~SalesDesk()
    {
        for (const char *name : kSalesScreens) {
            if (QWidget *w = ui::openScreen(QLatin1String(name)))
                w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget *open(const QString &name) { return accounts_test::Desk::open(name.toLatin1().constData()); }
};

} // namespace sales_test
