#include "devices/port_steps.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/sql.h"

#include <QDebug>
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

// The rows of the kind, first row first. The column compares without regard to case;
// the device kinds are matched exactly.
QSqlQuery rowsOf(const QString &kind)
{
    return services::runSql(services::mainDb(),
                            QStringLiteral("SELECT device_name, port_number, speed FROM PORT_SETTINGS "
                                           "WHERE device_name = :kind ORDER BY rowid"),
                            {{QStringLiteral("kind"), kind}});
}

bool nextOfKind(QSqlQuery &rows, const QString &kind)
{
    while (rows.next()) {
        if (rows.value(0).toString() == kind)
            return true;
    }
    return false;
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
    try {
        QSqlQuery rows = rowsOf(kind);
        if (nextOfKind(rows, kind)) {
            const QVariant port = rows.value(1);
            bool isNumber = false;
            const double number = port.toDouble(&isNumber);
            if (!port.isNull() && isNumber)
                *variables->port = number;
            if (!rows.value(2).isNull())
                *variables->settings = rows.value(2).toString();
            return true;
        }
    } catch (const services::SqlError &e) {
        qWarning().noquote() << "port settings not read:" << e.message;
    }
    *variables->port = defaults.port;
    *variables->settings = defaults.settings;
    return false;
}

bool portSettingExists(const QString &kind)
{
    try {
        QSqlQuery rows = rowsOf(kind);
        return nextOfKind(rows, kind);
    } catch (const services::SqlError &e) {
        qWarning().noquote() << "port settings not read:" << e.message;
        return false;
    }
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
