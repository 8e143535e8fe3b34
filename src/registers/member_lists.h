#pragma once
// The society's voters and its producer register. A voter is a producer who supplied
// milk on at least a number of days and at least a number of litres in a period; two
// sessions or two kinds of milk on one date count as one day. The voter lists are made
// from the day book or from the legacy day book DAIRY, for members or non-members (the
// member flag the receipts carry).

#include "registers/report_steps.h"

#include <QSqlQuery>

namespace registers {

enum class Membership { Members, NonMembers, Both };

constexpr int kVoterListRule = 111;
constexpr int kVoterPrintRule = 73;

struct VoterRequest {
    QDate from;
    QDate to;
    // The texts of the pickers' mirrors, as the date line shows them.
    QString fromText;
    QString toText;
    // The texts of Text3 (days) and Text4 (litres); when either is not a number every
    // producer qualifies.
    QString daysText;
    QString litresText;
    Membership membership = Membership::Members;
    bool legacy = false; // DAIRY instead of MILK_RECEIPTS
};

struct Voter {
    double producer = 0;
    QString name;
    QString sex;
    QString caste;
    int days = 0;
    float ltrs = 0; // summed in single precision
};

// The qualifying producers in producer-number order. Throws SqlError.
QList<Voter> voters(const QSqlDatabase &db, const VoterRequest &request);

// The lines of the list (Form::View: the legacy screen's list) or of the print.
Report voterList(const QSqlDatabase &db, const VoterRequest &request, Form form);
// The four lines the current screen's View adds to its list: the period line, a rule,
// the column line and a rule.
QStringList voterViewHead(const VoterRequest &request);

// MILK_RECEIPTS_REPORT refilled with one row per voter (sex in milk_session, caste in
// milk_type, litres to one place in ltrs, days in FAT). Throws SqlError; lands whole or
// not at all.
void fillVoterRows(QSqlDatabase db, const QList<Voter> &list);
QSqlQuery voterRows(const QSqlDatabase &db);
const QString kVoterGridFormat = QStringLiteral(
    "^ S No |^ Pr No   |Producer Name                 |^ Sex     |^ Caste   |^ Days   |^ Ltrs                ");

// The producer register, by producer number or by date of joining.
enum class ProducerOrder { ByProducer, ByJoining };
constexpr int kProducersListRule = 119;
constexpr int kProducersPrintRule = 69;
Report producersList(const QSqlDatabase &db, Membership membership, ProducerOrder order, Form form);

} // namespace registers
