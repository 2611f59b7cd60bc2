/*
 * Loads and saves the remembered login and decides whether it is enough to sign in without asking.
 * The constructor settles path, storage form and key before it loads, because loading needs all
 * three. The operations that change the login set the fields first and end in save, which writes a
 * complete temporary file and renames it over the old one. After a failed save the memory is
 * therefore ahead of the disk.
 */
#include "client/state/game_login_preferences.h"

#include "core/client_config.h"
#include "core/code_points.h"
#include "core/config_file.h"
#include "core/log_categories.h"
#include "core/safe_file.h"
#include "core/user_data.h"
#include "platform/android_credential_cipher.h"
#include "platform/platform_info.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Every stored value is read as text; anything else reads as empty.
QString stored_text(const ConfigFile& file, const QString& section, const QString& key)
{
    const QJsonValue value = file.value(section, key);
    if (value.isString()) {
        return value.toString();
    }
    return value.isDouble() ? QString::number(value.toDouble()) : QString();
}

// The bytes reach the disk before the rename makes them the saved login.
bool sync_to_disk(QFile& file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The envelope depends on the path argument being empty, not on where the path leads: naming the
// default location explicitly still selects the key-encrypted form.
GameLoginPreferences::GameLoginPreferences(const QString& path, const QString& device_key)
    : _path(path.isEmpty() ? UserData::path(FILE_NAME) : path),
      _uses_envelope(path.isEmpty() && PlatformInfo::is_android()),
      _file_key(_build_key(device_key))
{
    _load();
}

QString GameLoginPreferences::_build_key(const QString& device_key)
{
    const QString device_id = device_key.isEmpty() ? PlatformInfo::device_id() : device_key;
    // An empty key makes _load return at once and save answer unavailable, with the envelope as
    // well.
    if (device_id.isEmpty()) {
        return {};
    }
    const QString fixed = ClientConfig::text(KEY_TEXT_SETTING, DEFAULT_KEY_TEXT);
    // The order and the separators belong to the key: a different USERNAME on the same device
    // already gives another hash, which does not open the earlier file.
    const QString joined = fixed + "|" + device_id + "|" + qEnvironmentVariable("USERNAME");
    return QString::fromLatin1(QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void GameLoginPreferences::_load()
{
    if (_file_key.isEmpty() || !QFileInfo::exists(_path)) {
        return;
    }
    const QByteArray bytes = read_all(_path);
    ConfigFile file;
    bool parsed = false;
    // Content that does not start with a brace is tried with the file key even where the envelope
    // is in use; the next save then writes it sealed.
    if (_uses_envelope && bytes.startsWith('{')) {
        const QByteArray plain = android_credential_cipher::unseal(bytes);
        parsed = !plain.isEmpty() && file.parse(plain);
    } else {
        parsed = file.parse_encrypted(bytes, _file_key);
    }
    const QString version = stored_text(file, "meta", "version");
    // Only a failed parse marks the file for setting aside. One that parsed but has another
    // version also starts empty, and the next save replaces it.
    if (!parsed || (version != "1" && version != "2")) {
        qCInfo(vt_config) << "saved login not readable, starting empty";
        // Left in place (another key may still open it) until a save would write over it.
        _unreadable_on_disk = !parsed;
        return;
    }
    _fill(file);
}

void GameLoginPreferences::_fill(const ConfigFile& file)
{
    consent_revision = stored_text(file, "privacy", "revision");
    username = code_points::left(stored_text(file, "login", "username"), USERNAME_LIMIT);
    refresh_token = stored_text(file, "login", "refresh_token").left(REFRESH_TOKEN_LENGTH);
    // Only a token the server could have issued is worth sending back.
    if (refresh_token.size() != REFRESH_TOKEN_LENGTH) {
        refresh_token.clear();
    }
    // Only a stored boolean true counts; the text "true" or the number 1 leaves automatic login
    // off.
    auto_login = file.value("login", "automatic") == QJsonValue(true);
    api_scope = stored_text(file, "login", "api_scope");
    // A password is taken from a version 1 file into memory only. _record writes the current
    // version without one, so the next successful save removes it from the disk.
    if (stored_text(file, "meta", "version") == "1") {
        password = code_points::left(stored_text(file, "login", "password"), PASSWORD_LIMIT);
    }
}

ConfigFile GameLoginPreferences::_record() const
{
    ConfigFile file;
    file.set_value("meta", "version", FILE_VERSION);
    file.set_value("privacy", "revision", consent_revision);
    file.set_value("login", "username", username);
    file.set_value("login", "refresh_token", refresh_token);
    file.set_value("login", "automatic", auto_login);
    file.set_value("login", "api_scope", api_scope);
    return file;
}

bool GameLoginPreferences::accepts(const QString& revision) const
{
    // Without the first test an empty revision would match the empty consent of a fresh start and
    // pass as accepted.
    return !revision.isEmpty() && revision == consent_revision;
}

GameLoginPreferences::SaveError GameLoginPreferences::set_consent(const QString& revision, bool accepted)
{
    consent_revision = accepted ? revision : QString();
    if (!accepted) {
        auto_login = false;
        refresh_token.clear();
    }
    return save();
}

GameLoginPreferences::SaveError GameLoginPreferences::remember_login(const QString& account, const QString& secret,
                                                                     const QString& scope, bool automatic)
{
    username = account;
    password = secret;
    api_scope = scope;
    // The password is not saved, so only a held refresh token can carry automatic login over a
    // restart. The token itself stays as it was.
    auto_login = automatic && !refresh_token.isEmpty();
    return save();
}

GameLoginPreferences::SaveError GameLoginPreferences::remember_session(const QString& account, const QString& token,
                                                                       const QString& scope)
{
    username = account;
    password.clear();
    // A token of 63 characters is dropped, not stored: the account is still remembered, but
    // automatic login stays off.
    refresh_token = token.size() == REFRESH_TOKEN_LENGTH ? token : QString();
    api_scope = scope;
    auto_login = !refresh_token.isEmpty();
    return save();
}

GameLoginPreferences::SaveError GameLoginPreferences::stop_automatic_login(bool clear_password)
{
    auto_login = false;
    refresh_token.clear();
    if (clear_password) {
        password.clear();
    }
    return save();
}

bool GameLoginPreferences::can_auto_login(const QString& revision, const QString& scope) const
{
    // The scope has to match so that credentials stored for one scope are not used for another.
    // The password counts too, as after loading a version 1 file, which may hold no token.
    return auto_login && accepts(revision) && api_scope == scope && !username.isEmpty() &&
           (!refresh_token.isEmpty() || !password.isEmpty());
}

GameLoginPreferences::SaveError GameLoginPreferences::save() const
{
    if (_file_key.isEmpty()) {
        return SaveError::unavailable;
    }
    if (!QDir().mkpath(QFileInfo(_path).absolutePath())) {
        return SaveError::cannot_create;
    }
    // Kept beside the target so that the rename stays within one file system, which it needs to
    // replace the file in one step.
    const QString temporary = _path + ".tmp";
    if (const SaveError error = _write_temporary(temporary); error != SaveError::none) {
        return error;
    }
    // Done only once the temporary file is complete, so a failed write leaves the unreadable file
    // where it was.
    if (_unreadable_on_disk) {
        SafeFile::set_aside(_path);
        _unreadable_on_disk = false;
    }
    // Renaming over the old file is atomic, so an interrupted write leaves the previous one whole.
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(_path).toStdString(),
                            failure);
    return failure ? SaveError::cannot_rename : SaveError::none;
}

GameLoginPreferences::SaveError GameLoginPreferences::_write_temporary(const QString& temporary) const
{
    const ConfigFile record = _record();
    const QByteArray bytes =
        _uses_envelope ? android_credential_cipher::seal(record.serialize()) : record.serialize_encrypted(_file_key);
    // Nothing to write means that sealing or encrypting gave no result; going on would replace the
    // saved login with an empty file.
    if (bytes.isEmpty()) {
        return SaveError::cannot_create;
    }
    // A stale temporary file from an interrupted write may carry other permissions: start afresh,
    // so the file is owner-only from the moment it exists.
    QFile::remove(temporary);
    QFile file(temporary);
    // NewOnly refuses an existing file, so if the removal above failed, the login is not written
    // into a file with other permissions.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, SafeFile::OWNER_ONLY)) {
        return SaveError::cannot_create;
    }
    // The order matters: fsync reaches only what has left QFile's own buffer, so flush comes
    // first. A short write or a failure in either step discards the temporary file, and the saved
    // login stays untouched.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && sync_to_disk(file);
    file.close();
    if (!written) {
        QFile::remove(temporary);
        return SaveError::cannot_write;
    }
    return SaveError::none;
}
