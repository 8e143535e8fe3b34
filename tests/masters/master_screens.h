#pragma once
// The master screens opened in a fresh program folder and driven as the operator drives
// them: keys typed into the fields, buttons and grid rows clicked.

#include "masters/register.h"
#include "screen_desk.h"
#include "services/database.h"
#include "services/sql.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QTest>

namespace masters_test {

const char *const kScreens[] = {"SOCIETY", "BCC", "PRODUCERS", "PRODUCERS_OTHER_DETAILS", "CHANGE_PW"};

// A fresh program folder with its databases open, in which the test opens master
// screens.
struct Desk : harness::ScreenDesk {
    Desk() : ScreenDesk(kScreens)
    {
        openDatabases();
        masters::registerMasterScreens();
    }
};

template <class W = QWidget> W *child(QWidget *screen, const char *name)
{
    return screen->findChild<W *>(QLatin1String(name));
}

// Focus on the field, then the keys.
inline void type(QWidget *screen, const char *field, const QString &keys)
{
    QWidget *w = child(screen, field);
    w->setFocus();
    QTest::keyClicks(w, keys);
}

using harness::click;
using harness::clickAt;
using harness::clickGridRow;
using harness::setText;

inline QVariant value(const QString &sql)
{
    return services::scalar(services::mainDb(), sql);
}

inline int count(const QString &table)
{
    return value(QStringLiteral("select count(*) from ") + table).toInt();
}

} // namespace masters_test
