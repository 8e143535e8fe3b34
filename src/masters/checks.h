#pragma once
// What the master screens check before they store anything, and how they store a row.
// A number field is converted as a whole text, a text must fit its column, and the first
// failing check names the field that takes the focus; nothing is stored after a refusal.

#include "store/rows.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace masters {

// The field checks' messages, completed with the field's name (and the column's width).
const QString kMustBeANumber = QStringLiteral("%1 Must Be A Number");
const QString kMustNotBeLonger = QStringLiteral("%1 Must Not Be More Than %2 Characters");

// A refused save: the system's message and the field (by its name) that gets the focus.
struct Refusal {
    QString message;
    QString field;
};

// Runs a save's checks in the order they are asked; the first that fails is kept and
// every later one is skipped, so the operator sees one message at a time.
class SaveChecks {
public:
    explicit SaveChecks(QSqlDatabase db, QString table) : db_(std::move(db)), table_(std::move(table)) {}

    // A field the record cannot do without: `message` when it is empty.
    void required(const QString &field, const QString &text, const QString &message);
    // The whole text as a number; a text that is not one is refused naming `name`.
    double number(const QString &field, const QString &name, const QString &text);
    // A text that must fit `column`; returns it as stored (upper case when asked).
    QString text(const QString &field, const QString &name, const QString &column, const QString &text,
                 bool upperCase = true);
    // Any other refusal the screen finds in its order.
    void refuse(const QString &field, const QString &message);

    bool passed() const { return !refusal_; }
    const std::optional<Refusal> &refusal() const { return refusal_; }

private:
    QSqlDatabase db_;
    QString table_;
    std::optional<Refusal> refusal_;
};

// The width a text column was declared with ("TEXT(53)" -> 53; 255 where none is given).
// Throws SqlError.
int textWidth(const QSqlDatabase &db, const QString &table, const QString &column);

// A stored date back, or an invalid date when the column holds none.
QDate storedDate(const QVariant &value);

// The text, or `filler` when it is empty: what Save stores for an empty optional field.
QString orFiller(const QString &text, const QString &filler);

// The text a stored value shows in a field: numbers in their shortest text, null as "".
QString fieldText(const QVariant &value);

} // namespace masters
