/*
 * Maps each screen name to a factory that builds a new sales or dairy screen, so the screen
 * registry can open any of them by name. Each lambda builds a fresh widget on every call. A
 * SaleKind or Kind argument picks which variant of a shared screen class the name opens. Only the
 * LOCAL_SALES factory does work before building its screen.
 */
#include "sales/register_sales.h"

#include "sales/dairy_invoice_screen.h"
#include "sales/dairy_register_screen.h"
#include "sales/sale_rates_screen.h"
#include "sales/sales_template_screen.h"
#include "sales/sales_entry_screen.h"
#include "sales/sales_report_screen.h"
#include "services/database.h"
#include "ui/screen_registry.h"

namespace sales {

void registerSalesScreens()
{
    ui::registerScreen(QStringLiteral("LOCAL_SALE_RATES"), {[] { return new SaleRatesScreen(SaleKind::Local); }});
    ui::registerScreen(QStringLiteral("SAMPLE_SALE_RATES"), {[] { return new SaleRatesScreen(SaleKind::Sample); }});
    // The launcher makes the local rate list before it shows the local sales; a screen
    // opened by its name alone finds it as well.
    ui::registerScreen(QStringLiteral("LOCAL_SALES"), {[] {
                           // The tables are made before the screen is built, so the screen's
                           // constructor finds them when it reads them.
                           makeLocalTables(services::mainDb());
                           return new SalesEntryScreen(SaleKind::Local);
                       }});
    ui::registerScreen(QStringLiteral("SAMPLE_SALES"), {[] { return new SalesEntryScreen(SaleKind::Sample); }});
    ui::registerScreen(QStringLiteral("RPT_LOCAL_SALES"), {[] { return new SalesReportScreen(SaleKind::Local); }});
    // The local and sample reports share one screen class; the SaleKind alone decides which sales
    // table it reads.
    ui::registerScreen(QStringLiteral("RPT_SAMPLE_SALES_NEW"),
                       {[] { return new SalesReportScreen(SaleKind::Sample); }});
    ui::registerScreen(QStringLiteral("DAIRY_INVOICE_RATES"), {[] { return new DairyInvoiceRatesScreen; }});
    ui::registerScreen(QStringLiteral("DAIRY_INVOICE_NEW"), {[] { return new DairyInvoiceScreen; }});
    // These two names open the same dairy register screen class, differing only in the Kind
    // passed.
    ui::registerScreen(QStringLiteral("RPT_DAIRY_REGISTER_NEW_REPORT"),
                       {[] { return new DairyRegisterScreen(DairyRegisterScreen::Kind::Report); }});
    ui::registerScreen(QStringLiteral("RPT_DAIRY_REGISTER_NEW"),
                       {[] { return new DairyRegisterScreen(DairyRegisterScreen::Kind::Register); }});
    // RPT_SAMPLE_SALES opens the template screen, not the SalesReportScreen that
    // RPT_SAMPLE_SALES_NEW opens.
    ui::registerScreen(QStringLiteral("RPT_SAMPLE_SALES"),
                       {[] { return new SalesTemplateScreen(SalesTemplateScreen::Report::SampleSales); }});
    ui::registerScreen(QStringLiteral("RPT_DAIRY_ACKNOWLEDGEMENT_VALUES"),
                       {[] { return new SalesTemplateScreen(SalesTemplateScreen::Report::DairyAcknowledgement); }});
}

} // namespace sales
