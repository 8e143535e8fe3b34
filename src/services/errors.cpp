/*
 * Turns the exception being handled into the text the operator reads. Each function rethrows it
 * with a bare throw inside its own try, so it must be called from within a catch block. A database
 * error that found the disk full is worded as a full disk first.
 */
#include "services/errors.h"

#include "services/input_box.h"
#include "services/sql.h"

#include <QDebug>
#include <exception>
#include <stdexcept>

namespace services {

QString diskFullText(const QString &notDone, const QString &engineText)
{
    return notDone + QStringLiteral(": the disk is full.\n") + engineText;
}

QString currentFailureText(const QString &notDone)
{
    try {
        throw;
    } catch (const SqlError &e) {
        if (e.diskFull)
            return diskFullText(notDone, e.message);
    } catch (...) {
    }
    // Any other failure, SQL or not, ends up here, and currentErrorText rethrows the same
    // exception again to word it.
    return notDone + QStringLiteral(": ") + currentErrorText();
}

QString currentErrorText()
{
    try {
        throw;
    } catch (const SqlError &e) {
        if (e.diskFull)
            return diskFullText(kNothingSaved, e.message);
        return e.message;
    } catch (const InputBoxCancelled &e) {
        return e.description;
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unexpected error.");
    }
}

void logIgnoredFailure(const char *step, const QString &text)
{
    qWarning().noquote() << "Passed over:" << step << "-" << text;
}

} // namespace services
