/*
 * Holds the rules and storage steps behind the port settings screen; each returns a PortRefusal
 * instead of showing anything. The box checks run singly as a box is left. savePortRow repeats
 * them inside one transaction before the insert, and there a stored port or device empties all
 * three boxes. deletePortRow and saveScaleModel check only the texts and then write;
 * saveScaleModel also refreshes the program's weighing model from the table. The lists of device
 * kinds, speeds and scale models are built once, on first call, and kept.
 */
#include "settings/port_settings.h"

#include "devices/port_probe.h"
#include "devices/scale_models.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/sql.h"
#include "store/settings_tables.h"

#include <cmath>

namespace settings {
namespace {

constexpr int kHighestPort = 125;

const QString kPortNotANumber = QStringLiteral("Port Number Must Be A Number");
const QString kPortNotAvailable = QStringLiteral("Port Not Available");
const QString kPortSaved = QStringLiteral("Selected Port Already Saved. Delete The Existing And Try...");
const QString kDeviceNotListed = QStringLiteral("Select FAT Or weighing");
const QString kDeviceSaved = QStringLiteral("Selected Device Already Saved. Delete The Existing And Try...");
const QString kInvalidSpeed = QStringLiteral("Invalid Speed");
const QString kModelNotListed = QStringLiteral("Must Be In The List");

// The box takes any typed text; only a whole number can name a port. A number with a
// fraction, or beyond any port, names none and is 0, which no port has.
std::optional<int> portNumber(const QString &text)
{
    const std::optional<double> n = services::wholeNumber(text);
    if (!n)
        return std::nullopt;
    // A value of 3 gives 3, while 2.5 or 2000000 give 0. Text that services::wholeNumber cannot
    // read gives nothing, which checkPort refuses as not a number.
    if (std::floor(*n) != *n || std::abs(*n) > 1e6)
        return 0;
    return int(*n);
}

std::optional<PortRefusal> emptyBox(const PortRowTexts &row)
{
    // The first empty box in the order port, device, speed is named, and the refusal keeps the
    // texts as they are.
    if (row.port.isEmpty())
        return PortRefusal{PortField::Port, QStringLiteral("Select Port Number")};
    if (row.device.isEmpty())
        return PortRefusal{PortField::Device, QStringLiteral("Select Device")};
    if (row.speed.isEmpty())
        return PortRefusal{PortField::Speed, QStringLiteral("Select Speed")};
    return std::nullopt;
}

// The port box's check; `savedAfter` says what a port already stored empties.
std::optional<PortRefusal> checkPort(const QString &text, AfterRefusal savedAfter)
{
    // Order matters here. A text that is not a number, or that names no port that can be opened,
    // empties the box whatever savedAfter says; only a port already stored uses savedAfter.
    const std::optional<int> port = portNumber(text);
    if (!port)
        return PortRefusal{PortField::Port, kPortNotANumber, AfterRefusal::EmptyField};
    if (!devices::portExists(*port))
        return PortRefusal{PortField::Port, kPortNotAvailable, AfterRefusal::EmptyField};
    if (store::portSaved(services::mainDb(), *port))
        return PortRefusal{PortField::Port, kPortSaved, savedAfter};
    return std::nullopt;
}

std::optional<PortRefusal> checkDevice(const QString &device, AfterRefusal savedAfter)
{
    // Case matters: "fat" is refused although "FAT" is listed.
    if (!deviceKinds().contains(device, Qt::CaseSensitive))
        return PortRefusal{PortField::Device, kDeviceNotListed, AfterRefusal::EmptyField};
    // Readers take the first row of a device, so a second row would never be used.
    if (store::deviceSaved(services::mainDb(), device))
        return PortRefusal{PortField::Device, kDeviceSaved, savedAfter};
    return std::nullopt;
}

} // namespace

const QStringList &deviceKinds()
{
    static const QStringList kinds{QStringLiteral("FAT"), QStringLiteral("FAT2"), QStringLiteral("DISPLAY"),
                                   QStringLiteral("WEIGHING")};
    return kinds;
}

const QStringList &portSpeeds()
{
    static const QStringList speeds{QStringLiteral("1200"),   QStringLiteral("1800"),  QStringLiteral("2400"),
                                    QStringLiteral("4800"),   QStringLiteral("9600"),  QStringLiteral("14400"),
                                    QStringLiteral("19200"),  QStringLiteral("38400"), QStringLiteral("57600"),
                                    QStringLiteral("115200"), QStringLiteral("128000")};
    return speeds;
}

const QStringList &scaleModels()
{
    // The list offers every model the scale readers know but the one typed by hand.
    static const QStringList models = [] {
        QStringList offered = devices::scaleModelNames();
        offered.removeAll(kUnlistedScaleModel);
        return offered;
    }();
    return models;
}

QString settingsString(const QString &speed)
{
    return speed + QStringLiteral(",n,8,1");
}

QStringList availablePorts()
{
    QStringList ports;
    // Probes each port number from 1 to kHighestPort. Every probe devices::portExists accepts adds
    // one entry, written by services::shortText from services::appState().lastComPortFound.
    for (int n = 1; n <= kHighestPort; ++n) {
        if (devices::portExists(n))
            ports << services::shortText(services::appState().lastComPortFound);
    }
    return ports;
}

std::optional<PortRefusal> checkPortBox(const QString &port)
{
    if (port.isEmpty())
        return std::nullopt;
    return checkPort(port, AfterRefusal::EmptyField);
}

std::optional<PortRefusal> checkDeviceBox(const QString &device)
{
    if (device.isEmpty())
        return std::nullopt;
    return checkDevice(device, AfterRefusal::EmptyField);
}

std::optional<PortRefusal> checkSpeedBox(const QString &speed)
{
    if (speed.isEmpty() || portSpeeds().contains(speed, Qt::CaseSensitive))
        return std::nullopt;
    return PortRefusal{PortField::Speed, kInvalidSpeed, AfterRefusal::KeepText};
}

std::optional<PortRefusal> checkModelBox(const QString &model)
{
    // Checked against every model the readers know, not against scaleModels(), so the hand-typed
    // model passes. An empty text is in no list and is refused.
    if (devices::scaleModelNames().contains(model, Qt::CaseSensitive))
        return std::nullopt;
    return PortRefusal{PortField::Model, kModelNotListed, AfterRefusal::KeepText};
}

std::optional<PortRefusal> savePortRow(const PortRowTexts &row)
{
    // Runs before the transaction, so an empty box is refused without reading the database.
    if (auto refused = emptyBox(row))
        return refused;
    std::optional<PortRefusal> refused;
    services::inTransaction(services::mainDb(), [&] {
        // A row chosen afresh must not meet a port or a device already stored: both are
        // tested again here, whatever the boxes passed when they were left.
        refused = checkPort(row.port, AfterRefusal::EmptyThree);
        if (!refused)
            refused = checkDevice(row.device, AfterRefusal::EmptyThree);
        if (!refused)
            refused = checkSpeedBox(row.speed);
        if (refused)
            return;
        // portNumber cannot be empty here, because checkPort has just accepted the same text.
        store::insertPortRow(services::mainDb(), *portNumber(row.port), row.device, settingsString(row.speed));
    });
    return refused;
}

std::optional<PortRefusal> deletePortRow(const PortRowTexts &row)
{
    if (auto refused = emptyBox(row))
        return refused;
    const std::optional<int> port = portNumber(row.port);
    if (!port)
        return PortRefusal{PortField::Port, kPortNotANumber, AfterRefusal::EmptyField};
    // The speed text is compared as given. After a click on a grid row it holds the stored
    // settings string, such as 9600,n,8,1, not the plain speed.
    store::deletePortRow(services::mainDb(), *port, row.device, row.speed);
    return std::nullopt;
}

std::optional<PortRefusal> saveScaleModel(const QString &model)
{
    if (model.isEmpty())
        return PortRefusal{PortField::Model, QStringLiteral("Select Weighing Machine Model")};
    if (auto refused = checkModelBox(model))
        return refused;
    store::storeWeighingModel(services::mainDb(), model);
    // Entry screens opened from now on read the scale by this model.
    services::appState().weighingModel = storedScaleModel();
    return std::nullopt;
}

QString storedScaleModel()
{
    return store::weighingModel(services::mainDb()).value_or(devices::kDefaultScaleModelName);
}

} // namespace settings
