#include "small_disk.h"

#include "services/database.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace harness {
namespace {

// Once per test program: mounts of its own that the rest of the system never sees.
void privateMounts()
{
    static const bool made = [] {
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    // Where the system refuses, the mount is made where the test stands and undone by the
    // destructor.
    Q_UNUSED(made);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

SmallDisk::SmallDisk(const QString &folder, qint64 bytes) : folder_(folder)
{
    privateMounts();
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        error_ = QStringLiteral("no small disk can be mounted at %1: %2").arg(folder, systemError());
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (!mounted_)
        return;
    services::closeDatabases();
    const QByteArray path = QFile::encodeName(folder_);
    // A file still open somewhere keeps the disk busy: it is then taken away as soon as
    // that file closes.
    if (::umount2(path.constData(), 0) != 0)
        ::umount2(path.constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const QByteArray path = QFile::encodeName(QDir(folder_).filePath(QStringLiteral("filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        qFatal("the filler cannot be made: %s", qPrintable(systemError()));
    const QByteArray block(64 * 1024, 'x');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    ::close(fd);
}

void SmallDisk::makeRoom()
{
    QFile::remove(QDir(folder_).filePath(QStringLiteral("filler")));
}

} // namespace harness
