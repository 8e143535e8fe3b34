/*
 * Builds the two voter list screens and the producers list screen, and connects their buttons to
 * the report functions of member_lists. Each View or Print first copies the screen's widgets into
 * a request: the dates, the pickers' mirrored texts, the days and litres boxes and the membership
 * option. It then passes that request to showReport or printReport. The legacy voter screen and
 * the producers screen write the report into List1. The current voter screen instead refills
 * MILK_RECEIPTS_REPORT through fillVoterRows, reads it back with voterRows into flgEntryGrid, and
 * then shows the export button.
 */
#include "registers/member_list_screens.h"

#include "registers/member_lists.h"
#include "registers/report_screen_parts.h"
#include "services/database.h"
#include "services/messages.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/report_fields.h"
#include "ui/spreadsheet.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {
using statements::captionLabel;
using statements::commandButton;

namespace {

// The messages limitsGiven shows, one for each limit box that is found empty.
const QString kEnterDays = QStringLiteral("Enter Days");
const QString kEnterLiters = QStringLiteral("Enter Liters");

// Print's and View's checks of the two limit boxes.
bool limitsGiven(QLineEdit *days, QLineEdit *litres)
{
    // Only an empty box fails, and focus goes to that box so it can be typed into. Any other text
    // passes, and voters then treats a limit that is not a number as no limit.
    if (days->text().isEmpty()) {
        services::critical(kEnterDays);
        days->setFocus();
        return false;
    }
    if (litres->text().isEmpty()) {
        services::critical(kEnterLiters);
        litres->setFocus();
        return false;
    }
    return true;
}

} // namespace

// The legacy flag chooses the form's name and caption and whether the grid column is built. Both
// forms share the list layout that openListForm and finishListForm provide.
VoterListScreen::VoterListScreen(bool legacy, QWidget *parent) : QWidget(parent), legacy_(legacy)
{
    // With legacy true the name is VOTER_LIST_REPORT and the caption is VOTER LIST REPORT. With
    // legacy false the name VOTER_LIST_REPORT_NEW serves as both.
    const QString name = legacy ? QStringLiteral("VOTER_LIST_REPORT") : QStringLiteral("VOTER_LIST_REPORT_NEW");
    const auto [outer, frame, f] = openListForm(this, name, legacy ? QStringLiteral("VOTER LIST REPORT") : name,
                                                QStringLiteral("Voter List Report ."), 3);
    DTPicker1 = statements::datePicker(frame, "DTPicker1");
    DTPicker2 = statements::datePicker(frame, "DTPicker2");
    // Hidden mirrors of the pickers in dd/MM/yyyy. They are seeded with each picker's starting
    // date and then follow it, and their texts become the request's fromText and toText that the
    // date line shows.
    txtdate = box(this, "txtdate", DTPicker1->date().toString(QStringLiteral("dd/MM/yyyy")));
    txtdat = box(this, "txtdat", DTPicker2->date().toString(QStringLiteral("dd/MM/yyyy")));
    txtdate->hide();
    txtdat->hide();
    ui::mirrorPickerDate(DTPicker1, txtdate);
    ui::mirrorPickerDate(DTPicker2, txtdat);
    f->addWidget(captionLabel(frame, "Label2", QStringLiteral("From .")));
    f->addWidget(DTPicker1);
    f->addWidget(captionLabel(frame, "Label3", QStringLiteral("To .")));
    f->addWidget(DTPicker2);
    // Text3 takes the days and Text4 the litres. Both start with one space, which limitsGiven does
    // not count as empty.
    Text3 = box(frame, "Text3", QStringLiteral(" "));
    Text4 = box(frame, "Text4", QStringLiteral(" "));
    for (QLineEdit *b : {Text3, Text4}) {
        ui::digitKeyFilter(b);
        ui::focusHighlight(b);
    }
    f->addWidget(captionLabel(frame, "Label4", QStringLiteral("Days")));
    f->addWidget(Text3);
    f->addWidget(captionLabel(frame, "Label5", QStringLiteral("Liters")));
    f->addWidget(Text4);
    // voterRequest reads only s, so Optbm matters only as the other choice of the pair.
    Optbm = option(frame, "Optbm", QStringLiteral("Members"));
    s = option(frame, "s", QStringLiteral("Non Members"));
    Optbm->setChecked(true);
    f->addWidget(Optbm);
    f->addWidget(s);
    // finishListForm supplies the View, Print and Exit buttons and the report list.
    const ListFormParts parts = finishListForm(this, frame, f, outer);
    cmdview = parts.view;
    cmdprint = parts.print;
    cmdexit = parts.exit;
    List1 = parts.list;
    outer->setColumnStretch(1, 2);
    // Only the current day book form has the grid and the export button, in a third column.
    if (!legacy) {
        auto *right = new QVBoxLayout;
        flgEntryGrid = new ui::Grid(this);
        flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
        // Seven columns, one for each heading of kVoterGridFormat.
        flgEntryGrid->setCols(7);
        flgEntryGrid->setRows(2);
        flgEntryGrid->setFormatString(kVoterGridFormat);
        cmdExport = commandButton(this, "cmdExport", QStringLiteral("Export Data To Excel Sheet"));
        right->addWidget(flgEntryGrid, 1);
        right->addWidget(cmdExport);
        outer->addLayout(right, 1, 2);
        outer->setColumnStretch(2, 3);
        // Both wait for the first View.
        flgEntryGrid->hide();
        cmdExport->hide();
        // The export copies flgEntryGrid as it stands, so it holds the rows of the last View.
        connect(cmdExport, &QPushButton::clicked, this, ui::guarded([this] { ui::exportGridToExcel(*flgEntryGrid); }));
    }
    outer->setRowStretch(1, 1);
    setMinimumSize(legacy ? 820 : 1000, 560);

    // Leaving the days box always leads to the litres box.
    ui::onFocusLost(Text3, [this] { Text4->setFocus(); });
    ui::enterPressesButton(cmdview);
    ui::enterPressesButton(cmdprint);
    ui::exitButton(cmdexit, this);
    ui::escapePresses(cmdexit, this);
    connect(cmdview, &QPushButton::clicked, this, ui::guarded([this] { view(); }));
    connect(cmdprint, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    ui::placeForm(this);
}

namespace {

// Membership is NonMembers only when s is checked and Members otherwise; these screens offer no
// Both. The dates come from the pickers, and the texts come from the mirrors and the limit boxes
// exactly as they are typed.
VoterRequest voterRequest(const VoterListScreen &screen, bool legacy)
{
    return {screen.DTPicker1->date(),
            screen.DTPicker2->date(),
            screen.txtdate->text(),
            screen.txtdat->text(),
            screen.Text3->text(),
            screen.Text4->text(),
            screen.s->isChecked() ? Membership::NonMembers : Membership::Members,
            legacy};
}

} // namespace

void VoterListScreen::view()
{
    if (legacy_) {
        if (!limitsGiven(Text3, Text4))
            return;
        const VoterRequest request = voterRequest(*this, true);
        // The legacy form lists the whole Form::View report from DAIRY in List1.
        showReport(List1, [&] { return voterList(services::mainDb(), request, Form::View); });
        return;
    }
    // The work table is emptied before the checks, as the screen always did.
    fillVoterRows(services::mainDb(), {});
    if (!limitsGiven(Text3, Text4))
        return;
    const VoterRequest request = voterRequest(*this, false);
    // Collects the names of the reads that failed. readStep puts an empty list in place of a
    // failed read, so the grid is still refilled (then with no voters), and one message is shown
    // at the end.
    QStringList failed;
    {
        // The wait cursor is scoped so that it is restored before any error message appears.
        statements::WaitCursor wait;
        // The list only gathers the heading of each View; the voters go to the grid.
        List1->addItems(voterViewHead(request));
        const QList<Voter> list = readStep(failed, QStringLiteral("the receipts"), QList<Voter>{},
                                           [&] { return voters(services::mainDb(), request); });
        // The grid is filled from the work table rather than from the list, so it shows the stored
        // rounded litres in producer order.
        fillVoterRows(services::mainDb(), list);
        QSqlQuery rows = voterRows(services::mainDb());
        // The grid is cleared and cut back to two rows before the fill, so no rows from an earlier
        // View remain. Its format is set again after the fill.
        flgEntryGrid->clearCells();
        flgEntryGrid->setRows(2);
        ui::fillGridFromRecordset(rows, *flgEntryGrid);
        flgEntryGrid->setFormatString(kVoterGridFormat);
        flgEntryGrid->show();
        cmdExport->show();
        cmdExport->setEnabled(true);
    }
    if (!failed.isEmpty())
        services::critical(failedStepsMessage(failed));
}

// Both forms print voterList in Form::Print, with legacy_ choosing DAIRY or MILK_RECEIPTS. Print
// does not use the grid or the work table.
void VoterListScreen::print()
{
    if (!limitsGiven(Text3, Text4))
        return;
    const VoterRequest request = voterRequest(*this, legacy_);
    printReport([&] { return voterList(services::mainDb(), request, Form::Print); }, ui::kDraft15Draft12);
}

ProducersListScreen::ProducersListScreen(QWidget *parent) : QWidget(parent)
{
    const auto [outer, frame, f] =
        openListForm(this, QStringLiteral("PRODUCERS_LIST_REPORT_NEW"), QStringLiteral("PRODUCERS LIST REPORT"),
                     QStringLiteral("Producers List Report ."));
    // Three choices; chosenMembership maps s to NonMembers, t to Both and anything else to
    // Members.
    Optbm = option(frame, "Optbm", QStringLiteral("Members"));
    s = option(frame, "s", QStringLiteral("Non Members"));
    t = option(frame, "t", QStringLiteral("M And NM"));
    Optbm->setChecked(true);
    for (QRadioButton *o : {Optbm, s, t})
        f->addWidget(o);
    f->addWidget(statements::horizontalRule(frame));
    cmdview = commandButton(frame, "cmdview", QStringLiteral("View By Producer"));
    cmdprint = commandButton(frame, "cmdprint", QStringLiteral("Print By Producer"));
    Command2 = commandButton(frame, "Command2", QStringLiteral("View By DOJ"));
    Command1 = commandButton(frame, "Command1", QStringLiteral("Print By DOJ"));
    // Every command button is pressed by Enter.
    for (QPushButton *b : {cmdview, cmdprint, Command2, Command1}) {
        f->addWidget(b);
        ui::enterPressesButton(b);
    }
    f->addStretch();
    // Kept out of view: the limit boxes, Exit (Esc still presses it), the pickers and
    // their mirrors.
    Text3 = box(frame, "Text3", QStringLiteral(" "));
    Text4 = box(frame, "Text4", QStringLiteral(" "));
    cmdExit = commandButton(frame, "cmdExit", QStringLiteral("&Exit"));
    DTPicker1 = statements::datePicker(this, "DTPicker1");
    DTPicker2 = statements::datePicker(this, "DTPicker2");
    txtdate = box(this, "txtdate", QStringLiteral(" "));
    txtdat = box(this, "txtdat", QStringLiteral(" "));
    for (QWidget *w : QList<QWidget *>{Text3, Text4, cmdExit, DTPicker1, DTPicker2, txtdate, txtdat})
        w->hide();
    // The hidden limit boxes still take only digits.
    for (QLineEdit *b : {Text3, Text4})
        ui::digitKeyFilter(b);
    ui::mirrorPickerDate(DTPicker1, txtdate);
    ui::mirrorPickerDate(DTPicker2, txtdat);
    outer->addWidget(frame, 1, 0);
    List1 = reportList(this);
    outer->addWidget(List1, 1, 1);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    setMinimumSize(860, 520);
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    connect(cmdview, &QPushButton::clicked, this, ui::guarded([this] { view(false); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { view(true); }));
    connect(cmdprint, &QPushButton::clicked, this, ui::guarded([this] { print(false); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { print(true); }));
    ui::placeForm(this);
}

namespace {

Membership chosenMembership(const ProducersListScreen &screen)
{
    // Returns NonMembers when s is checked, Both when t is checked, and Members otherwise.
    return screen.s->isChecked()   ? Membership::NonMembers
           : screen.t->isChecked() ? Membership::Both
                                   : Membership::Members;
}

} // namespace

void ProducersListScreen::view(bool byJoining)
{
    // Sets both hidden limit boxes to 0. producersList does not use them, so they serve only the
    // check in print.
    Text3->setText(QStringLiteral("0"));
    Text4->setText(QStringLiteral("0"));
    const Membership m = chosenMembership(*this);
    showReport(List1, [&] {
        return producersList(services::mainDb(), m, byJoining ? ProducerOrder::ByJoining : ProducerOrder::ByProducer,
                             Form::View);
    });
}

void ProducersListScreen::print(bool byJoining)
{
    // The hidden boxes hold one space from construction or 0 after a View, and neither is empty.
    if (!limitsGiven(Text3, Text4))
        return;
    const Membership m = chosenMembership(*this);
    printReport(
        [&] {
            return producersList(services::mainDb(), m,
                                 byJoining ? ProducerOrder::ByJoining : ProducerOrder::ByProducer, Form::Print);
        },
        ui::kDraft12Draft12);
}

} // namespace registers
