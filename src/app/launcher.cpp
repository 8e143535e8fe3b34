/*
 * Builds the fixed-size start panel. It holds a button for each screen, a cancel-printing button,
 * the pending upload dates with their refresh button, a serial-port count label and the
 * printer-mode radio buttons, all placed from twip rectangles. A screen button is enabled only
 * when its screen is registered. Its click first runs the screen's gate, either a short-date check
 * that can refuse or the making of the tables the screen needs, and then shows the screen. load
 * runs after construction: it makes indexes, checks and applies the stored printer mode as a click
 * would, and then fills the pending dates.
 */
#include "app/launcher.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "services/schema.h"
#include "services/short_date.h"
#include "services/spooler.h"
#include "services/sql.h"
#include "settings/upload_screen.h"
#include "store/settings_tables.h"
#include "store/society.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace app {
namespace {

// The panel was laid out in twips; 15 twips make a pixel at the usual 96 dpi.
QRect fromTwips(QRect twips)
{
    // For example, {480, 600, 960, 4320} becomes {32, 40, 64, 288}.
    return QRect(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0), qRound(twips.width() / 15.0),
                 qRound(twips.height() / 15.0));
}

// The step a screen needs before it opens: ShortDate may refuse, the three table gates make
// tables, and None opens the screen at once.
enum class Gate { None, ShortDate, CashBook, Loans, LocalSales };

struct ButtonSpec {
    const char *name;
    const char *caption;
    QRect twips;
    const char *screen;
    Gate gate;
};

// The buttons stand edge to edge, none reaching under its neighbour.
const ButtonSpec kButtons[] = {
    {"Command10", "Cash Book Entry", {480, 600, 960, 4320}, "CASH_BOOK", Gate::CashBook},
    {"Command8", "Day Book Entry (Milkco Tester)", {1440, 600, 3360, 720}, "MILK_ENTRY_MILKCO_TESTER", Gate::ShortDate},
    {"Command11", " Expences Entry", {4800, 600, 855, 2160}, "EXPENCES_ENTRY", Gate::None},
    {"Command1", " Day Book Entry", {1440, 1320, 1680, 1320}, "MILK_ENTRY_MANUAL", Gate::ShortDate},
    {"cmdRecoveries", "Recoveries Entry", {3120, 1320, 1680, 1320}, "RECOVERIES_ENTRY", Gate::None},
    {"cmdRoute", "Sample Sales Entry", {1440, 2640, 1680, 1320}, "SAMPLE_SALES", Gate::ShortDate},
    {"cmdZone", "Dairy Invoice Entry", {3120, 2640, 1680, 1320}, "DAIRY_INVOICE_NEW", Gate::ShortDate},
    {"Command15", "    Loans       And    Recoveries Entry", {4800, 2760, 855, 2160}, "LOANS_RECOVERIES", Gate::Loans},
    {"Command12", "Local Sales Entry", {1440, 3960, 3360, 960}, "LOCAL_SALES", Gate::LocalSales},
    {"Command13", "  Day Book Entry (EKO MILK)", {480, 4920, 1920, 720}, "MILK_ENTRY_EKOMILK", Gate::ShortDate},
    {"Command18", "Day Book (EKO New)", {2400, 4920, 1320, 720}, "MILK_ENTRY_EKOMILK_YLM2", Gate::ShortDate},
    {"Command17", "  Day Book Entry (Indiz Analyzer)", {3720, 4920, 1935, 720}, "MILK_ENTRY_INDIZ", Gate::ShortDate},
};

struct OptionPlace {
    const char *name;
    QRect twips;
};
// The constructor matches these by name to printerOptions to place each radio button.
const OptionPlace kOptionPlaces[] = {
    {"optNormalPrinter", {435, 95, 960, 225}}, {"Option1", {1935, 95, 1215, 225}},
    {"optUSBPrinter", {3765, 95, 1260, 225}},  {"optUSB3", {5610, 95, 1185, 225}},
    {"optEpson", {7440, 95, 705, 225}},        {"optMiniPrinter", {2760, 6200, 705, 210}},
    {"optMini", {4005, 6200, 945, 210}},       {"optMini2", {5610, 6200, 945, 210}},
    {"optMini3", {7200, 6200, 945, 210}},
};

// A screen not on the panel gets Gate::None and opens with no step first.
Gate gateOf(const QString &screen)
{
    for (const ButtonSpec &b : kButtons)
        if (screen == QLatin1String(b.screen))
            return b.gate;
    return Gate::None;
}

// The panel's buttons are narrow for their captions: the caption wraps inside the
// button, as the operators have always seen it.
class WrappingButton : public QPushButton {
public:
    WrappingButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

    // A word wider than the button would be cut off at its edges: the caption takes a
    // smaller size until every word fits.
    void fitCaption()
    {
        // Shrinks in half-point steps while the wrapped caption is wider than its box, and stops
        // at 5 points. From the panel's 8 points it can take at most six steps. It must run after
        // setGeometry, because the box comes from the button's size.
        QFont caption = font();
        while (caption.pointSizeF() > 5 &&
               QFontMetrics(caption).boundingRect(captionBox(), kCaptionFlags, text().trimmed()).width() >
                   captionBox().width())
            caption.setPointSizeF(caption.pointSizeF() - 0.5);
        setFont(caption);
    }

protected:
    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
    // The caption keeps 2 pixels clear of each edge, both when it is measured and when it is
    // drawn.
    QRect captionBox() const { return rect().adjusted(2, 2, -2, -2); }

    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws only the button's frame, so the caption can be drawn wrapped with the
        // same flags fitCaption measured.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // A disabled button, whose screen is not registered, shows its caption in the disabled
        // colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(captionBox(), kCaptionFlags, text().trimmed());
    }
};

} // namespace

const QList<Launcher::PrinterOption> &Launcher::printerOptions()
{
    static const QList<PrinterOption> options = {
        {"optNormalPrinter", "Normal", "Normal", "Normal"},
        {"Option1", "USB Print 1", "CLOSED", "USB1"},
        {"optUSBPrinter", "USB Print 2", "USB", "USB2"},
        {"optUSB3", "USB Print 3", "USB3", "USB3"},
        {"optEpson", "USB", "Epson", "Epson"},
        {"optMini", "Mini - 1", "Mini", "Mini"},
        {"optMini2", "Mini - 2", "Mini2", "Mini2"},
        {"optMini3", "Mini - 3", "Mini3", "Mini3"},
        {"optMiniPrinter", "POS", "POS", "POS"},
    };
    return options;
}

void storePrinterModel(const QString &stored)
{
    store::storePrinterModel(services::mainDb(), stored);
}

Launcher::Launcher(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SHORT_MENU"));
    setWindowTitle(QStringLiteral("d"));
    // 8535 by 6510 twips gives 569 by 434 pixels.
    setFixedSize(fromTwips({0, 0, 8535, 6510}).size());
    setAutoFillBackground(true);
    // The panel was drawn for 8-point captions; larger ones would not fit its places.
    QFont small = font();
    small.setPointSize(8);
    // This is set before any child is made, so every button inherits 8 points before fitCaption
    // measures it.
    setFont(small);

    for (const ButtonSpec &button : kButtons)
        addButton(button.name, QString::fromLatin1(button.caption), button.twips, QString::fromLatin1(button.screen));

    auto *cancel = new QPushButton(QStringLiteral("Cancel Printing"), this);
    cancel->setObjectName(QStringLiteral("Command14"));
    cancel->setGeometry(fromTwips({480, 5640, 5175, 375}));
    connect(cancel, &QPushButton::clicked, this, ui::guarded([] { services::cancelPrinting(); }));

    auto *pendingLabel = new QLabel(QStringLiteral("Upload Pending Dates"), this);
    pendingLabel->setObjectName(QStringLiteral("Label2"));
    pendingLabel->setGeometry(fromTwips({5760, 600, 2295, 240}));
    pendingDates_ = new ui::Grid(this);
    pendingDates_->setObjectName(QStringLiteral("flgPendingDates"));
    pendingDates_->setGeometry(fromTwips({5760, 840, 2295, 4800}));
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Command19"));
    refresh->setGeometry(fromTwips({5760, 5640, 2295, 375}));
    // This only wires the refresh button; load fills the grid the first time.
    settings::wirePendingUploadList(pendingDates_, refresh);

    // The label shows 0 until showPortCount is called.
    portLabel_ = new QLabel(QStringLiteral("No Of Serial Ports : 0"), this);
    portLabel_->setObjectName(QStringLiteral("lblTotalAvailablePorts"));
    portLabel_->setGeometry(fromTwips({480, 6165, 1935, 255}));

    printerGroup_ = new QButtonGroup(this);
    // Exactly one printer option can be checked at a time.
    printerGroup_->setExclusive(true);
    for (const PrinterOption &option : printerOptions()) {
        auto *radio = new QRadioButton(QString::fromLatin1(option.caption), this);
        radio->setObjectName(QLatin1String(option.name));
        for (const OptionPlace &place : kOptionPlaces)
            if (qstrcmp(place.name, option.name) == 0)
                radio->setGeometry(fromTwips(place.twips));
        // The caption must show whole even where the system font is wider than the old one.
        radio->resize(qMax(radio->width(), radio->sizeHint().width()), radio->height());
        printerGroup_->addButton(radio);
        // The option is copied into the handler, so each radio applies its own mode.
        connect(radio, &QRadioButton::clicked, this, ui::guarded([this, option] { choosePrinter(option); }));
    }
}

QPushButton *Launcher::addButton(const char *name, const QString &caption, QRect twips, const QString &screen)
{
    auto *button = new WrappingButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(fromTwips(twips));
    button->fitCaption();
    // An unregistered screen leaves its button disabled, so openScreen only ever gets names that
    // are registered.
    button->setEnabled(ui::screenExists(screen));
    connect(button, &QPushButton::clicked, this, ui::guarded([this, screen] { openScreen(screen); }));
    return button;
}

void Launcher::openScreen(const QString &screen)
{
    switch (gateOf(screen)) {
    case Gate::ShortDate:
        // A refusal returns here, before the screen is shown.
        if (!services::forceShortDateOrRefuse())
            return;
        break;
    case Gate::CashBook:
        services::schema::cashBookTables(services::mainDb());
        break;
    case Gate::Loans:
        services::schema::loanTables(services::mainDb());
        break;
    case Gate::LocalSales:
        services::schema::localSaleRatesTable(services::mainDb());
        break;
    case Gate::None:
        break;
    }
    ui::showScreen(screen);
}

void Launcher::load()
{
    const QSqlDatabase db = services::mainDb();
    services::schema::launcherIndexes(db);

    // Without a stored mode, or when it cannot be read, the printer is the normal one.
    QString stored = QStringLiteral("Normal");
    // A failed read is logged and skipped, so the mode stays Normal.
    services::ignoringFailure("reading the printer mode", [&] {
        if (const auto model = store::printerModel(db))
            stored = *model;
    });
    // The stored mode must match an option exactly; any other value selects nothing and
    // leaves both the mode and the row as they are.
    for (const PrinterOption &option : printerOptions()) {
        if (stored == QLatin1String(option.stored)) {
            // The radio was given the option's name as its object name in the constructor, so the
            // lookup finds it.
            findChild<QRadioButton *>(QLatin1String(option.name))->setChecked(true);
            // Run as the option's click runs: a mode that cannot be stored is said in
            // the critical box and the launcher opens all the same.
            ui::runGuarded([&] { choosePrinter(option); });
            break;
        }
    }
    settings::loadPendingUploadGrid(*pendingDates_);
}

void Launcher::choosePrinter(const PrinterOption &option)
{
    // The mode is set in memory before it is stored, so it stays in use even if storing it fails.
    services::appState().printerMode = QLatin1String(option.mode);
    storePrinterModel(QLatin1String(option.stored));
}

void Launcher::showPortCount(double count)
{
    portLabel_->setText(QStringLiteral("No Of Serial Ports : ") + services::shortText(count));
}

void Launcher::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QColor red(0xFF, 0x80, 0x80);  // &H008080FF
    const QColor blue(0x80, 0x80, 0xFF); // &H00FF8080
    // left 16, right 552, top 24 and bottom 408 pixels.
    const int left = qRound(240 / 15.0), right = qRound(8280 / 15.0);
    const int top = qRound(360 / 15.0), bottom = qRound(6120 / 15.0);
    const struct {
        int at;
        bool horizontal;
        QColor colour;
    } lines[] = {
        {360, true, red},  {480, true, blue},  {6000, true, blue},  {6120, true, red},
        {240, false, red}, {360, false, blue}, {8160, false, blue}, {8280, false, red},
    };
    // Red lines at 360 and 6120 twips and blue lines at 480 and 6000 make two nested frames. Each
    // line spans the whole outer range, so the blue lines run out to the red ones.
    for (const auto &line : lines) {
        painter.setPen(line.colour);
        const int at = qRound(line.at / 15.0);
        if (line.horizontal)
            painter.drawLine(left, at, right, at);
        else
            painter.drawLine(at, top, at, bottom);
    }
}

} // namespace app
