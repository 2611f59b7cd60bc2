#include "core/config_file.h"

#include "core/json_helpers.h"
#include "core/safe_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Values are JSON; a bare word that is not JSON is kept as text so hand-edited files stay usable.
QJsonValue parse_value(const QByteArray& raw)
{
    const QByteArray wrapped = "[" + raw + "]";
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error == QJsonParseError::NoError && document.isArray() && document.array().size() == 1) {
        return document.array().first();
    }
    return QJsonValue(QString::fromUtf8(raw));
}

}  // namespace

bool ConfigFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return parse(file.readAll());
}

bool ConfigFile::parse(const QByteArray& text)
{
    _sections.clear();
    QString section;
    for (const QByteArray& raw_line : text.split('\n')) {
        const QByteArray line = raw_line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('[') && line.endsWith(']')) {
            section = QString::fromUtf8(line.mid(1, line.size() - 2)).trimmed();
            _sections[section];
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals <= 0) {
            return false;
        }
        const QString key = QString::fromUtf8(line.left(equals)).trimmed();
        _sections[section][key] = parse_value(line.mid(equals + 1).trimmed());
    }
    return true;
}

QByteArray ConfigFile::serialize() const
{
    QByteArray out;
    for (auto section = _sections.cbegin(); section != _sections.cend(); ++section) {
        if (!out.isEmpty()) {
            out += '\n';
        }
        out += "[" + section.key().toUtf8() + "]\n";
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
            out += entry.key().toUtf8() + "=" + json::compact(entry.value()) + "\n";
        }
    }
    return out;
}

bool ConfigFile::save(const QString& path) const
{
    return SafeFile::write(path, serialize());
}

QJsonValue ConfigFile::value(const QString& section, const QString& key, const QJsonValue& fallback) const
{
    const auto found = _sections.constFind(section);
    if (found == _sections.cend()) {
        return fallback;
    }
    return found->value(key, fallback);
}

bool ConfigFile::has_key(const QString& section, const QString& key) const
{
    const auto found = _sections.constFind(section);
    return found != _sections.cend() && found->contains(key);
}

void ConfigFile::set_value(const QString& section, const QString& key, const QJsonValue& value)
{
    _sections[section][key] = value;
}
