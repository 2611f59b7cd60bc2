/*
 * Serves configuration values from one process-wide ConfigFile, filled from the packaged resource
 * on first use. Each public read or change ends up taking the same mutex, while _file itself does
 * not lock and relies on its caller holding it. The typed getters convert what _raw returns and
 * give the fallback for a kind they do not accept.
 */
#include "core/client_config.h"

#include "core/config_file.h"
#include "core/resource_fs.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// Guards config_loaded and the shared ConfigFile together.
QMutex config_mutex;
bool config_loaded = false;

QPair<QString, QString> split_key(const QString& key)
{
    // Only the first slash splits: "application/config/build" is key "config/build" in section
    // "application". Without a slash the section is empty.
    const int slash = key.indexOf('/');
    return slash < 0 ? qMakePair(QString(), key) : qMakePair(key.left(slash), key.mid(slash + 1));
}

}  // namespace

ConfigFile& ClientConfig::_file()
{
    static ConfigFile* file = new ConfigFile;
    if (!config_loaded) {
        // Set before the read, so a missing resource leaves an empty configuration and is not
        // looked up again on every call.
        config_loaded = true;
        file->parse(ResourceFs::instance().read("config/client.cfg").value_or(QByteArray()));
    }
    return *file;
}

QJsonValue ClientConfig::_raw(const QString& key)
{
    QMutexLocker lock(&config_mutex);
    const auto [section, name] = split_key(key);
    return _file().value(section, name);
}

QString ClientConfig::text(const QString& key, const QString& fallback)
{
    const QJsonValue value = _raw(key);
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble() || value.isBool()) {
        return value.toVariant().toString();
    }
    return fallback;
}

bool ClientConfig::flag(const QString& key, bool fallback)
{
    const QJsonValue value = _raw(key);
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isString()) {
        const QString lowered = value.toString().trimmed().toLower();
        if (lowered == "true" || lowered == "1") return true;
        if (lowered == "false" || lowered == "0") return false;
    }
    return fallback;
}

QString ClientConfig::text_with_env(const char* env_var, const QString& key, const QString& fallback)
{
    // A variable holding only spaces counts as unset.
    const QString from_env = qEnvironmentVariable(env_var).trimmed();
    return from_env.isEmpty() ? text(key, fallback) : from_env;
}

void ClientConfig::load_file(const QString& path)
{
    QMutexLocker lock(&config_mutex);
    // Must precede _file(), which would otherwise parse the packaged file first.
    config_loaded = true;
    ConfigFile& file = _file();
    file.clear();
    file.load(path);
}

void ClientConfig::set_value(const QString& key, const QJsonValue& value)
{
    QMutexLocker lock(&config_mutex);
    const auto [section, name] = split_key(key);
    _file().set_value(section, name, value);
}

void ClientConfig::reset()
{
    QMutexLocker lock(&config_mutex);
    _file().clear();
    // The next access parses the packaged file again, dropping values set meanwhile.
    config_loaded = false;
}
