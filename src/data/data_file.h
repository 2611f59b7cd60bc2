#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The authored data files of the resource root (catalogs, rules). A file that is missing
// or broken is reported on standard error and reads as empty, so every catalog built on
// it stays usable (its lookups simply find nothing) instead of bringing the client down.
class DataFile {
public:
    // With keep_key_order, the order of the file's flat records stays readable through
    // json_key_order for the whole run.
    static QJsonObject read_object(const QString& path, bool keep_key_order = false);
    // The records of a list field: entries that are not objects are dropped.
    static QJsonArray records(const QJsonObject& document, const QString& key);
    // The first record whose `id` is `id`, or an empty record; the empty id finds nothing.
    static QJsonObject first_with_id(const QJsonArray& records, const QString& id);
};
