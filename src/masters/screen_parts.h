#pragma once
// The look and frame the master screens share, and the small steps every one of them
// repeats: showing a refusal, reading a grid back from its table, showing a photo.

#include "masters/checks.h"
#include "ui/field_idioms.h"

#include <QByteArray>
#include <QFont>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class Grid;
}

namespace masters {

// "Bookman Old Style" at 8.25 points, the master screens' font.
QFont screenFont();
// A screen's heading: bold 11.25 points in magenta.
QLabel *headingLabel(const QString &text, QWidget *parent);
// A field's label; bold where the screen draws its labels bold.
QLabel *fieldLabel(const QString &text, QWidget *parent, bool bold = false);

// The screen's column: its heading on top, then the frame that holds the fields, whose
// grid layout is returned; the screen adds the rest to its own layout below.
QGridLayout *headedFrame(QWidget *screen, const QString &heading);
// The producer's photo box, Picture1.
QLabel *pictureBox(QWidget *parent);

QLineEdit *textField(const char *name, QWidget *parent);
QPushButton *commandButton(const char *name, const QString &caption, QWidget *parent);
// An editable combo whose list is `items`, shown empty.
QComboBox *choiceBox(const char *name, const QStringList &items, QWidget *parent);

// Where Enter goes from a field, in the form the field follows.
ui::EnterMove enterTo(QWidget *next, ui::EnterForm form = ui::EnterForm::Plain);

// A child screen with a fixed border: no minimise or maximise box, its size fixed, and
// not movable, so the operators always find it where it opened.
void fixedChildFrame(QWidget *screen);
// A child screen that fills the main window's area: maximised once it shows, with no
// minimise, maximise or restore box, and not movable.
void maximisedChildFrame(QWidget *screen);
// Once a child screen with a fixed border is built: its place (PlaceForm), its frame and
// its size.
void placeFixedScreen(QWidget *screen);
// A child screen without border or title bar at the top left of the main window's area.
void borderlessTopLeft(QWidget *screen);

// The critical box with the refusal's message, then the focus on the field it names.
void refuse(QWidget *screen, const Refusal &refusal);

// The store's read of a grid's rows (store::producersGridRows, ...).
using GridRows = std::function<QSqlQuery(const QSqlDatabase &)>;

// Reads the grid back from its table: emptied to its blank row, filled from the rows
// `rows` reads from the main database and headed by `format`. An error is shown and
// leaves the grid empty; the screen goes on.
void loadGrid(ui::Grid &grid, const GridRows &rows, const QString &format);

// Shows a stored photo from its bytes at its own size, cut off by the box; bytes that
// are no picture leave the box empty.
void showPhoto(QLabel *picture, const QByteArray &bytes);

} // namespace masters
