#pragma once
// The society a test needs, row by row: one value type and one function per table, each
// with the values of an ordinary society as defaults, so that a test names only what it
// is about: `harness::receipt({.producer = 12, .ltrs = 10.5})`. Every function adds one
// row by its column names (a settings table too: tests that read "the first row" add
// two) to the open program folder's databases. A text left null and an optional number
// left empty are stored as NULL. Larger states stay as SQL scripts beside the tests.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace harness {

// MILK_RECEIPTS and its audit copy in MILK_RECEIPTS_LOG, exactly as the entry screens'
// save stores a receipt of these values; the audit copy keeps the values saved, so a
// receipt built as deleted has an audit copy that was never deleted, as after a save and
// a delete.
struct Receipt {
    QDate date; // null: services::today()
    QString session = QStringLiteral("AM");
    double producer = 12;
    QString producerName = QStringLiteral("RAMAIAH");
    QString milkType = QStringLiteral("B");
    double ltrs = 2, fat = 7, lr = 28, snf = 9, rate = 50, amount = 100;
    std::optional<double> recordNo; // empty: the day's rows + 1, as a save numbers
    QString receiptType = QStringLiteral("MNL");
    QDateTime entered; // null: services::now()
    QString recordStatus = QStringLiteral("Active");
    QString deletedDate = QStringLiteral("1900-01-01");
    QString deletedTime = QStringLiteral("1900-01-01 00:00:00");
    double kgs = 0, kgFat = 0, kgSnf = 0;
    QString memberFlag; // society_name: "M" / "N"
    double weighingLtrs = 0;
    bool pending = true; // session_date and upload_status "Pending"
};
// Returns the record number stored.
int receipt(const Receipt &r = {});

// MILK_RECEIPTS_REPORT, the work table the review screens and the day book report read.
struct ReportReceipt {
    QDate date; // null: services::today()
    double producer = 12;
    QString producerName = QStringLiteral("RAMAIAH");
    QString milkType = QStringLiteral("COW");
    QString session = QStringLiteral("AM");
    double ltrs = 2, lr = 28, fat = 4.1, snf = 8.5, rate = 35, amount = 70;
    double recordNo = 1;
    QString recordStatus = QStringLiteral("Active");
    double flag = 0;
};
void reportReceipt(const ReportReceipt &r = {});

// PRODUCERS.
struct Producer {
    double pno = 12;
    QString pname = QStringLiteral("RAMAIAH");
    QString fname;
    std::optional<double> age;
    QString sex;
    QDate doj;
    QString cat; // "M" member, "N" not
    std::optional<double> shares, amount;
    std::optional<double> society; // the centre
};
void producer(const Producer &p = {});

// SOCIETY_MASTER.
struct Society {
    QString name = QStringLiteral("SRI LAKSHMI MPCS");
    QString registrationNo;
};
void society(const Society &s = {});

// BCC, the dairy's centre and the society's code there.
struct Bcc {
    double code = 12;
    QString name = QStringLiteral("KONDAPUR");
    double societyCode = 345;
};
void bcc(const Bcc &b = {});

// RATE_CHART_OLD_MODEL, the rate settings.
struct RateSettings {
    double snf = 0.36, buffaloRate = 700, cowRate = 300, buffaloExcessFatRate = 0, cowExcessFatRate = 0;
};
void rateSettings(const RateSettings &s = {});

// SNF_PENALITIES in the SNF database.
struct SnfPenalty {
    QString milkType = QStringLiteral("B");
    double snf = 9.1;
    std::optional<double> penality = 0.5;
};
void snfPenalty(const SnfPenalty &p = {});

// RATE_CHART (the chart in force) or RATE_CHART_REPORT (the chart a report shows).
struct RateChartRow {
    QDate effectiveDate; // null: NULL, as in charts without dates
    double fat = 9.9;
    std::optional<double> snf = 0.5;
    double lr = 28, rate = 70;
    QString milkType = QStringLiteral("B");
};
void rateChartRow(const RateChartRow &r = {});
void rateChartReportRow(const RateChartRow &r = {});

// PORT_SETTINGS, one serial device's port.
struct PortSetting {
    double port = 1;
    QString device = QStringLiteral("WEIGHING");
    QString speed = QStringLiteral("2400,n,8,1");
};
void portSetting(const PortSetting &p = {});

// MASTER_EXPENCES, one kind of expence.
struct MasterExpence {
    double code = 1;
    QString name = QStringLiteral("RENT");
};
void masterExpence(const MasterExpence &e = {});

// The one-value settings tables.
void weighingModel(const QString &deviceName); // WEIGHING_MODEL
void exportPath(const QString &filePath);      // EXPORT_PATH
void printer(const QString &printerModel);     // PRINTER
void paiseAfter10Fat(double paisePerPoint);    // PAISE_AFTER_10_FAT

} // namespace harness
