#pragma once
// MILK_ENTRY_MANUAL_ON_ERROR, the older manual day book entry screen: the manual screen
// without the display board and the order options, pricing by the fixed tables (version B)
// while RATE_CHART_OLD_MODEL has its row and by the dated rate chart when it has none,
// with wider LR and FAT limits and no litres checks. Its receipts carry the source code
// "ERR". No menu opens it.

#include "daybook/entry_screen.h"

#include <QDate>

namespace daybook {

class OlderEntryScreen : public EntryScreen {
    Q_OBJECT
public:
    explicit OlderEntryScreen(QWidget *parent = nullptr);

protected:
    // No board, and no port settings are read.
    void openPorts() override {}
    void deleteRecord() override;
    // Its own slip: the Normal or short tab layout on the default printer, no reverse feed,
    // and no drawn slip.
    void printSlip(int recordNo) override;
    void reprintSlip() override;
    // "View Day Book": the screen's own day report in the instant report's list.
    void viewReport() override;

private:
    void installFieldChecks();
    void noteChosenRow(int gridRow);

    // The receipt date of the grid row whose record number stands in txtRecordNo.
    QDate chosenDate_;
};

// Registers MILK_ENTRY_MANUAL_ON_ERROR.
void registerOlderEntryScreen();

} // namespace daybook
