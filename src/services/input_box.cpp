/*
 * Fills in the defaults of a masked input box request and hands it to whoever answers it. A test's
 * responder wins over the window system's presenter, and with neither set the box counts as
 * cancelled. Both are held in function-local statics that the two setters replace.
 */
#include "services/input_box.h"

#include "services/messages.h"

namespace services {
namespace {
InputBoxResponder &responder()
{
    static InputBoxResponder r;
    return r;
}

InputBoxResponder &presenter()
{
    static InputBoxResponder p;
    return p;
}
} // namespace

void setInputBoxResponder(InputBoxResponder r)
{
    responder() = std::move(r);
}

void setInputBoxPresenter(InputBoxResponder p)
{
    presenter() = std::move(p);
}

QString inputBoxEx(const InputBoxRequest &request)
{
    InputBoxRequest req = request;
    if (req.title.isEmpty())
        req.title = kAppTitle;
    // A colour of 0 (black) keeps the system colour, as callers always relied on.
    if (req.foreColor.isValid() && req.foreColor.rgb() == qRgb(0, 0, 0))
        req.foreColor = QColor();
    if (req.backColor.isValid() && req.backColor.rgb() == qRgb(0, 0, 0))
        req.backColor = QColor();
    // Without a window system nothing can be typed: the box counts as cancelled.
    const std::optional<QString> answer = responder()   ? responder()(req)
                                          : presenter() ? presenter()(req)
                                                        : std::nullopt;
    // Only a caller that set cancelError gets the exception. Every other caller receives an empty
    // string, so for them an empty answer and a cancel look the same.
    if (!answer && req.cancelError)
        throw InputBoxCancelled{};
    return answer.value_or(QString());
}

QString askAccessCode(const QString &prompt)
{
    InputBoxRequest req;
    req.prompt = prompt;
    req.title = QStringLiteral("InputBoxEx");
    req.defaultText = QStringLiteral("password");
    req.fontName = QStringLiteral("Bookman Old Style");
    req.passwordChar = QStringLiteral("|");
    return inputBoxEx(req);
}

} // namespace services
