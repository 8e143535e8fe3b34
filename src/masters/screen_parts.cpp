#include "masters/screen_parts.h"

#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace masters {
namespace {

enum class FrameForm { Fixed, Maximised, BorderlessTopLeft };

// Sets the frame when the main window puts the screen into its sub-window, before the
// sub-window first shows; keeps it from being dragged about afterwards.
class ChildFrame : public QObject {
public:
    ChildFrame(QWidget *screen, FrameForm form) : QObject(screen), screen_(screen), form_(form)
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == screen_) {
            if (event->type() == QEvent::ParentChange)
                adopt();
            else if (event->type() == QEvent::Show && sub_)
                shown();
            return false;
        }
        if (watched == sub_) {
            switch (event->type()) {
            // The frame's own area is its title bar and border: a drag there would move
            // the screen, a double click would fold it or give it back its normal size.
            case QEvent::MouseMove:
            case QEvent::MouseButtonDblClick:
                return true;
            default:
                return false;
            }
        }
        return false;
    }

private:
    void adopt()
    {
        auto *sub = qobject_cast<QMdiSubWindow *>(screen_->parentWidget());
        if (!sub || sub == sub_)
            return;
        sub_ = sub;
        if (form_ == FrameForm::BorderlessTopLeft)
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        else
            // The title bar draws its close box only for a frame with a system menu; the
            // menu itself is taken away below. Without a minimise or maximise box there is
            // no restore box either, so a maximised screen stays maximised.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setSystemMenu(nullptr);
        sub->installEventFilter(this);
        sized_ = false;
    }

    // The frame takes its size from the screen once the screen is inside it; a maximised
    // one fills the area as soon as it stands there.
    void shown()
    {
        if (form_ == FrameForm::Maximised) {
            if (!sized_) {
                sized_ = true;
                QMetaObject::invokeMethod(sub_, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
            }
            return;
        }
        if (!sized_) {
            sized_ = true;
            sub_->adjustSize();
            sub_->setFixedSize(sub_->size());
        }
        if (form_ == FrameForm::BorderlessTopLeft)
            sub_->move(0, 0);
    }

    QWidget *screen_;
    FrameForm form_;
    QMdiSubWindow *sub_ = nullptr;
    bool sized_ = false;
};

} // namespace

QFont screenFont()
{
    QFont font(QStringLiteral("Bookman Old Style"));
    font.setPointSizeF(8.25);
    return font;
}

QLabel *headingLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = screenFont();
    font.setPointSizeF(11.25);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0xC0));
    label->setPalette(palette);
    return label;
}

QLabel *fieldLabel(const QString &text, QWidget *parent, bool bold)
{
    auto *label = new QLabel(text, parent);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QGridLayout *headedFrame(QWidget *screen, const QString &heading)
{
    auto *layout = new QVBoxLayout(screen);
    layout->addWidget(headingLabel(heading, screen), 0, Qt::AlignHCenter);
    auto *frame = new QGroupBox(screen);
    frame->setObjectName(QStringLiteral("Frame1"));
    layout->addWidget(frame);
    return new QGridLayout(frame);
}

QLabel *pictureBox(QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameShape(QFrame::Box);
    // The photo shows at its own size from the top left, cut off by the box.
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setFixedSize(150, 165);
    return picture;
}

QLineEdit *textField(const char *name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QPushButton *commandButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // Enter on a focused button presses it, as every button of the program does.
    ui::enterPressesButton(button);
    return button;
}

QComboBox *choiceBox(const char *name, const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    return combo;
}

ui::EnterMove enterTo(QWidget *next, ui::EnterForm form)
{
    ui::EnterMove move;
    move.form = form;
    move.next = next;
    return move;
}

void fixedChildFrame(QWidget *screen)
{
    new ChildFrame(screen, FrameForm::Fixed);
}

void maximisedChildFrame(QWidget *screen)
{
    new ChildFrame(screen, FrameForm::Maximised);
}

void placeFixedScreen(QWidget *screen)
{
    ui::placeForm(screen);
    fixedChildFrame(screen);
    screen->setFixedSize(screen->sizeHint());
}

void borderlessTopLeft(QWidget *screen)
{
    new ChildFrame(screen, FrameForm::BorderlessTopLeft);
}

void refuse(QWidget *screen, const Refusal &refusal)
{
    services::critical(refusal.message);
    if (refusal.field.isEmpty())
        return;
    if (auto *field = screen->findChild<QWidget *>(refusal.field))
        field->setFocus(Qt::OtherFocusReason);
}

void loadGrid(ui::Grid &grid, const GridRows &rows, const QString &format)
{
    grid.clearCells();
    grid.setRows(2);
    try {
        QSqlQuery query = rows(services::mainDb());
        ui::fillGridFromRecordset(query, grid);
    } catch (...) {
        // The screen goes on with an empty grid; the error is shown.
        services::critical(services::currentErrorText());
    }
    grid.setFormatString(format);
    // A heading narrower than what its column holds (dates, "FEMALE") is widened so the
    // stored values read whole.
    for (int c = 0; c < grid.cols(); ++c) {
        const int headingWidth = grid.columnWidth(c);
        grid.resizeColumnToContents(c);
        grid.setColumnWidth(c, std::max(headingWidth, grid.columnWidth(c)));
    }
}

void showPhoto(QLabel *picture, const QByteArray &bytes)
{
    QPixmap pixmap;
    if (bytes.isEmpty() || !pixmap.loadFromData(bytes)) {
        picture->clear();
        return;
    }
    picture->setPixmap(pixmap);
}

} // namespace masters
