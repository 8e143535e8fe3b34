#pragma once
// RPT_DAY_BOOK_INSTANT: the receipts of the session an entry screen handed over, shown
// in the list and printed, by producer or by entry order.

#include "review/instant_day_book.h"
#include "ui/screen_teardown.h"

#include <QWidget>

class QComboBox;
class QDate;
class QListWidget;
class QPushButton;

namespace review {

// The review screens' refusal of an entry screen's empty session box.
const QString kSelectSession = QStringLiteral("Select Session");

// Hands an entry screen's date and session over to the review screens; an empty session
// is refused with "Select Session" and the focus goes to the box.
bool handOverSession(const QDate &receiptDate, QComboBox *session);

class InstantDayBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit InstantDayBookScreen(QWidget *parent = nullptr);

    // The View and Print buttons, for the date and session handed over now. A report
    // that cannot be read is said in the critical box: the list keeps what it showed
    // and nothing is printed.
    void viewReport(ReceiptOrder order);
    void printReport(ReceiptOrder order);

    QListWidget *list() const { return List1; }

private:
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
    QPushButton *cmdExit = nullptr;

    ui::ScreenTeardown teardown_{this};
};

// "View Report" of an entry screen: refuses an empty session ("Select Session", focus
// to the box), hands the date and session over and shows RPT_DAY_BOOK_INSTANT. An open
// one lists the new session at once.
void showInstantDayBook(const QDate &receiptDate, QComboBox *session);

// "View Day Book" of the older entry screen: its own day report written into the list
// of RPT_DAY_BOOK_INSTANT.
void showOlderDayReport(const QDate &receiptDate, QComboBox *session);

// Opens the screen maximised, as it always opened.
void openMaximized(QWidget *screen);

} // namespace review
