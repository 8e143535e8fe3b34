// Where the controls of an entry screen stand, one function per layout of the variants.
// The controls exist already (EntryScreen::createControls); a layout only places them.

#include "daybook/entry_screen.h"

#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace daybook {
namespace {

// Builds a plain label owned by the given parent; the layouts pass the screen, the entry group box
// or the instrument panel, whichever the caption is shown in.
QLabel *caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// A field the program fills and the operator only reads: it never takes the focus, and
// its figures stay as dark as those of the fields around it.
void displayOnly(QLineEdit *box)
{
    box->setEnabled(false);
    QPalette palette = box->palette();
    // Copies the active Text colour into the disabled group, so the box does not show the greyed
    // text Qt gives a disabled field.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    // The disabled background takes the window colour rather than the edit-field colour, so these
    // boxes look different from the fields the operator types into.
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Window));
    box->setPalette(palette);
}

// Links each widget to the next one, so {a, b, c} gives a→b and then b→c. A list with one widget
// or none sets no order.
void tabInOrder(std::initializer_list<QWidget *> order)
{
    // Starts null so the first widget is only remembered and not linked to anything.
    QWidget *previous = nullptr;
    for (QWidget *next : order) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace

// The fields in a column at the left, the last receipts and the cans in the middle, the
// buttons and totals at the right, the session's list across the foot.
void EntryScreen::layOutManual()
{
    // This layout is installed on the screen itself, and a Qt widget keeps only the first layout
    // set on it. Because of that, only one layOut function can take effect for a given screen.
    auto *outer = new QVBoxLayout(this);
    auto *titles = new QHBoxLayout;
    auto *title = caption(QStringLiteral("DAY BOOK ENTRY"), this);
    QFont big = title->font();
    // The title is six points larger than the default and bold; the mode caption on the right uses
    // the same font.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    titles->addWidget(title);
    titles->addStretch();
    auto *mode = caption(QStringLiteral("Manual Entry"), this);
    mode->setFont(big);
    titles->addWidget(mode);
    outer->addLayout(titles);

    auto *top = new QHBoxLayout;
    auto *entry = new QGroupBox(this);
    auto *form = new QGridLayout(entry);
    // Counts the form rows. The twelve pairs fill rows 0 to 11, so Save goes in row 12 and the
    // print-slip check box in row 13, each spanning both columns.
    int row = 0;
    // Each pair is a caption and a control that already exists. They are listed in the order they
    // appear down the column.
    for (const auto &[text, w] :
         std::initializer_list<std::pair<QString, QWidget *>>{{QStringLiteral("RECEIPT DT ."), dtpReceiptDate},
                                                              {QStringLiteral("AM/PM ."), cmbSession},
                                                              {QStringLiteral("PR NO."), txtProducerNo},
                                                              {QStringLiteral("NAME ."), txtProducerName},
                                                              {QStringLiteral("MILK."), txtMilkType},
                                                              {QStringLiteral("MEMBER ."), txtMember},
                                                              {QStringLiteral("LITERS ."), txtLtrs},
                                                              {QStringLiteral("LR ."), txtLR},
                                                              {QStringLiteral("FAT ."), txtFat},
                                                              {QStringLiteral("SNF ."), txtSnf},
                                                              {QStringLiteral("RATE ."), txtRate},
                                                              {QStringLiteral("AMOUNT ."), txtAmount}}) {
        form->addWidget(caption(text, entry), row, 0);
        form->addWidget(w, row, 1);
        ++row;
    }
    form->addWidget(cmdSave, row++, 0, 1, 2);
    form->addWidget(chkPrintSlip, row, 0, 1, 2);
    top->addWidget(entry);

    auto *middle = new QVBoxLayout;
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(caption(QStringLiteral("S NO"), this));
    lastRow->addWidget(txtSampleNo);
    lastRow->addStretch();
    middle->addLayout(lastRow);
    middle->addWidget(flgLastGrid);
    auto *cans = new QGridLayout;
    cans->addWidget(caption(QStringLiteral("Buffalo Milk Can ."), this), 0, 0);
    cans->addWidget(prgBuffaloMilk, 0, 1);
    cans->addWidget(caption(QStringLiteral("Cow Milk Can ."), this), 1, 0);
    cans->addWidget(prgCowMilk, 1, 1);
    middle->addLayout(cans);
    // A stretch factor of 1 gives all spare width to the middle column. The entry box and the
    // button column keep their natural widths.
    top->addLayout(middle, 1);

    auto *buttons = new QVBoxLayout;
    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(caption(QStringLiteral("Record No"), this));
    recordRow->addWidget(txtRecordNo);
    buttons->addLayout(recordRow);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    // Outside the xlStyleDayBook variant, Command3 is not put into this layout.
    if (variant_.xlStyleDayBook)
        buttons->addWidget(Command3);
    if (variant_.listOrderAndReviews) {
        // The casts give the list a single element type, which the mix of push buttons and radio
        // buttons could not otherwise deduce.
        for (QWidget *w :
             {static_cast<QWidget *>(Command4), static_cast<QWidget *>(Command5), static_cast<QWidget *>(Command6),
              static_cast<QWidget *>(optEntryOrder), static_cast<QWidget *>(optPrducerNoOrder)})
            buttons->addWidget(w);
    }
    auto *totals = new QGridLayout;
    totals->addWidget(caption(QStringLiteral("B :"), this), 0, 0);
    totals->addWidget(lblBuffaloLtrs, 0, 1);
    totals->addWidget(caption(QStringLiteral("C :"), this), 1, 0);
    totals->addWidget(lblCowLtrs, 1, 1);
    buttons->addLayout(totals);
    // The stretch pushes the Exit button to the bottom of the right column, under the totals.
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    top->addLayout(buttons);
    outer->addLayout(top);
    // Stretch 1 makes the session's list take all the spare height.
    outer->addWidget(flgEntryGrid, 1);

    // It opens filling the counter PC's child area; it may be made smaller.
    resize(1000, 640);
    // Tab stops at the fields in the order Enter moves through them; the boxes the
    // screen fills come after Save.
    tabInOrder({dtpReceiptDate, cmbSession, txtProducerNo, txtLtrs, txtLR, txtFat, cmdSave});
}

// The entry frame in two rows under the check boxes and analyzer options, the lists
// below it, and the instrument panel in a column at the right.
void EntryScreen::layOutInstrument()
{
    auto *root = new QVBoxLayout(this);
    // A 4-pixel border around the whole screen; the nested columns layout below adds no margin of
    // its own.
    root->setContentsMargins(4, 4, 4, 4);
    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    root->addLayout(columns);
    auto *left = new QVBoxLayout;
    // Stretch 1 lets the left column take the spare width; the instrument panel's width is fixed
    // further down.
    columns->addLayout(left, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(chkPrintSlip);
    top->addWidget(chkAutoTare);
    top->addWidget(chkAnalyzerAutoShift);
    top->addSpacing(8);
    top->addWidget(analyzerChoice_);
    top->addStretch();
    top->addWidget(caption(QStringLiteral("C :"), this));
    top->addWidget(lblCowLtrs);
    top->addSpacing(12);
    top->addWidget(caption(QStringLiteral("B :"), this));
    top->addWidget(lblBuffaloLtrs);
    left->addLayout(top);

    auto *entry = new QGroupBox(this);
    auto *grid = new QGridLayout(entry);
    // Puts a caption in the given row and its control in the row below, with the same column and
    // span. For example, place(0, 2, "NAME .", …, 3) puts the caption in row 0 and the field in
    // row 1, both across columns 2 to 4. The two pair rows fill grid rows 0 to 3.
    const auto place = [&](int row, int column, const QString &text, QWidget *w, int span = 1) {
        grid->addWidget(caption(text, entry), row, column, 1, span);
        grid->addWidget(w, row + 1, column, 1, span);
    };
    place(0, 0, QStringLiteral("RECEIPT DT ."), dtpReceiptDate);
    place(0, 1, QStringLiteral("PR NO."), txtProducerNo);
    // NAME spans three columns, so MILK starts at column 5 and the seven columns line up with the
    // seven fields of the second row.
    place(0, 2, QStringLiteral("NAME ."), txtProducerName, 3);
    place(0, 5, QStringLiteral("MILK."), txtMilkType);
    place(0, 6, QStringLiteral("MEMBER ."), txtMember);
    place(2, 0, QStringLiteral("AM/PM ."), cmbSession);
    place(2, 1, QStringLiteral("LITERS ."), txtLtrs);
    place(2, 2, QStringLiteral("FAT ."), txtFat);
    place(2, 3, QStringLiteral("SNF ."), txtSnf);
    place(2, 4, QStringLiteral("LR ."), txtLR);
    place(2, 5, QStringLiteral("RATE ."), txtRate);
    place(2, 6, QStringLiteral("AMOUNT ."), txtAmount);
    // Save spans all seven columns in row 4. The sample number and the last receipts fill rows 5
    // and 6 below it.
    grid->addWidget(cmdSave, 4, 0, 1, 7);
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(caption(QStringLiteral("S NO"), entry));
    lastRow->addWidget(txtSampleNo);
    lastRow->addStretch();
    grid->addLayout(lastRow, 5, 0, 1, 7);
    grid->addWidget(flgLastGrid, 6, 0, 1, 7);
    // The font starts from the litres box's current font, made three points larger and bold, and
    // is applied to the figure fields and the sample number.
    QFont entryFont = txtLtrs->font();
    entryFont.setPointSize(entryFont.pointSize() + 3);
    entryFont.setBold(true);
    for (QLineEdit *box : {txtProducerNo, txtLtrs, txtFat, txtSnf, txtLR, txtRate, txtAmount})
        box->setFont(entryFont);
    QPalette sampleFigures = txtSampleNo->palette();
    // The sample number gets dark red text in its own palette, so the other boxes keep their
    // colours.
    sampleFigures.setColor(QPalette::Text, QColor(0x80, 0, 0));
    txtSampleNo->setPalette(sampleFigures);
    txtSampleNo->setFont(entryFont);
    // Keeps the last receipts visible while the entry grid below takes all the stretch.
    flgLastGrid->setMinimumHeight(110);
    left->addWidget(entry);
    left->addWidget(flgEntryGrid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("Record No"), this));
    bottom->addWidget(txtRecordNo);
    // In this layout Command3 and Command5 are not placed; Command6 goes in the order frame
    // instead.
    for (QPushButton *b : {Command1, Command2, Command4})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    left->addLayout(bottom);
    auto *orderFrame = new QGroupBox(this);
    auto *order = new QHBoxLayout(orderFrame);
    order->addWidget(optEntryOrder);
    order->addWidget(optPrducerNoOrder);
    order->addStretch();
    order->addWidget(Command6);
    left->addWidget(orderFrame);

    auto *panel = new QGroupBox(this);
    // A fixed width of 200 keeps the panel from growing when the window widens.
    panel->setFixedWidth(200);
    auto *instruments = new QVBoxLayout(panel);
    // Each caption is placed directly above its box, going down the panel in the order listed.
    for (const auto &[text, box] :
         {std::pair{QStringLiteral("Weighing Actual Buffer"), txtWeighingActualBuffer},
          std::pair{QStringLiteral("Weighing Buffer Value"), txtWeighingValue},
          std::pair{QStringLiteral("FAT/SNF Buffer"), txtFATActualBuffer},
          std::pair{QStringLiteral("FAT"), txtFATValue}, std::pair{QStringLiteral("SNF"), txtSnfValue},
          std::pair{QStringLiteral("Added Water"), txtWater}}) {
        instruments->addWidget(caption(text, panel));
        instruments->addWidget(box);
    }
    instruments->addStretch();
    columns->addWidget(panel);

    // Disabling these boxes also takes them out of the tab chain. The screen fills them itself,
    // including SNF and LR.
    for (QLineEdit *box : {txtProducerName, txtMilkType, txtMember, txtSnf, txtLR, txtRate, txtAmount, txtRecordNo})
        displayOnly(box);
    // Taking the focus starts the analyzer reading; keys never change the FAT.
    txtFat->setReadOnly(true);
    // Read-only boxes can still take the focus and have their text selected, but unlike disabled
    // ones they accept no typing.
    for (QLineEdit *box : {txtWeighingValue, txtFATActualBuffer, txtFATValue})
        box->setReadOnly(true);
    // The weighing buffer is explicitly left editable, whatever state it was created in, which
    // makes it the only editable box in the panel.
    txtWeighingActualBuffer->setReadOnly(false);

    // After Save, Tab goes on to Exit and then to the session's list. Disabled boxes never receive
    // a tab stop, whatever order is set.
    tabInOrder({dtpReceiptDate, cmbSession, txtProducerNo, txtLtrs, txtFat, cmdSave, cmdExit, flgEntryGrid});
}

} // namespace daybook
