#pragma once
// Every message box of the program goes through here: the texts, icons and buttons are
// the system's own and the window title is always "Quelm". Tests install a responder
// that records each message and answers it instead of showing a box.

#include <QList>
#include <QString>
#include <functional>

namespace services {

enum class MessageIcon { None, Critical, Exclamation, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

using MessageResponder = std::function<MessageAnswer(const Message &)>;

// Shows the box (or hands it to the responder) and returns the button pressed.
MessageAnswer showMessage(const Message &message);

// A refused value, a missing required field or a failure.
void critical(const QString &text);
// A confirmation of success, or one of the few device and printer notices.
void plain(const QString &text);
void exclamation(const QString &text, const QString &title);
// A Yes/No question without icon; true on Yes.
bool askYesNo(const QString &text);

// Replaces the real boxes; an empty responder restores them.
void setMessageResponder(MessageResponder responder);
// The window system's boxes, installed once by the program's shell (ui::installDialogs).
void setMessagePresenter(MessageResponder presenter);

const QString kAppTitle = QStringLiteral("Quelm");

} // namespace services
