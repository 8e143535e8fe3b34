/*
 * Builds the port settings screen and connects its boxes to the rules of settings/port_settings.
 * Each of the four combo boxes sits over a list view that shares its model, so filling a box also
 * fills its always-shown list. Leaving a box runs its check through passes(), which shows a
 * refusal without moving the focus and lets a failed database lookup pass. The Save, Delete and
 * Save / Modify buttons run their step through applied(), which shows a refusal and moves the
 * focus to the box at fault; after a stored step the boxes are emptied and the matching grid
 * reloaded. The constructor calls build, then wireFields, then load, since the wiring and the list
 * sizing both need the widgets build makes.
 */
#include "settings/port_settings_screen.h"

#include "masters/screen_parts.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "store/settings_tables.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace settings {
namespace {

const QString kPortGridFormat =
    QStringLiteral("^ S No |^ Port Name                           |^ Conncected Device                        "
                   "|^ Speed                                 ");
const QString kModelGridFormat = QStringLiteral("|^ Weighing Machine Model                                   ");

// Entries each box's list shows at once.
constexpr int kShownRows = 5;

// The boxes of this screen are text lines over a list that is always shown: a click on
// an entry puts it into the line, with the focus on the box as a click on the box would.
QWidget *withShownList(QComboBox *combo)
{
    // The column is made on the combo's current parent. Adding the combo to the column's layout
    // then moves the combo into the column, which fillList relies on to find this list.
    auto *column = new QWidget(combo->parentWidget());
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *list = new QListView(column);
    list->setObjectName(combo->objectName() + QStringLiteral("List"));
    // Sharing the model means every item later added to the combo appears here too, with no
    // copying.
    list->setModel(combo->model());
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the list goes to the combo instead.
    list->setFocusProxy(combo);
    // A first height taken from the font, before there are rows. With a font 16 high and a frame
    // of 1: (16 + 3) × 5 + 2 = 97.
    list->setFixedHeight((list->fontMetrics().height() + 3) * kShownRows + 2 * list->frameWidth());
    QObject::connect(list, &QListView::clicked, combo,
                     ui::guarded([combo](const QModelIndex &index) { combo->setCurrentIndex(index.row()); }));
    layout->addWidget(combo);
    layout->addWidget(list);
    return column;
}

QPushButton *namedButton(const char *name, const QString &caption, QWidget *parent)
{
    QPushButton *button = masters::commandButton(name, caption, parent);
    ui::enterPressesButton(button);
    return button;
}

// The buttons that store and delete port settings are light blue (&H00FF8080&).
void lightBlueButton(QAbstractButton *button)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(0x80, 0x80, 0xFF));
    button->setPalette(palette);
}

QLabel *namedLabel(const char *name, const QString &caption, QWidget *parent)
{
    QLabel *label = masters::fieldLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

void fillList(QComboBox *combo, const QStringList &entries)
{
    combo->clear();
    combo->addItems(entries);
    // Index -1 and an empty line: no entry is chosen until the operator picks or types one.
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    // The list shows whole entries, as many as it was made for.
    for (QListView *list : combo->parentWidget()->findChildren<QListView *>()) {
        if (list->model() == combo->model() && !entries.isEmpty())
            list->setFixedHeight(list->sizeHintForRow(0) * kShownRows + 2 * list->frameWidth());
    }
}

} // namespace

PortSettingsScreen::PortSettingsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VIEW_SERIAL_PORTS"));
    setFont(masters::screenFont());
    build();
    wireFields();
    setWindowTitle(QStringLiteral("PORT SETTINGS FOR DIRECT DATA CAPTURE FROM WEIGHING AND FAT MACHINES"));
    masters::fixedChildFrame(this);
    ui::placeForm(this);
    load();
}

void PortSettingsScreen::build()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label8 = namedLabel("Label8", QStringLiteral("Port Number ."), Frame1);
    Label1 = namedLabel("Label1", QStringLiteral("Connected Device ."), Frame1);
    Label2 = namedLabel("Label2", QStringLiteral("Speed ."), Frame1);
    cmbComPortName = masters::choiceBox("cmbComPortName", {}, Frame1);
    cmbDevice = masters::choiceBox("cmbDevice", {}, Frame1);
    cmbSpeed = masters::choiceBox("cmbSpeed", {}, Frame1);
    cmdSaveSettings = namedButton("cmdSaveSettings", QStringLiteral("Save"), Frame1);
    Command1 = namedButton("Command1", QStringLiteral("Delete"), Frame1);
    lightBlueButton(cmdSaveSettings);
    lightBlueButton(Command1);
    flgPortSettings = new ui::Grid(Frame1);
    flgPortSettings->setObjectName(QStringLiteral("flgPortSettings"));

    auto *frameLayout = new QGridLayout(Frame1);
    frameLayout->addWidget(Label8, 0, 0);
    frameLayout->addWidget(Label1, 0, 1);
    frameLayout->addWidget(Label2, 0, 2);
    frameLayout->addWidget(withShownList(cmbComPortName), 1, 0);
    frameLayout->addWidget(withShownList(cmbDevice), 1, 1);
    frameLayout->addWidget(withShownList(cmbSpeed), 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdSaveSettings);
    buttons->addWidget(Command1);
    buttons->addStretch();
    frameLayout->addLayout(buttons, 1, 3);
    flgPortSettings->setFixedHeight(150);
    frameLayout->addWidget(flgPortSettings, 2, 0, 1, 4);

    Label3 = namedLabel("Label3", QStringLiteral("Weighing Machine Model ."), this);
    cmbWeighingMachineModel = masters::choiceBox("cmbWeighingMachineModel", {}, this);
    Command2 = namedButton("Command2", QStringLiteral("Save / Modify"), this);
    lightBlueButton(Command2);
    flgWeighingMachineModel = new ui::Grid(this);
    flgWeighingMachineModel->setObjectName(QStringLiteral("flgWeighingMachineModel"));
    flgWeighingMachineModel->setFixedHeight(70);
    cmdExit = namedButton("cmdExit", QStringLiteral("Exit"), this);

    auto *modelRow = new QGridLayout;
    modelRow->addWidget(Label3, 0, 0);
    modelRow->addWidget(withShownList(cmbWeighingMachineModel), 1, 0);
    auto *modelButtons = new QVBoxLayout;
    modelButtons->addWidget(Command2);
    modelButtons->addStretch();
    modelRow->addLayout(modelButtons, 1, 1);
    modelRow->addWidget(flgWeighingMachineModel, 1, 2);
    modelRow->setColumnStretch(2, 1);

    auto *exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(cmdExit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(modelRow);
    layout->addLayout(exitRow);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs down the port row, its two buttons and grid, then the model row and its grid, and
    // ends on Exit.
    for (auto [from, to] : {std::pair<QWidget *, QWidget *>{cmbComPortName, cmbDevice},
                            {cmbDevice, cmbSpeed},
                            {cmbSpeed, cmdSaveSettings},
                            {cmdSaveSettings, Command1},
                            {Command1, flgPortSettings},
                            {flgPortSettings, cmbWeighingMachineModel},
                            {cmbWeighingMachineModel, Command2},
                            {Command2, flgWeighingMachineModel},
                            {flgWeighingMachineModel, cmdExit}})
        setTabOrder(from, to);
}

void PortSettingsScreen::wireFields()
{
    for (QComboBox *combo : {cmbComPortName, cmbDevice, cmbSpeed, cmbWeighingMachineModel})
        ui::comboAutoComplete(combo);
    for (QComboBox *combo : {cmbComPortName, cmbDevice, cmbSpeed})
        ui::focusHighlight(combo);

    ui::enterMovesFocus(cmbComPortName, {.form = ui::EnterForm::GuardedForwardOnly, .next = cmbDevice});
    ui::enterMovesFocus(
        cmbDevice,
        {.form = ui::EnterForm::Guarded, .next = cmbSpeed, .previous = cmbComPortName, .guardsLeftArrow = true});
    ui::enterMovesFocus(
        cmbSpeed,
        {.form = ui::EnterForm::Guarded, .next = cmdSaveSettings, .previous = cmbDevice, .guardsLeftArrow = true});

    // Each box's check is bound to that box and reads the box's text at the moment it is left.
    const auto check = [this](QComboBox *combo, CheckOf rule) {
        ui::leaveCheck(combo, [this, combo, rule] { return passes(rule, combo->currentText()); });
    };
    check(cmbComPortName, checkPortBox);
    check(cmbDevice, checkDeviceBox);
    check(cmbSpeed, checkSpeedBox);
    check(cmbWeighingMachineModel, checkModelBox);

    // A click on any cell loads the grid's current row into the three boxes.
    connect(flgPortSettings, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseGridRow(); }));
    connect(cmdSaveSettings, &QPushButton::clicked, this, ui::guarded([this] { saveSettings(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteSettings(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { saveModel(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
}

void PortSettingsScreen::load()
{
    // A port plugged in later is offered when the screen is opened again.
    fillList(cmbComPortName, availablePorts());
    fillList(cmbDevice, deviceKinds());
    fillList(cmbSpeed, portSpeeds());
    fillList(cmbWeighingMachineModel, scaleModels());
    loadPortSettingsGrid();
    loadWeighingModelGrid();
}

void PortSettingsScreen::loadPortSettingsGrid()
{
    masters::loadGrid(*flgPortSettings, store::portSettingsGridRows, kPortGridFormat);
}

void PortSettingsScreen::loadWeighingModelGrid()
{
    masters::loadGrid(*flgWeighingMachineModel, store::weighingModelGridRows, kModelGridFormat);
}

QComboBox *PortSettingsScreen::box(PortField field) const
{
    switch (field) {
    case PortField::Port:
        return cmbComPortName;
    case PortField::Device:
        return cmbDevice;
    case PortField::Speed:
        return cmbSpeed;
    case PortField::Model:
        return cmbWeighingMachineModel;
    }
    // Reached only for a value outside the four named fields; the port box is the fallback.
    return cmbComPortName;
}

PortRowTexts PortSettingsScreen::rowTexts() const
{
    // Speed is read as shown, so after a grid click it is the stored settings string.
    return {cmbComPortName->currentText(), cmbDevice->currentText(), cmbSpeed->currentText()};
}

void PortSettingsScreen::emptyThree()
{
    for (QComboBox *combo : {cmbComPortName, cmbDevice, cmbSpeed})
        combo->clearEditText();
}

void PortSettingsScreen::refuse(const PortRefusal &refusal, bool moveFocus)
{
    services::critical(refusal.message);
    // EmptyField empties only the box the refusal names; EmptyThree empties port, device and speed
    // together.
    switch (refusal.after) {
    case AfterRefusal::KeepText:
        break;
    case AfterRefusal::EmptyField:
        box(refusal.field)->clearEditText();
        break;
    case AfterRefusal::EmptyThree:
        emptyThree();
        break;
    }
    // Leave checks pass false and button steps pass true, so only a button moves the focus back to
    // the box at fault.
    if (moveFocus)
        box(refusal.field)->setFocus(Qt::OtherFocusReason);
}

bool PortSettingsScreen::passes(CheckOf rule, const QString &text)
{
    try {
        const std::optional<PortRefusal> refused = rule(text);
        if (refused)
            refuse(*refused, false);
        // True lets the operator leave the box; a refusal has already been shown.
        return !refused;
    } catch (...) {
        // The lookup failed, not the value: the engine's message is shown and the
        // operator may go on; Save checks again before anything is stored.
        services::critical(services::currentErrorText());
        return true;
    }
}

void PortSettingsScreen::chooseGridRow()
{
    const int row = flgPortSettings->row();
    // A row with no port in column 1, such as an empty grid row, changes nothing.
    if (flgPortSettings->textMatrix(row, 1).isEmpty())
        return;
    // The boxes take the row exactly as stored, settings string included, ready for Delete.
    cmbComPortName->setEditText(flgPortSettings->textMatrix(row, 1));
    cmbDevice->setEditText(flgPortSettings->textMatrix(row, 2));
    cmbSpeed->setEditText(flgPortSettings->textMatrix(row, 3));
}

// Exceptions from step are not caught here; they leave through the ui::guarded wrapper of the
// button's click.
bool PortSettingsScreen::applied(const std::function<std::optional<PortRefusal>()> &step)
{
    if (const std::optional<PortRefusal> refused = step()) {
        refuse(*refused, true);
        return false;
    }
    return true;
}

void PortSettingsScreen::saveSettings()
{
    if (!applied([this] { return savePortRow(rowTexts()); }))
        return;
    // Runs only after the row was stored; a refusal has already emptied or kept the boxes as it
    // asked.
    emptyThree();
    loadPortSettingsGrid();
}

void PortSettingsScreen::deleteSettings()
{
    if (!applied([this] { return deletePortRow(rowTexts()); }))
        return;
    // Delete reports no refusal when no stored row matched, so the boxes are emptied and the grid
    // reloaded in that case too.
    emptyThree();
    loadPortSettingsGrid();
}

void PortSettingsScreen::saveModel()
{
    if (!applied([this] { return saveScaleModel(cmbWeighingMachineModel->currentText()); }))
        return;
    // Only the line is emptied; the model's list keeps its entries.
    cmbWeighingMachineModel->clearEditText();
    loadWeighingModelGrid();
}

} // namespace settings
