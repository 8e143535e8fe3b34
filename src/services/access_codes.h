#pragma once
// The fixed codes that guard some screens, and the salted hashes that keep every code and
// password of the program out of the clear. A code is compared exactly (case counts):
// the typed text is hashed with the stored salt and compared with the stored hash.
// quelm.ini may replace a code's hash under [access_codes] (see script/hash-code).

#include <QString>

namespace services {

enum class AccessCode {
    RateChart,      // "----LR Based Rate Chart" and the rate-chart import: five capital letters
    ManualRates,    // "MANUAL RATES FEEDING" and the day book deletion: four digits
    DeletedRecords, // "Deleted Records Report": eight digits
    StatementEntry, // "StatemenT EntrY": six digits
    RateChartImport, // the rate-chart import and "Delete Producer" of the producer register: three digits
};

// "salt$sha256hex" of `secret` under a fresh random salt.
QString saltedHash(const QString &secret);
// Whether `typed` is the secret that `stored` ("salt$sha256hex") was made from.
bool matchesHash(const QString &typed, const QString &stored);
// Whether `stored` has the shape saltedHash gives ("salt$sha256hex"), as opposed to a
// secret an older database kept in the clear.
bool isSaltedHash(const QString &stored);

bool accessCodeMatches(AccessCode code, const QString &typed);

// Asks the code through the masked input box with `prompt`; true when it matches.
// A wrong or cancelled code shows `refusal` in a critical box.
bool askAndCheckAccessCode(AccessCode code, const QString &prompt, const QString &refusal);

} // namespace services
