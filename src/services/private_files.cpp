#include "services/private_files.h"

#include <QDir>
#include <QFile>
#include <utility>

#ifdef Q_OS_WIN
#include <QTemporaryDir>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace services {
namespace {

#ifndef Q_OS_WIN
constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kOwnerOnlyFolder = 0700;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A write of all of `bytes`, however many steps the system takes for it.
bool writeAll(int handle, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Removes the name only while it is still the file this handle created: in a folder that
// others can write, the name may by now stand for something else, which is left alone.
void removeCreated(int folder, const QByteArray &name, int file)
{
    struct stat held {
    }, named{};
    if (::fstat(file, &held) == 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        ::unlinkat(folder, name.constData(), 0);
}
#endif

} // namespace

HeldFolder::~HeldFolder()
{
#ifndef Q_OS_WIN
    if (handle_ >= 0)
        ::close(handle_);
#endif
}

HeldFolder::HeldFolder(HeldFolder &&other) noexcept
    : path_(std::move(other.path_)), error_(std::move(other.error_)), handle_(std::exchange(other.handle_, -1))
{
}

HeldFolder &HeldFolder::operator=(HeldFolder &&other) noexcept
{
    if (this != &other) {
        HeldFolder gone(std::move(*this));
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

#ifndef Q_OS_WIN

HeldFolder openFolder(const QString &path)
{
    HeldFolder folder;
    folder.path_ = path;
    // A folder its user may write but not list still takes files.
#ifdef O_PATH
    constexpr int kFolderOnly = O_PATH;
#else
    constexpr int kFolderOnly = O_RDONLY;
#endif
    folder.handle_ = ::open(QFile::encodeName(path).constData(), kFolderOnly | O_DIRECTORY | O_CLOEXEC);
    if (folder.handle_ < 0)
        folder.error_ = systemError(errno);
    return folder;
}

HeldFolder openOwnFolder(const QString &parent, const QString &name)
{
    HeldFolder folder;
    folder.path_ = QDir(parent).filePath(name);
    const QByteArray path = QFile::encodeName(folder.path_);
    if (::mkdir(path.constData(), kOwnerOnlyFolder) != 0 && errno != EEXIST) {
        folder.error_ = systemError(errno);
        return folder;
    }
    // From here on only the handle is asked: the name may be swapped at any moment.
    const int handle = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) {
        folder.error_ = errno == ELOOP ? QStringLiteral("it is a link") : systemError(errno);
        return folder;
    }
    struct stat st {};
    if (::fstat(handle, &st) != 0 || st.st_uid != ::geteuid()) {
        folder.error_ = QStringLiteral("it is another user's");
        ::close(handle);
        return folder;
    }
    if ((st.st_mode & 07777) != kOwnerOnlyFolder && ::fchmod(handle, kOwnerOnlyFolder) != 0) {
        folder.error_ = systemError(errno);
        ::close(handle);
        return folder;
    }
    folder.handle_ = handle;
    return folder;
}

HeldFolder makeFreshFolder(const QString &parent, const QString &prefix)
{
    HeldFolder folder;
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(prefix + QStringLiteral("-XXXXXX")));
    if (!::mkdtemp(pattern.data())) {
        folder.error_ = systemError(errno);
        return folder;
    }
    // mkdtemp's 0700 passes through the umask; an odd umask would leave the folder
    // unwritable to its own user.
    folder.path_ = QFile::decodeName(pattern);
    const int handle = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0 || ::fchmod(handle, kOwnerOnlyFolder) != 0) {
        folder.error_ = systemError(errno);
        if (handle >= 0)
            ::close(handle);
        ::rmdir(pattern.constData());
        return folder;
    }
    folder.handle_ = handle;
    return folder;
}

NewFileResult writeNewFile(const HeldFolder &folder, const QString &name, const QByteArray &bytes)
{
    NewFileResult result;
    if (!folder.isOpen()) {
        result.error = folder.error();
        return result;
    }
    const QByteArray file = QFile::encodeName(name);
    // O_EXCL refuses any entry of that name, a link too (dangling or not), so the bytes can
    // only land in a file this call made.
    const int handle = ::openat(folder.handle_, file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                kOwnerOnlyFile);
    if (handle < 0) {
        result.taken = errno == EEXIST;
        result.error = systemError(errno);
        return result;
    }
    // The mode given at creation passes through the umask; the file is the owner's to
    // read and write whatever it is.
    if (::fchmod(handle, kOwnerOnlyFile) != 0 || !writeAll(handle, bytes) || ::fsync(handle) != 0) {
        result.error = systemError(errno);
        removeCreated(folder.handle_, file, handle);
        ::close(handle);
        return result;
    }
    if (::close(handle) != 0) {
        result.error = systemError(errno);
        return result;
    }
    result.written = true;
    return result;
}

std::optional<QByteArray> readOwnFile(const HeldFolder &folder, const QString &name)
{
    if (!folder.isOpen())
        return std::nullopt;
    const int handle = ::openat(folder.handle_, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return std::nullopt;
    QFile file;
    std::optional<QByteArray> bytes;
    if (file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        bytes = file.readAll();
    else
        ::close(handle);
    return bytes;
}

HeldFolder ownTemporaryFolder(const QString &name)
{
    const QString temp = QDir::tempPath();
    HeldFolder folder = openOwnFolder(temp, name);
    if (!folder.isOpen())
        folder = openOwnFolder(temp, name + u'-' + QString::number(::geteuid()));
    if (!folder.isOpen())
        folder = makeFreshFolder(temp, name);
    return folder;
}

#else

// Windows keeps a user's temporary space in his own profile, where no other user writes;
// the handle stands for the folder being there.
HeldFolder openFolder(const QString &path)
{
    HeldFolder folder;
    folder.path_ = path;
    if (QDir(path).exists())
        folder.handle_ = 0;
    else
        folder.error_ = QStringLiteral("the folder does not exist");
    return folder;
}

HeldFolder openOwnFolder(const QString &parent, const QString &name)
{
    const QString path = QDir(parent).filePath(name);
    QDir().mkpath(path);
    return openFolder(path);
}

HeldFolder makeFreshFolder(const QString &parent, const QString &prefix)
{
    QTemporaryDir fresh(QDir(parent).filePath(prefix + QStringLiteral("-XXXXXX")));
    fresh.setAutoRemove(false);
    HeldFolder folder = openFolder(fresh.path());
    if (!fresh.isValid())
        folder.handle_ = -1;
    return folder;
}

NewFileResult writeNewFile(const HeldFolder &folder, const QString &name, const QByteArray &bytes)
{
    NewFileResult result;
    QFile file(QDir(folder.path_).filePath(name));
    if (!folder.isOpen() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        result.taken = file.exists();
        result.error = folder.isOpen() ? file.errorString() : folder.error();
        return result;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        result.error = file.errorString();
        file.remove();
        return result;
    }
    result.written = true;
    return result;
}

std::optional<QByteArray> readOwnFile(const HeldFolder &folder, const QString &name)
{
    QFile file(QDir(folder.path_).filePath(name));
    if (!folder.isOpen() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

HeldFolder ownTemporaryFolder(const QString &name)
{
    return openOwnFolder(QDir::tempPath(), name);
}

#endif

void removeFreshFolder(HeldFolder &folder)
{
    const QString path = folder.path();
    folder = HeldFolder();
    if (!path.isEmpty())
        QDir(path).removeRecursively();
}

} // namespace services
