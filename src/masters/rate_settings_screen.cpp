/*
 * Screen for the manual rate settings, with five fields in one row beside SAVE / MODIFY, a grid of
 * the stored row, DELETE and Exit. Clicking a grid row copies its five columns into the fields.
 * Save hands the field texts to saveRateSettings and shows back the texts it returns. On success
 * it reloads the grid, empties the fields and returns to SNF; delete removes every row and
 * reloads. The click and button handlers are wrapped with ui::guarded.
 */
#include "masters/rate_settings_screen.h"

#include "masters/rate_screen_frame.h"
#include "masters/screen_parts.h"
#include "services/messages.h"
#include "store/rate_settings.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masters {
namespace {

// Six columns: S No, then the five settings in the order of RateSettingsTexts, which chooseGridRow
// relies on when it reads columns 1 to 5.
const QString kGridFormat =
    QStringLiteral("^ S No |^ SNF                    |^ Buffalo Milk Rate    |^ Cow Milk Rate      "
                   "|^ B FAT increment   |^ Cow FAT Increment ");

// Field labels are centred so each sits over its field in the same grid column.
QLabel *namedLabel(const char *name, const QString &caption, QWidget *parent)
{
    QLabel *label = fieldLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

RateSettingsScreen::RateSettingsScreen(QWidget *parent) : QWidget(parent)
{
    // The font is set before build so the child widgets created there take it.
    setFont(screenFont());
    build();
    wireFields();
    loadRateSettingsGrid();
}

void RateSettingsScreen::build()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label4 = namedLabel("Label4", QStringLiteral("SNF (1.11/1.03)"), Frame1);
    Label2 = namedLabel("Label2", QStringLiteral("Buffalo Rate"), Frame1);
    Label3 = namedLabel("Label3", QStringLiteral("Cow Rate"), Frame1);
    Label6 = namedLabel("Label6", QStringLiteral("B FAT Increment"), Frame1);
    Label5 = namedLabel("Label5", QStringLiteral("C FAT Increment"), Frame1);
    txtSnf = textField("txtSnf", Frame1);
    txtBuffaloRate = textField("txtBuffaloRate", Frame1);
    txtCowRate = textField("txtCowRate", Frame1);
    txtBuffaloExcessFatValue = textField("txtBuffaloExcessFatValue", Frame1);
    txtCowExcessFatValue = textField("txtCowExcessFatValue", Frame1);
    cmdAdd = commandButton("cmdAdd", QStringLiteral("SAVE / MODIFY"), Frame1);

    auto *frameLayout = new QGridLayout(Frame1);
    const QList<QPair<QLabel *, QLineEdit *>> columns{{Label4, txtSnf},
                                                      {Label2, txtBuffaloRate},
                                                      {Label3, txtCowRate},
                                                      {Label6, txtBuffaloExcessFatValue},
                                                      {Label5, txtCowExcessFatValue}};
    // Column c holds label c in row 0 and field c in row 1; cmdAdd takes row 1 of the next column,
    // column 5.
    for (int c = 0; c < columns.size(); ++c) {
        columns.at(c).second->setAlignment(Qt::AlignCenter);
        columns.at(c).second->setFixedWidth(110);
        frameLayout->addWidget(columns.at(c).first, 0, c);
        frameLayout->addWidget(columns.at(c).second, 1, c);
    }
    frameLayout->addWidget(cmdAdd, 1, columns.size());

    flgSamplsSaleRates = new ui::Grid(this);
    flgSamplsSaleRates->setObjectName(QStringLiteral("flgSamplsSaleRates"));
    flgSamplsSaleRates->setFixedHeight(90);
    Command1 = commandButton("Command1", QStringLiteral("DELETE"), this);
    // Called last, once Frame1, the grid and Command1 exist, because it stacks them in that order;
    // the Exit button it makes is kept as cmdExit.
    cmdExit = frameRateScreen(this, QStringLiteral("RATE_CHART_OLD_MODEL"), QStringLiteral("OLD MODEL RATE CHART"),
                              QStringLiteral("OLD MODEL RATE CHART ."), {Frame1, flgSamplsSaleRates, Command1});
}

void RateSettingsScreen::wireFields()
{
    const QList<QLineEdit *> fields{txtSnf, txtBuffaloRate, txtCowRate, txtBuffaloExcessFatValue, txtCowExcessFatValue};
    for (int i = 0; i < fields.size(); ++i) {
        ui::focusHighlight(fields.at(i));
        ui::decimalKeyFilter(fields.at(i));
        // Enter walks txtSnf, buffalo rate, cow rate, buffalo increment, cow increment, then lands
        // on cmdAdd.
        QWidget *next = i + 1 < fields.size() ? static_cast<QWidget *>(fields.at(i + 1)) : cmdAdd;
        ui::enterMovesFocus(fields.at(i), {.form = ui::EnterForm::Plain, .next = next});
    }
    for (QPushButton *button : {cmdAdd, Command1})
        ui::enterPressesButton(button);
    ui::gridFocusMark(flgSamplsSaleRates, ui::GridMarkForm::MarkAlsoOnFocus);

    connect(flgSamplsSaleRates, &QTableWidget::cellClicked, this, ui::guarded([this] { chooseGridRow(); }));
    connect(cmdAdd, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { deleteSettings(); }));
}

void RateSettingsScreen::loadRateSettingsGrid()
{
    loadGrid(*flgSamplsSaleRates, store::rateSettingsGridRows, kGridFormat);
}

RateSettingsTexts RateSettingsScreen::texts() const
{
    return {txtSnf->text(), txtBuffaloRate->text(), txtCowRate->text(), txtBuffaloExcessFatValue->text(),
            txtCowExcessFatValue->text()};
}

void RateSettingsScreen::showTexts(const RateSettingsTexts &texts)
{
    txtSnf->setText(texts.snf);
    txtBuffaloRate->setText(texts.buffaloRate);
    txtCowRate->setText(texts.cowRate);
    txtBuffaloExcessFatValue->setText(texts.buffaloExcessFat);
    txtCowExcessFatValue->setText(texts.cowExcessFat);
}

void RateSettingsScreen::chooseGridRow()
{
    const int row = flgSamplsSaleRates->row();
    // A row whose SNF column is empty holds no setting; ignoring it keeps the fields from being
    // wiped.
    if (flgSamplsSaleRates->textMatrix(row, 1).isEmpty())
        return;
    showTexts({flgSamplsSaleRates->textMatrix(row, 1), flgSamplsSaleRates->textMatrix(row, 2),
               flgSamplsSaleRates->textMatrix(row, 3), flgSamplsSaleRates->textMatrix(row, 4),
               flgSamplsSaleRates->textMatrix(row, 5)});
    // The clicked cell is marked so the chosen row stays visible.
    ui::markGridCell(flgSamplsSaleRates, row, flgSamplsSaleRates->col(), true);
}

void RateSettingsScreen::save()
{
    RateSettingsSave saved;
    saved = saveRateSettings(texts());
    // Shown before the refusal test so that defaults filled in by the save appear even when it was
    // refused.
    showTexts(saved.shown);
    // refuse finds the field by object name, which is why build gives each field the same name the
    // refusals use (txtSnf, ...).
    if (saved.refusal) {
        refuse(this, *saved.refusal);
        return;
    }
    // After a successful store the grid shows the new row, and the emptied fields are ready for
    // the next entry.
    loadRateSettingsGrid();
    showTexts({});
    txtSnf->setFocus(Qt::OtherFocusReason);
}

void RateSettingsScreen::deleteSettings()
{
    // Deletes straight away with no question asked, then reloads the grid and empties the fields.
    deleteRateSettings();
    loadRateSettingsGrid();
    showTexts({});
}

} // namespace masters
