/*
 * Drives the port settings screen through Qt Test. Each case builds a Site with fresh databases,
 * virtual serial lines and optional stored PORT_SETTINGS rows, then types, clicks or writes into
 * the combo boxes. It then compares the message texts the sandbox recorded, the rows storedRows
 * reads back, the box texts and which widget holds the focus. The checks that run on leaving a box
 * and those that run on Save are exercised apart: save and scaleModel first put the focus on a
 * button, so setEditText reaches the boxes without any leave check. registered works without a
 * Site and looks the screen up through the registry.
 */
#include "ui/screen_registry.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/schema.h"
#include "services/sql.h"
#include "settings/port_settings_screen.h"
#include "settings/register_port_settings.h"
#include "society.h"
#include "ui/grid.h"
#include "virtual_ports.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// Each private slot is a test function run in turn by QTEST_MAIN; a slot ending in _data only
// supplies rows for the slot of the same name, which runs once per row.
class PortSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void portList_data();
    void portList();
    void leaveChecks_data();
    void leaveChecks();
    void save_data();
    void save();
    void keyboardRunsThroughToSave();
    void clickOnAListEntry();
    void gridRowThenDelete_data();
    void gridRowThenDelete();
    void scaleModel_data();
    void scaleModel();
    void registered();
};

namespace {

// Both texts are compared whole against the recorded messages, so they must match the screen's
// wording character for character, trailing dots included.
const QString kPortSaved = u"Selected Port Already Saved. Delete The Existing And Try..."_s;
const QString kDeviceSaved = u"Selected Device Already Saved. Delete The Existing And Try..."_s;

// A fresh program folder with the start-up tables, serial lines linked as the given
// ports, the stored PORT_SETTINGS rows ("port|device|settings"), and the screen open.
struct Site {
    // Declared first so it is destroyed last: members go in reverse order, so the screen, then the
    // serial lines, are gone before the sandbox and its databases.
    harness::Sandbox sandbox;
    // One linked pair per requested port; open() stops at the first pair that does not report
    // ready.
    std::vector<std::unique_ptr<harness::VirtualPortPair>> lines;
    std::unique_ptr<settings::PortSettingsScreen> screen;

    // Returns false, after logging that pair's error text, as soon as one line cannot be made, so
    // QVERIFY(site.open(...)) ends the test before any screen exists.
    bool open(const QList<int> &ports, const QStringList &rows = {})
    {
        sandbox.openDatabases();
        // Both start-up schema groups run here, while registered() runs only the second.
        services::schema::startupGroup1(services::mainDb());
        services::schema::startupGroup2(services::mainDb());
        for (int n : ports) {
            lines.push_back(std::make_unique<harness::VirtualPortPair>(n));
            if (!lines.back()->isReady()) {
                qWarning().noquote() << lines.back()->errorText();
                return false;
            }
        }
        // Rows are written before the screen is built, so the grid tests find them on screen
        // without any reload.
        for (const QString &row : rows) {
            const QStringList v = row.split(u'|');
            harness::portSetting({.port = v.at(0).toDouble(), .device = v.at(1), .speed = v.at(2)});
        }
        screen = std::make_unique<settings::PortSettingsScreen>();
        screen->show();
        screen->activateWindow();
        // True only once the screen is the active window, which the focus and key-press checks
        // below rely on.
        return QTest::qWaitForWindowActive(screen.get());
    }

    // Widgets are found by object name and type; a name that matches no child gives a null
    // pointer.
    QComboBox *box(const QString &name) const { return screen->findChild<QComboBox *>(name); }
    QPushButton *button(const QString &name) const { return screen->findChild<QPushButton *>(name); }
    ui::Grid *grid(const QString &name) const { return screen->findChild<ui::Grid *>(name); }

    // The focus on a button, whose leaving checks nothing, so that the boxes can be
    // written as a grid click would write them.
    void focusOn(const QString &buttonName) const { button(buttonName)->setFocus(Qt::OtherFocusReason); }
};

// Reads PORT_SETTINGS in insertion order and formats each row exactly as Site rows are written, so
// expected and stored lists compare directly; the tests expect shortText to give "3" for a stored
// port 3.
QStringList storedRows()
{
    QStringList rows;
    QSqlQuery q = services::runSql(services::mainDb(),
                                   u"SELECT port_number, device_name, speed FROM PORT_SETTINGS ORDER BY rowid"_s);
    while (q.next())
        rows << services::shortText(q.value(0).toDouble()) + u'|' + q.value(1).toString() + u'|' +
                    q.value(2).toString();
    return rows;
}

// Port, device and speed texts, in the same order as the boxes column of save_data.
QStringList boxTexts(const Site &site)
{
    return {site.box(u"cmbComPortName"_s)->currentText(), site.box(u"cmbDevice"_s)->currentText(),
            site.box(u"cmbSpeed"_s)->currentText()};
}

// Takes the row as textMatrix counts it, with the heading at row 0, hence row - 1 for item(); the
// click lands on the cell's centre in the viewport, as a mouse click would.
void clickCell(ui::Grid *grid, int row, int col)
{
    const QRect cell = grid->visualItemRect(grid->item(row - 1, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// The second row links port 3 before port 1 to show the offered list is sorted, not kept in the
// order the lines were made.
void PortSettingsTest::portList_data()
{
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("no serial port: nothing offered") << QList<int>{} << QStringList{};
    QTest::newRow("linked ports in rising order") << QList<int>{3, 1} << QStringList{u"1"_s, u"3"_s};
}

// Besides the linked ports, the device, speed and model lists have fixed lengths (4, 11 and 22)
// whatever lines exist, and the port box starts with no current text.
void PortSettingsTest::portList()
{
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, offered);
    Site site;
    QVERIFY(site.open(lines));
    QComboBox *port = site.box(u"cmbComPortName"_s);
    QStringList items;
    for (int i = 0; i < port->count(); ++i)
        items << port->itemText(i);
    QCOMPARE(items, offered);
    QCOMPARE(port->currentText(), QString());
    QCOMPARE(site.box(u"cmbDevice"_s)->count(), 4);
    QCOMPARE(site.box(u"cmbSpeed"_s)->count(), 11);
    QCOMPARE(site.box(u"cmbWeighingMachineModel"_s)->count(), 22);
}

// stored uses the Site row format; keys are typed into the box and then Tab is pressed; textAfter
// is the box text once the focus has tried to leave.
void PortSettingsTest::leaveChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message"); // empty: accepted, the focus moves on
    QTest::addColumn<QString>("textAfter");

    const QStringList none;
    const QStringList display{u"3|DISPLAY|9600,n,8,1"_s};
    const QStringList fat{u"1|FAT|2400,n,8,1"_s};
    const QString port = u"cmbComPortName"_s, device = u"cmbDevice"_s, speed = u"cmbSpeed"_s,
                  model = u"cmbWeighingMachineModel"_s;
    QTest::newRow("free port") << port << none << "3"
                               << ""
                               << "3";
    QTest::newRow("empty port") << port << none << ""
                                << ""
                                << "";
    QTest::newRow("port already stored is emptied") << port << display << "3" << kPortSaved << "";
    QTest::newRow("port without a line") << port << none << "5"
                                         << "Port Not Available"
                                         << "";
    QTest::newRow("port with a bracket") << port << none << "3)"
                                         << "Port Number Must Be A Number"
                                         << "";
    QTest::newRow("port with two points") << port << none << "1.2.3"
                                          << "Port Number Must Be A Number"
                                          << "";
    QTest::newRow("port with a fraction") << port << none << "1.5"
                                          << "Port Not Available"
                                          << "";
    // A port or device refused as already stored is emptied, so the operator must type it again.
    QTest::newRow("device already stored is emptied") << device << fat << "FAT" << kDeviceSaved << "";
    // Only an exact stored name counts as taken: FAT2 passes next to a stored FAT.
    QTest::newRow("other device beside a stored one") << device << fat << "FAT2"
                                                      << ""
                                                      << "FAT2";
    QTest::newRow("device outside the list") << device << none << "XYZ"
                                             << "Select FAT Or weighing"
                                             << "";
    QTest::newRow("listed speed") << speed << none << "2400"
                                  << ""
                                  << "2400";
    // Unlike refused ports and devices, a refused speed or model keeps its text in the box.
    QTest::newRow("speed outside the list keeps its text") << speed << none << "9601"
                                                           << "Invalid Speed"
                                                           << "9601";
    QTest::newRow("listed model") << model << none << "Essae-PPD"
                                  << ""
                                  << "Essae-PPD";
    QTest::newRow("model typed by hand") << model << none << "Satwik-20KG"
                                         << ""
                                         << "Satwik-20KG";
    QTest::newRow("model outside the list") << model << none << "Satwik-21"
                                            << "Must Be In The List"
                                            << "Satwik-21";
    // An empty model is refused, while an empty port passes its leave check.
    QTest::newRow("empty model") << model << none << ""
                                 << "Must Be In The List"
                                 << "";
}

// The box gets the focus with a Tab reason, the keys are typed, then Tab is pressed; the leave
// check runs on that focus change.
void PortSettingsTest::leaveChecks()
{
    QFETCH(QString, box);
    QFETCH(QStringList, stored);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, textAfter);

    Site site;
    QVERIFY(site.open({1, 3}, stored));
    QComboBox *field = site.box(box);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, keys);
    QTest::keyClick(field, Qt::Key_Tab);

    QCOMPARE(site.sandbox.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(site.sandbox.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(field->currentText(), textAfter);
    // The focus stays in the box exactly when a message was shown; otherwise Tab moves it on.
    QCOMPARE(QApplication::focusWidget() == field, !message.isEmpty());
    // Leaving a box never writes the table, whatever the check decided.
    QCOMPARE(storedRows(), stored);
}

// After a good save all three boxes are empty; after a refusal a missing or unlisted speed keeps
// its text, a bad port number or device empties only that box, and a duplicate port or device
// empties all three.
void PortSettingsTest::save_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("boxes"); // port, device, speed as written into the boxes
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QStringList>("boxesAfter");
    QTest::addColumn<QString>("focus"); // the box that has the focus after a refusal

    const QStringList none;
    const QStringList empty{u""_s, u""_s, u""_s};
    const QStringList fat{u"1|FAT|2400,n,8,1"_s};
    const QStringList display{u"3|DISPLAY|9600,n,8,1"_s};
    QTest::newRow("display board on port 3")
        << none << QStringList{"3", "DISPLAY", "9600"} << "" << display << empty << "";
    QTest::newRow("port 3 beside a stored FAT")
        << fat << QStringList{"3", "DISPLAY", "9600"} << "" << (fat + display) << empty << "";
    QTest::newRow("no port") << none << QStringList{"", "FAT", "9600"} << "Select Port Number" << none
                             << QStringList{"", "FAT", "9600"} << "cmbComPortName";
    QTest::newRow("no device") << none << QStringList{"3", "", "9600"} << "Select Device" << none
                               << QStringList{"3", "", "9600"} << "cmbDevice";
    QTest::newRow("no speed") << none << QStringList{"3", "FAT", ""} << "Select Speed" << none
                              << QStringList{"3", "FAT", ""} << "cmbSpeed";
    // The duplicate is written while the focus is on Save, so no leave check caught it and Save
    // itself must refuse it.
    QTest::newRow("port stored meanwhile: all three emptied")
        << display << QStringList{"3", "FAT", "2400"} << kPortSaved << display << empty << "cmbComPortName";
    QTest::newRow("device stored meanwhile: all three emptied")
        << fat << QStringList{"3", "FAT", "9600"} << kDeviceSaved << fat << empty << "cmbDevice";
    QTest::newRow("port that is no number")
        << none << QStringList{"(3", "FAT", "9600"} << "Port Number Must Be A Number" << none
        << QStringList{"", "FAT", "9600"} << "cmbComPortName";
    QTest::newRow("device outside the list") << none << QStringList{"3", "fat", "9600"} << "Select FAT Or weighing"
                                             << none << QStringList{"3", "", "9600"} << "cmbDevice";
    QTest::newRow("speed outside the list") << none << QStringList{"3", "FAT", "9601"} << "Invalid Speed" << none
                                            << QStringList{"3", "FAT", "9601"} << "cmbSpeed";
}

// The focus goes to Save first so the three setEditText calls trigger no box's leave check; only
// the checks run by the click remain.
void PortSettingsTest::save()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QStringList, boxesAfter);
    QFETCH(QString, focus);

    Site site;
    QVERIFY(site.open({1, 3}, stored));
    site.focusOn(u"cmdSaveSettings"_s);
    site.box(u"cmbComPortName"_s)->setEditText(boxes.at(0));
    site.box(u"cmbDevice"_s)->setEditText(boxes.at(1));
    site.box(u"cmbSpeed"_s)->setEditText(boxes.at(2));
    QTest::mouseClick(site.button(u"cmdSaveSettings"_s), Qt::LeftButton);

    // Every refusal shows exactly one message, and a good save shows none.
    QCOMPARE(site.sandbox.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(storedRows(), rowsAfter);
    QCOMPARE(boxTexts(site), boxesAfter);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), site.box(focus));
    // The grid shows the table as stored, by device.
    ui::Grid *grid = site.grid(u"flgPortSettings"_s);
    QCOMPARE(grid->textMatrix(0, 2), u"Conncected Device"_s);
    // One heading row plus one per stored row, but never fewer than 2, so an empty table still
    // shows a blank data row: no rows gives 2, two rows give 3.
    QCOMPARE(grid->rows(), qMax(2, int(rowsAfter.size()) + 1));
}

// The operator's way: type, Enter, type, Enter, type, Enter lands on Save, Enter saves.
void PortSettingsTest::keyboardRunsThroughToSave()
{
    Site site;
    QVERIFY(site.open({3}));
    QComboBox *port = site.box(u"cmbComPortName"_s);
    QComboBox *device = site.box(u"cmbDevice"_s);
    QComboBox *speed = site.box(u"cmbSpeed"_s);
    port->setFocus(Qt::TabFocusReason);
    // The empty port passes its leave check (see the "empty port" row), yet Enter does not move on
    // until something is typed.
    QTest::keyClick(port, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), port); // nothing typed, Enter stays
    QTest::keyClicks(port, u"3"_s);
    QTest::keyClick(port, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), device);
    QTest::keyClicks(device, u"dis"_s); // completed from the list
    QCOMPARE(device->currentText(), u"DISPLAY"_s);
    QTest::keyClick(device, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), speed);
    QTest::keyClicks(speed, u"9600"_s);
    QTest::keyClick(speed, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), site.button(u"cmdSaveSettings"_s));
    // Enter on the focused Save button saves; the boxes empty and the new row becomes grid row 1,
    // with port, device and settings in columns 1 to 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(site.sandbox.messageTexts(), QStringList{});
    QCOMPARE(storedRows(), QStringList{u"3|DISPLAY|9600,n,8,1"_s});
    QCOMPARE(boxTexts(site), (QStringList{u""_s, u""_s, u""_s}));
    ui::Grid *grid = site.grid(u"flgPortSettings"_s);
    QCOMPARE(grid->textMatrix(1, 1), u"3"_s);
    QCOMPARE(grid->textMatrix(1, 2), u"DISPLAY"_s);
    QCOMPARE(grid->textMatrix(1, 3), u"9600,n,8,1"_s);
}

// The list under each box is always shown; a click on an entry fills the box as a
// click on the box itself would give it the focus, after the box left has been checked.
void PortSettingsTest::clickOnAListEntry()
{
    Site site;
    QVERIFY(site.open({3}));
    QComboBox *device = site.box(u"cmbDevice"_s);
    // cmbDeviceList is the list shown under the device box; entry 1, the second, is FAT2, as the
    // later check on the box text confirms.
    auto *list = site.screen->findChild<QListView *>(u"cmbDeviceList"_s);
    QVERIFY(list);
    // Clicked through the window, as the desktop delivers a click.
    const QPoint fat2 =
        list->viewport()->mapTo(site.screen.get(), list->visualRect(list->model()->index(1, 0)).center());
    // The click goes to the window handle at the entry's point mapped into window coordinates, so
    // Qt routes it through the window as a desktop click rather than straight to the list.
    const auto click = [&] { QTest::mouseClick(site.screen->windowHandle(), Qt::LeftButton, {}, fat2); };

    // A refused port keeps the focus: the click does not reach the list.
    QComboBox *port = site.box(u"cmbComPortName"_s);
    port->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(port, u"7"_s);
    click();
    QCOMPARE(site.sandbox.messageTexts(), QStringList{u"Port Not Available"_s});
    QCOMPARE(QApplication::focusWidget(), port);
    QCOMPARE(device->currentText(), QString());

    // The refusal emptied the port box, so this types a plain 3, which passes; the same click now
    // reaches the list, filling FAT2 and moving the focus there, with no second message.
    QTest::keyClicks(port, u"3"_s);
    click();
    QCOMPARE(device->currentText(), u"FAT2"_s);
    QCOMPARE(QApplication::focusWidget(), device);
    QCOMPARE(site.sandbox.messageTexts().size(), 1);
}

void PortSettingsTest::gridRowThenDelete_data()
{
    QTest::addColumn<QString>("speedEdit"); // written into the speed box after the click; empty: none
    QTest::addColumn<QStringList>("rowsAfter");
    // Rows are stored with DISPLAY first; Command1 deletes the row matching the three boxes
    // exactly, so a shortened speed or an upper-case N leaves both rows.
    const QStringList rows{u"3|DISPLAY|9600,n,8,1"_s, u"1|FAT|2400,n,8,1"_s};
    QTest::newRow("the clicked row goes, the other stays") << "" << QStringList{rows.at(0)};
    QTest::newRow("a changed speed matches no row") << "2400" << rows;
    QTest::newRow("the settings string in other case matches no row") << "2400,N,8,1" << rows;
}

void PortSettingsTest::gridRowThenDelete()
{
    QFETCH(QString, speedEdit);
    QFETCH(QStringList, rowsAfter);
    Site site;
    QVERIFY(site.open({1, 3}, {u"3|DISPLAY|9600,n,8,1"_s, u"1|FAT|2400,n,8,1"_s}));
    ui::Grid *grid = site.grid(u"flgPortSettings"_s);
    QCOMPARE(grid->textMatrix(2, 2), u"FAT"_s); // by device: DISPLAY, then FAT
    clickCell(grid, 2, 2);
    // A grid click copies the row into the boxes, the speed box taking the full settings string.
    QCOMPARE(boxTexts(site), (QStringList{u"1"_s, u"FAT"_s, u"2400,n,8,1"_s}));
    if (!speedEdit.isEmpty())
        site.box(u"cmbSpeed"_s)->setEditText(speedEdit);
    // Command1 shows no message in any case, even when no row matched, and empties the boxes
    // either way.
    QTest::mouseClick(site.button(u"Command1"_s), Qt::LeftButton);

    QCOMPARE(site.sandbox.messageTexts(), QStringList{});
    QCOMPARE(storedRows(), rowsAfter);
    QCOMPARE(boxTexts(site), (QStringList{u""_s, u""_s, u""_s}));
    // No qMax is needed here, because every case keeps at least one stored row.
    QCOMPARE(grid->rows(), int(rowsAfter.size()) + 1);
}

void PortSettingsTest::scaleModel_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QString>("weighingModel");
    // stored are the WEIGHING_MODEL rows before the save; weighingModel is the app-state value
    // expected after it; a refusal leaves both the table and the app state as they were.
    QTest::newRow("first save adds the row") << QStringList{} << "Satwik-20KG"
                                             << "" << QStringList{"Satwik-20KG"} << "Satwik-20KG";
    QTest::newRow("second save replaces the name") << QStringList{"Essae"} << "REIL-Old"
                                                   << "" << QStringList{"REIL-Old"} << "REIL-Old";
    QTest::newRow("empty box") << QStringList{"Essae"} << ""
                               << "Select Weighing Machine Model" << QStringList{"Essae"} << "Essae";
    QTest::newRow("name outside the list") << QStringList{} << "essae"
                                           << "Must Be In The List" << QStringList{} << "Satwik";
}

void PortSettingsTest::scaleModel()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QString, weighingModel);

    Site site;
    QVERIFY(site.open({}));
    for (const QString &model : stored)
        harness::weighingModel(model);
    // The app state is seeded to match the table, or a default name when the table is empty; the
    // grid is then reloaded because the rows were added after the screen was built.
    services::appState().weighingModel = stored.isEmpty() ? u"Satwik"_s : stored.first();
    site.screen->loadWeighingModelGrid();

    QComboBox *model = site.box(u"cmbWeighingMachineModel"_s);
    site.focusOn(u"Command2"_s);
    // Written as typed, but without passing through the box's own leave-check: Save
    // checks again.
    model->setEditText(keys);
    // Command2 saves the model: at most one row is kept, so a second save replaces the stored name
    // rather than adding another.
    QTest::mouseClick(site.button(u"Command2"_s), Qt::LeftButton);

    QCOMPARE(site.sandbox.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QStringList rows;
    QSqlQuery q = services::runSql(services::mainDb(), u"SELECT device_name FROM WEIGHING_MODEL ORDER BY rowid"_s);
    while (q.next())
        rows << q.value(0).toString();
    QCOMPARE(rows, rowsAfter);
    QCOMPARE(services::appState().weighingModel, weighingModel);
    ui::Grid *grid = site.grid(u"flgWeighingMachineModel"_s);
    // value(0) gives an empty string when no row exists, so an empty table must show a blank first
    // grid row.
    QCOMPARE(grid->textMatrix(1, 1), rowsAfter.value(0));
    QCOMPARE(grid->textMatrix(0, 1), u"Weighing Machine Model"_s);
    // After a good save the box is emptied; after a refusal the focus is put back on it.
    if (message.isEmpty())
        QCOMPARE(model->currentText(), QString());
    else
        QCOMPARE(QApplication::focusWidget(), model);
}

// Only start-up group 2 runs before the screen is asked for by name from the registry; a second
// request must return the same widget, and every named child of the form must exist.
void PortSettingsTest::registered()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    services::schema::startupGroup2(services::mainDb());
    settings::registerPortSettingsScreens();
    QWidget *screen = ui::showScreen(u"VIEW_SERIAL_PORTS"_s);
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), u"VIEW_SERIAL_PORTS"_s);
    QCOMPARE(screen->windowTitle(), u"PORT SETTINGS FOR DIRECT DATA CAPTURE FROM WEIGHING AND FAT MACHINES"_s);
    QCOMPARE(ui::showScreen(u"VIEW_SERIAL_PORTS"_s), screen); // one instance
    for (const char *name : {"Frame1", "Label8", "Label1", "Label2", "Label3", "cmbComPortName", "cmbDevice",
                             "cmbSpeed", "cmbWeighingMachineModel", "cmdSaveSettings", "Command1", "Command2",
                             "flgPortSettings", "flgWeighingMachineModel", "cmdExit"})
        QVERIFY2(screen->findChild<QWidget *>(QLatin1String(name)), name);
    // The registry returned a plain pointer, so the test deletes the screen itself before the
    // sandbox goes.
    delete screen;
}

// QTEST_MAIN creates the QApplication and runs every slot; the .moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(PortSettingsTest)
#include "tst_port_settings.moc"
