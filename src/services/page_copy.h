#pragma once
// A consistent copy of an SQLite database file taken with SQLite's online backup: the
// pages are copied as they stand in one read transaction, so the copy is the database as
// of one moment even while the program holds it open and writes to it.

#include <QString>
#include <optional>

namespace services {

// Copies `source` page by page into the file `target` (created or overwritten), then
// checks the copy (PRAGMA quick_check) and syncs it to the disk. The error text on
// failure; `target` may then hold a partial copy, which the caller removes.
std::optional<QString> pageCopyDatabase(const QString &source, const QString &target);

} // namespace services
