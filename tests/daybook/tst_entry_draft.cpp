// The rules of an entry over the fields as typed: the producer code, Save's checks of
// each variant, and the receipt built from the fields.

#include "daybook/entry_draft.h"
#include "daybook/entry_variant.h"
#include "daybook/kgs.h"

#include <QTest>

namespace {

// Checks the entry rules that work on the fields as typed, with no screen involved: reading a
// producer code into a producer number and milk type, each variant's checks before a Save, the
// receipt built from a draft, and the settings each screen name maps to. typedBuffalo gives one
// complete buffalo draft that passes the checks of the three variants tested, and each test
// changes one thing in it. Save checks pass saveFields(draft) to the variant's saveCheck. Receipts
// come from receiptFromDraft, given a receipt type and a member flag form.
daybook::EntryDraft typedBuffalo()
{
    daybook::EntryDraft d;
    d.receiptDate = QDate(2026, 12, 12);
    d.session = QStringLiteral("AM");
    d.producerCode = QStringLiteral("12");
    d.producerNo = 12;
    d.producerName = QStringLiteral("RAMAIAH");
    d.milkType = QStringLiteral("BUFFALO");
    d.member = QStringLiteral("M");
    d.ltrs = QStringLiteral("10.5");
    d.lr = QStringLiteral("30");
    d.fat = QStringLiteral("6.5");
    d.snf = QStringLiteral("8.52");
    d.rate = QStringLiteral("45.5");
    // 477.75 is 10.5 litres times the rate of 45.5.
    d.amount = QStringLiteral("477.75");
    d.weighingLtrs = QStringLiteral("0");
    return d;
}

} // namespace

class EntryDraftTest : public QObject {
    Q_OBJECT
private slots:
    void producerCode_data();
    void producerCode();
    void saveChecks_data();
    void saveChecks();
    void receiptFromDraft_data();
    void receiptFromDraft();
    void variants_data();
    void variants();
};

void EntryDraftTest::producerCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("producerNo");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("refusal");
    // clang-format off
    QTest::newRow("buffalo")                    << "121"  << 12.0 << "BUFFALO" << "";
    QTest::newRow("cow")                        << "122"  << 12.0 << "COW"     << "";
    QTest::newRow("the type digit alone")       << "1"    << 0.0  << "BUFFALO" << "";
    QTest::newRow("digits up to another character") << "12a1" << 12.0 << "BUFFALO" << "";
    // A refused code still gives the producer number from its leading digits (123 → 12, 70 → 7)
    // but no milk type.
    QTest::newRow("type digit 3")               << "123"  << 12.0 << ""        << "Last Number Must Be 1 Or 2.";
    QTest::newRow("type digit 0")               << "70"   << 7.0  << ""        << "Last Number Must Be 1 Or 2.";
    QTest::newRow("a letter last")              << "12x"  << 12.0 << ""        << "Last Number Must Be 1 Or 2.";
    // clang-format on
}

void EntryDraftTest::producerCode()
{
    QFETCH(QString, code);
    QFETCH(double, producerNo);
    QFETCH(QString, milkType);
    QFETCH(QString, refusal);
    const daybook::ProducerCode read = daybook::readProducerCode(code);
    QCOMPARE(read.producerNo, producerNo);
    QCOMPARE(read.milkType, milkType);
    QCOMPARE(read.refusal.value_or(QString()), refusal);
    // milkTypeCode keeps the first letter of a named type and gives "NA" for an empty one, so
    // BUFFALO becomes B.
    QCOMPARE(daybook::milkTypeCode(milkType), milkType.isEmpty() ? QStringLiteral("NA") : milkType.left(1));
}

void EntryDraftTest::saveChecks_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    // clang-format off
    QTest::newRow("manual: as typed")            << "MILK_ENTRY_MANUAL" << "" << "" << "";
    QTest::newRow("manual: no session")          << "MILK_ENTRY_MANUAL" << "session" << "" << "Select Session";
    QTest::newRow("manual: no producer")         << "MILK_ENTRY_MANUAL" << "producer" << "" << "Enter Producer Number";
    // The manual screen refuses litres of "0", while the Ekomilk row refuses blank litres; both
    // give the same Enter Ltrs message.
    QTest::newRow("manual: no litres")           << "MILK_ENTRY_MANUAL" << "ltrs" << "0" << "Enter Ltrs";
    QTest::newRow("manual: litres no number")    << "MILK_ENTRY_MANUAL" << "ltrs" << "1.2.3" << "Invalid Ltrs";
    QTest::newRow("manual: no LR")               << "MILK_ENTRY_MANUAL" << "lr" << "" << "Enter LR";
    QTest::newRow("ekomilk: as measured")        << "MILK_ENTRY_EKOMILK" << "" << "" << "";
    QTest::newRow("ekomilk: no litres")          << "MILK_ENTRY_EKOMILK" << "ltrs" << "" << "Enter Ltrs";
    QTest::newRow("ekomilk: no FAT")             << "MILK_ENTRY_EKOMILK" << "fat" << "" << "Invalid FAT";
    QTest::newRow("older: as typed")             << "MILK_ENTRY_MANUAL_ON_ERROR" << "" << "" << "";
    QTest::newRow("older: no session")           << "MILK_ENTRY_MANUAL_ON_ERROR" << "session" << "" << "Select Session";
    // clang-format on
}

void EntryDraftTest::saveChecks()
{
    QFETCH(QString, screen);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    daybook::EntryDraft d = typedBuffalo();
    // Points at the one draft field the row names. Any other name, including the empty one, gives
    // nullptr and leaves the draft as built.
    QString *box = field == u"session"    ? &d.session
                   : field == u"producer" ? &d.producerCode
                   : field == u"ltrs"     ? &d.ltrs
                   : field == u"lr"       ? &d.lr
                   : field == u"fat"      ? &d.fat
                                          : nullptr;
    if (box)
        *box = text;
    const daybook::EntryVariant *variant = daybook::entryVariant(screen);
    QVERIFY(variant);
    const auto refused = variant->saveCheck(daybook::saveFields(d));
    QCOMPARE(refused ? refused->message : QString(), refusal);
}

void EntryDraftTest::receiptFromDraft_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("flagForm");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("pending");
    // clang-format off
    QTest::newRow("a member")                    << "M"      << int(daybook::MemberFlag::MemberCategory)       << "M" << true;
    QTest::newRow("MEMBER on the manual screen") << "MEMBER" << int(daybook::MemberFlag::MemberCategory)       << "N" << true;
    QTest::newRow("MEMBER on the Ekomilk screen") << "MEMBER" << int(daybook::MemberFlag::MemberCategoryOrWord) << "M" << true;
    QTest::newRow("not a member")                << "N"      << int(daybook::MemberFlag::MemberCategoryOrWord) << "N" << true;
    QTest::newRow("the older screen")            << "M"      << int(daybook::MemberFlag::None)                 << ""  << false;
    // clang-format on
}

void EntryDraftTest::receiptFromDraft()
{
    QFETCH(QString, member);
    // The enum is stored in the table as an int and cast back for the call.
    QFETCH(int, flagForm);
    QFETCH(QString, flag);
    QFETCH(bool, pending);
    daybook::EntryDraft d = typedBuffalo();
    d.member = member;
    const store::NewReceipt r =
        daybook::receiptFromDraft(d, QStringLiteral("MNL"), static_cast<daybook::MemberFlag>(flagForm));
    QCOMPARE(r.receiptDate, QDate(2026, 12, 12));
    QCOMPARE(r.session, QStringLiteral("AM"));
    QCOMPARE(r.producerNo, 12.0);
    QCOMPARE(r.producerName, QStringLiteral("RAMAIAH"));
    QCOMPARE(r.milkType, QStringLiteral("B"));
    QCOMPARE(r.ltrs, 10.5);
    QCOMPARE(r.lr, 30.0);
    QCOMPARE(r.fat, 6.5);
    QCOMPARE(r.snf, 8.52);
    QCOMPARE(r.rate, 45.5);
    QCOMPARE(r.amount, 477.75);
    QCOMPARE(r.receiptType, QStringLiteral("MNL"));
    // kgs, kgFat and kgSnf must equal the results of kgsFromLtrs for the same litres, FAT and SNF,
    // so the receipt gets its weights through that conversion.
    const daybook::KgsResult kgs = daybook::kgsFromLtrs(10.5, 6.5, 8.52);
    QCOMPARE(r.kgs, kgs.kgs);
    QCOMPARE(r.kgFat, kgs.kgFat);
    QCOMPARE(r.kgSnf, kgs.kgSnf);
    QCOMPARE(r.memberFlag, flag);
    QCOMPARE(r.pending, pending);
    QCOMPARE(r.weighingLtrs, 0.0);
}

void EntryDraftTest::variants_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("receiptType");
    QTest::addColumn<bool>("weighing");
    QTest::addColumn<bool>("analyzer");
    // clang-format off
    QTest::newRow("manual")        << "MILK_ENTRY_MANUAL"          << "MNL" << false << false;
    QTest::newRow("older")         << "MILK_ENTRY_MANUAL_ON_ERROR" << "ERR" << false << false;
    // Each analyzer screen, including the timer and INDIZ ones, writes EKO receipts and uses both
    // the weighing and analyzer devices, while the two manual screens use neither.
    QTest::newRow("ekomilk")       << "MILK_ENTRY_EKOMILK"         << "EKO" << true  << true;
    QTest::newRow("ekomilk timer") << "MILK_ENTRY_EKOMILK_YLM2"    << "EKO" << true  << true;
    QTest::newRow("indiz")         << "MILK_ENTRY_INDIZ"           << "EKO" << true  << true;
    // clang-format on
}

void EntryDraftTest::variants()
{
    QFETCH(QString, screen);
    QFETCH(QString, receiptType);
    QFETCH(bool, weighing);
    QFETCH(bool, analyzer);
    const daybook::EntryVariant *variant = daybook::entryVariant(screen);
    QVERIFY(variant);
    QCOMPARE(variant->screenName, screen);
    QCOMPARE(variant->receiptType, receiptType);
    QCOMPARE(variant->devices.weighing, weighing);
    QCOMPARE(variant->devices.analyzer, analyzer);
    // A screen name that is not an entry screen gives null.
    QVERIFY(!daybook::entryVariant(QStringLiteral("PRODUCERS_MASTER")));
}

QTEST_MAIN(EntryDraftTest)
#include "tst_entry_draft.moc"
