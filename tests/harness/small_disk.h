#pragma once
// A disk of its own under a test's program folder, small enough to fill: a tmpfs mounted
// over the (still empty) folder. Mounting needs root; where it is refused, isReady() is
// false and errorText() says why, for the test to skip.
//
// The mount is made in a mount namespace of the test's own where the system allows one,
// so that even a test that crashes leaves nothing mounted behind; it is unmounted when
// the object goes all the same.

#include <QString>

namespace harness {

class SmallDisk {
public:
    explicit SmallDisk(const QString &folder, qint64 bytes = 8 * 1024 * 1024);
    // Closes the databases (an open file keeps a disk busy), then unmounts.
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isReady() const { return mounted_; }
    QString errorText() const { return error_; }

    // Writes a filler file until the disk takes no more.
    void fill();
    // Removes the filler: the disk has room again.
    void makeRoom();

private:
    QString folder_;
    bool mounted_ = false;
    QString error_;
};

} // namespace harness
