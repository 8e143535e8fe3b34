#include "devices/port_steps.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/numbers.h"
#include "store/settings_tables.h"

#include <cmath>
#include <limits>

namespace devices {
namespace {

struct PortVariables {
    double *port = nullptr;
    QString *settings = nullptr;
};

std::optional<PortVariables> variablesOf(const QString &kind)
{
    auto &state = services::appState();
    if (kind == kWeighingDevice)
        return PortVariables{&state.weighingPort, &state.weighingSettings};
    if (kind == kFatDevice)
        return PortVariables{&state.fatPort, &state.fatSettings};
    if (kind == kFat2Device)
        return PortVariables{&state.fat2Port, &state.fat2Settings};
    if (kind == kDisplayDevice)
        return PortVariables{&state.displayPort, &state.displaySettings};
    return std::nullopt;
}

// The kind's row; an unreadable table reads as one without it, so the screen's
// defaults stand.
std::optional<store::PortReading> readingOf(const QString &kind)
{
    std::optional<store::PortReading> reading;
    services::ignoringFailure("reading the port settings",
                              [&] { reading = store::firstPortReading(services::mainDb(), kind); });
    return reading;
}

// A port number is handed to the port as a 16-bit whole number, rounded as the
// settings were always rounded (halves to even); a number outside that range, or
// below 1, names no port.
std::optional<int> commPortNumber(double port)
{
    if (!std::isfinite(port))
        return std::nullopt;
    const double whole = services::roundEven(port, 0);
    if (whole < 1 || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(whole);
}

std::optional<QString> openPort(SerialControl &control, double port, const QString &settings)
{
    const std::optional<int> number = commPortNumber(port);
    if (!number) {
        control.close();
        return QStringLiteral("Invalid Port Number: %1").arg(services::shortText(port));
    }
    control.setCommPort(*number);
    control.setSettings(settings);
    if (!control.open())
        return control.errorString();
    return std::nullopt;
}

} // namespace

PortSetting portSetting(const QString &kind)
{
    const auto variables = variablesOf(kind);
    if (!variables)
        return {};
    return {*variables->port, *variables->settings};
}

bool readPortSetting(const QString &kind, const PortSetting &defaults)
{
    const auto variables = variablesOf(kind);
    if (!variables)
        return false;
    if (const auto reading = readingOf(kind)) {
        const QVariant &port = reading->portNumber;
        bool isNumber = false;
        const double number = port.toDouble(&isNumber);
        if (!port.isNull() && isNumber)
            *variables->port = number;
        if (!reading->speed.isNull())
            *variables->settings = reading->speed.toString();
        return true;
    }
    *variables->port = defaults.port;
    *variables->settings = defaults.settings;
    return false;
}

bool portSettingExists(const QString &kind)
{
    return readingOf(kind).has_value();
}

void closePortIfOpen(SerialControl &control)
{
    if (control.isOpen())
        control.close();
}

std::optional<QString> openReceivePort(SerialControl &control, double port, const QString &settings)
{
    return openPort(control, port, settings);
}

std::optional<QString> openDisplayPort(SerialControl &control, double port, const QString &settings)
{
    // The board is only written to; its port differs from a receiving one only in the
    // receive set-up, which this control does not have.
    return openPort(control, port, settings);
}

} // namespace devices
