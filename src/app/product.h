/*
 * Names the product, short and long; the main window's title uses both.
 */
#pragma once
#include <QString>

namespace app {
const QString kProductName = QStringLiteral("Quelm");
const QString kProductLongName = QStringLiteral("Milk Collection Society Manager");
} // namespace app
