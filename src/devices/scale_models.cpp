#include "devices/scale_models.h"

#include "services/numbers.h"

namespace devices {
namespace {

using Screen = ScaleScreen;

enum class Rule {
    DecimalCut,    // V = last n of B; litres = DecimalCut(V, a, t)
    Satwik20,      // V = last 44 of B; litres = DecimalCut(first 6 of V, 2, 3)
    Rounded,       // V = last 6 of B; its number, then that number to one decimal
    Essae,         // GradedCut, then its text without the first character
    EssaeOld,      // GradedCut
    Rainbow,       // V = last 12 of B; litres = first 7 of V
    Grace,         // V = last 6 of B; litres = last 5 of V
    Prompt,        // V = last 5 of B; litres = V
    TLorv,         // V = last 6 of the first 7 of B; litres = V
    EssaeNew,      // V = first 12 of B; the "lt" record when V ends in "lt"
    EssaePpd,      // V = B before its first "lt"; the "lt" record
    EssaeOnclick,  // V = B without its last character; litres = V
    EssaeClickCdg, // V = B without its first character; litres = V without its last
    Bracketed,     // the "[...]" record gives the litres
    NoReading,     // DELMORAST on the Indiz screen: the litres are typed
};

// The columns of the table, as a set of screens.
constexpr unsigned columnOf(Screen screen)
{
    return 1u << unsigned(screen);
}
constexpr unsigned E = columnOf(Screen::Ekomilk), Y = columnOf(Screen::EkomilkNew), I = columnOf(Screen::Indiz),
                   LK = columnOf(Screen::LactoscanMilkco);

struct Row {
    const char *name;
    unsigned screens;
    Rule rule;
    bool zeroRule = false; // an empty buffer (or one blank) is read as "0"
    int n = 0, a = 0, t = 0;
};

// The scale model table: the screens that know each name, and its rule there.
const Row kRows[] = {
    {"Satwik", E | Y | I, Rule::DecimalCut, true, 6, 4, 2},
    {"Satwik", LK, Rule::DecimalCut, false, 6, 4, 2},
    {"Satwik-Old", E | Y | I, Rule::DecimalCut, true, 5, 3, 2},
    {"Satwik-New", E | Y | I, Rule::DecimalCut, true, 5, 4, 1},
    {"Satwik-150KG", E | Y | I, Rule::DecimalCut, true, 6, 3, 3},
    {"Satwik-Other", E | Y | I, Rule::DecimalCut, true, 4, 3, 1},
    {"Satwik-20KG", E | I, Rule::Satwik20, true},
    {"Tulaman", E | Y | I, Rule::DecimalCut, true, 4, 3, 1},
    {"Everest", E | Y | I, Rule::DecimalCut, true, 5, 3, 2},
    {"Others", E | Y | I, Rule::Rounded},
    {"Essae", E | Y | I, Rule::Essae},
    {"Essae-Old", E | Y | I, Rule::EssaeOld},
    {"REIL", Y, Rule::Essae},
    {"REIL-Old", Y, Rule::EssaeOld},
    {"Rainbow", Y, Rule::Rainbow, true},
    {"Grace", Y, Rule::Grace},
    {"Prompt", Y, Rule::Prompt},
    {"T-LORV", Y, Rule::TLorv},
    {"Essae-New", Y, Rule::EssaeNew},
    {"Essae-PPD", Y, Rule::EssaePpd},
    {"Essae-Onclick", Y, Rule::EssaeOnclick},
    {"Essae-Click-CDG", Y, Rule::EssaeClickCdg},
    {"Tulaman_150", E | Y | I, Rule::Bracketed},
    {"DELMORAST", I, Rule::NoReading},
};

// Every screen's default: the rounded value of the last six characters. (On the
// Lactoscan and Milkco screens the reading is brought to one decimal the same way.)
const Row kDefaultRow{"", E | Y | I | LK, Rule::Rounded};

const Row &rowFor(const QString &model, Screen screen)
{
    for (const Row &row : kRows) {
        if (model == QLatin1String(row.name) && (row.screens & columnOf(screen)))
            return row;
    }
    return kDefaultRow;
}

// DecimalCut(X, a, t): the first a characters, ".", and the first of the last t.
QString decimalCut(const QString &x, qsizetype a, qsizetype t)
{
    return x.left(a) + QLatin1Char('.') + x.right(t).left(1);
}

// GradedCut: the slice shown and the litres text, by how much the last seven
// characters hold.
std::pair<QString, QString> gradedCut(const QString &buffer)
{
    const QString v = buffer.right(7);
    qsizetype keep = 4, whole = 1;
    switch (v.size()) {
    case 7:
        keep = 6;
        whole = 3;
        break;
    case 6:
        keep = 5;
        whole = 2;
        break;
    case 5:
        keep = 4;
        whole = 1;
        break;
    case 4:
        keep = 3;
        whole = 1;
        break;
    default:
        break;
    }
    const QString x = v.right(keep);
    return {x, decimalCut(x, whole, 2)};
}

// The "lt" record: the last character goes, and one decimal stays after the point.
QString ltRecordLitres(QString v)
{
    v.chop(1);
    const qsizetype point = v.indexOf(QLatin1Char('.'));
    if (point < 0)
        return v;
    return v.left(point) + QLatin1Char('.') + v.mid(point + 1).left(1);
}

bool emptyBuffer(const QString &buffer)
{
    return buffer.isEmpty() || buffer == QLatin1String(" ");
}

ScaleReading taken(const QString &value, const QStringList &writes)
{
    return {true, value, writes};
}

} // namespace

const QStringList &scaleModelNames()
{
    static const QStringList names{
        QStringLiteral("DELMORAST"),    QStringLiteral("Essae"),         QStringLiteral("Essae-New"),
        QStringLiteral("Essae-Old"),    QStringLiteral("Essae-Onclick"), QStringLiteral("Essae-Click-CDG"),
        QStringLiteral("Essae-PPD"),    QStringLiteral("Everest"),       QStringLiteral("Grace"),
        QStringLiteral("Others"),       QStringLiteral("Prompt"),        QStringLiteral("REIL"),
        QStringLiteral("REIL-Old"),     QStringLiteral("Rainbow"),       QStringLiteral("T-LORV"),
        QStringLiteral("Satwik"),       QStringLiteral("Satwik-New"),    QStringLiteral("Satwik-Old"),
        QStringLiteral("Satwik-Other"), QStringLiteral("Satwik-150KG"),  QStringLiteral("Tulaman"),
        QStringLiteral("Tulaman_150"),  QStringLiteral("Satwik-20KG")};
    return names;
}

ScaleReading parseScaleReading(const QString &model, ScaleScreen screen, const QString &buffer)
{
    const Row &row = rowFor(model, screen);
    const bool zero = row.zeroRule && emptyBuffer(buffer);
    switch (row.rule) {
    case Rule::DecimalCut: {
        const QString v = zero ? QStringLiteral("0") : buffer.right(row.n);
        return taken(v, {decimalCut(v, row.a, row.t)});
    }
    case Rule::Satwik20: {
        const QString v = zero ? QStringLiteral("0") : buffer.right(44);
        return taken(v, {decimalCut(v.left(6), 2, 3)});
    }
    case Rule::Rounded: {
        const QString v = buffer.right(6);
        const double number = services::leadingNumber(v);
        return taken(v, {services::shortText(number), services::shortText(services::roundEven(number, 1))});
    }
    case Rule::Essae: {
        const auto [v, litres] = gradedCut(buffer);
        return taken(v, {litres, litres.mid(1)});
    }
    case Rule::EssaeOld: {
        const auto [v, litres] = gradedCut(buffer);
        return taken(v, {litres});
    }
    case Rule::Rainbow: {
        const QString v = zero ? QStringLiteral("0") : buffer.right(12);
        return taken(v, {v.left(7)});
    }
    case Rule::Grace: {
        const QString v = buffer.right(6);
        return taken(v, {v.right(5)});
    }
    case Rule::Prompt: {
        const QString v = buffer.right(5);
        return taken(v, {v});
    }
    case Rule::TLorv: {
        const QString v = buffer.left(7).right(6);
        return taken(v, {v});
    }
    case Rule::EssaeNew: {
        const QString v = buffer.left(12);
        if (!v.endsWith(QLatin1String("lt")))
            return {false, v, {}};
        return taken(v, {ltRecordLitres(v.left(v.indexOf(QLatin1String("lt"))).mid(1))});
    }
    case Rule::EssaePpd: {
        const qsizetype lt = buffer.indexOf(QLatin1String("lt"));
        const QString v = lt < 0 ? QString() : buffer.left(lt);
        return taken(v, {ltRecordLitres(v)});
    }
    case Rule::EssaeOnclick: {
        const QString v = buffer.chopped(buffer.isEmpty() ? 0 : 1);
        return taken(v, {v});
    }
    case Rule::EssaeClickCdg: {
        const QString v = buffer.mid(1);
        return taken(v, v.isEmpty() ? QStringList{} : QStringList{v.chopped(1)});
    }
    case Rule::Bracketed:
    case Rule::NoReading:
        break;
    }
    return {};
}

ScaleReading tulamanRecordReading(ScaleScreen screen, const QString &buffer)
{
    const bool indiz = screen == ScaleScreen::Indiz;
    const QString v = buffer.right(indiz ? 6 : 5);
    return taken(v, {decimalCut(v, indiz ? 4 : 3, 2)});
}

bool keepsReading(const QString &model, const ScaleReading &reading)
{
    if (model == QLatin1String("Essae-Onclick") || model == QLatin1String("Essae-Click-CDG"))
        return true;
    return model == QLatin1String("Essae-New") && !reading.taken;
}

QByteArray tareCommand(const QString &model)
{
    return model == QLatin1String("Everest") ? QByteArrayLiteral("T") : QByteArrayLiteral("t");
}

} // namespace devices
