/*
 * Starts one socat process that joins two raw, non-echoing ptys: PORTS/COMn in the program folder
 * and COMn in a temporary folder of the pair's own. The constructor waits up to ten seconds for
 * both links and records why it failed. The destructor ends socat, killing it if it is still
 * running after five seconds.
 */
#include "virtual_ports.h"

#include "services/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace harness {
namespace {

QString ptyAddress(const QString &link)
{
    return QStringLiteral("pty,raw,echo=0,link=%1").arg(link);
}

bool linked(const QString &path)
{
    return QFileInfo(path).isSymLink() && QFileInfo::exists(path);
}

} // namespace

VirtualPortPair::VirtualPortPair(int n)
    : number_(n), programEnd_(services::programPath(QStringLiteral("PORTS/COM%1").arg(n))),
      deviceEnd_(QDir(deviceDir_.path()).filePath(QStringLiteral("COM%1").arg(n)))
{
    QDir().mkpath(QFileInfo(programEnd_).absolutePath());
    socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_.start(QStringLiteral("socat"), {ptyAddress(programEnd_), ptyAddress(deviceEnd_)});
    if (!socat_.waitForStarted()) {
        error_ = QStringLiteral("socat did not start: %1").arg(socat_.errorString());
        return;
    }
    const auto bothEnds = [this] { return linked(programEnd_) && linked(deviceEnd_); };
    // A socat that ends early (no pty left, a bad folder) is not waited for.
    ready_ = QTest::qWaitFor([&] { return bothEnds() || socat_.state() == QProcess::NotRunning; }, 10000)
             && bothEnds() && socat_.state() == QProcess::Running;
    if (!ready_)
        error_ = QStringLiteral("socat made no pty pair for COM%1").arg(n);
}

VirtualPortPair::~VirtualPortPair()
{
    if (socat_.state() == QProcess::NotRunning)
        return;
    socat_.terminate();
    if (!socat_.waitForFinished(5000)) {
        socat_.kill();
        socat_.waitForFinished();
    }
}

} // namespace harness
