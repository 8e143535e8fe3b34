// The texts of a worksheet read whole from the .xls records: a NUL inside a text does not
// cut it, and a damaged file gives nothing rather than a crash or a wrong text.

#include "settings/xls_whole_texts.h"
#include "settings/xls_workbook.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("QUELM_TEST_DIR")).filePath(QStringLiteral("fixtures/") + name);
}
} // namespace

class XlsWholeTextsTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheTextCellsOfTheNamedSheet();
    void aNulDoesNotCutTheText();
    void damagedCopiesEndTheRead();
};

void XlsWholeTextsTest::readsTheTextCellsOfTheNamedSheet()
{
    const settings::XlsCellTexts texts = settings::xlsWholeTexts(fixture("starts_at_b2.xls"), "chart");
    QCOMPARE(texts.value({1, 1}), QStringLiteral("FAT"));
    QCOMPARE(texts.value({1, 5}), QStringLiteral("TYPE"));
    QCOMPARE(texts.value({2, 5}), QStringLiteral("B"));
    QVERIFY(!texts.contains({2, 1})); // a number, not a text
    QVERIFY(settings::xlsWholeTexts(fixture("good_chart.xls"), "Sheet9").isEmpty());
    QVERIFY(settings::xlsWholeTexts(fixture("workbook_xlsx.xls"), "Sheet1").isEmpty());
}

void XlsWholeTextsTest::aNulDoesNotCutTheText()
{
    const QString whole = settings::xlsWholeTexts(fixture("nul_in_fat.xls"), "Sheet1").value({3, 0});
    QCOMPARE(whole, QStringLiteral("0.4") + QChar(0) + QStringLiteral("more"));
    const auto read = settings::readXlsWorksheet(fixture("nul_in_fat.xls"), "Sheet1");
    QVERIFY(!read.error);
    QCOMPARE(read.sheet.cells.at(3).first(), QStringLiteral("0.4?more"));
}

// Bytes changed at random places and files cut short, as a bad disk or a bad copy leaves
// them: every read ends without running past the file's bytes.
void XlsWholeTextsTest::damagedCopiesEndTheRead()
{
    QFile good(fixture("good_chart.xls"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    QTemporaryDir dir;
    QRandomGenerator random(20261212);
    for (int copy = 0; copy < 300; ++copy) {
        QByteArray damaged = bytes;
        if (copy % 3 == 0) {
            damaged.truncate(random.bounded(damaged.size()));
        } else {
            for (int n = random.bounded(1, 16); n > 0; --n)
                damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        }
        const QString path = dir.filePath(QStringLiteral("copy.xls"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(damaged);
        out.close();
        settings::xlsWholeTexts(path, "Sheet1");
        settings::readXlsWorksheet(path, "Sheet1");
    }
}

QTEST_MAIN(XlsWholeTextsTest)
#include "tst_xls_whole_texts.moc"
