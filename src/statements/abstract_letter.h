#pragma once
// The abstract letter (RPT_ABSTRACT_NEW): the society's request to the dairy's manager to
// withdraw a fortnight's milk payment from its bank account, with the buffalo and cow
// litres and amounts of that fortnight and of the one before, and on request the
// previous fortnight's transport, sample sales and arrears.

#include "statements/fortnight.h"
#include "statements/statement_report.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace statements {

struct AbstractLetterRequest {
    FortnightPeriod period; // the current fortnight and the one before
    // The boxes' texts as typed ("0" for an empty box): the view shows them so, the
    // figures use the number at their start.
    QString centerTransport;
    QString dairyTransport;
    QString arrears;
    bool withTransport = false;
};

// The first lines of every letter to the dairy: its manager and address.
QStringList dairyAddressLines();

// The letter's lines, tab-separated. Sums that cannot be read count 0 and a society
// that cannot be read is "NA": the letter is always written whole.
QStringList abstractLetterLines(const QSqlDatabase &db, const AbstractLetterRequest &request, ReportForm form);

} // namespace statements
