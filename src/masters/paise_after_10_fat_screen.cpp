/*
 * Builds the premium screen: a frame with the label, the premium box and Save / Modify, and a grid
 * of the stored row. frameRateScreen puts these together and returns the Exit button. Leaving the
 * box runs checkPaiseBox, Enter moves to Save, and Save hands the text to savePaise. The grid is
 * reloaded and the box emptied only when nothing was refused.
 */
#include "masters/paise_after_10_fat_screen.h"

#include "masters/paise_after_10_fat.h"
#include "masters/rate_screen_frame.h"
#include "masters/screen_parts.h"
#include "services/messages.h"
#include "store/rate_settings.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace masters {

PaiseAfter10FatScreen::PaiseAfter10FatScreen(QWidget *parent) : QWidget(parent)
{
    setFont(screenFont());
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = fieldLabel(QStringLiteral("Paise (0.1 To 0.9) Only ."), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtRecoveryName = textField("txtRecoveryName", Frame1);
    txtRecoveryCode = textField("txtRecoveryCode", Frame1);
    txtRecoveryCode->setEnabled(false);
    txtRecoveryCode->hide();
    cmdAdd = commandButton("cmdAdd", QStringLiteral("Save / Modify"), Frame1);
    flgRecoveries = new ui::Grid(this);
    flgRecoveries->setObjectName(QStringLiteral("flgRecoveries"));
    flgRecoveries->setFixedHeight(70);
    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(Label2);
    frameLayout->addWidget(txtRecoveryName);
    frameLayout->addWidget(cmdAdd);
    cmdExit = frameRateScreen(this, QStringLiteral("PAISE_AFTER_10_FAT"), QStringLiteral("PAISE FOR EXCESS FAT"),
                              QStringLiteral("PAISE FOR EXCESS FAT ."), {Frame1, flgRecoveries});

    ui::focusHighlight(txtRecoveryName);
    ui::decimalKeyFilter(txtRecoveryName);
    ui::enterMovesFocus(txtRecoveryName, {.form = ui::EnterForm::Plain, .next = cmdAdd});
    // The lambda returns whether the text passed, and a refused text first shows
    // kPaiseOverOneRupee; for example, 1.5 is refused on leaving and 0.5 passes.
    ui::leaveCheck(txtRecoveryName, [this] {
        const std::optional<QString> refused = checkPaiseBox(txtRecoveryName->text());
        if (refused)
            services::critical(*refused);
        return !refused;
    });
    ui::enterPressesButton(cmdAdd);
    connect(cmdAdd, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    loadPaiseGrid();
}

void PaiseAfter10FatScreen::loadPaiseGrid()
{
    loadGrid(*flgRecoveries, store::paiseGridRows,
             QStringLiteral("^ S No |^ Paise For Excess FAT                                   "));
}

void PaiseAfter10FatScreen::save()
{
    // savePaise stores the premium and returns nothing on success; a refusal skips the reload and
    // keeps the typed text in the box.
    if (const std::optional<Refusal> refused = savePaise(txtRecoveryName->text())) {
        refuse(this, *refused);
        return;
    }
    loadPaiseGrid();
    txtRecoveryName->clear();
    // The focus goes back to the box, ready for the next premium.
    txtRecoveryName->setFocus(Qt::OtherFocusReason);
}

} // namespace masters
