#pragma once

#include <QString>

class ConfigFile;

// Who signed in on this device and whether the next start may sign in by itself, kept in
// login.dat in the user data folder. The file is the password-encrypted sectioned file under a
// key built at run time from device facts; on Android with the default path it is sealed by the
// key store instead. Passwords stay in memory. Every writing operation keeps the new values in
// memory and returns the error of the write.
class GameLoginPreferences {
public:
    enum class SaveError { none, unavailable, cannot_create, cannot_write, cannot_rename };

    static constexpr int FILE_VERSION = 2;
    static constexpr int USERNAME_LIMIT = 32;
    static constexpr int PASSWORD_LIMIT = 72;
    static constexpr int REFRESH_TOKEN_LENGTH = 64;
    static constexpr const char* FILE_NAME = "login.dat";
    // Text shared by every build that enters the login file key; a setting so that it is not
    // fixed in code alone. Changing it makes existing files unreadable.
    static constexpr const char* KEY_TEXT_SETTING = "security/login_file_key_text";
    static constexpr const char* DEFAULT_KEY_TEXT = "veltara-login-k1";

    // An empty path means login.dat in the user data folder; an empty device key means the
    // platform's device id. Loads at once.
    explicit GameLoginPreferences(const QString& path = {}, const QString& device_key = {});

    bool accepts(const QString& revision) const;
    SaveError set_consent(const QString& revision, bool accepted);
    SaveError remember_login(const QString& account, const QString& secret, const QString& scope,
                             bool automatic = true);
    SaveError remember_session(const QString& account, const QString& token, const QString& scope);
    SaveError stop_automatic_login(bool clear_password = false);
    bool can_auto_login(const QString& revision, const QString& scope) const;
    // Writes the fields as they stand (after changing api_scope, for instance).
    SaveError save() const;

    QString path() const { return _path; }
    bool has_key() const { return !_file_key.isEmpty(); }

    QString username;
    QString password;
    QString refresh_token;
    bool auto_login = false;
    QString consent_revision;
    QString api_scope;

private:
    static QString _build_key(const QString& device_key);
    void _load();
    void _fill(const ConfigFile& file);
    ConfigFile _record() const;
    SaveError _write_temporary(const QString& temporary) const;

    QString _path;
    bool _uses_envelope = false;
    QString _file_key;
    // The file found at load could not be read: the first save moves it aside first.
    mutable bool _unreadable_on_disk = false;
};
