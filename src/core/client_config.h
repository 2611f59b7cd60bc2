#pragma once

#include <QJsonValue>
#include <QString>

class ConfigFile;

// The packaged configuration (resources/config/client.cfg) with the precedence
// environment variable, then configuration key, then built-in default.
// Keys are "section/name", e.g. "game/api_base_url" or "application/config/build".
class ClientConfig {
public:
    static QString text(const QString& key, const QString& fallback = {});
    static bool flag(const QString& key, bool fallback = false);
    // The same with an environment variable that wins over the key when set and not empty.
    static QString text_with_env(const char* env_var, const QString& key, const QString& fallback = {});

    // Tests point the configuration at their own file or set single keys.
    static void load_file(const QString& path);
    static void set_value(const QString& key, const QJsonValue& value);
    static void reset();

private:
    static QJsonValue _raw(const QString& key);
    static ConfigFile& _file();
};
