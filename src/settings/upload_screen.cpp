/*
 * Builds the upload screen and the launcher's pending-upload list, both over the main day book
 * database. The screen keeps its counts, grid and litre totals in step with the chosen date and
 * session through sessionChosen. It runs settings::uploadReceipts with callbacks that ask for
 * confirmation and move the progress bar, then acts on the UploadStop returned. The launcher's
 * list and the screen share services::appState: a double-click writes the selected date and
 * session there and opens or raises the screen, and presetFromLauncher reads them back.
 */
#include "settings/upload_screen.h"

#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "services/numbers.h"
#include "settings/screen_widgets.h"
#include "settings/upload.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace settings {
namespace {

// The screen's object name, which is also the key that openScreen and showScreen look it up by.
const QString kScreenName = QStringLiteral("UPLOAD_VERIFICATIONS");
const QString kEntryHeading =
    QStringLiteral("^ S No |^ Receipt Date    |^ PR No     |Pr Name            |^ Milk |^ AM/PM |^ Ltrs           "
                   "|^ LR   |^ FAT |^ Rate      |^ Amount        |^ Upload Status ");
// openUploadFromPendingList reads the date from column 1 and the session from column 2 of the grid
// this heading formats.
const QString kPendingHeading = QStringLiteral("|^ Date             |AMPM");
// The text the litre labels show until loadUploadGrid puts a number in them.
const QString kTotalLitres = QStringLiteral("Total Liters");

QLineEdit *countBox(const char *name, QWidget *parent)
{
    // A read-only, bold, centred box for the pending and uploaded counts.
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setMaximumWidth(80);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

bool isSession(const QString &text)
{
    return text == u"AM" || text == u"PM";
}

// The list's double-click lands anywhere on the grid, also below its last row, as the
// old grid's did; the row is the one selected.
class PendingListClicks : public QObject {
public:
    // Parented to the grid, so the filter is deleted with it.
    PendingListClicks(ui::Grid *grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            openUploadFromPendingList(*grid_);
        // Returning false lets the grid handle the click as well, so the double-click still
        // selects as usual.
        return false;
    }

private:
    ui::Grid *grid_;
};

} // namespace

UploadScreen::UploadScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("MILK COLLECTIONS UPLOAD TO SERVER"));

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(QStringLiteral("MILK COLLECTIONS UPLOAD TO SERVER"), this));

    auto *choice = new QGroupBox(this);
    auto *fields = new QGridLayout(choice);
    dtpReceiptDate = datePicker("dtpReceiptDate", choice);
    cmbSession = new QComboBox(choice);
    cmbSession->setObjectName(QStringLiteral("cmbSession"));
    // The session can be typed, but NoInsert keeps typed text out of the list; comboValueCheck
    // below checks it against AM and PM.
    cmbSession->setEditable(true);
    cmbSession->setInsertPolicy(QComboBox::NoInsert);
    cmbSession->setMinimumWidth(70);
    txtTotalAvailableRecords = countBox("txtTotalAvailableRecords", choice);
    txtTotalUploadedRecords = countBox("txtTotalUploadedRecords", choice);
    optEntryOrder = new QRadioButton(QStringLiteral("View By Entry Order "), choice);
    optEntryOrder->setObjectName(QStringLiteral("optEntryOrder"));
    fields->addWidget(new QLabel(QStringLiteral("RECEIPT DT ."), choice), 0, 0);
    fields->addWidget(dtpReceiptDate, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("AM/PM ."), choice), 0, 2);
    fields->addWidget(cmbSession, 0, 3);
    fields->setColumnMinimumWidth(4, 24);
    fields->addWidget(new QLabel(QStringLiteral("Pending"), choice), 0, 5);
    fields->addWidget(txtTotalAvailableRecords, 0, 6);
    fields->addWidget(new QLabel(QStringLiteral("Uploaded"), choice), 0, 7);
    fields->addWidget(txtTotalUploadedRecords, 0, 8);
    fields->setColumnStretch(9, 1);
    fields->addWidget(optEntryOrder, 0, 10);
    outer->addWidget(choice);

    flgEntryGrid = new ui::Grid(this);
    flgEntryGrid->setObjectName(QStringLiteral("flgEntryGrid"));
    outer->addWidget(flgEntryGrid, 1);

    auto *bottom = new QHBoxLayout;
    QFont totalsFont = font();
    totalsFont.setBold(true);
    totalsFont.setPointSize(totalsFont.pointSize() + 2);
    const auto total = [&](const QString &caption, const char *name) {
        auto *label = new QLabel(caption, this);
        label->setFont(totalsFont);
        auto *value = new QLabel(kTotalLitres, this);
        value->setObjectName(QLatin1String(name));
        value->setFont(totalsFont);
        value->setMinimumWidth(110);
        bottom->addWidget(label);
        bottom->addWidget(value);
        return value;
    };
    lblCowLtrs = total(QStringLiteral("C :"), "lblCowLtrs");
    lblBuffaloLtrs = total(QStringLiteral("B :"), "lblBuffaloLtrs");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A placeholder range of 0 to 100, replaced by the upload's maximum when it starts.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    bottom->addWidget(ProgressBar1, 1);
    outer->addLayout(bottom);

    auto *buttons = new QHBoxLayout;
    Command3 = commandButton("Command3", QStringLiteral(" Upload Data To Server"), this);
    cmdExit = commandButton("cmdExit", QStringLiteral("Exit"), this);
    buttons->addWidget(Command3, 3);
    buttons->addWidget(cmdExit, 1);
    outer->addLayout(buttons);
    setMinimumSize(980, 560);

    using namespace services;
    using namespace ui;
    focusHighlight(cmbSession);
    enterMovesFocus(dtpReceiptDate, {EnterForm::Plain, cmbSession});
    // The session is the last field: Enter with a session goes on to the upload button.
    enterMovesFocus(cmbSession, {EnterForm::GuardedClearing, Command3, dtpReceiptDate});
    // Tab takes the same way as Enter.
    setTabOrder(dtpReceiptDate, cmbSession);
    setTabOrder(cmbSession, Command3);
    comboValueCheck(cmbSession, QStringList{QStringLiteral("AM"), QStringLiteral("PM")},
                    ComboCheck{kInvalidSession, true});
    exitButton(cmdExit, this);
    escapePresses(cmdExit, this);

    // Choosing AM or PM from the list reloads at once.
    connect(cmbSession, &QComboBox::activated, this, guarded([this] { sessionChosen(); }));
    // A session typed whole, or emptied, shows at once what an upload would take.
    connect(cmbSession, &QComboBox::editTextChanged, this, guarded([this](const QString &text) {
                // Partial text such as "A" loads nothing. Emptying the box clears the counts and
                // the grid.
                if (text.isEmpty() || isSession(text))
                    sessionChosen();
            }));
    // The counts and the grid always show the date the upload would take.
    connect(dtpReceiptDate, &QDateEdit::dateChanged, this, guarded([this] {
                // A date change with no whole session leaves the grid and counts as they are.
                if (isSession(cmbSession->currentText()))
                    sessionChosen();
            }));
    connect(Command3, &QPushButton::clicked, this, guarded([this] { uploadReceipts(); }));

    placeForm(this);
    optEntryOrder->setChecked(true);
    cmbSession->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    // The screen opens with no session: the items are added, then deselected and the edit text
    // cleared. presetFromLauncher may then set one.
    cmbSession->setCurrentIndex(-1);
    cmbSession->clearEditText();
    clearEntryGrid();
    presetFromLauncher();
}

void UploadScreen::presetFromLauncher()
{
    const services::AppState &state = services::appState();
    // setDate reloads through dateChanged only if the date changes and a session is already shown.
    dtpReceiptDate->setDate(state.uploadDate.isValid() ? state.uploadDate : services::today());
    if (isSession(state.uploadSession)) {
        // When the box already shows this session, setEditText changes nothing and emits no
        // editTextChanged, so the reload is called directly.
        if (cmbSession->currentText() == state.uploadSession)
            sessionChosen();
        else
            cmbSession->setEditText(state.uploadSession);
    }
}

void UploadScreen::clearEntryGrid()
{
    flgEntryGrid->clearCells();
    // Two rows, the same as a fill that finds no receipts leaves.
    flgEntryGrid->setRows(2);
    flgEntryGrid->setFormatString(kEntryHeading);
}

void UploadScreen::sessionChosen()
{
    // loadUploadCounts clears both boxes on an empty session. The grid is emptied here rather than
    // read.
    if (cmbSession->currentText().isEmpty()) {
        loadUploadCounts();
        clearEntryGrid();
        return;
    }
    loadUploadCounts();
    loadUploadGrid();
}

void UploadScreen::loadUploadCounts()
{
    const QString session = cmbSession->currentText();
    if (session.isEmpty()) {
        txtTotalAvailableRecords->clear();
        txtTotalUploadedRecords->clear();
        return;
    }
    try {
        // On failure the error is shown and sessionChosen still goes on to load the grid.
        const UploadCounts counts = uploadCounts(services::mainDb(), dtpReceiptDate->date(), session);
        txtTotalAvailableRecords->setText(QString::number(counts.pending));
        txtTotalUploadedRecords->setText(QString::number(counts.uploaded));
    } catch (...) {
        // The counts stay as they were and the grid is still read: the error is shown.
        services::critical(services::currentErrorText());
    }
}

void UploadScreen::loadUploadGrid()
{
    const QSqlDatabase db = services::mainDb();
    const QDate date = dtpReceiptDate->date();
    const QString session = cmbSession->currentText();
    // Each step stands on its own: a failing one leaves the others to show what they can.
    services::ignoringFailure("filling the upload grid", [&] {
        QSqlQuery rows = uploadGridRows(db, date, session);
        // The query runs before the grid is cleared, so a failing read leaves the previous rows on
        // screen.
        const bool any = rows.next();
        flgEntryGrid->clearCells();
        flgEntryGrid->setRows(2);
        if (any)
            ui::fillGridFromRecordset(rows, *flgEntryGrid);
    });
    // The heading is set even when the fill failed, so the grid always keeps its columns.
    flgEntryGrid->setFormatString(kEntryHeading);
    for (const auto &[label, type] :
         {std::pair{lblCowLtrs, QStringLiteral("C")}, std::pair{lblBuffaloLtrs, QStringLiteral("B")}}) {
        services::ignoringFailure("reading the session's litres", [&] {
            const auto litres = sessionLitres(db, date, session, type);
            // A milk type with no receipts in the session shows "0".
            label->setText(litres ? services::shortText(*litres) : QStringLiteral("0"));
        });
    }
}

void UploadScreen::uploadReceipts()
{
    UploadSteps steps;
    steps.confirm = [] { return services::askYesNo(kConfirmUpload); };
    steps.started = [this](int maximum) {
        // qMax keeps the range from collapsing to 0..0. With maximum 0 the bar runs 0..1 and shows
        // full at 1.
        ProgressBar1->setRange(0, qMax(1, maximum));
        ProgressBar1->setValue(1);
        // The upload holds the program until it ends; the bar is painted as it moves.
        ProgressBar1->repaint();
    };
    steps.progressed = [this](int done) {
        ProgressBar1->setValue(done);
        ProgressBar1->repaint();
    };
    const UploadResult result =
        settings::uploadReceipts(services::mainDb(), dtpReceiptDate->date(), cmbSession->currentText(), steps);
    // Only Done refreshes unconditionally; the error stops show their message and put focus where
    // the input needs changing.
    switch (result.stop) {
    case UploadStop::Done:
        services::plain(result.message);
        loadUploadGrid();
        loadUploadCounts();
        break;
    case UploadStop::NotConfirmed:
        break;
    case UploadStop::SelectSession:
    case UploadStop::InvalidSession:
        services::critical(result.message);
        cmbSession->setFocus();
        break;
    case UploadStop::NoPending:
        // Focus goes to the date before the message, so it is there once the message closes.
        dtpReceiptDate->setFocus();
        services::critical(result.message);
        break;
    case UploadStop::ServerFailed:
        services::critical(result.message);
        // Receipts sent before the failure are marked; the screen shows where it stands.
        if (result.sent + result.heldAsSent > 0) {
            loadUploadGrid();
            loadUploadCounts();
        }
        break;
    case UploadStop::NoSociety:
    case UploadStop::NoCentre:
    case UploadStop::LocalFailed:
        services::critical(result.message);
        break;
    }
}

// ---- the launcher's pending-upload list ------------------------------------------------

void loadPendingUploadGrid(ui::Grid &grid)
{
    services::ignoringFailure("reading the pending upload dates", [&] {
        QSqlQuery dates = pendingUploadDates(services::mainDb());
        const bool any = dates.next();
        grid.clearCells();
        grid.setRows(2);
        if (any)
            ui::fillGridFromRecordset(dates, grid);
    });
    grid.setFormatString(kPendingHeading);
}

void openUploadFromPendingList(const ui::Grid &grid)
{
    services::AppState &state = services::appState();
    const int row = grid.row();
    // Row 0 is the heading, so a selection there, or a cell that is not a dd/MM/yyyy date, opens
    // the screen on today with no session.
    const QString dateText = row >= 1 ? grid.textMatrix(row, 1) : QString();
    const QDate date = QDate::fromString(dateText, QStringLiteral("dd/MM/yyyy"));
    if (!dateText.isEmpty() && date.isValid()) {
        state.uploadDate = date;
        state.uploadSession = grid.textMatrix(row, 2);
    } else {
        state.uploadDate = services::today();
        state.uploadSession.clear();
    }
    // Checked before showScreen, which may create the screen. A new screen presets itself from its
    // constructor; one that was already open must be told again.
    const bool wasOpen = ui::openScreen(kScreenName) != nullptr;
    QWidget *screen = ui::showScreen(kScreenName);
    if (wasOpen)
        if (auto *upload = qobject_cast<UploadScreen *>(screen))
            upload->presetFromLauncher();
}

void wirePendingUploadList(ui::Grid *grid, QAbstractButton *refresh)
{
    // The filter sits on the viewport, which receives the double-clicks, including those below the
    // last row.
    grid->viewport()->installEventFilter(new PendingListClicks(grid));
    // Enabled here because the refresh button only does anything once it is connected below.
    refresh->setEnabled(true);
    QObject::connect(refresh, &QAbstractButton::clicked, grid, ui::guarded([grid] { loadPendingUploadGrid(*grid); }));
}

} // namespace settings
