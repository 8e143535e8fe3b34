#pragma once
// VIEW_SERIAL_PORTS: the port and speed of each instrument of the day book, and the
// weighing-scale model. The rules live in settings/port_settings; this is the screen.

#include "settings/port_settings.h"
#include "ui/screen_teardown.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

namespace settings {

class PortSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PortSettingsScreen(QWidget *parent = nullptr);

    void loadPortSettingsGrid();
    void loadWeighingModelGrid();

private:
    void build();
    void wireFields();
    void load();
    // Shows the refusal, empties what it empties; `moveFocus` when the handler is no
    // leave-check (those return the focus themselves).
    void refuse(const PortRefusal &refusal, bool moveFocus);
    using CheckOf = std::optional<PortRefusal> (*)(const QString &);
    // A box's leave-check: true when the text passes.
    bool passes(CheckOf rule, const QString &text);
    // A button's step: a refusal or an error is shown and the step is over (false).
    bool applied(const std::function<std::optional<PortRefusal>()> &step);
    QComboBox *box(PortField field) const;
    PortRowTexts rowTexts() const;
    void emptyThree();
    void chooseGridRow();
    void saveSettings();
    void deleteSettings();
    void saveModel();

    QGroupBox *Frame1 = nullptr;
    QLabel *Label8 = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QComboBox *cmbComPortName = nullptr, *cmbDevice = nullptr, *cmbSpeed = nullptr, *cmbWeighingMachineModel = nullptr;
    QPushButton *cmdSaveSettings = nullptr, *Command1 = nullptr, *Command2 = nullptr, *cmdExit = nullptr;
    ui::Grid *flgPortSettings = nullptr, *flgWeighingMachineModel = nullptr;

    ui::ScreenTeardown teardown_{this};
};

} // namespace settings
