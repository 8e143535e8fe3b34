#pragma once
// Every screen the menus and the launcher open is made by a factory registered under
// its name. Opening a screen that is already open brings it forward instead of making
// a second one. A name without a factory is a screen not yet in the program: the items
// that open it stay disabled.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiArea;

namespace ui {

enum class ScreenKind { Child, TopLevel };

struct ScreenEntry {
    std::function<QWidget *()> make;
    ScreenKind kind = ScreenKind::Child;
};

void registerScreen(const QString &name, ScreenEntry entry);
bool screenExists(const QString &name);
// Every registered name, in alphabetical order.
QStringList registeredScreenNames();

// The main window's MDI area that child screens open in.
void setScreenArea(QMdiArea *area);

// Shows the screen (made on first use) and brings it forward; nullptr when no factory
// is registered. The returned widget's objectName is the screen's name.
QWidget *showScreen(const QString &name);

// The open instance, or nullptr.
QWidget *openScreen(const QString &name);

// Report templates are shown by the report viewer, which installs its opener here; until
// one is installed the items that open a template stay disabled.
void setReportTemplateOpener(std::function<void(const QString &templateName)> opener);
bool reportTemplateOpenerExists();
// Opens the named template of REPORTS/ in the viewer; nothing without an opener.
void openReportTemplate(const QString &templateName);

} // namespace ui
