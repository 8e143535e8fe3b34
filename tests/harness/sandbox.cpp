/*
 * Gives each test its own program folder and scripted dialogs. The constructor saves QUELM_HOME
 * and points it at the temporary folder, resets the shared app state, and installs responders that
 * record every message and input box and answer from the test's queues. The destructor closes the
 * databases, removes the responders, resets the state, and restores QUELM_HOME and also TMPDIR if
 * it was changed.
 */
#include "sandbox.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/short_date.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace harness {

Sandbox::Sandbox() : oldHome_(qgetenv("QUELM_HOME"))
{
    qputenv("QUELM_HOME", dir_.path().toUtf8());
    services::appState() = services::AppState{};
    services::setShortDateSetter({});
    services::setMessageResponder([this](const services::Message &m) {
        messages << m;
        // Only Yes/No boxes take an answer from the queue; every other box gets Ok.
        if (m.buttons == services::MessageButtons::YesNo) {
            if (answers.empty())
                return services::MessageAnswer::No;
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return services::MessageAnswer::Ok;
    });
    services::setInputBoxResponder([this](const services::InputBoxRequest &r) -> std::optional<QString> {
        inputs << r;
        if (inputAnswers.empty())
            return std::nullopt;
        auto a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    });
}

Sandbox::~Sandbox()
{
    services::closeDatabases();
    services::setMessageResponder({});
    services::setInputBoxResponder({});
    services::setShortDateSetter({});
    services::appState() = services::AppState{};
    if (oldHome_.isNull())
        qunsetenv("QUELM_HOME");
    else
        qputenv("QUELM_HOME", oldHome_);
    // TMPDIR is restored only if keepTemporaryFilesInside ran; a null saved value means it was
    // unset before.
    if (oldTemp_) {
        if (oldTemp_->isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", *oldTemp_);
    }
}

QString Sandbox::keepTemporaryFilesInside()
{
    const QString temp = path(QStringLiteral("tmp"));
    if (!QDir().mkpath(temp))
        qFatal("cannot make %s", qPrintable(temp));
    // Only the first call saves the old value, so repeated calls still restore the value from
    // before the sandbox.
    if (!oldTemp_)
        oldTemp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    return temp;
}

QString Sandbox::path(const QString &relative) const
{
    return QDir(dir_.path()).filePath(relative);
}

void Sandbox::openDatabases()
{
    const auto error = services::openDatabases();
    if (error)
        QFAIL(qPrintable(*error));
}

QStringList Sandbox::messageTexts() const
{
    QStringList texts;
    for (const auto &m : messages)
        texts << m.text;
    return texts;
}

void Sandbox::setClock(const QDateTime &when)
{
    // The lambda holds its own copy of `when`, so every later reading of the clock gives that same
    // moment.
    services::appState().clock = [when] { return when; };
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        QFAIL(qPrintable(QStringLiteral("cannot write %1").arg(path)));
    f.write(bytes);
}

} // namespace harness
