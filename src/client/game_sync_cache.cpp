/*
 * Keeps the last full set of game sections with their hashes, so that a reply carrying only what
 * changed can be rebuilt into a full snapshot. A request starts with begin, whose ticket freezes
 * the base that the reply is later merged onto in finish. Sequence numbers decide which reply may
 * write the shared cache: only the ticket handed out last. Merging is strict, and one
 * inconsistency rejects the whole reply instead of yielding a partial snapshot.
 */
#include "client/game_sync_cache.h"

#include "core/json_helpers.h"

#include <QHash>
#include <QSet>

namespace {

QJsonObject failure(const QString& code, const QString& message)
{
    return {{"ok", false}, {"code", code}, {"message", message}};
}

// A list of exactly the limit still passes.
bool oversize(const QJsonArray& list)
{
    return list.size() > GameSyncCache::MAX_ITEM_DELTA_ENTRIES;
}

// An item record's id: a non-empty text, else empty.
QString item_id(const QJsonValue& record)
{
    // A record that is not an object reads as an empty one, so it also ends in the empty id that
    // the patch code refuses.
    const QJsonValue id = record.toObject().value("id");
    return id.isString() ? id.toString() : QString();
}

}  // namespace

GameSyncCache::Ticket GameSyncCache::begin(const QString& context)
{
    // Sections held for another context must not serve as a base, so the new ticket starts with no
    // sections and no hashes.
    if (context != _context) {
        _context = context;
        _sections = {};
        _hashes = {};
    }
    ++_sequence;
    return Ticket{_sequence, context, _sections, _hashes};
}

GameRequestResult GameSyncCache::finish(const Ticket& ticket, const QJsonObject& api)
{
    // A reply without sync_version 1 passes through unmerged and leaves the cache as it was.
    const QJsonObject data = api.value("data").toObject();
    if (data.value("sync_version") != QJsonValue(1)) {
        return GameRequestResult{api, GameSnapshot::from_json(data), std::nullopt};
    }
    // With tickets 1 and 2 out, reply 1 is still merged and returned to its caller, but only reply
    // 2 may touch the cache.
    const bool latest = ticket.sequence == _sequence;
    // Merges onto the ticket's copy, since the cache may have moved on while the request was in
    // flight.
    GameSnapshot merged = merge_game_sections(ticket.base, data, ticket.base_hashes);
    if (merged.is_empty()) {
        // Dropping the base makes the next ticket start empty, so a bad merge is not repeated on
        // the same data.
        if (latest) {
            _sections = {};
            _hashes = {};
        }
        return GameRequestResult{failure("NETWORK_ERROR", QStringLiteral("角色数据同步不完整，请重试")), {}, std::nullopt};
    }
    const QJsonObject hashes = data.value("hashes").toObject();
    if (latest) {
        _sections = merged;
        _hashes = hashes;
    }
    QJsonObject result{{"ok", true}, {"data", merged.to_json()}, {"section_hashes", hashes}};
    return GameRequestResult{result, merged, hashes};
}

void GameSyncCache::clear()
{
    // Outdates the tickets still out, so a late reply cannot refill the cleared cache.
    ++_sequence;
    _context.clear();
    _sections = {};
    _hashes = {};
}

QString GameSyncCache::game_query(const QJsonObject& action, const QJsonObject& market_filter, bool include_market)
{
    const QString market_off = include_market ? QString() : QStringLiteral("market=0");
    // An action without a filter sends no paging fields; a refresh sends them even when the filter
    // is empty.
    if (!action.isEmpty() && market_filter.isEmpty()) {
        return market_off.isEmpty() ? QString() : "?" + market_off;
    }
    // The search text is filled in last because its percent escapes could be taken for place
    // markers by a further arg call.
    QString query = QString("?page=%1&category=%2&order=%3&query=%4")
                        .arg(json::integer(market_filter, "page"))
                        .arg(json::integer(market_filter, "category"))
                        .arg(json::integer(market_filter, "order"))
                        .arg(json::percent_encode(json::text(market_filter, "query")));
    return market_off.isEmpty() ? query : query + "&" + market_off;
}

QList<QByteArray> GameSyncCache::sync_headers(const QJsonObject& hashes)
{
    return {"X-Game-Sync: 1", "X-Game-Items: 1", "X-Game-Sections: " + json::compact(hashes)};
}

// The hashes name every section of the result: with base a and b, hashes a and c, and fields c,
// the result holds a and c, and b is dropped. An empty snapshot means failure.
GameSnapshot GameSyncCache::merge_game_sections(const GameSnapshot& base, const QJsonObject& delta,
                                                const QJsonObject& base_hashes)
{
    const QJsonValue fields_value = delta.value("fields");
    const QJsonValue hashes_value = delta.value("hashes");
    if (!fields_value.isObject() || !hashes_value.isObject()) {
        return {};
    }
    const QJsonObject fields = fields_value.toObject();
    const QJsonObject hashes = hashes_value.toObject();

    std::optional<QJsonArray> merged_items;
    if (delta.contains("item_delta")) {
        // Items come either whole or as a patch, never both, and a patch needs an items hash to be
        // listed.
        if (fields.contains("items") || !hashes.contains("items")) {
            return {};
        }
        merged_items = _merge_item_patch(base.value("items"), json::text(base_hashes, "items"),
                                         delta.value("item_delta"));
        if (!merged_items) {
            return {};
        }
    }

    GameSnapshot merged;
    for (auto it = hashes.begin(); it != hashes.end(); ++it) {
        const QString& name = it.key();
        if (name == "items" && merged_items) {
            merged.set_value(name, *merged_items);
        } else if (fields.contains(name)) {
            merged.set_value(name, fields.value(name));
        } else if (base.contains(name)) {
            merged.set_section(name, base.section(name));
        } else {
            // A listed section found neither in the reply nor in the base cannot be rebuilt.
            return {};
        }
    }
    return merged;
}

// Items a, b, c with remove b, upsert c and d, and order d, a, c give d, a and the new c. Any
// mismatch returns nullopt.
std::optional<QJsonArray> GameSyncCache::_merge_item_patch(const QJsonValue& base, const QString& base_hash,
                                                           const QJsonValue& patch)
{
    // The patch fits only the exact list it was made from, so its base must equal the hash held
    // for that list.
    if (!base.isArray() || !patch.isObject() || base_hash.isEmpty() ||
        patch.toObject().value("base") != QJsonValue(base_hash)) {
        return std::nullopt;
    }
    const QJsonObject delta = patch.toObject();
    if (!delta.value("upsert").isArray() || !delta.value("remove").isArray() || !delta.value("order").isArray()) {
        return std::nullopt;
    }
    const QJsonArray items = base.toArray();
    const QJsonArray upsert = delta.value("upsert").toArray();
    const QJsonArray remove = delta.value("remove").toArray();
    const QJsonArray order = delta.value("order").toArray();
    if (oversize(items) || oversize(upsert) || oversize(remove) || oversize(order)) {
        return std::nullopt;
    }

    QHash<QString, QJsonValue> index;
    index.reserve(items.size() + upsert.size());
    for (const QJsonValue& record : items) {
        const QString id = item_id(record);
        if (!record.isObject() || id.isEmpty() || index.contains(id)) {
            return std::nullopt;
        }
        index.insert(id, record);
    }
    QSet<QString> changed;
    for (const QJsonValue& id_value : remove) {
        const QString id = id_value.isString() ? id_value.toString() : QString();
        // Removing an unknown id, or the same one twice, fails here.
        if (id.isEmpty() || !index.remove(id)) {
            return std::nullopt;
        }
        changed.insert(id);
    }
    for (const QJsonValue& record : upsert) {
        const QString id = item_id(record);
        // An id may change once per patch, so one that was removed or already upserted is refused.
        if (!record.isObject() || id.isEmpty() || changed.contains(id)) {
            return std::nullopt;
        }
        changed.insert(id);
        index.insert(id, record);
    }
    // Equal sizes, together with erasing each id once placed, make the order name every item
    // exactly once; a repeated id is no longer found.
    if (order.size() != index.size()) {
        return std::nullopt;
    }
    QJsonArray result;
    for (const QJsonValue& id_value : order) {
        const auto found = id_value.isString() ? index.find(id_value.toString()) : index.end();
        if (found == index.end()) {
            return std::nullopt;
        }
        result.append(found.value());
        index.erase(found);
    }
    return result;
}
