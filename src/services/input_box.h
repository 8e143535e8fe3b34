#pragma once
// The masked input box that asks every access code and the bank-details password:
// centred on the screen, the prompt in its own font, the edit box prefilled with the
// default text and masked. Cancel or closing returns "". Tests script the answers.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace services {

struct InputBoxRequest {
    QString prompt;
    QString title; // empty: the application's title
    QString defaultText;
    double xPos = -1;     // -1: centre horizontally
    double yPos = -1;     // -1: centre vertically
    QColor foreColor;     // invalid: the system button text colour
    QColor backColor;     // invalid: the system button face colour
    QString fontName;     // empty: "MS Sans Serif"
    int fontSize = 0;     // 0: 8 points
    QString passwordChar; // empty: no masking
    bool cancelError = false;
};

// Raised for a cancelled box when the caller asked for CancelError.
struct InputBoxCancelled {
    int number = -2147221503;
    QString description = QStringLiteral("User Pressed \"Cancel\"");
};

// Returns the text typed, "" when cancelled (throws InputBoxCancelled if asked to).
QString inputBoxEx(const InputBoxRequest &request);

// The arguments every access-code caller passes, apart from the prompt.
QString askAccessCode(const QString &prompt);

// A test answers the box: the text typed, or nothing for Cancel.
using InputBoxResponder = std::function<std::optional<QString>(const InputBoxRequest &)>;
void setInputBoxResponder(InputBoxResponder responder);
// The window system's box, installed once by the program's shell (ui::installDialogs).
void setInputBoxPresenter(InputBoxResponder presenter);

} // namespace services
