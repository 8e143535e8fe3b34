#include "services/errors.h"

#include "services/input_box.h"
#include "services/sql.h"

#include <QDebug>
#include <exception>
#include <stdexcept>

namespace services {

QString currentErrorText()
{
    try {
        throw;
    } catch (const SqlError &e) {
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
