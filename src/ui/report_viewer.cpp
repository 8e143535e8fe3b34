/*
 * Shows a report template, filled from the main database, as pages in a scrollable viewer, and
 * prints it or exports it as a PDF. showCrystalReport reads the template and fills its content. It
 * then gets the REPORT screen from the screen registry and passes both to ReportScreen::setReport,
 * which keeps copies and gives a new ReportPages to the page view. The page view sizes itself from
 * the scroll area's viewport width, which the screen's event filter passes on at each resize.
 * Printing and PDF export render again from the kept template and content, not from the pages on
 * screen.
 */
#include "ui/report_viewer.h"

#include "services/app_state.h"
#include "services/backup.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/sql.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace ui {
using namespace services;

// The pages one under the other on a grey desk. Zoom 1 of the viewer is the page
// width: a page fills the width of the window, however large the screen.
class ReportPageView : public QWidget {
public:
    explicit ReportPageView(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pages"));
        setAutoFillBackground(true);
        QPalette desk = palette();
        desk.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(desk);
    }

    // Takes ownership of the laid-out pages and drops any earlier set, then resizes the widget to
    // hold them all.
    void setPages(std::unique_ptr<ReportPages> pages)
    {
        pages_ = std::move(pages);
        relayout();
    }

    // Fits the page width to `available` pixels.
    void fitWidth(int available)
    {
        available_ = available;
        relayout();
    }

    // Zero before any pages are set.
    int count() const { return pages_ ? pages_->count() : 0; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!pages_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSize page = pageSize();
        // Pages are centred but never closer than kGap to the left edge; relayout makes the widget
        // exactly one page plus two gaps wide, so a page normally sits at kGap.
        const int left = qMax(kGap, (width() - page.width()) / 2);
        for (int p = 0; p < pages_->count(); ++p) {
            // Page p starts below p pages and p+1 gaps: with a page 500 pixels high, page 2 starts
            // at 16 + 2 * 516 = 1048.
            const QRect sheet(left, kGap + p * (page.height() + kGap), page.width(), page.height());
            // A dark copy drawn first, 3 pixels down and right, shows as a shadow under the white
            // sheet.
            painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
            painter.fillRect(sheet, Qt::white);
            painter.save();
            painter.translate(sheet.topLeft());
            // The painter now works in twips from the sheet's corner, so ReportPages paints in
            // page units at any zoom; save and restore keep one page's transform from adding to
            // the next.
            painter.scale(scale(), scale());
            pages_->paint(painter, p);
            painter.restore();
        }
    }

private:
    static constexpr int kGap = 16;

    void relayout()
    {
        if (!pages_)
            return;
        const QSize page = pageSize();
        // A fixed size lets the scroll area scroll over every page: one page plus the side gaps
        // wide, and all pages with a gap above each and one below the last.
        setFixedSize(page.width() + 2 * kGap, pages_->count() * (page.height() + kGap) + kGap);
        update();
    }
    // Pixels per twip: the page width across the available width, never so small that
    // the text cannot be read nor larger than four times the real size.
    double scale() const
    {
        // There are 1440 twips to the inch, so at 96 dpi one twip is 0.0667 pixels.
        const double real = logicalDpiX() / 1440.0;
        // With no pages, or no room beyond the two gaps, the page is drawn at its real size.
        if (!pages_ || available_ <= 2 * kGap)
            return real;
        // Example at 96 dpi: a page 11906 twips wide in a 1000-pixel viewport gives (1000 - 32) /
        // 11906 ≈ 0.081, inside the bounds 0.033 to 0.267.
        const double fit = (available_ - 2 * kGap) / pages_->pageSize().width();
        return qBound(real * 0.5, fit, real * 4);
    }
    // Page size in pixels at the current scale, rounded to whole pixels; an empty size before any
    // pages are set.
    QSize pageSize() const { return pages_ ? (pages_->pageSize() * scale()).toSize() : QSize(); }

    std::unique_ptr<ReportPages> pages_;
    int available_ = 0;

    // Kept last so the teardown runs before pages_ and the QWidget base are destroyed.
    ui::ScreenTeardown teardown_{this};
};

ReportScreen::ReportScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("REPORT"));
    setWindowTitle(QStringLiteral("REPORT"));

    menu_ = new QMenuBar(this);
    QAction *exit = menu_->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    crtView_ = new QWidget(this);
    crtView_->setObjectName(QStringLiteral("crtView"));
    auto *tools = new QToolBar(crtView_);
    tools->setObjectName(QStringLiteral("tlbView"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *print = tools->addAction(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("cmdPrint"));
    QAction *exportPdf = tools->addAction(QStringLiteral("Export PDF"));
    exportPdf->setObjectName(QStringLiteral("cmdExportPdf"));
    connect(print, &QAction::triggered, this, guarded([this] { this->print(); }));
    connect(exportPdf, &QAction::triggered, this, guarded([this] { exportToFile(); }));

    scroll_ = new QScrollArea(crtView_);
    scroll_->setObjectName(QStringLiteral("scrView"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // A fixed scroll bar keeps the fitted width from changing as pages come and go.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pages_ = new ReportPageView(scroll_);
    scroll_->setWidget(pages_);
    // The filter sits on the viewport, not on the scroll area, so it sees the width actually left
    // for the pages beside the scroll bar that is always shown.
    scroll_->viewport()->installEventFilter(this);

    auto *viewLayout = new QVBoxLayout(crtView_);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    viewLayout->addWidget(tools);
    viewLayout->addWidget(scroll_);

    // The viewer fills the window below its menu.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_);
    layout->addWidget(crtView_);
}

// Refits the pages on each viewport resize, then lets the event go on; the filter never consumes
// it.
bool ReportScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        pages_->fitWidth(scroll_->viewport()->width());
    return QWidget::eventFilter(watched, event);
}

void ReportScreen::setReport(const ReportTemplate &report, const ReportContent &content)
{
    report_ = report;
    content_ = content;
    // The pages are laid out on A4 for the template and carry today's date; they replace any
    // earlier report's pages.
    pages_->setPages(std::make_unique<ReportPages>(report_, content_, ReportPages::a4(report_), today()));
    // Fitted here as well, because no resize event comes when a report replaces another in a
    // window of the same size.
    pages_->fitWidth(scroll_->viewport()->width());
    // Scrolls back to the top of the first page.
    scroll_->ensureVisible(0, 0);
}

int ReportScreen::pageCount() const
{
    return pages_->count();
}

bool ReportScreen::printOn(QPrinter &printer) const
{
    // The title names the print job; the template's name is used when it has no title.
    printer.setDocName(report_.title.isEmpty() ? report_.name : report_.title);
    // Renders again for the printer's own paper rather than copying the A4 view.
    return renderReport(report_, content_, printer, today());
}

bool ReportScreen::exportPdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setTitle(report_.title);
    writer.setCreator(QStringLiteral("Quelm"));
    // The PDF is always A4.
    writer.setPageSize(QPageSize(QPageSize::A4));
    return renderReport(report_, content_, writer, today());
}

void ReportScreen::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog prints nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printOn(printer))
        critical(QStringLiteral("The report cannot be printed on %1.").arg(printer.printerName()));
}

void ReportScreen::exportToFile()
{
    // Without an export folder, the dialog starts in the home folder and proposes the report's
    // name with .pdf.
    const QString folder = exportFolder().isEmpty() ? QDir::homePath() : exportFolder();
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"),
                                                      QDir(folder).filePath(report_.name + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled, so nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    if (!exportPdf(path))
        critical(QStringLiteral("The file %1 cannot be written.").arg(QDir::toNativeSeparators(path)));
}

bool showCrystalReport(const QString &name, const QVariantMap &selection)
{
    const TemplateRead read = readReportTemplate(name);
    // A template that cannot be read shows the reader's own error text.
    if (!read.report) {
        critical(read.error);
        return false;
    }
    ReportContent content;
    try {
        // Only SqlError is caught here; it becomes a box that names the template.
        content = fillReport(*read.report, mainDb(), selection);
    } catch (const SqlError &e) {
        critical(QStringLiteral("The report template %1 cannot be shown: %2").arg(name, e.message));
        return false;
    }
    // showScreen makes REPORT on first use or brings forward the open one, so a second report
    // lands in the same screen; the cast gives null if the registered factory makes another type.
    auto *screen = qobject_cast<ReportScreen *>(ui::showScreen(QStringLiteral("REPORT")));
    if (!screen) {
        critical(QStringLiteral("The report viewer is not available."));
        return false;
    }
    screen->setReport(*read.report, content);
    // Inside the MDI area the sub-window frame is maximised; otherwise the screen itself is.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        frame->showMaximized();
    else
        screen->showMaximized();
    return true;
}

void registerReportViewer()
{
    // The entry keeps the default kind Child, so REPORT opens inside the MDI area once one is set.
    ui::registerScreen(QStringLiteral("REPORT"), {[] { return new ReportScreen; }});
    // The menus' opener passes no selection, so the report covers every row of the template's
    // table.
    ui::setReportTemplateOpener([](const QString &name) { showCrystalReport(name); });
}

} // namespace ui
