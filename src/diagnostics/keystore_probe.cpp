/*
 * Checks on Android that a credential envelope can be sealed and unsealed, now and after a
 * restart, and that a saved login can be stored and erased. The restart check reads the envelope
 * an earlier run left on disk, so it has to come before this run overwrites that file. Nothing is
 * returned; the printed PASS and FAIL lines are the result.
 */
#include "diagnostics/keystore_probe.h"

#include "client/state/game_login_preferences.h"
#include "core/diagnostic_line.h"
#include "core/log_categories.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "platform/android_credential_cipher.h"
#include "platform/platform_info.h"

#include <QFile>

namespace {

constexpr const char* CONSENT = "isolated-probe";
constexpr const char* USER = "probe";
// A domain reserved for testing: never contacted.
constexpr const char* SCOPE = "https://probe.invalid/api/v1";

}  // namespace

void keystore_probe::run()
{
    if (!PlatformInfo::is_android()) return;
    const QByteArray text(TEXT);
    const QByteArray envelope = android_credential_cipher::seal(text);
    const bool sealed = !envelope.isEmpty() && android_credential_cipher::unseal(envelope) == text;
    _print(ROUNDTRIP, sealed);
    const QString probe_path = UserData::path(FILE_NAME);
    QFile earlier(probe_path);
    // On a first run there is no earlier envelope, and no restart line is printed at all.
    if (earlier.exists()) {
        const bool opened = earlier.open(QIODevice::ReadOnly);
        _print(RESTART, opened && android_credential_cipher::unseal(earlier.readAll()) == text);
    }
    // A failed round trip leaves the earlier envelope on disk and skips the saved-login checks, so
    // their two markers are then missing from the output.
    if (!sealed) return;
    if (!SafeFile::write(probe_path, envelope, SafeFile::OWNER_ONLY)) {
        qCWarning(vt_ui) << "the key-store probe envelope could not be written";
    }
    _check_saved_login();
}

void keystore_probe::_check_saved_login()
{
    const QString path = UserData::path(LOGIN_FILE_NAME);
    // Built at run time, so no token-like constant sits in the program.
    const QString token(GameLoginPreferences::REFRESH_TOKEN_LENGTH, QLatin1Char('p'));
    {
        // The inner scope destroys this store before the next one is built from the same path, so
        // the comparison uses a separate object.
        GameLoginPreferences store(path);
        store.set_consent(CONSENT, true);
        store.remember_session(USER, token, SCOPE);
    }
    GameLoginPreferences read_back(path);
    _print(PREFERENCES, read_back.refresh_token == token && read_back.password.isEmpty());
    read_back.stop_automatic_login(true);
    _print(CLEAR, GameLoginPreferences(path).refresh_token.isEmpty());
}

void keystore_probe::_print(const char* marker, bool passed)
{
    DiagnosticLine::write_text(marker, passed ? "PASS" : "FAIL");
}
