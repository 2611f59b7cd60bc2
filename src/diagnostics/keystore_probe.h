#pragma once

#include <QByteArray>
#include <QString>

// The key-store check of the interaction benchmark on Android: the credential envelope must
// seal and unseal, survive a restart of the application (keystore_probe.dat keeps the last
// good envelope), and a saved-login store must write, read back and clear a session.
//
// The saved-login part works on a record of its own beside the player's login.dat, never on
// login.dat itself: a benchmark run on a device that holds the game's data must not replace
// the player's consent, token and automatic login.
class keystore_probe {
public:
    static constexpr const char* TEXT = "isolated key-store probe; no user data.";
    static constexpr const char* FILE_NAME = "keystore_probe.dat";
    static constexpr const char* LOGIN_FILE_NAME = "keystore_probe_login.dat";
    static constexpr const char* ROUNDTRIP = "VT_KEYSTORE_ROUNDTRIP";
    static constexpr const char* RESTART = "VT_KEYSTORE_RESTART";
    static constexpr const char* PREFERENCES = "VT_KEYSTORE_PREFERENCES";
    static constexpr const char* CLEAR = "VT_KEYSTORE_CLEAR";

    keystore_probe() = delete;

    // Does nothing off Android.
    static void run();

private:
    static void _check_saved_login();
    static void _print(const char* marker, bool passed);
};
