// What the closing backup costs against a plain copy of the same database file. The
// backup must stay a consistent copy of an open database (written beside the target,
// checked, synced, then renamed); a plain file copy of a closed file is the floor.
//
//   closing_backup <folder made by generate_society> [runs]
//
// Each figure is the median of the runs; the two copies take turns, after a warm-up.

#include "services/backup.h"
#include "services/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The plain copy, synced to the disk like the backup's.
bool plainCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return false;
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    const QString folder = QDir(args.value(0, qEnvironmentVariable("QUELM_HOME"))).absolutePath();
    const int runs = args.size() > 1 ? args[1].toInt() : 7;
    const QString source = QDir(folder).filePath(QStringLiteral("DATA/Quelm.db"));
    if (!QFileInfo::exists(source) || runs < 1) {
        err << "usage: closing_backup <folder made by generate_society> [runs]" << Qt::endl;
        return 2;
    }
    // The program holds its database open while it takes the backup; so does this.
    qputenv("QUELM_HOME", folder.toUtf8());
    if (const auto error = services::openDatabases()) {
        err << *error << Qt::endl;
        return 1;
    }
    QTemporaryDir scratch;
    const QString backup = QDir(scratch.path()).filePath(QStringLiteral("BACKUP.db"));
    const QString copy = QDir(scratch.path()).filePath(QStringLiteral("copy.db"));

    std::vector<double> backupMs, copyMs;
    QElapsedTimer timer;
    for (int run = -1; run < runs; ++run) { // run -1 warms the page cache
        timer.start();
        if (const auto error = services::copyDatabase(source, backup)) {
            err << "the backup failed: " << *error << Qt::endl;
            return 1;
        }
        const double b = timer.nsecsElapsed() / 1e6;
        timer.start();
        if (!plainCopy(source, copy)) {
            err << "the plain copy failed" << Qt::endl;
            return 1;
        }
        const double c = timer.nsecsElapsed() / 1e6;
        if (run >= 0) {
            backupMs.push_back(b);
            copyMs.push_back(c);
        }
    }
    services::closeDatabases();

    out << "closing backup of " << source << " (" << QFileInfo(source).size() / (1024 * 1024) << " MB), median of "
        << runs << " runs" << Qt::endl;
    out << Qt::fixed;
    out.setRealNumberPrecision(1);
    out << "  backup     " << median(backupMs) << " ms" << Qt::endl;
    out << "  file copy  " << median(copyMs) << " ms" << Qt::endl;
    out.setRealNumberPrecision(2);
    out << "  ratio      " << median(backupMs) / median(copyMs) << Qt::endl;
    return 0;
}
