#pragma once
// The export folder, the one row of EXPORT_PATH: where the day's dated copy of the
// database goes at the first close of each day, and the spreadsheets the program exports.

#include <QString>

namespace settings {

// The longest folder text EXPORT_PATH.file_path holds.
constexpr int kExportPathWidth = 251;

const QString kExportPathNotStored = QStringLiteral("Table Not Available Or Path Characters Exceeded.");

// Stores `folder` as the first EXPORT_PATH row's file_path (adding the row when the
// table is empty); false when the table cannot be written or the text is too long.
bool storeExportPath(const QString &folder);

} // namespace settings
