#pragma once
// Files that hold producers' names, bank accounts and amounts (the spreadsheet exports)
// are written for their owner alone, often into folders that other users can write: the
// system's temporary space, a shared export folder. Names there can be planted or swapped
// at any moment, so nothing is looked up by name twice: a folder is opened once and checked
// through that handle, a file is created new in it (never through a link, never over
// anything that already stands there) and its bytes go through the handle that created it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace services {

struct NewFileResult {
    bool written = false;
    bool taken = false; // the name already stood in the folder (a file, a link, anything)
    QString error;      // why nothing was written
};

// A folder held open; every file made in it goes through the handle.
class HeldFolder {
public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(HeldFolder &&other) noexcept;
    HeldFolder &operator=(HeldFolder &&other) noexcept;
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    bool isOpen() const { return handle_ >= 0; }
    // The folder's path as the user sees it (to name a written file).
    QString path() const { return path_; }
    // Why it is not open; empty when it is.
    QString error() const { return error_; }

private:
    friend HeldFolder openFolder(const QString &path);
    friend HeldFolder openOwnFolder(const QString &parent, const QString &name);
    friend HeldFolder makeFreshFolder(const QString &parent, const QString &prefix);
    friend NewFileResult writeNewFile(const HeldFolder &folder, const QString &name, const QByteArray &bytes);
    friend std::optional<QByteArray> readOwnFile(const HeldFolder &folder, const QString &name);

    QString path_;
    QString error_;
    int handle_ = -1;
};

// The folder as it stands: a link that the site made to its folder is followed.
HeldFolder openFolder(const QString &path);

// The user's own folder `name` in `parent`, made (0700) when it is missing. A name that is
// a link, no folder, or another user's folder is not used and is left exactly as it is;
// a folder of the user's own that an earlier version left open is closed to others (0700).
HeldFolder openOwnFolder(const QString &parent, const QString &name);

// A new folder of the user's alone (0700) in `parent`, under `prefix` and a part that
// nobody can foresee.
HeldFolder makeFreshFolder(const QString &parent, const QString &prefix);

// The user's own folder `name` in the system's temporary space: `name` itself when it is
// the user's or can be made, else `name-<user id>`, else a fresh one (`name-XXXXXX`).
HeldFolder ownTemporaryFolder(const QString &name);

// Removes a folder made by makeFreshFolder() with what was written into it.
void removeFreshFolder(HeldFolder &folder);

// Creates `name` new in the folder, readable and writable by its owner alone whatever the
// umask, and writes `bytes` into it. A failure leaves no file of its own behind.
NewFileResult writeNewFile(const HeldFolder &folder, const QString &name, const QByteArray &bytes);

// The whole of a file in the folder, read without following a link; nothing when it cannot
// be read.
std::optional<QByteArray> readOwnFile(const HeldFolder &folder, const QString &name);

} // namespace services
