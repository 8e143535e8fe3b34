// Saves receipts one after another through the day book's save, in the program folder
// named by QUELM_HOME, and prints "saved <record no>" after each commit. The durability
// test kills it at random moments.

#include "store/receipts.h"
#include "services/database.h"
#include "services/schema.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (const auto error = services::openDatabases()) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    services::schema::startupGroup1(services::mainDb());
    const QDate day(2026, 12, 12);
    for (int i = 0;; ++i) {
        store::NewReceipt r;
        r.receiptDate = day;
        r.session = QStringLiteral("AM");
        r.producerNo = 100 + i % 1500;
        r.producerName = QStringLiteral("PRODUCER");
        r.milkType = QStringLiteral("B");
        r.ltrs = 10.5;
        r.fat = 6;
        r.lr = 30;
        r.snf = 9.12;
        r.rate = 41.5;
        r.amount = 435.75;
        r.receiptType = QStringLiteral("MNL");
        r.memberFlag = QStringLiteral("M");
        const int no = store::saveReceipt(services::mainDb(), r, QDateTime(day, QTime(6, 0)));
        std::printf("saved %d\n", no);
        std::fflush(stdout);
    }
}
