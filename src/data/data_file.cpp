/*
 * Reads a JSON data file through ResourceFs and gives callers its records. Each failure is logged
 * with its cause and ends in an empty object, so callers need no error path but cannot tell a
 * failure from an empty file object.
 */
#include "data/data_file.h"

#include "core/json_helpers.h"
#include "core/json_key_order.h"
#include "core/log_categories.h"
#include "core/resource_fs.h"

#include <QJsonDocument>
#include <QJsonParseError>

QJsonObject DataFile::read_object(const QString& path, bool keep_key_order)
{
    const auto bytes = ResourceFs::instance().read(path);
    if (!bytes) {
        qCCritical(vt_core).noquote() << "Data file" << path << "is missing; its catalog stays empty";
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        qCCritical(vt_core).noquote() << "Data file" << path << "is not valid JSON at offset" << error.offset
                                      << "(" + error.errorString() + "); its catalog stays empty";
        return {};
    }
    // Valid JSON may still be an array, which object() would turn into an empty object without a
    // word in the log.
    if (!document.isObject()) {
        qCCritical(vt_core).noquote() << "Data file" << path << "does not hold a JSON object; its catalog stays empty";
        return {};
    }
    // Noted only once the bytes have proved to be a JSON object.
    if (keep_key_order) {
        json_key_order::note(*bytes, json_key_order::Keep::always);
    }
    return document.object();
}

QJsonArray DataFile::records(const QJsonObject& document, const QString& key)
{
    QJsonArray out;
    // A missing key or a value that is not an array gives no records; entries that are not objects
    // are dropped and the rest keep their order.
    for (const QJsonValue& entry : document.value(key).toArray()) {
        if (entry.isObject()) {
            out.append(entry);
        }
    }
    return out;
}

QJsonObject DataFile::first_with_id(const QJsonArray& records, const QString& id)
{
    // A record without an id must not answer the empty id.
    if (id.isEmpty()) {
        return {};
    }
    for (const QJsonValue& entry : records) {
        const QJsonObject record = entry.toObject();
        // The scan stops at the first match, so of two records sharing an id the earlier one wins.
        if (json::text(record, "id") == id) {
            return record;
        }
    }
    return {};
}
