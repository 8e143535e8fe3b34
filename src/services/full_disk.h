#pragma once
// A full disk is told apart from a damaged database. SQLite reports a write that finds no
// room as "database or disk is full", but it reports the shared-memory file of the
// write-ahead log that cannot grow (the first thing every connection needs) only as a
// "disk I/O error": such an error counts as the full disk when the disk holding the file
// has no room left. The operator is then told to free space, never to restore a database
// that is whole.

#include <QString>

namespace services {

// The bytes this program may still write on the disk holding `path` (a file or folder,
// or the nearest folder above it that exists); -1 when that cannot be told.
qint64 freeDiskBytes(const QString &path);

// Whether the disk holding `path` has no room left for a database write.
bool diskHasNoRoom(const QString &path);

// Whether a failure with SQLite's result code `code` (primary or extended) on the
// database file `file` comes from a full disk.
bool isDiskFullFailure(int code, const QString &file);

// The free space as the operator reads it: "0 bytes", "512.0 KB", "1.5 GB".
QString freeSpaceText(qint64 bytes);

} // namespace services
