#pragma once
// What the text report screens do with their fields around a report: the range checks
// with their message and focus, the on-screen view in the list List1, and the opening
// that sets both date pickers to today.

#include "services/report_text.h"

#include <QSqlDatabase>
#include <QStringList>

class QDateEdit;
class QLineEdit;
class QListWidget;

namespace ui {

// CheckDateRange: a refused range shows "Invalid From Or To Dates" (critical), moves
// the focus to the From picker and empties `list` when the screen names one. True when
// the report may go on.
bool checkDateRange(QDateEdit *from, QDateEdit *to, QListWidget *list = nullptr);

// CheckProducerRange on txtProducerNoFrom / txtProducerNoTo: the refusal's message
// (critical) and focus. True when the report may go on.
bool checkProducerRange(QLineEdit *from, QLineEdit *to,
                        services::ProducerRangeForm form = services::ProducerRangeForm::Strict);

// ViewTextReport: the report's lines in the list List1, after emptying it.
void viewTextReport(QListWidget *list, const QStringList &lines);

// OpenDaoDatabase: a report screen reads through the main connection, open for the
// whole run; its opening sets both date pickers to today.
QSqlDatabase openDaoDatabase(QDateEdit *from, QDateEdit *to);

} // namespace ui
