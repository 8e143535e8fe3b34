/*
 * Keeps codes as "salt$hex" strings, where hex is the SHA-256 of the salt text followed by the
 * secret. saltedHash draws a 64-bit random salt. matchesHash splits a stored string at its first
 * '$' and hashes the typed text with that salt. accessCodeMatches reads a code's hash from the
 * site settings and falls back to the built-in one.
 */
#include "services/access_codes.h"

#include "services/input_box.h"
#include "services/messages.h"
#include "services/program_folder.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace services {
namespace {

QString hashWith(const QString &salt, const QString &secret)
{
    // The salt text goes before the secret and both are hashed as UTF-8; the hex digest is 64
    // lowercase characters.
    const QByteArray digest = QCryptographicHash::hash((salt + secret).toUtf8(), QCryptographicHash::Sha256);
    return salt + u'$' + QString::fromLatin1(digest.toHex());
}

struct CodeSetting {
    const char *key;
    const char *defaultHash;
};

// The program's own codes, as salted hashes.
CodeSetting setting(AccessCode code)
{
    switch (code) {
    case AccessCode::RateChart:
        return {"rate_chart", "269739b1a89b1e6c$5afec556b09b0f4de8f378e3a638c7644005112c7650a2920bf52b985da612fd"};
    case AccessCode::ManualRates:
        return {"manual_rates", "d6e518fff9ef4040$dc91d1037cf20055355542fe15c628a9b17b67013c2b95d35d719937fe7cba7e"};
    case AccessCode::DeletedRecords:
        return {"deleted_records", "057e92c18f9aa4ff$b4ad6a578634fd7a811e5c5f66d69536edadc63bce3c4fc13eefea5adb4f3f7b"};
    case AccessCode::StatementEntry:
        return {"statement_entry", "5bb3e29fcbc044f0$4a680cc8268b41c7fbbf0e41358f88ef9bfcf4e55df78cdd095adbe9b5e922ac"};
    case AccessCode::RateChartImport:
        return {"rate_chart_import", "3c5580dd1bfebf24$841cc6d03ca960588deb399ffb2124de01a87850551dd0cf11e8aa77a8126011"};
    }
    return {"", ""};
}

} // namespace

QString saltedHash(const QString &secret)
{
    const quint64 salt = QRandomGenerator::system()->generate64();
    // The salt is written as 16 zero-padded lowercase hex digits, the shape isSaltedHash checks;
    // e.g. 255 becomes "00000000000000ff".
    return hashWith(QStringLiteral("%1").arg(salt, 16, 16, QLatin1Char('0')), secret);
}

bool matchesHash(const QString &typed, const QString &stored)
{
    const qsizetype cut = stored.indexOf(u'$');
    // With no '$', or one in first place, there is no salt and nothing matches.
    if (cut <= 0)
        return false;
    // The whole string is compared, so the typed text must match exactly, case included.
    return hashWith(stored.left(cut), typed) == stored;
}

bool isSaltedHash(const QString &stored)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{16}\\$[0-9a-f]{64}$"));
    return shape.match(stored).hasMatch();
}

bool accessCodeMatches(AccessCode code, const QString &typed)
{
    const CodeSetting s = setting(code);
    const QString stored = siteSettings()
                               ->value(QStringLiteral("access_codes/") + QLatin1String(s.key), QLatin1String(s.defaultHash))
                               .toString();
    return matchesHash(typed, stored);
}

bool askAndCheckAccessCode(AccessCode code, const QString &prompt, const QString &refusal)
{
    if (accessCodeMatches(code, askAccessCode(prompt)))
        return true;
    critical(refusal);
    return false;
}

} // namespace services
