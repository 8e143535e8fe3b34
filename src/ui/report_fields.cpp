/*
 * Joins the report screens' widgets to the range checks of the services layer. Each check reads
 * the fields and asks for a refusal; a refusal's message shows as critical and the focus moves to
 * the field concerned. The producer check may rewrite the fields' text, which is written back
 * before the result is known.
 */
#include "ui/report_fields.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/messages.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>

namespace ui {
using namespace services;

bool checkDateRange(QDateEdit *from, QDateEdit *to, QListWidget *list)
{
    const auto refusal = dateRangeRefusal(from->date(), to->date());
    if (!refusal)
        return true;
    critical(refusal->message);
    from->setFocus();
    if (list)
        list->clear();
    return false;
}

bool checkProducerRange(QLineEdit *from, QLineEdit *to, ProducerRangeForm form)
{
    QString fromText = from->text();
    QString toText = to->text();
    const auto refusal = producerRangeRefusal(fromText, toText, form);
    // The refusal check may rewrite both texts; a changed text goes back into its field before any
    // message shows.
    if (fromText != from->text())
        from->setText(fromText);
    if (toText != to->text())
        to->setText(toText);
    if (!refusal)
        return true;
    critical(refusal->message);
    (refusal->focus == RangeField::From ? from : to)->setFocus();
    return false;
}

void viewTextReport(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

QSqlDatabase openDaoDatabase(QDateEdit *from, QDateEdit *to)
{
    from->setDate(today());
    to->setDate(today());
    return mainDb();
}

} // namespace ui
