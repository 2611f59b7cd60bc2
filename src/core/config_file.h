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
    bool load(const QString& path);
    bool parse(const QByteArray& text);
    // Written atomically (temporary file, flush, rename).
    bool save(const QString& path) const;
    QByteArray serialize() const;

    QJsonValue value(const QString& section, const QString& key,
                     const QJsonValue& fallback = QJsonValue()) const;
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
