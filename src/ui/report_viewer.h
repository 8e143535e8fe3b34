#pragma once
// REPORT: the viewer of template reports, a child window of the main window opened
// maximised. It holds the menu "Exit" and the viewer crtView, which shows the report's
// pages, each as wide as the window, and prints them or writes them to a PDF file. A second
// report replaces the one shown.

#include "ui/report_template.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QAction;
class QMenuBar;
class QPrinter;
class QScrollArea;

namespace ui {

class ReportPageView;

class ReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportScreen(QWidget *parent = nullptr);

    void setReport(const ReportTemplate &report, const ReportContent &content);
    const ReportTemplate &report() const { return report_; }
    const ReportContent &content() const { return content_; }
    // The pages as the viewer shows them (A4 in the template's orientation).
    int pageCount() const;

    // The report on the printer, laid out for its paper; false when it cannot print.
    bool printOn(QPrinter &printer) const;
    // The report as a PDF file; false when the file cannot be written.
    bool exportPdf(const QString &path) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void print();
    void exportToFile();

    ReportTemplate report_;
    ReportContent content_;
    QMenuBar *menu_ = nullptr;
    QWidget *crtView_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    ReportPageView *pages_ = nullptr;

    ui::ScreenTeardown teardown_{this};
};

// Opens the template `name` of REPORTS/ on what its table holds now and shows it in
// REPORT, maximised. `selection` narrows the rows as a record selection does (fields
// equal to values). A template that is missing or cannot be read, or a table it cannot
// read, opens nothing: a critical box names the template and the reason. True when the
// report is shown.
bool showCrystalReport(const QString &name, const QVariantMap &selection = {});

// Registers REPORT with the screen registry and installs the template opener of the
// menus (called once at start-up).
void registerReportViewer();

} // namespace ui
