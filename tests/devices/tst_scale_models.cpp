// The scale model table: every model name in every screen's column, the empty buffer of
// each rule, the worked examples of the scales' records, Tulaman_150's bracketed record,
// the timer's going on and the tare command.

#include "devices/scale_models.h"

#include <QHash>
#include <QTest>

using devices::ScaleReading;
using devices::ScaleScreen;

// Registers the enum with Qt's meta-type system so that QTest::addColumn<ScaleScreen> and QFETCH
// can carry a screen through the data tables of readings, tulamanRecord and their rows.
Q_DECLARE_METATYPE(ScaleScreen)

namespace {

// The labels only name rows ("Satwik in LK"), but the keys are also the screens readings_data
// walks for every model name, so a screen added here adds one kStream row per name. QHash gives
// its keys in no set order, so the order of those rows among screens is not fixed.
const QHash<ScaleScreen, QString> kColumnNames{{ScaleScreen::Ekomilk, QStringLiteral("E")},
                                               {ScaleScreen::EkomilkNew, QStringLiteral("Y")},
                                               {ScaleScreen::Indiz, QStringLiteral("I")},
                                               {ScaleScreen::LactoscanMilkco, QStringLiteral("LK")}};

// Builds a reading that was taken; the brace order is taken, value, ltrsWrites, as readings()
// compares them. Rows that expect nothing taken spell out {false, ...} instead.
ScaleReading reading(const QString &value, const QStringList &writes)
{
    return {true, value, writes};
}

// One buffer that every rule cuts differently: a scale record with "lt" in its first
// twelve characters and digits at its end.
//   X+0012.340 lt9876543
const QString kStream = QStringLiteral("X+0012.340 lt9876543");
// kStream is twenty characters, so its last six are "876543"; the default rule gives that as the
// value and writes it twice.
const ScaleReading kDefault = reading(QStringLiteral("876543"), {QStringLiteral("876543"), QStringLiteral("876543")});

// The screens on which one model name has its own rule, and what that rule yields on kStream.
struct Column {
    QList<ScaleScreen> screens;
    ScaleReading result;
};

// What each name gives on kStream in the columns that know it; every other column
// takes its default (the rounded value of the last six characters).
const QList<std::pair<QString, Column>> &knownColumns()
{
    using S = ScaleScreen;
    // LactoscanMilkco is left out, so on that screen every name but Satwik falls back to kDefault.
    const QList<S> eyi{S::Ekomilk, S::EkomilkNew, S::Indiz};
    // Built once on first call and handed out by reference. A name not listed here, or listed
    // without the screen, expects kDefault: "Satwik-20KG" names only E and I, so "Satwik-20KG in
    // Y" expects "876543". Essae-New is not taken, and its value is kStream's first twelve
    // characters, "X+0012.340 l".
    static const QList<std::pair<QString, Column>> table{
        {"Satwik", {{S::Ekomilk, S::EkomilkNew, S::Indiz, S::LactoscanMilkco}, reading("876543", {"8765.4"})}},
        {"Satwik-Old", {eyi, reading("76543", {"765.4"})}},
        {"Satwik-New", {eyi, reading("76543", {"7654.3"})}},
        {"Satwik-150KG", {eyi, reading("876543", {"876.5"})}},
        {"Satwik-Other", {eyi, reading("6543", {"654.3"})}},
        {"Satwik-20KG", {{S::Ekomilk, S::Indiz}, reading(kStream, {"X+.0"})}},
        {"Tulaman", {eyi, reading("6543", {"654.3"})}},
        {"Everest", {eyi, reading("76543", {"765.4"})}},
        {"Others", {eyi, kDefault}},
        {"Essae", {eyi, reading("876543", {"876.4", "76.4"})}},
        {"Essae-Old", {eyi, reading("876543", {"876.4"})}},
        {"REIL", {{S::EkomilkNew}, reading("876543", {"876.4", "76.4"})}},
        {"REIL-Old", {{S::EkomilkNew}, reading("876543", {"876.4"})}},
        {"Rainbow", {{S::EkomilkNew}, reading("40 lt9876543", {"40 lt98"})}},
        {"Grace", {{S::EkomilkNew}, reading("876543", {"76543"})}},
        {"Prompt", {{S::EkomilkNew}, reading("76543", {"76543"})}},
        {"T-LORV", {{S::EkomilkNew}, reading("+0012.", {"+0012."})}},
        {"Essae-New", {{S::EkomilkNew}, {false, "X+0012.340 l", {}}}},
        {"Essae-PPD", {{S::EkomilkNew}, reading("X+0012.340 ", {"X+0012.3"})}},
        {"Essae-Onclick", {{S::EkomilkNew}, reading("X+0012.340 lt987654", {"X+0012.340 lt987654"})}},
        {"Essae-Click-CDG", {{S::EkomilkNew}, reading("+0012.340 lt9876543", {"+0012.340 lt987654"})}},
        {"Tulaman_150", {eyi, {false, {}, {}}}},
        {"DELMORAST", {{S::Indiz}, {false, {}, {}}}},
    };
    return table;
}

} // namespace

// Each _data slot fills the table that QTest then runs through the slot of the same name, once per
// row.
class ScaleModelsTest : public QObject {
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
    void tulamanRecord_data();
    void tulamanRecord();
    void timerGoesOn_data();
    void timerGoesOn();
    void tareCommand_data();
    void tareCommand();
    void theNamesAreTheList();
};

// One table: every model name in every screen's column on one stream, then the empty
// buffer of each rule and the scales' own records.
void ScaleModelsTest::readings_data()
{
    // clang-format off
    QTest::addColumn<QString>("model");
    QTest::addColumn<ScaleScreen>("screen");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("writes");
    // "Acme" is in no list and "satwik" differs from "Satwik" only in case; the match below is
    // exact, so both expect kDefault on every screen. With the list's 23 names that makes 25 names
    // times four screens, 100 rows.
    QStringList names = devices::scaleModelNames();
    names << QStringLiteral("Acme") << QStringLiteral("satwik");
    for (const QString &name : names) {
        // The four screens of kColumnNames, each giving its own row for this name.
        for (const ScaleScreen screen : kColumnNames.keys()) {
            ScaleReading expected = kDefault;
            // Table names are distinct, so at most one entry matches; a missing name or screen
            // leaves kDefault in place.
            for (const auto &[known, column] : knownColumns()) {
                if (known == name && column.screens.contains(screen))
                    expected = column.result;
            }
            // Every row of this loop reads the same kStream, so rules differ only in how they cut
            // it.
            QTest::addRow("%s in %s", qPrintable(name), qPrintable(kColumnNames.value(screen))) << name << screen << kStream << expected.taken << expected.value << expected.ltrsWrites;
        }
    }

    // Short aliases for the hand-written rows below.
    const auto E = ScaleScreen::Ekomilk, Y = ScaleScreen::EkomilkNew, I = ScaleScreen::Indiz,
               LK = ScaleScreen::LactoscanMilkco;
    // A default-constructed QString serves as the empty buffer in the rows that follow.
    const QString none;
    const QStringList zeroPointZero{QStringLiteral("0.0")};

    // An empty buffer, or the one blank a buffer starts with, reads as 0 where the row
    // says so.
    for (const char *model :
         {"Satwik", "Satwik-Old", "Satwik-New", "Satwik-150KG", "Satwik-Other", "Tulaman", "Everest"})
        for (const QString &buffer : {QString(), QStringLiteral(" ")})
            QTest::addRow("%s, buffer \"%s\"", model, qPrintable(buffer)) << model << E << buffer << true << "0" << zeroPointZero;
    // Satwik-20KG has its own rule only on E and I, so its empty case is checked on I.
    QTest::newRow("Satwik-20KG empty") << "Satwik-20KG" << I << none << true << "0" << zeroPointZero;
    QTest::newRow("Rainbow empty") << "Rainbow" << Y << none << true << "0" << QStringList{"0"};
    // The default rule on an empty buffer takes an empty value yet writes "0" twice, unlike the
    // zero rule, whose value is "0".
    QTest::newRow("rounded value empty") << "Others" << E << none << true << "" << QStringList{"0", "0"};
    // Essae and REIL write a lone point and then an empty text when there is nothing to cut.
    QTest::newRow("Essae empty") << "Essae" << E << none << true << "" << QStringList{".", ""};
    QTest::newRow("REIL empty") << "REIL" << Y << none << true << "" << QStringList{".", ""};
    QTest::newRow("Essae-Old empty is a lone point") << "Essae-Old" << I << none << true << "" << QStringList{"."};
    QTest::newRow("REIL-Old empty") << "REIL-Old" << Y << none << true << "" << QStringList{"."};
    QTest::newRow("Prompt empty") << "Prompt" << Y << none << true << "" << QStringList{""};
    QTest::newRow("Grace empty") << "Grace" << Y << none << true << "" << QStringList{""};
    QTest::newRow("T-LORV empty") << "T-LORV" << Y << none << true << "" << QStringList{""};
    QTest::newRow("Essae-PPD empty") << "Essae-PPD" << Y << none << true << "" << QStringList{""};
    QTest::newRow("Essae-Onclick empties the box") << "Essae-Onclick" << Y << none << true << "" << QStringList{""};
    // Taken, but no write at all, so the litres box keeps what it held; Essae-New below is not
    // taken.
    QTest::newRow("Essae-Click-CDG keeps the box") << "Essae-Click-CDG" << Y << none << true << "" << QStringList{};
    QTest::newRow("Essae-New waits for its record") << "Essae-New" << Y << none << false << "" << QStringList{};
    // On LK, Satwik writes "." on an empty buffer and " . " around a single blank instead of
    // reading 0.
    QTest::newRow("Lactoscan Satwik has no zero rule") << "Satwik" << LK << none << true << "" << QStringList{"."};
    QTest::newRow("Lactoscan Satwik on the first blank") << "Satwik" << LK << " " << true << " " << QStringList{" . "};

    // Records as the scales send them.
    QTest::newRow("Satwik record ends the buffer") << "Satwik" << E << "002500002500" << true << "002500" << QStringList{"0025.0"};
    // Eleven characters still give a six-character value, "000250", which is written "0002.5".
    QTest::newRow("Satwik one character short") << "Satwik" << E << "00250000250" << true << "000250" << QStringList{"0002.5"};
    // Essae writes the value without its last digit ("012.3") and then a shorter form ("12.3");
    // Essae-Old writes only the first.
    QTest::newRow("Essae on A012.35") << "Essae" << E << "xA012.35" << true << "012.35" << QStringList{"012.3", "12.3"};
    QTest::newRow("Essae-Old on A012.35") << "Essae-Old" << E << "xA012.35" << true << "012.35" << QStringList{"012.3"};
    // On Y each leading character removed shortens the value by one; at four characters the value
    // ".35" is written "..3", with two points.
    QTest::newRow("Essae six characters") << "Essae-Old" << Y << "012.35" << true << "12.35" << QStringList{"12.3"};
    QTest::newRow("Essae five characters") << "Essae-Old" << Y << "12.35" << true << "2.35" << QStringList{"2.3"};
    QTest::newRow("Essae four characters") << "Essae-Old" << Y << "2.35" << true << ".35" << QStringList{"..3"};
    // Essae-New's value runs through the first "lt", and its write drops the sign: "0012.3".
    QTest::newRow("Essae-New lt record") << "Essae-New" << Y << "+0012.340 lt+0012.340 lt" << true << "+0012.340 lt" << QStringList{"0012.3"};
    // Essae-PPD's value stops before the "lt"; without a point the digits are written as they
    // stand, and without any "lt" both the value and the write are empty.
    QTest::newRow("Essae-PPD lt record") << "Essae-PPD" << Y << "+0012.340 lt+0012.340 lt" << true << "+0012.340 " << QStringList{"+0012.3"};
    QTest::newRow("Essae-PPD without a point") << "Essae-PPD" << Y << "00125 lt" << true << "00125 " << QStringList{"00125"};
    QTest::newRow("Essae-PPD without lt") << "Essae-PPD" << Y << "0012.5" << true << "" << QStringList{""};
    // The last six characters "x34.56" are no number, and the rows show such a value written as
    // "0" twice.
    QTest::newRow("rounded value of a damaged record") << "Others" << I << "12x34.56" << true << "x34.56" << QStringList{"0", "0"};
    // 12.25 to one decimal gives 12.2, not 12.3.
    QTest::newRow("rounded value, ties to even") << "Acme" << E << "012.25" << true << "012.25" << QStringList{"12.25", "12.2"};
    // A name known on other screens but not on this one takes the default: the last six characters
    // "012.34" are written "12.34" and "12.3".
    QTest::newRow("Satwik-20KG name unknown on Y") << "Satwik-20KG" << Y << "0012.34" << true << "012.34" << QStringList{"12.34", "12.3"};
    QTest::newRow("REIL unknown on E") << "REIL" << E << "0012.34" << true << "012.34" << QStringList{"12.34", "12.3"};
    QTest::newRow("DELMORAST unknown on Y") << "DELMORAST" << Y << "0012.34" << true << "012.34" << QStringList{"12.34", "12.3"};
    // On Indiz DELMORAST takes nothing, whatever the buffer.
    QTest::newRow("DELMORAST on Indiz reads nothing") << "DELMORAST" << I << "0012.34" << false << "" << QStringList{};
    // clang-format on
}

// One parse per row; all three fields must match, so a right value with wrong writes still fails.
void ScaleModelsTest::readings()
{
    QFETCH(QString, model);
    QFETCH(ScaleScreen, screen);
    QFETCH(QString, buffer);
    QFETCH(bool, taken);
    QFETCH(QString, value);
    QFETCH(QStringList, writes);
    const ScaleReading r = devices::parseScaleReading(model, screen, buffer);
    QCOMPARE(r.taken, taken);
    QCOMPARE(r.value, value);
    QCOMPARE(r.ltrsWrites, writes);
}

// stream is fed one character at a time; buffer is what the frame keeps; litres is the single
// write expected from it.
void ScaleModelsTest::tulamanRecord_data()
{
    // clang-format off
    QTest::addColumn<ScaleScreen>("screen");
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("litres");
    // Characters before the opening bracket ("99") are dropped; four digits read as ddd.d: "0125"
    // becomes "012.5".
    QTest::newRow("E reads ddd.d") << ScaleScreen::Ekomilk << "99[0125]" << "[0125]" << "012.5";
    QTest::newRow("Y reads ddd.d") << ScaleScreen::EkomilkNew << "[0125]" << "[0125]" << "012.5";
    // Indiz reads five digits as dddd.d, "01250" becoming "0125.0"; with only four digits the
    // bracket itself lands in the write, "[012.5".
    QTest::newRow("I reads dddd.d") << ScaleScreen::Indiz << "x[01250]" << "[01250]" << "0125.0";
    QTest::newRow("I on a short record") << ScaleScreen::Indiz << "[0125]" << "[0125]" << "[012.5";
    // A second opening bracket inside a record is kept in the buffer, and the reading still comes
    // out "012.5".
    QTest::newRow("an opening inside the record stays") << ScaleScreen::Ekomilk << "[01[0125]" << "[01[0125]" << "012.5";
    QTest::newRow("a closing outside a record is dropped") << ScaleScreen::Ekomilk << "]][0300]" << "[0300]" << "030.0";
    // clang-format on
}

// Characters the frame drops never reach the buffer; exactly one record must complete, and the
// frame must be back in its "InActive" state afterwards.
void ScaleModelsTest::tulamanRecord()
{
    QFETCH(ScaleScreen, screen);
    QFETCH(QString, stream);
    QFETCH(QString, buffer);
    QFETCH(QString, litres);
    devices::RecordFrame state = devices::tulamanFrame();
    QString kept;
    int completed = 0;
    for (const QChar c : stream) {
        const auto step = state.take(c);
        if (step != devices::RecordFrame::Step::Dropped)
            kept = devices::appendReceived(kept, c);
        if (step == devices::RecordFrame::Step::Completed)
            ++completed;
    }
    QCOMPARE(completed, 1);
    QCOMPARE(state.stateText(), QStringLiteral("InActive"));
    QCOMPARE(kept, buffer);
    const ScaleReading r = devices::tulamanRecordReading(screen, kept);
    QVERIFY(r.taken);
    QCOMPARE(r.ltrsWrites, QStringList{litres});
}

void ScaleModelsTest::timerGoesOn_data()
{
    // clang-format off
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<bool>("goesOn");
    // Satwik stops after one reading; the Essae click models read on every tick; Essae-New keeps
    // reading until its "lt" record has arrived, matching the row where it is not yet taken.
    QTest::newRow("Satwik reads once") << "Satwik" << "002500" << false;
    QTest::newRow("Essae-Onclick reads at every tick") << "Essae-Onclick" << "12.5" << true;
    QTest::newRow("Essae-Click-CDG reads at every tick") << "Essae-Click-CDG" << "" << true;
    QTest::newRow("Essae-New before its record") << "Essae-New" << "0012.3" << true;
    QTest::newRow("Essae-New once its record came") << "Essae-New" << "+0012.340 lt" << false;
    // clang-format on
}

void ScaleModelsTest::timerGoesOn()
{
    QFETCH(QString, model);
    QFETCH(QString, buffer);
    QFETCH(bool, goesOn);
    // Parsed on EkomilkNew, the only screen on which the Essae variants have rules of their own in
    // knownColumns.
    QCOMPARE(devices::keepsReading(model, devices::parseScaleReading(model, ScaleScreen::EkomilkNew, buffer)), goesOn);
}

void ScaleModelsTest::tareCommand_data()
{
    // clang-format off
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("command");
    // Only the exact name "Everest" gets "T"; "everest" in lower case gets the "t" of every other
    // model.
    QTest::newRow("Everest") << "Everest" << QByteArray("T");
    QTest::newRow("Satwik") << "Satwik" << QByteArray("t");
    QTest::newRow("names compare exactly") << "everest" << QByteArray("t");
    // clang-format on
}

void ScaleModelsTest::tareCommand()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, command);
    QCOMPARE(devices::tareCommand(model), command);
}

void ScaleModelsTest::theNamesAreTheList()
{
    // The list holds 23 names and ends with "Satwik-20KG"; readings_data builds its rows from this
    // same list.
    QCOMPARE(devices::scaleModelNames().size(), 23);
    QCOMPARE(devices::scaleModelNames().last(), QStringLiteral("Satwik-20KG"));
    QVERIFY(devices::scaleModelNames().contains(devices::kTulaman150));
}

// Runs without a QApplication; nothing here opens a widget.
QTEST_APPLESS_MAIN(ScaleModelsTest)
#include "tst_scale_models.moc"
