#pragma once
// The values the whole program shares for one run. Each is written by the screen or
// step named beside it; everything else only reads.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace services {

struct AppState {
    QString societyName;          // start-up: first SOCIETY_MASTER row, "NA" without one
    double comPortCount = 0;      // start-up: ports COM1..COM17 that exist
    double lastComPortFound = 0;  // PortExists: number of the last port found
    QString weighingModel;        // start-up and the port settings screen
    QString printerMode;          // the launcher's printer options
    double penaltySnf = 0;        // SNF at which the penalty is looked up
    // Port number and settings text of each serial device kind: one set for the whole
    // program, written by the entry screen that loaded last (ReadPortSetting).
    double weighingPort = 0;      // "WEIGHING", the scale; 100 stands for no scale
    QString weighingSettings;
    double fatPort = 0;           // "FAT", analyzer One
    QString fatSettings;
    double fat2Port = 0;          // "FAT2", analyzer Two
    QString fat2Settings;
    double displayPort = 0;       // "DISPLAY", the display board
    QString displaySettings;
    QDate currentReceiptDate;     // handed by an entry screen to the review screens
    QString currentSession;
    QDate uploadDate;             // handed by the pending-upload list to the upload
    QString uploadSession;
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");

    // The clock every screen reads; tests replace it.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

AppState &appState();

inline QDateTime now() { return appState().clock(); }
inline QDate today() { return now().date(); }

} // namespace services
