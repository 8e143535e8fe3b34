#include "services/messages.h"

#include "services/event_gate.h"

#include <QApplication>
#include <QMessageBox>

namespace services {
namespace {
MessageResponder &responder()
{
    static MessageResponder r;
    return r;
}
} // namespace

void setMessageResponder(MessageResponder r)
{
    responder() = std::move(r);
}

MessageAnswer showMessage(const Message &message)
{
    Message m = message;
    if (m.title.isEmpty())
        m.title = kAppTitle;
    if (responder())
        return responder()(m);

    // Serial bytes and timer ticks that arrive while the box is open wait until the
    // handler that opened it has finished.
    EventGate::Hold hold;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (m.icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (m.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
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
