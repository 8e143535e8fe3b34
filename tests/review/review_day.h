#pragma once
// One day of the society's day book for the review screens' tests, and what those tests
// read back from the day book and the grids.

#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace review_day {

const QDate kDay(2026, 12, 12);
const QDateTime kMorning(kDay, QTime(6, 5, 0));
// When the screens delete: the afternoon of the same day.
const QDateTime kAfternoon(kDay, QTime(14, 30, 15));

// Record numbers of kDay, in this order from 1: producer 7 entered twice this morning
// with the same buffalo milk (1 and 3) and producer 21 twice with cow milk (2 and 4);
// producer 30 once in the morning and a deleted evening receipt; producer 7 again in the
// evening; producer 40 buffalo in the morning and cow in the evening; producer 50 with a
// session written "am", which is no session. Record 1 of the day before is producer 7's.
// clang-format off
const harness::Receipt kDeliveries[] = {
    {.date = kDay, .session = "AM", .producer = 7, .milkType = "B", .ltrs = 5, .fat = 7.1, .lr = 28},
    {.date = kDay, .session = "AM", .producer = 21, .milkType = "C", .ltrs = 3, .fat = 4, .lr = 27},
    {.date = kDay, .session = "AM", .producer = 7, .milkType = "B", .ltrs = 5, .fat = 7.1, .lr = 28},
    {.date = kDay, .session = "AM", .producer = 21, .milkType = "C", .ltrs = 4.5, .fat = 4.2, .lr = 28},
    {.date = kDay, .session = "AM", .producer = 30, .milkType = "B"},
    {.date = kDay, .session = "PM", .producer = 30, .milkType = "B",
     .recordStatus = "Deleted", .deletedDate = "2026-12-12", .deletedTime = "1899-12-30 06:05:00"},
    {.date = kDay, .session = "PM", .producer = 7, .milkType = "B"},
    {.date = kDay, .session = "AM", .producer = 40, .milkType = "B"},
    {.date = kDay, .session = "PM", .producer = 40, .milkType = "C"},
    {.date = kDay, .session = "am", .producer = 50, .milkType = "B"},
    {.date = kDay.addDays(-1), .session = "AM", .producer = 7, .milkType = "B", .ltrs = 5, .fat = 7.1, .lr = 28},
};
// clang-format on

inline void fillDay()
{
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
    for (harness::Receipt r : kDeliveries) {
        r.producerName = QStringLiteral("P%1").arg(r.producer);
        r.entered = kMorning;
        harness::receipt(r);
    }
}

// A fresh program folder holding the day, its clock at kAfternoon.
inline std::unique_ptr<harness::Sandbox> sandboxWithDay()
{
    auto sandbox = std::make_unique<harness::Sandbox>();
    sandbox->openDatabases();
    sandbox->setClock(kMorning);
    fillDay();
    sandbox->setClock(kAfternoon);
    return sandbox;
}

// Whether every shown control lies inside the screen and the screen inside the main
// window's area on the counter PC's 1024x768 screen.
inline bool fitsTheMainWindow(const QWidget *screen)
{
    if (screen->width() > 1024 || screen->height() > 600)
        return false;
    for (const QWidget *child : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !screen->rect().contains(child->geometry()))
            return false;
    return true;
}

// "Active 1900-01-01 1900-01-01 00:00:00" or "Deleted <date> <time>".
inline QString status(const QDate &date, int recordNo)
{
    return services::scalar(services::mainDb(),
                            QStringLiteral("SELECT record_status || ' ' || deleted_date || ' ' || deleted_time "
                                           "FROM MILK_RECEIPTS WHERE receipt_date = :d AND record_no = :r"),
                            {{QStringLiteral("d"), services::isoDate(date)}, {QStringLiteral("r"), recordNo}})
        .toString();
}
const QString kActive = QStringLiteral("Active 1900-01-01 1900-01-01 00:00:00");
const QString kDeletedThisAfternoon = QStringLiteral("Deleted 2026-12-12 1899-12-30 14:30:15");

// The record numbers of kDay's deleted receipts.
inline QList<int> deletedRecords()
{
    QSqlQuery q = services::runSql(services::mainDb(),
                                   QStringLiteral("SELECT record_no FROM MILK_RECEIPTS WHERE receipt_date = :d AND "
                                                  "record_status = 'Deleted' ORDER BY record_no"),
                                   {{QStringLiteral("d"), services::isoDate(kDay)}});
    QList<int> records;
    while (q.next())
        records << q.value(0).toInt();
    return records;
}

// Column values of a grid's data rows.
inline QStringList column(const ui::Grid *grid, int col)
{
    QStringList values;
    for (int row = 1; row < grid->rows(); ++row)
        values << grid->textMatrix(row, col);
    return values;
}

inline void click(ui::Grid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

inline void doubleClick(ui::Grid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The named controls in the order Tab visits them, once round the screen.
inline QStringList tabOrder(QWidget *screen)
{
    const auto named = [screen](QWidget *w) {
        while (w && w != screen && (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")))
            w = w->parentWidget();
        return w && w != screen ? w->objectName() : QString();
    };
    QStringList order;
    for (QWidget *w = screen->nextInFocusChain(); w != screen; w = w->nextInFocusChain()) {
        const QString name = named(w);
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen) && w->isEnabled() && !name.isEmpty() &&
            !order.contains(name))
            order << name;
    }
    return order;
}

// Pictures of the screens for a reader, written only when QUELM_SCREENSHOTS names a folder.
inline void screenshot(QWidget *screen, const char *name)
{
    const QString folder = qEnvironmentVariable("QUELM_SCREENSHOTS");
    if (!folder.isEmpty())
        screen->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace review_day
