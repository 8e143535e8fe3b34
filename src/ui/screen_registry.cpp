/*
 * Keeps the screen factories, the open screens, the MDI area and the report-template opener in
 * function-local statics, each made on first use. showScreen first looks for an open instance that
 * is still alive and raises it. Otherwise it makes one from the factory, records it by name and,
 * for Child screens, places it in the MDI area when one is set. Open entries are QPointers, so a
 * screen deleted on close reads back as null and the next showScreen makes a new one.
 */
#include "ui/screen_registry.h"

#include "ui/handler_guard.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace ui {
namespace {
QHash<QString, ScreenEntry> &entries()
{
    static QHash<QString, ScreenEntry> e;
    return e;
}
QHash<QString, QPointer<QWidget>> &open()
{
    static QHash<QString, QPointer<QWidget>> o;
    return o;
}
QPointer<QMdiArea> &area()
{
    static QPointer<QMdiArea> a;
    return a;
}
std::function<void(const QString &)> &templateOpener()
{
    static std::function<void(const QString &)> o;
    return o;
}
} // namespace

void registerScreen(const QString &name, ScreenEntry entry)
{
    // A second registration under the same name replaces the first.
    entries().insert(name, std::move(entry));
}

bool screenExists(const QString &name)
{
    return entries().contains(name);
}

QStringList registeredScreenNames()
{
    QStringList names = entries().keys();
    names.sort();
    return names;
}

void setScreenArea(QMdiArea *a)
{
    area() = a;
}

QWidget *openScreen(const QString &name)
{
    // A name never opened, or whose screen has been deleted, gives nullptr.
    return open().value(name).data();
}

QWidget *showScreen(const QString &name)
{
    if (QWidget *existing = openScreen(name)) {
        QWidget *frame = existing;
        // A screen in the MDI area is shown, restored and raised through its sub-window frame.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(existing->parentWidget()))
            frame = sub;
        frame->show();
        if (frame->isMinimized())
            frame->showNormal();
        frame->raise();
        frame->activateWindow();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && area())
            area()->setActiveSubWindow(sub);
        return existing;
    }
    const auto it = entries().constFind(name);
    if (it == entries().cend())
        return nullptr;
    QWidget *screen = it->make();
    // The object name is set to the registry name whatever the factory set.
    screen->setObjectName(name);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    open().insert(name, screen);
    if (it->kind == ScreenKind::Child && area()) {
        QMdiSubWindow *sub = area()->addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The frame goes when the screen closes itself (its Exit button).
        QObject::connect(screen, &QObject::destroyed, sub, guarded([sub] { sub->close(); }));
        sub->show();
        area()->setActiveSubWindow(sub);
    } else {
        // TopLevel screens, and Child screens opened before an area is set, open as windows of
        // their own.
        screen->show();
        screen->raise();
        screen->activateWindow();
    }
    return screen;
}

void setReportTemplateOpener(std::function<void(const QString &templateName)> opener)
{
    templateOpener() = std::move(opener);
}

bool reportTemplateOpenerExists()
{
    return bool(templateOpener());
}

void openReportTemplate(const QString &templateName)
{
    // Without an installed opener the call does nothing.
    if (templateOpener())
        templateOpener()(templateName);
}

} // namespace ui
