#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

// A sectioned key-value text file:
//   [section]
//   key=<JSON value>
// Used for the packaged configuration, the settings file and other small state files.
class ConfigFile {
public:
    static constexpr int ENCRYPTION_ITERATIONS = 100000;
    // A read stretches the key as often as the file says: a crafted count must not hold up the
    // start for seconds. Room is left for a later, stronger count.
    static constexpr quint32 MAX_ENCRYPTION_ITERATIONS = 4 * ENCRYPTION_ITERATIONS;

    // False when the file cannot be opened or holds no text (bytes that are not UTF-8, or
    // NUL). A line that is neither a section, a comment nor key=value is skipped.
    bool load(const QString& path);
    bool parse(const QByteArray& text);
    // Written atomically (temporary file, flush, rename).
    bool save(const QString& path) const;
    QByteArray serialize() const;
    // The password-encrypted variant: the same text sealed with AES-256-GCM under a key
    // stretched from the password (PBKDF2-HMAC-SHA256, fresh salt and nonce per save).
    // parse_encrypted fails on a wrong password, a changed byte or another format.
    QByteArray serialize_encrypted(const QString& password) const;
    bool parse_encrypted(const QByteArray& bytes, const QString& password);

    QJsonValue value(const QString& section, const QString& key, const QJsonValue& fallback = QJsonValue()) const;
    void set_value(const QString& section, const QString& key, const QJsonValue& value);
    bool has_section(const QString& section) const { return _sections.contains(section); }
    bool has_key(const QString& section, const QString& key) const;
    void erase_section(const QString& section) { _sections.remove(section); }
    QStringList sections() const { return _sections.keys(); }
    QStringList keys(const QString& section) const { return _sections.value(section).keys(); }
    void clear() { _sections.clear(); }

private:
    QMap<QString, QMap<QString, QJsonValue>> _sections;
};
