/*
 * Runs the EXCEL_TO_ACCESS screen, which turns a spreadsheet into the dated rate chart and prints
 * a stored chart. The first button puts the chosen file's path into a hidden box and its worksheet
 * names into a list; the second loads the named worksheet into the grid and records the sheet row
 * of its heading. The import button, or a double-click on the grid's first data row, asks the rate
 * chart code, checks the whole grid and replaces the chart under the picked date, then empties the
 * grid and refreshes the date list. The report fills RATE_CHART_REPORT for one date and opens the
 * RATE_CHART template.
 */
#include "settings/rate_chart_import_screen.h"

#include "services/access_codes.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/errors.h"
#include "services/messages.h"
#include "settings/rate_chart_import.h"
#include "settings/xls_workbook.h"
#include "ui/field_idioms.h"
#include "ui/grid.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace settings {
namespace {

// Shared by both date pickers and the effective-date list; the list's handler parses its text back
// with this same format, so they must stay alike.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// Shown by both import paths when the current grid row is not row 1.
const QString kSelectSecondRow = QStringLiteral("Select Second Row Only");

// The import replaces the whole chart: both ways to it ask the rate chart import code.
bool rateChartCodeGiven()
{
    // Both import paths stop when this returns false.
    return services::askAndCheckAccessCode(services::AccessCode::RateChartImport,
                                           QStringLiteral("Enter Rate Chart Code"),
                                           QStringLiteral("Invalid Rate Chart Code"));
}

// A function-local static, so the chooser lives for the whole program; it starts empty.
XlsFileChooser &fileChooser()
{
    static XlsFileChooser chooser;
    return chooser;
}

QString chooseXlsFile(QWidget *parent)
{
    // An empty std::function tests false, so the file dialog is used until a chooser is set, and
    // again after an empty one is set.
    if (fileChooser())
        return fileChooser()(parent);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open XLS File"), QDir::homePath(),
                                        QStringLiteral("Excel Files (*.xls);;All Files (*.*)"));
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    // Owned by `parent` through Qt's parent-child ownership.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    ui::enterPressesButton(b);
    return b;
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(kDateFormat);
    picker->setCalendarPopup(true);
    return picker;
}

// Every cell of the grid, the heading row first, as the import reads it.
QList<QStringList> gridRows(const ui::Grid &grid)
{
    QList<QStringList> rows;
    // Reads every cell of every row, so row 0 is the heading that checkChartSheet skips.
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        rows << cells;
    }
    return rows;
}

} // namespace

void setXlsFileChooser(XlsFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

RateChartImportScreen::RateChartImportScreen(QWidget *parent) : QWidget(parent)
{
    // The title matches the name the screen is registered under.
    setWindowTitle(QStringLiteral("EXCEL_TO_ACCESS"));
    build();
}

void RateChartImportScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Import Producers Rate Chart ."), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    outer->addWidget(heading);

    auto *frame = new QGroupBox(this);
    auto *frameRow = new QHBoxLayout(frame);
    frameRow->addWidget(new QLabel(QStringLiteral("Effective Date ."), frame));
    dtpEffectiveDate = datePicker(frame, "dtpEffectiveDate");
    frameRow->addWidget(dtpEffectiveDate);
    frameRow->addStretch();
    Command1 = button(frame, "Command1", QStringLiteral("Select And Open Excel File"));
    frameRow->addWidget(Command1);
    outer->addWidget(frame);

    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(new QLabel(QStringLiteral("Select Excel Worksheet ."), this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(200);
    ui::comboAutoComplete(Combo1);
    sheetRow->addWidget(Combo1, 1);
    Command2 = button(this, "Command2", QStringLiteral("Load Excel Sheet To Grid"));
    sheetRow->addWidget(Command2);
    outer->addLayout(sheetRow);

    lblExcelData = new QLabel(QStringLiteral("Excel Data ."), this);
    lblExcelData->setObjectName(QStringLiteral("lblExcelData"));
    outer->addWidget(lblExcelData);
    MSFlexGrid1 = new ui::Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The grid starts with one row, so an import before any sheet is loaded reaches
    // checkChartSheet with nothing below the heading and is refused there.
    MSFlexGrid1->setRows(1);
    outer->addWidget(MSFlexGrid1, 1);

    auto *importRow = new QHBoxLayout;
    cmdImportData = button(this, "cmdImportData", QStringLiteral("Import To Quelm Rate Chart"));
    importRow->addWidget(cmdImportData);
    importRow->addStretch();
    outer->addLayout(importRow);

    auto *reportRow = new QHBoxLayout;
    reportRow->addWidget(new QLabel(QStringLiteral("Effective Dates Log."), this));
    cmbEffectiveDates = new QComboBox(this);
    cmbEffectiveDates->setObjectName(QStringLiteral("cmbEffectiveDates"));
    cmbEffectiveDates->setMinimumWidth(120);
    reportRow->addWidget(cmbEffectiveDates);
    dtpReportEffectiveDate = datePicker(this, "dtpReportEffectiveDate");
    reportRow->addWidget(dtpReportEffectiveDate);
    Command3 = button(this, "Command3", QStringLiteral("Report"));
    reportRow->addWidget(Command3);
    reportRow->addStretch();
    cmdExit = button(this, "cmdExit", QStringLiteral("Exit"));
    reportRow->addWidget(cmdExit);
    outer->addLayout(reportRow);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Two states only: 1 while the report is being filled, 0 otherwise.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    outer->addWidget(ProgressBar1);

    flgLeaves = new ui::Grid(this);
    flgLeaves->setObjectName(QStringLiteral("flgLeaves"));
    flgLeaves->setMaximumHeight(60);
    // Hidden until an import succeeds.
    flgLeaves->hide();
    outer->addWidget(flgLeaves);

    // Kept from the spreadsheet-application days and never shown: the chosen path, the
    // values/formulas choice (values are always read), the rates grid and the export.
    auto *hidden = new QWidget(this);
    // Hiding the container hides every widget placed in it.
    hidden->hide();
    Text1 = new QLineEdit(hidden);
    Text1->setObjectName(QStringLiteral("Text1"));
    Option1 = new QRadioButton(QStringLiteral("Values"), hidden);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Formulas"), hidden);
    Option2->setObjectName(QStringLiteral("Option2"));
    flgRates = new ui::Grid(hidden);
    flgRates->setObjectName(QStringLiteral("flgRates"));
    Command4 = new QPushButton(hidden);
    Command4->setObjectName(QStringLiteral("Command4"));

    connect(Command1, &QPushButton::clicked, this, ui::guarded([this] { chooseFile(); }));
    connect(Command2, &QPushButton::clicked, this, ui::guarded([this] { loadSheet(); }));
    connect(cmdImportData, &QPushButton::clicked, this, ui::guarded([this] { importFromButton(); }));
    // A double-click imports too; importFromGrid first checks the row and asks the code.
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, ui::guarded([this] { importFromGrid(); }));
    // A click on the list, or a change of its choice, puts the date into the report picker.
    const auto reportDateFromList = [this] {
        // When the list is cleared or empty its text is empty, the parsed date is invalid, and the
        // picker keeps its date.
        const QDate date = QDate::fromString(cmbEffectiveDates->currentText(), kDateFormat);
        if (date.isValid())
            dtpReportEffectiveDate->setDate(date);
    };
    connect(cmbEffectiveDates, &QComboBox::currentTextChanged, this, ui::guarded(reportDateFromList));
    // Both signals are connected: `activated` also fires when the same entry is picked again,
    // which `currentTextChanged` does not.
    connect(cmbEffectiveDates, &QComboBox::activated, this, ui::guarded(reportDateFromList));
    connect(Command3, &QPushButton::clicked, this, ui::guarded([this] { showRateChartReport(); }));
    ui::exitButton(cmdExit, this);
    ui::escapePresses(cmdExit, this);
    setMinimumSize(760, 560);
}

void RateChartImportScreen::load()
{
    ui::placeForm(this);
    dtpEffectiveDate->setDate(services::today());
    flgRates->hide();
    loadEffectiveDates();
}

void RateChartImportScreen::loadEffectiveDates()
{
    // Cleared first so that reloading after an import does not list a date twice.
    cmbEffectiveDates->clear();
    for (const QDate &date : rateChartEffectiveDates(services::mainDb()))
        cmbEffectiveDates->addItem(date.toString(kDateFormat));
}

void RateChartImportScreen::chooseFile()
{
    // Trimmed, so a path of only spaces is treated as Cancel.
    const QString path = chooseXlsFile(this).trimmed();
    if (path.isEmpty()) {
        services::plain(QStringLiteral("Cancel was pressed"));
        return;
    }
    // loadSheet reads the workbook path back from this hidden box.
    Text1->setText(path);
    Combo1->clear();
    // A file that is no workbook lists no worksheets, and the user hears why now rather
    // than a bare "Select the worksheet!" at the next step.
    const XlsNamesRead read = readXlsWorksheetNames(path);
    // The names that were read are listed even when an error is also reported.
    Combo1->addItems(read.names);
    if (read.error)
        services::plain(xlsErrorText(*read.error));
    // The list offers the worksheets; none is chosen until the user picks one.
    Combo1->setCurrentIndex(-1);
    // The edit text is emptied too, so loadSheet refuses until a worksheet is picked or typed.
    Combo1->setEditText(QString());
}

void RateChartImportScreen::loadSheet()
{
    const QString typed = Combo1->currentText();
    if (typed.isEmpty()) {
        Combo1->setFocus();
        services::critical(QStringLiteral("Select Work Sheet To Load"));
        return;
    }
    // An exact match that ignores case: typing "sheet1" finds a listed "Sheet1", and the listed
    // spelling is what is read.
    const int entry = Combo1->findText(typed, Qt::MatchFixedString);
    if (entry < 0) {
        services::critical(QStringLiteral("Select the worksheet!"));
        Combo1->setFocus();
        return;
    }

    const XlsSheetRead read = readXlsWorksheet(Text1->text(), Combo1->itemText(entry));
    if (read.error)
        services::plain(xlsErrorText(*read.error));
    // A sheet that could not be read leaves the grid empty, never showing the last one.
    const QList<QStringList> &cells = read.sheet.cells;
    // The column count is taken from the sheet's first row.
    const int columns = cells.isEmpty() ? 0 : int(cells.first().size());
    // Painting is paused while every cell is written, then turned back on below.
    MSFlexGrid1->setUpdatesEnabled(false);
    MSFlexGrid1->clearCells();
    MSFlexGrid1->setRows(int(cells.size()));
    MSFlexGrid1->setCols(columns);
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < columns; ++c)
            MSFlexGrid1->setTextMatrix(r, c, cells.at(r).at(c));
        // The sheet's first column is data like the others, not a row-number column.
        if (r > 0 && columns > 0)
            MSFlexGrid1->item(r - 1, 0)->setBackground(QBrush());
    }
    MSFlexGrid1->resizeColumnsToContents();
    MSFlexGrid1->setUpdatesEnabled(true);
    // Turns the sheet's first row into a count from 1: firstRow 2 makes the heading sheet row 3,
    // and grid row 1 is then reported as row 4.
    headingSheetRow_ = read.sheet.firstRow + 1;
    flgLeaves->hide();
    // Put back to "Excel Data" in case an earlier import had changed it to "Imported Data".
    lblExcelData->setText(QStringLiteral("Excel Data"));
}

void RateChartImportScreen::importFromButton()
{
    // The code is asked before anything else happens.
    if (!rateChartCodeGiven())
        return;
    // Moves the current cell to the first data row so the row check in importRateChart passes;
    // qMax keeps the column at 0 or more when no column is current.
    if (MSFlexGrid1->rows() > 1)
        MSFlexGrid1->setCurrent(1, qMax(0, MSFlexGrid1->col()));
    importRateChart();
}

void RateChartImportScreen::importFromGrid()
{
    // The grid replaces the whole chart, so a double-click is guarded like the button.
    if (MSFlexGrid1->row() != 1) {
        services::critical(kSelectSecondRow);
        return;
    }
    if (!rateChartCodeGiven())
        return;
    importRateChart();
}

void RateChartImportScreen::importRateChart()
{
    // A grid with only its heading row passes this check and is refused by checkChartSheet
    // instead.
    if (MSFlexGrid1->rows() > 1 && MSFlexGrid1->row() != 1) {
        services::critical(kSelectSecondRow);
        return;
    }
    // The whole grid is checked before anything is written, so a refusal leaves the chart
    // untouched.
    const ChartSheetCheck check = checkChartSheet(gridRows(*MSFlexGrid1), headingSheetRow_);
    if (!check.refusal.isEmpty()) {
        services::critical(check.refusal);
        return;
    }
    try {
        replaceRateChart(services::mainDb(), dtpEffectiveDate->date(), check.rows);
    } catch (...) {
        services::critical(services::currentFailureText(QStringLiteral("The rate chart was not imported")));
        return;
    }
    // On success the grid goes back to a single empty row and the worksheet name is cleared, so
    // the same sheet cannot be imported again without reloading it.
    MSFlexGrid1->clearCells();
    MSFlexGrid1->setRows(1);
    Combo1->setEditText(QString());
    services::plain(QStringLiteral("Data Successfully Imported"));
    flgLeaves->show();
    lblExcelData->setText(QStringLiteral("Imported Data"));
    // Reloaded so that the new effective date appears in the list.
    loadEffectiveDates();
}

void RateChartImportScreen::showRateChartReport()
{
    // The list must show a date, but the report is filled for the picker's date, which the list's
    // handler sets.
    if (cmbEffectiveDates->currentText().isEmpty()) {
        services::critical(QStringLiteral("Select Effective Date."));
        cmbEffectiveDates->setFocus();
        return;
    }
    // The bar is full while the report table is being filled.
    ProgressBar1->setValue(1);
    try {
        fillRateChartReport(services::mainDb(), dtpReportEffectiveDate->date());
    } catch (...) {
        // The bar goes back to empty before the error is shown.
        ProgressBar1->setValue(0);
        services::critical(services::currentErrorText());
        return;
    }
    ProgressBar1->setValue(0);
    // The template is opened only after the report table has been filled.
    ui::openReportTemplate(QStringLiteral("RATE_CHART"));
}

void registerRateChartScreens()
{
    ui::registerScreen(QStringLiteral("EXCEL_TO_ACCESS"),
                       {[] {
                            // Built without a parent and registered as a child screen.
                            auto *screen = new RateChartImportScreen;
                            screen->setObjectName(QStringLiteral("EXCEL_TO_ACCESS"));
                            // Queued, so load runs on a later turn of the event loop, after the
                            // factory has returned the screen; any failure in it goes through the
                            // guard.
                            QMetaObject::invokeMethod(screen, ui::guarded([screen] { screen->load(); }),
                                                      Qt::QueuedConnection);
                            return screen;
                        },
                        ui::ScreenKind::Child});
}

} // namespace settings
