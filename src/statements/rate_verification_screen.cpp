/*
 * Builds the rate verification screen by hand: a title, then a frame with the From and To pickers,
 * an Old Data button pair, a New Data pair and Exit, beside a monospaced list. Each pair calls
 * view or print with its RateData. Both read the pickers inside the line builder and pass the
 * dates to rateVerificationLines without comparing them, so a From after To yields empty blocks.
 */
#include "statements/rate_verification_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "statements/statement_screen_parts.h"
#include "ui/field_idioms.h"
#include "ui/handler_guard.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace statements {
namespace {

// A caption label coloured, bold and underlined to head a button pair; colour is a style sheet
// colour name, here purple or blue.
QLabel *pairHeading(QWidget *parent, const char *name, const QString &caption, const QString &colour)
{
    QLabel *label = captionLabel(parent, name, caption);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; text-decoration: underline;").arg(colour));
    return label;
}

} // namespace

RateVerificationScreen::RateVerificationScreen(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("FAT / LR / RATE_VERIFICATION REPORT"));
    useReportFont(this);
    auto *outer = new QGridLayout(this);
    QLabel *title = titleLabel(this, QStringLiteral("FAT/LR/Rate Verification Report."));
    title->setObjectName(QStringLiteral("Label5"));
    outer->addWidget(title, 0, 0, 1, 2);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *frame = new QVBoxLayout(Frame1);
    // The pickers are made first and added below their captions.
    DTPicker1 = datePicker(Frame1, "DTPicker1");
    DTPicker2 = datePicker(Frame1, "DTPicker2");
    frame->addWidget(captionLabel(Frame1, "Label1", QStringLiteral("From .")));
    frame->addWidget(DTPicker1);
    frame->addWidget(captionLabel(Frame1, "Label2", QStringLiteral("To .")));
    frame->addWidget(DTPicker2);
    frame->addWidget(horizontalRule(Frame1));

    // Command2 and Command1 serve Old Data, cmdview and cmdprint New Data; their captions are the
    // same, so only the headings above them tell the pairs apart.
    Command2 = commandButton(Frame1, "Command2", QStringLiteral("&View"));
    Command1 = commandButton(Frame1, "Command1", QStringLiteral("&Print"));
    cmdview = commandButton(Frame1, "cmdview", QStringLiteral("&View"));
    cmdprint = commandButton(Frame1, "cmdprint", QStringLiteral("&Print"));
    frame->addWidget(pairHeading(Frame1, "Label3", QStringLiteral("Old Data ."), QStringLiteral("purple")));
    auto *oldRow = new QHBoxLayout;
    oldRow->addWidget(Command2);
    oldRow->addWidget(Command1);
    frame->addLayout(oldRow);
    frame->addWidget(horizontalRule(Frame1));
    frame->addWidget(pairHeading(Frame1, "Label9", QStringLiteral("New Data ."), QStringLiteral("blue")));
    auto *newRow = new QHBoxLayout;
    newRow->addWidget(cmdview);
    newRow->addWidget(cmdprint);
    frame->addLayout(newRow);
    frame->addWidget(horizontalRule(Frame1));
    cmdexit = commandButton(Frame1, "cmdexit", QStringLiteral("&Exit"));
    frame->addWidget(cmdexit);
    frame->addStretch();
    outer->addWidget(Frame1, 1, 0);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // A monospaced font keeps the tab-separated columns aligned in the list.
    List1->setFont(QFont(QStringLiteral("Monospace"), 9));
    outer->addWidget(List1, 1, 1);
    // The list's column and row take all the extra space, so the list grows with the window while
    // the frame keeps its size.
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    resize(700, 460);

    // The four report buttons answer Enter; Exit is wired separately below, with Escape.
    for (QPushButton *b : {Command2, Command1, cmdview, cmdprint})
        ui::enterPressesButton(b);
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { view(RateData::Old); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { print(RateData::Old); }));
    connect(cmdview, &QPushButton::clicked, this, ui::guarded([this] { view(RateData::New); }));
    connect(cmdprint, &QPushButton::clicked, this, ui::guarded([this] { print(RateData::New); }));
    ui::exitButton(cmdexit, this);
    ui::escapePresses(cmdexit, this);
    ui::placeForm(this);
    // Its frame is fixed: no minimise or maximise box, not movable.
    masters::fixedChildFrame(this);
}

void RateVerificationScreen::view(RateData data)
{
    // The builder handed to viewReport reads both pickers and uses the RateData of the clicked
    // button.
    viewReport(List1, [&] {
        return rateVerificationLines(services::mainDb(), DTPicker1->date(), DTPicker2->date(), data, ReportForm::View);
    });
}

void RateVerificationScreen::print(RateData data)
{
    // Printing uses the Print form, which ends with a rule, and the kDraft15Draft12 setting.
    printReport(
        [&] {
            return rateVerificationLines(services::mainDb(), DTPicker1->date(), DTPicker2->date(), data,
                                         ReportForm::Print);
        },
        ui::kDraft15Draft12);
}

} // namespace statements
