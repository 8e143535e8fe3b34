// Whether start-up and the day book screen get slower as the years of receipts pile up.
// Two things are timed, each the way the program does it:
//   start-up   the main window made, shown maximized and started (databases, schema steps,
//              launcher, port count), until the first events have run;
//   day book   MILK_ENTRY_MANUAL opened through the screen registry (made, placed in the
//              main window, loaded: ports, date, session and both receipt grids).
// on three folders: the generated one (a year of receipts), a fresh folder holding only
// the same society and the same day's receipts (so the grids show the same rows), and an
// empty fresh folder. The clock is set to the generated last day after its evening
// session, so both grids show a full session.
//
//   QT_QPA_PLATFORM=offscreen startup <folder made by generate_society> [runs]
//
// Each figure is the median of the runs; the folders take turns so that none always runs
// first. A warm-up round comes before the timed ones.

#include "app/main_window.h"
#include "app/screens.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/schema.h"
#include "services/sql.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

struct Folder {
    QString label;
    QString path;
    std::vector<double> startMs, screenMs;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int messagesShown = 0;

// The offscreen platform warns on every window it cannot size to its hints; that noise
// would bury the figures.
QtMessageHandler previousHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        err << message << Qt::endl;
}

// One program run on a folder: start-up, then the day book screen.
bool runOnce(Folder &folder, bool record)
{
    qputenv("QUELM_HOME", folder.path.toUtf8());
    QElapsedTimer timer;
    timer.start();
    auto *window = new app::MainWindow;
    window->showMaximized();
    const bool started = window->start();
    QCoreApplication::processEvents();
    const double startMs = timer.nsecsElapsed() / 1e6;
    if (!started) {
        err << "the program did not start on " << folder.path << Qt::endl;
        delete window;
        return false;
    }

    timer.restart();
    QWidget *screen = ui::showScreen(QStringLiteral("MILK_ENTRY_MANUAL"));
    auto *sampleNo = screen ? screen->findChild<QLineEdit *>(QStringLiteral("txtSampleNo")) : nullptr;
    // The registry loads the screen once its frame is up; loading ends by filling the
    // count of the session's receipts.
    for (int spins = 0; sampleNo && sampleNo->text().isEmpty() && spins < 1000; ++spins)
        QCoreApplication::processEvents();
    const double screenMs = timer.nsecsElapsed() / 1e6;
    const bool loaded = sampleNo && !sampleNo->text().isEmpty();
    if (!loaded)
        err << "MILK_ENTRY_MANUAL did not load on " << folder.path << Qt::endl;
    else if (record) {
        folder.startMs.push_back(startMs);
        folder.screenMs.push_back(screenMs);
    }

    delete window;
    QCoreApplication::processEvents();
    services::closeDatabases();
    return loaded;
}

// A fresh folder made by the program's first start, given the generated society and the
// receipts of one day.
bool makeOneDayFolder(const QString &path, const QString &generated, const QDate &day)
{
    qputenv("QUELM_HOME", path.toUtf8());
    if (const auto error = services::openDatabases()) {
        err << *error << Qt::endl;
        return false;
    }
    bool ok = true;
    try {
        const QSqlDatabase main = services::mainDb(), snf = services::snfDb();
        services::schema::startupGroup1(main);
        services::schema::launcherIndexes(main);
        services::schema::startupGroup2(main);
        const QString source = QDir(generated).filePath(QStringLiteral("DATA/"));
        services::runSql(main, QStringLiteral("ATTACH DATABASE :f AS generated"),
                         {{QStringLiteral("f"), source + QStringLiteral("Quelm.db")}});
        services::inTransaction(main, [&] {
            for (const char *table :
                 {"SOCIETY_MASTER", "PRODUCERS", "PRODUCERS_ADDITIONAL_DETAILS", "RATE_CHART_OLD_MODEL"})
                services::runSql(
                    main, QStringLiteral("INSERT INTO main.%1 SELECT * FROM generated.%1").arg(QLatin1String(table)));
            for (const char *table : {"MILK_RECEIPTS", "MILK_RECEIPTS_LOG"})
                services::runSql(
                    main,
                    QStringLiteral(
                        "INSERT INTO main.%1 SELECT * FROM generated.%1 WHERE receipt_date = :d ORDER BY rowid")
                        .arg(QLatin1String(table)),
                    {{QStringLiteral("d"), day.toString(Qt::ISODate)}});
        });
        services::runSql(main, QStringLiteral("DETACH DATABASE generated"));
        services::runSql(snf, QStringLiteral("ATTACH DATABASE :f AS generated"),
                         {{QStringLiteral("f"), source + QStringLiteral("SNF.db")}});
        services::runSql(snf, QStringLiteral("INSERT INTO main.SNF_PENALITIES SELECT * FROM generated.SNF_PENALITIES"));
        services::runSql(snf, QStringLiteral("DETACH DATABASE generated"));
    } catch (const services::SqlError &e) {
        err << "the one-day folder could not be made: " << e.message << Qt::endl;
        ok = false;
    }
    services::closeDatabases();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    previousHandler = qInstallMessageHandler(quietOffscreen);
    const QStringList args = application.arguments().mid(1);
    QString generated = args.value(0, qEnvironmentVariable("QUELM_HOME"));
    const int runs = args.size() > 1 ? args[1].toInt() : 7;
    if (generated.isEmpty() || runs < 1) {
        err << "usage: startup <folder made by generate_society> [runs]" << Qt::endl;
        return 2;
    }
    generated = QDir(generated).absolutePath();
    if (!QFileInfo::exists(QDir(generated).filePath(QStringLiteral("DATA/Quelm.db")))) {
        err << "no DATA/Quelm.db in " << generated << "; run generate_society first" << Qt::endl;
        return 1;
    }

    // A box would wait for a click that never comes: each is counted and answered.
    services::setMessageResponder([](const services::Message &m) {
        ++messagesShown;
        err << "message: " << m.text << Qt::endl;
        return m.buttons == services::MessageButtons::YesNo ? services::MessageAnswer::No : services::MessageAnswer::Ok;
    });
    app::registerAllScreens();

    // "Today" is the generated last day, after its evening session.
    qputenv("QUELM_HOME", generated.toUtf8());
    if (const auto error = services::openDatabases()) {
        err << *error << Qt::endl;
        return 1;
    }
    QDate day;
    qint64 total = 0, onDay = 0;
    try {
        day = QDate::fromString(
            services::scalar(services::mainDb(), QStringLiteral("SELECT max(receipt_date) FROM MILK_RECEIPTS"))
                .toString(),
            Qt::ISODate);
        total = services::scalar(services::mainDb(), QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS")).toLongLong();
        onDay =
            services::scalar(
                services::mainDb(),
                QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS WHERE receipt_date = :d AND milk_session = 'PM'"),
                {{QStringLiteral("d"), day.toString(Qt::ISODate)}})
                .toLongLong();
    } catch (const services::SqlError &e) {
        err << e.message << Qt::endl;
    }
    services::closeDatabases();
    if (!day.isValid()) {
        err << "the folder holds no receipts" << Qt::endl;
        return 1;
    }
    const QDateTime evening(day, QTime(19, 45));
    services::appState().clock = [evening] { return evening; };

    QTemporaryDir scratch;
    const QString oneDay = QDir(scratch.path()).filePath(QStringLiteral("one-day"));
    const QString empty = QDir(scratch.path()).filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    if (!makeOneDayFolder(oneDay, generated, day))
        return 1;

    std::vector<Folder> folders{{QStringLiteral("a year of receipts"), generated, {}, {}},
                                {QStringLiteral("fresh, the same day only"), oneDay, {}, {}},
                                {QStringLiteral("fresh, empty"), empty, {}, {}}};
    for (Folder &f : folders) // warm-up: fonts, plugins, the empty folder's first start
        if (!runOnce(f, false))
            return 1;
    for (int run = 0; run < runs; ++run)
        for (size_t k = 0; k < folders.size(); ++k)
            if (!runOnce(folders[(k + size_t(run)) % folders.size()], true))
                return 1;

    out << "start-up and MILK_ENTRY_MANUAL: " << generated << Qt::endl;
    out << "  " << total << " receipts; today is " << day.toString(Qt::ISODate) << " 19:45, its PM session holds "
        << onDay << "; median of " << runs << " runs" << Qt::endl;
    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    out << "                               start-up ms   day book ms" << Qt::endl;
    for (const Folder &f : folders)
        out << "  " << qSetFieldWidth(27) << Qt::left << f.label << qSetFieldWidth(0) << Qt::right << qSetFieldWidth(12)
            << median(f.startMs) << qSetFieldWidth(14) << median(f.screenMs) << qSetFieldWidth(0) << Qt::endl;
    out.setRealNumberPrecision(2);
    bool met = true;
    for (size_t k = 1; k < folders.size(); ++k) {
        const double startRatio = median(folders[0].startMs) / median(folders[k].startMs);
        const double screenRatio = median(folders[0].screenMs) / median(folders[k].screenMs);
        out << "  ratio, year / " << qSetFieldWidth(18) << Qt::left << folders[k].label.mid(7) << qSetFieldWidth(0)
            << Qt::right << qSetFieldWidth(12) << startRatio << qSetFieldWidth(14) << screenRatio << qSetFieldWidth(0)
            << Qt::endl;
        if (k == 1)
            met = startRatio <= 1.2 && screenRatio <= 1.2;
    }
    out << "  target: within 1.20 of the fresh folder with the same day: " << (met ? "met" : "MISSED") << Qt::endl;
    if (messagesShown)
        out << "  " << messagesShown << " message boxes were shown (see above)" << Qt::endl;
    return 0;
}
