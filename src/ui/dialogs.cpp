/*
 * Shows the services layer's message boxes and input boxes as modal Qt dialogs, once
 * installDialogs has registered showBox and showInputBox as its presenters. Each presenter holds
 * an EventGate for as long as its box is open. When the box closes, activation goes back to the
 * window that was active when it opened.
 */
#include "ui/dialogs.h"

#include "services/event_gate.h"
#include "services/input_box.h"
#include "services/messages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {
using namespace services;
namespace {
using services::EventGate;
using services::InputBoxRequest;
using services::Message;
using services::MessageAnswer;
using services::MessageButtons;
using services::MessageIcon;

// The window under a box is the active one again once the box has closed, also where
// no window manager hands the activation back: its focused field takes keys and Esc.
class GivesActivationBack {
public:
    // The active window is taken before the box opens; QPointer becomes null if that window is
    // destroyed in the meantime, and the destructor then does nothing.
    GivesActivationBack() : owner_(QApplication::activeWindow()) {}
    ~GivesActivationBack()
    {
        // Only an owner that is still visible is activated again.
        if (owner_ && owner_->isVisible())
            owner_->activateWindow();
    }
    QWidget *owner() const { return owner_; }

private:
    QPointer<QWidget> owner_;
};

MessageAnswer showBox(const Message &m)
{
    // Serial bytes and timer ticks that arrive while the box is open wait until the
    // handler that opened it has finished.
    EventGate::Hold hold;
    // It is declared after hold and before box, so on return box is destroyed first, then
    // activation is handed back, then the gate is released.
    const GivesActivationBack back;
    QMessageBox box(back.owner());
    box.setWindowTitle(m.title);
    box.setText(m.text);
    switch (m.icon) {
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (m.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any result other than the Yes button answers No.
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

std::optional<QString> showInputBox(const InputBoxRequest &req)
{
    EventGate::Hold hold;
    const GivesActivationBack back;
    QDialog dialog(back.owner());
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
    // An empty font name means MS Sans Serif, and a size of 0 or less means 8 points.
    QFont font(req.fontName.isEmpty() ? QStringLiteral("MS Sans Serif") : req.fontName);
    font.setPointSize(req.fontSize > 0 ? req.fontSize : 8);
    prompt->setFont(font);
    layout->addWidget(prompt);
    auto *edit = new QLineEdit(req.defaultText, &dialog);
    edit->setObjectName(QStringLiteral("txtInput"));
    if (!req.passwordChar.isEmpty()) {
        edit->setEchoMode(QLineEdit::Password);
        // The style sheet takes the password character as a code point, and only the first
        // character of passwordChar is used.
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: %1;").arg(req.passwordChar.at(0).unicode()));
    }
    // The default text is selected, so typing replaces it.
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
        // A position of -1 centres the dialog on the primary screen along that axis; any other
        // value keeps the position the dialog already has. Example: a screen 1920 wide starting at
        // x 0 and a dialog 300 wide give x 810.
        if (req.xPos == -1)
            pos.setX(area.x() + (area.width() - dialog.width()) / 2);
        if (req.yPos == -1)
            pos.setY(area.y() + (area.height() - dialog.height()) / 2);
        dialog.move(pos);
    }
    // Cancel or closing the dialog gives nullopt, so callers can tell it apart from an accepted
    // empty text.
    if (dialog.exec() == QDialog::Accepted)
        return edit->text();
    return std::nullopt;
}
} // namespace

void installDialogs()
{
    // From this call on, the services' messages and input boxes are shown by these two functions.
    services::setMessagePresenter(showBox);
    services::setInputBoxPresenter(showInputBox);
}

} // namespace ui
