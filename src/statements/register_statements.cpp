/*
 * Registers each statement screen under its name as a child screen, with a factory lambda that
 * builds a new instance. One StatementTemplateScreen class serves two names, told apart by the
 * Kind given to its constructor.
 */
#include "statements/register_statements.h"

#include "statements/abstract_letter_screen.h"
#include "statements/averages_letter_screen.h"
#include "statements/bank_statement_screen.h"
#include "statements/excess_rate_screen.h"
#include "statements/payments_report_screen.h"
#include "statements/rate_verification_screen.h"
#include "statements/statement_report_screen.h"
#include "statements/statement_template_screen.h"
#include "ui/screen_registry.h"

namespace statements {

// Each name maps to a factory, so each call of a lambda makes a fresh screen object.
// RPT_STATEMENT_NEW and RPT_STATEMENT, like RPT_PAYMENTS_NEW and RPT_PAYMENTS, are separate names
// served by different classes.
void registerStatementScreens()
{
    ui::registerScreen(QStringLiteral("RPT_STATEMENT_NEW"),
                       {[] { return new StatementReportScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_PAYMENTS_NEW"),
                       {[] { return new PaymentsReportScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_BANK_STATEMENT"),
                       {[] { return new BankStatementScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_EXCESS_RATE_AMOUNT"),
                       {[] { return new ExcessRateScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_ABSTRACT_NEW"),
                       {[] { return new AbstractLetterScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_ABSTRACT_STATEMENT_REPORT"),
                       {[] { return new AveragesLetterScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_FAT_LR_RATE_VERIFICATION_REPORT"),
                       {[] { return new RateVerificationScreen; }, ui::ScreenKind::Child});
    // RPT_STATEMENT and RPT_PRODUCERS_BANK_STATEMENT build the same class and differ only in the
    // Kind passed in.
    ui::registerScreen(
        QStringLiteral("RPT_STATEMENT"),
        {[] { return new StatementTemplateScreen(StatementTemplateScreen::Kind::Statement); }, ui::ScreenKind::Child});
    ui::registerScreen(
        QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT"),
        {[] { return new StatementTemplateScreen(StatementTemplateScreen::Kind::ProducersBankStatement); },
         ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("RPT_PAYMENTS"),
                       {[] { return new PaymentsTemplateScreen; }, ui::ScreenKind::Child});
}

} // namespace statements
