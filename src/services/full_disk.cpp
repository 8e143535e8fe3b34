#include "services/full_disk.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace services {
namespace {

// A save writes a few pages to the log and the log's shared memory takes 32 KB at a time:
// below this much free space a failed write is the disk's doing, not the file's.
constexpr qint64 kNoRoom = 1024 * 1024;

QString existingFolder(const QString &path)
{
    QFileInfo info(path);
    if (info.isDir())
        return info.absoluteFilePath();
    QDir folder = info.absoluteDir();
    while (!folder.exists() && !folder.isRoot())
        if (!folder.cdUp())
            break;
    return folder.absolutePath();
}

} // namespace

qint64 freeDiskBytes(const QString &path)
{
    const QStorageInfo disk(existingFolder(path));
    if (!disk.isValid() || !disk.isReady())
        return -1;
#ifdef Q_OS_UNIX
    // The blocks a file system keeps back for its administrator are there for a program
    // run as root.
    if (::geteuid() == 0)
        return disk.bytesFree();
#endif
    return disk.bytesAvailable();
}

bool diskHasNoRoom(const QString &path)
{
    const qint64 free = freeDiskBytes(path);
    return free >= 0 && free < kNoRoom;
}

bool isDiskFullFailure(int code, const QString &file)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return true;
    case SQLITE_IOERR:
        return !file.isEmpty() && diskHasNoRoom(file);
    default:
        return false;
    }
}

QString freeSpaceText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(qMax<qint64>(bytes, 0), 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace services
