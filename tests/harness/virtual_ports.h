#pragma once
// A serial line made of two connected ptys (socat): one end is linked as PORTS/COMn in
// the program folder, where the program finds port n; the other end is the device's,
// where a test plays the scale, the analyzer or the display board.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace harness {

class VirtualPortPair {
public:
    // Links PORTS/COMn in the current program folder (the Sandbox's) and waits until
    // both ends are there.
    explicit VirtualPortPair(int n);
    // Ends socat, which removes both links.
    ~VirtualPortPair();
    VirtualPortPair(const VirtualPortPair &) = delete;
    VirtualPortPair &operator=(const VirtualPortPair &) = delete;

    // Both ends exist; otherwise errorText() says why.
    bool isReady() const { return ready_; }
    QString errorText() const { return error_; }

    int number() const { return number_; }
    // PORTS/COMn, the end the program opens.
    QString programEnd() const { return programEnd_; }
    // The other end, for the test's side of the line.
    QString deviceEnd() const { return deviceEnd_; }

private:
    int number_;
    QTemporaryDir deviceDir_;
    QString programEnd_;
    QString deviceEnd_;
    QProcess socat_;
    bool ready_ = false;
    QString error_;
};

} // namespace harness
