#include "services/messages.h"

#include <QDebug>

namespace services {
namespace {
MessageResponder &responder()
{
    static MessageResponder r;
    return r;
}

MessageResponder &presenter()
{
    static MessageResponder p;
    return p;
}
} // namespace

void setMessageResponder(MessageResponder r)
{
    responder() = std::move(r);
}

void setMessagePresenter(MessageResponder p)
{
    presenter() = std::move(p);
}

MessageAnswer showMessage(const Message &message)
{
    Message m = message;
    if (m.title.isEmpty())
        m.title = kAppTitle;
    if (responder())
        return responder()(m);
    if (presenter())
        return presenter()(m);
    // No window system to show it in (a rule run outside the program): the text is kept
    // in the log and the safe answer given.
    qWarning().noquote() << m.title << m.text;
    return m.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

void critical(const QString &text)
{
    showMessage({text, kAppTitle, MessageIcon::Critical, MessageButtons::Ok});
}

void plain(const QString &text)
{
    showMessage({text, kAppTitle, MessageIcon::None, MessageButtons::Ok});
}

void exclamation(const QString &text, const QString &title)
{
    showMessage({text, title, MessageIcon::Exclamation, MessageButtons::Ok});
}

bool askYesNo(const QString &text)
{
    return showMessage({text, kAppTitle, MessageIcon::None, MessageButtons::YesNo}) == MessageAnswer::Yes;
}

} // namespace services
