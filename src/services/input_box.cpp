#include "services/input_box.h"

#include "services/event_gate.h"
#include "services/messages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace services {
namespace {
InputBoxResponder &responder()
{
    static InputBoxResponder r;
    return r;
}

std::optional<QString> showBox(const InputBoxRequest &req)
{
    EventGate::Hold hold;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBoxEx"));
    dialog.setWindowTitle(req.title);
    QPalette pal = dialog.palette();
    if (req.backColor.isValid()) {
        pal.setColor(QPalette::Window, req.backColor);
        pal.setColor(QPalette::Button, req.backColor);
    }
    if (req.foreColor.isValid()) {
        pal.setColor(QPalette::WindowText, req.foreColor);
        pal.setColor(QPalette::ButtonText, req.foreColor);
    }
    dialog.setPalette(pal);

    auto *layout = new QVBoxLayout(&dialog);
    auto *prompt = new QLabel(req.prompt, &dialog);
    QFont font(req.fontName.isEmpty() ? QStringLiteral("MS Sans Serif") : req.fontName);
    font.setPointSize(req.fontSize > 0 ? req.fontSize : 8);
    prompt->setFont(font);
    layout->addWidget(prompt);
    auto *edit = new QLineEdit(req.defaultText, &dialog);
    edit->setObjectName(QStringLiteral("txtInput"));
    if (!req.passwordChar.isEmpty()) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: %1;").arg(req.passwordChar.at(0).unicode()));
    }
    edit->selectAll();
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    dialog.adjustSize();
    if (QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        QPoint pos = dialog.pos();
        if (req.xPos == -1)
            pos.setX(area.x() + (area.width() - dialog.width()) / 2);
        if (req.yPos == -1)
            pos.setY(area.y() + (area.height() - dialog.height()) / 2);
        dialog.move(pos);
    }
    if (dialog.exec() == QDialog::Accepted)
        return edit->text();
    return std::nullopt;
}
} // namespace

void setInputBoxResponder(InputBoxResponder r)
{
    responder() = std::move(r);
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
    const std::optional<QString> answer = responder() ? responder()(req) : showBox(req);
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
