#include "devices/port_probe.h"

#include "services/app_state.h"
#include "services/program_folder.h"

#include <QFileInfo>
#include <QSerialPort>

namespace devices {

bool portExists(int n)
{
    // The link's target names the device itself, so two numbers linked to one device
    // share its lock and a dangling link has no target at all.
    const QString device = QFileInfo(services::programPath(QStringLiteral("PORTS/COM%1").arg(n))).canonicalFilePath();
    if (device.isEmpty())
        return false;
    QSerialPort port;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.close();
    services::appState().lastComPortFound = n;
    return true;
}

} // namespace devices
