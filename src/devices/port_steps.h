#pragma once
// The port steps every day book entry screen takes with its serial devices: where the
// port number and settings of each device kind come from (PORT_SETTINGS, else the
// screen's defaults), and how a receiving port and the display board's port are set up,
// opened and closed.

#include "devices/serial_control.h"

#include <QString>
#include <optional>

namespace devices {

// The device kinds of PORT_SETTINGS.device_name, compared exactly.
const QString kWeighingDevice = QStringLiteral("WEIGHING");
const QString kFatDevice = QStringLiteral("FAT");
const QString kFat2Device = QStringLiteral("FAT2");
const QString kDisplayDevice = QStringLiteral("DISPLAY");

// The port number that stands for "no scale" on the screens that open the scale at
// the litres field.
constexpr double kNoScalePort = 100;

struct PortSetting {
    double port = 0;
    QString settings;
};

// The program's present port number and settings of a device kind (WeighingPort and
// WeighingSettings, FatPort and FatSettings, ...).
PortSetting portSetting(const QString &kind);

// ReadPortSetting: the first PORT_SETTINGS row of the kind becomes the program's values
// of that kind; without a row, or when the table cannot be read, the defaults do. A
// field that holds no value of its type leaves that one value as it was. Nothing is
// reported; true when the kind has a row.
bool readPortSetting(const QString &kind, const PortSetting &defaults);

// Whether PORT_SETTINGS has a row for the kind; false when it cannot be read.
bool portSettingExists(const QString &kind);

// ClosePortIfOpen.
void closePortIfOpen(SerialControl &control);

// OpenReceivePort (a scale or an analyzer) and OpenDisplayPort: the port number, taken
// as a 16-bit whole number, and the settings are set, anything waiting is discarded and
// the port opened. The first step that fails leaves the port closed and gives its
// description; nothing when the port is open. Callers that ignore errors simply drop it.
std::optional<QString> openReceivePort(SerialControl &control, double port, const QString &settings);
std::optional<QString> openDisplayPort(SerialControl &control, double port, const QString &settings);

} // namespace devices
