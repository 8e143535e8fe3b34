#pragma once
// Whether a serial port is there. Port n is the device that PORTS/COMn in the program
// folder links to (/dev/ttyUSB0, /dev/ttyS1, ...); a number without a link does not
// exist, so a site and a test see the same ports every time.

namespace devices {

// True when COMn can be opened; it is closed again at once. A port found becomes
// AppState::lastComPortFound. A port that cannot be opened is simply absent: no message.
bool portExists(int n);

} // namespace devices
