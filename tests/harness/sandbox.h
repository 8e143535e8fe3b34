#pragma once
// A fresh program folder for one test: QUELM_HOME points at a new temporary folder, the
// message boxes and the masked input box are recorded and answered by the test instead
// of being shown, and the clock can be set.

#include "services/app_state.h"
#include "services/input_box.h"
#include "services/messages.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <optional>

namespace harness {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    QString folder() const { return dir_.path(); }
    QString path(const QString &relative) const;

    // Opens DATA/Quelm.db and DATA/SNF.db (creating them) and fails the test on an error.
    void openDatabases();

    // Every box shown, in order.
    QList<services::Message> messages;
    QStringList messageTexts() const;
    // Answers for Yes/No boxes, taken in order; No when none is left.
    std::deque<services::MessageAnswer> answers;

    // Every input box asked, and the answers to give (nothing = Cancel); Cancel when none is left.
    QList<services::InputBoxRequest> inputs;
    std::deque<std::optional<QString>> inputAnswers;

    void setClock(const QDateTime &when);

    // Points the system's temporary space (TMPDIR) at tmp/ inside the sandbox for as long
    // as it lives, so that what the program leaves there (the exports without an export
    // folder) goes with the sandbox and meets nobody else's files. Returns that folder.
    QString keepTemporaryFilesInside();

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    std::optional<QByteArray> oldTemp_;
};

// Writes `text` to `path`, creating folders.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace harness
