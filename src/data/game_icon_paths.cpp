/*
 * Reads the icon table once and answers picture and name lookups from it. Every lookup goes
 * through tables(), whose first call loads the file, and the by-category functions join category
 * and id into the key that the data file uses. The loaded tables are never changed afterwards, so
 * the references handed out stay valid until the statics are destroyed at exit.
 */
#include "data/game_icon_paths.h"

#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "data/data_file.h"

#include <QJsonArray>

namespace {

struct IconTables {
    QStringList keys;
    QHash<QString, QString> paths;
    QHash<QString, QString> names;
};

// document: {version, icons: [{key, name, path}]}. An entry without a key is dropped and the
// first entry of a key wins, so a slip in the data file cannot shadow an earlier picture.
IconTables read_tables()
{
    IconTables tables;
    for (const QJsonValue& entry : DataFile::records(DataFile::read_object(GameIconPaths::PATH), "icons")) {
        const QJsonObject record = entry.toObject();
        const QString key = json::text(record, "key");
        // The paths table doubles as the record of keys already seen, so a key must be inserted
        // there even when its path is empty.
        if (key.isEmpty() || tables.paths.contains(key)) {
            continue;
        }
        tables.keys.append(key);
        tables.paths.insert(key, json::text(record, "path"));
        tables.names.insert(key, json::text(record, "name"));
    }
    return tables;
}

const IconTables& tables()
{
    static const IconTables loaded = read_tables();
    return loaded;
}

}  // namespace

const QStringList& GameIconPaths::keys()
{
    return tables().keys;
}

const QHash<QString, QString>& GameIconPaths::paths()
{
    return tables().paths;
}

const QHash<QString, QString>& GameIconPaths::names()
{
    return tables().names;
}

QString GameIconPaths::key(const QString& category, const QString& id)
{
    return category + QLatin1Char(':') + id;
}

QString GameIconPaths::path(const QString& category, const QString& id)
{
    return paths().value(key(category, id));
}

QString GameIconPaths::name(const QString& category, const QString& id, const QString& fallback)
{
    // An absent key and an entry with an empty name look the same here, and both give the
    // fallback.
    const QString found = names().value(key(category, id));
    return found.isEmpty() ? fallback : found;
}

QString GameIconPaths::existing_path(const QString& category, const QString& id)
{
    const QString picture = path(category, id);
    // The existence test runs on each call and is not cached, so the answer follows what
    // ResourceFs reports at that moment.
    return !picture.isEmpty() && ResourceFs::instance().exists(picture) ? picture : QString();
}
