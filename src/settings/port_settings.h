#pragma once
// The device port settings: on which serial port and at which speed each instrument of
// the day book is connected (PORT_SETTINGS, one row per port and per device), and which
// weighing-scale model is in use (WEIGHING_MODEL, one row). The checks return the
// system's refusal; the screen shows it and moves the focus.

#include <QString>
#include <QStringList>
#include <optional>

namespace settings {

// The device kinds a row may name, exactly as the entry screens look them up.
const QStringList &deviceKinds();
// The eleven baud rates offered.
const QStringList &portSpeeds();
// The model that is accepted when typed by hand although the list does not offer it.
const QString kUnlistedScaleModel = QStringLiteral("Satwik-20KG");
// The 22 scale models offered: every model the scale readers know but that one.
const QStringList &scaleModels();

// The serial settings string stored for a speed: no parity, 8 data bits, 1 stop bit.
QString settingsString(const QString &speed);

// Ports 1 to 125 that can be opened now, in rising order, as plain numbers.
QStringList availablePorts();

enum class PortField { Port, Device, Speed, Model };

// What becomes of the boxes after a refusal.
enum class AfterRefusal {
    KeepText,   // the text stays for the operator to correct
    EmptyField, // the box at fault is emptied
    EmptyThree, // port, device and speed are emptied: the row must be chosen afresh
};

struct PortRefusal {
    PortField field; // focus goes to this box
    QString message; // shown with the critical icon
    AfterRefusal after = AfterRefusal::KeepText;
};

struct PortRowTexts {
    QString port;
    QString device;
    QString speed;
};

// The checks run when a box is left. An empty box passes. Throw services::SqlError.
std::optional<PortRefusal> checkPortBox(const QString &port);
std::optional<PortRefusal> checkDeviceBox(const QString &device);
std::optional<PortRefusal> checkSpeedBox(const QString &speed);
// The model box refuses an empty text too.
std::optional<PortRefusal> checkModelBox(const QString &model);

// "Save": the three boxes filled, the leave-checks again, the port and the device each
// still free, then the row is added; checks and insert are one transaction. Nothing
// refused means the row is stored. Throws services::SqlError.
std::optional<PortRefusal> savePortRow(const PortRowTexts &row);

// "Delete": removes the row whose three values equal the texts exactly, as a click on
// its grid row puts them; a row that differs in any of them stays and nothing is said.
// Throws services::SqlError.
std::optional<PortRefusal> deletePortRow(const PortRowTexts &row);

// "Save / Modify": stores the model in the first row of WEIGHING_MODEL (added when the
// table is empty) and makes it the program's WeighingModel. Throws services::SqlError.
std::optional<PortRefusal> saveScaleModel(const QString &model);

// The first row's model, or "Satwik" without a row. Throws services::SqlError.
QString storedScaleModel();

} // namespace settings
