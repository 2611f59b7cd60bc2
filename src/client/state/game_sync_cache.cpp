/*
 * Rebuilds full game snapshots from replies that carry only some sections. begin() copies the held
 * sections and hashes into a ticket, so finish() merges against the base noted at the start even
 * if the cache has changed since. The merged result is stored only when no later begin() or
 * clear() has advanced the sequence. An item list may come as a patch, which ItemIndex applies in
 * the order hold, remove, upsert, ordered. A mismatch at any step abandons the whole merge instead
 * of yielding a partial snapshot.
 */
#include "client/state/game_sync_cache.h"

#include "core/json_helpers.h"

#include <QHash>
#include <QStringList>

namespace {

QJsonObject failure(const QString& code, const QString& message)
{
    return {{"ok", false}, {"code", code}, {"message", message}};
}

// The limit applies to each list separately; exactly 2000 entries still pass.
bool oversize(const QJsonArray& list)
{
    return list.size() > GameSyncCache::MAX_ITEM_DELTA_ENTRIES;
}

// Keys read for every record: made once, not on each lookup.
constexpr QLatin1StringView ID_KEY("id");
constexpr QLatin1StringView BASE_KEY("base");
constexpr QLatin1StringView UPSERT_KEY("upsert");
constexpr QLatin1StringView REMOVE_KEY("remove");
constexpr QLatin1StringView ORDER_KEY("order");
constexpr QLatin1StringView ITEMS_KEY("items");

// An item record's id: a non-empty text, else empty.
QString item_id(const QJsonValue& record)
{
    const QJsonValue id = record.toObject().value(ID_KEY);
    return id.isString() ? id.toString() : QString();
}

// The records of an item list by id, through the steps of one delta, in one hash: every
// step is one lookup per id. Slots point into the lists they came from, copying no record.
class ItemIndex {
public:
    // Must run first, as the later steps look ids up here. Returns false for a record that is not
    // an object, lacks an id or repeats one; the index is then only partly filled and must be
    // discarded.
    bool hold(const QJsonArray& items, qsizetype upserts)
    {
        _items = items;
        _slots.reserve(items.size() + upserts);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QJsonValue record = items.at(i);
            const QString id = item_id(record);
            if (!record.isObject() || id.isEmpty() || !_add(id, {i, State::held})) {
                return false;
            }
        }
        return true;
    }

    // An id removed must be held, and not removed before.
    bool remove(const QJsonArray& ids)
    {
        for (const QJsonValue& id : ids) {
            const auto slot = id.isString() ? _slots.find(id.toString()) : _slots.end();
            if (slot == _slots.end() || slot->state != State::held) {
                return false;
            }
            // The slot is marked, not erased. An erased id would look new to upsert(), which could
            // then bring a removed record back.
            slot->state = State::removed;
            --_live;
        }
        return true;
    }

    // An id upserted must not have changed already in this delta (removed or upserted).
    bool upsert(const QJsonArray& records)
    {
        _upserts = records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QJsonValue record = records.at(i);
            const QString id = item_id(record);
            if (!record.isObject() || id.isEmpty()) {
                return false;
            }
            const auto slot = _slots.find(id);
            // A new id raises the live count through _add(). Replacing a held record only
            // redirects its slot to the upsert list, since that id is counted already.
            if (slot == _slots.end()) {
                _add(id, {i, State::upserted});
            } else if (slot->state == State::held) {
                *slot = {i, State::upserted};
            } else {
                return false;
            }
        }
        return true;
    }

    // The records in the order given, which must name every live id once.
    std::optional<QJsonArray> ordered(const QJsonArray& order)
    {
        // Equal sizes together with the taken mark prove that the order is complete. For live ids
        // a, b, c, the order a, b, b passes the size test but fails at the second b, so c cannot
        // go missing unnoticed.
        if (order.size() != _live) {
            return std::nullopt;
        }
        QJsonArray result;
        for (const QJsonValue& id : order) {
            const auto slot = id.isString() ? _slots.find(id.toString()) : _slots.end();
            if (slot == _slots.end() || (slot->state != State::held && slot->state != State::upserted)) {
                return std::nullopt;
            }
            result.append((slot->state == State::held ? _items : _upserts).at(slot->index));
            slot->state = State::taken;
        }
        return result;
    }

private:
    enum class State : quint8 { held, removed, upserted, taken };
    // held and removed records are in `_items`, upserted ones in `_upserts`.
    struct Slot {
        qsizetype index = 0;
        State state = State::held;
    };

    // False when the id is already there.
    bool _add(const QString& id, Slot added)
    {
        const qsizetype before = _slots.size();
        // operator[] inserts a slot when the id is new, so comparing sizes tells new from
        // duplicate with one lookup. A duplicate's slot is left as it was.
        Slot& slot = _slots[id];
        if (_slots.size() == before) {
            return false;
        }
        slot = added;
        ++_live;
        return true;
    }

    QJsonArray _items;
    QJsonArray _upserts;
    QHash<QString, Slot> _slots;
    // Number of ids not removed, held and upserted together; ordered() compares the length of the
    // order with it.
    qsizetype _live = 0;
};

}  // namespace

// Every call advances the sequence, even for the same context, so tickets handed out earlier can
// no longer store their merge.
GameSyncCache::Ticket GameSyncCache::begin(const QString& context)
{
    // A new context starts from an empty base, so sections of one context are never merged into
    // another's.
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
    const QJsonObject data = api.value("data").toObject();
    // Any other reply is taken as a whole snapshot. It returns without hashes and leaves the cache
    // as it was.
    if (data.value("sync_version") != QJsonValue(1)) {
        return GameRequestResult{api, GameSnapshot::from_json(data), std::nullopt};
    }
    // An outdated ticket is still merged and its result returned to the caller; only the cache
    // update is withheld.
    const bool latest = ticket.sequence == _sequence;
    GameSnapshot merged = merge_game_sections(ticket.base, data, ticket.base_hashes);
    // An empty merge counts as failure, including a reply whose hashes object is empty. The latest
    // request then clears the cache, so the next ticket has no base to patch; an older one leaves
    // newer data alone.
    if (merged.is_empty()) {
        if (latest) {
            _sections = {};
            _hashes = {};
        }
        return GameRequestResult{
            failure("NETWORK_ERROR", QStringLiteral("角色数据同步不完整，请重试")), {}, std::nullopt};
    }
    const QJsonObject hashes = data.value("hashes").toObject();
    // Sections and hashes are replaced together, because the next item patch is checked against
    // the stored hash of the list it changes.
    if (latest) {
        _sections = merged;
        _hashes = hashes;
    }
    QJsonObject result{{"ok", true}, {"data", merged.to_json()}, {"section_hashes", hashes}};
    return GameRequestResult{result, merged, hashes};
}

void GameSyncCache::clear()
{
    // Without this step a request still under way could refill the cache after it was cleared:
    // ticket 4 no longer matches once the sequence is 5.
    ++_sequence;
    _context.clear();
    _sections = {};
    _hashes = {};
}

QString GameSyncCache::game_query(const QJsonObject& action, const QJsonObject& market_filter, bool include_market,
                                  bool include_receipts)
{
    QStringList left_out;
    if (!include_market) {
        left_out << QStringLiteral("market=0");
    }
    if (!include_receipts) {
        left_out << QStringLiteral("receipts=0");
    }
    const QString tail = left_out.join('&');
    // An action without a market filter needs no paging, so its query holds only the left-out
    // parts, such as "?market=0", or is empty.
    if (!action.isEmpty() && market_filter.isEmpty()) {
        return tail.isEmpty() ? QString() : "?" + tail;
    }
    // All values go in through a single arg() call, which does not rescan inserted text, so an
    // escape such as %20 in the search text is not taken for a placeholder.
    QString query = QString("?page=%1&category=%2&order=%3&query=%4")
                        .arg(QString::number(json::integer(market_filter, "page")),
                             QString::number(json::integer(market_filter, "category")),
                             QString::number(json::integer(market_filter, "order")),
                             json::percent_encode(json::text(market_filter, "query")));
    return tail.isEmpty() ? query : query + "&" + tail;
}

QList<QByteArray> GameSyncCache::sync_headers(const QJsonObject& hashes)
{
    return {"X-Game-Sync: 1", "X-Game-Items: 1", "X-Game-Sections: " + json::compact(hashes)};
}

// The keys of "hashes" decide which sections the result has. Each comes from the item patch, else
// from "fields", else from the base, and a name found in none of them fails the merge. With items
// and mail in the base, hashes for items and bag, and bag in fields, the result has items and bag;
// mail is dropped.
GameSnapshot GameSyncCache::merge_game_sections(const GameSnapshot& base, const QJsonObject& delta,
                                                const QJsonObject& base_hashes)
{
    const QJsonValue fields_value = delta.value(QLatin1StringView("fields"));
    const QJsonValue hashes_value = delta.value(QLatin1StringView("hashes"));
    if (!fields_value.isObject() || !hashes_value.isObject()) {
        return {};
    }
    const QJsonObject fields = fields_value.toObject();
    const QJsonObject hashes = hashes_value.toObject();

    std::optional<QJsonArray> merged_items;
    const QJsonValue item_delta = delta.value(QLatin1StringView("item_delta"));
    // Only an absent key means no patch. An explicit null goes on to _merge_item_patch() and is
    // refused there.
    if (!item_delta.isUndefined()) {
        // A patch and a full item list exclude each other, and a patched list must have a hash in
        // the reply.
        if (fields.contains(ITEMS_KEY) || !hashes.contains(ITEMS_KEY)) {
            return {};
        }
        merged_items = _merge_item_patch(base.value(ITEMS_KEY), json::text(base_hashes, ITEMS_KEY), item_delta);
        if (!merged_items) {
            return {};
        }
    }

    GameSnapshot merged;
    for (auto it = hashes.begin(); it != hashes.end(); ++it) {
        const QString& name = it.key();
        // Tests that a patch was applied, not that it left records, so a patch that empties the
        // list still counts.
        if (name == ITEMS_KEY && merged_items) {
            merged.set_value(name, *merged_items);
        } else if (fields.contains(name)) {
            merged.set_value(name, fields.value(name));
        } else if (base.contains(name)) {
            merged.set_section(name, base.section(name));
        } else {
            return {};
        }
    }
    return merged;
}

std::optional<QJsonArray> GameSyncCache::_merge_item_patch(const QJsonValue& base, const QString& base_hash,
                                                           const QJsonValue& patch)
{
    const QJsonObject delta = patch.toObject();
    // A patch fits only the exact list it was made for, so its "base" must equal the hash noted
    // for the held items. Without a noted hash there is nothing to compare, and the patch is
    // refused.
    if (!base.isArray() || !patch.isObject() || base_hash.isEmpty() || delta.value(BASE_KEY) != QJsonValue(base_hash)) {
        return std::nullopt;
    }
    const QJsonValue upsert_value = delta.value(UPSERT_KEY);
    const QJsonValue remove_value = delta.value(REMOVE_KEY);
    const QJsonValue order_value = delta.value(ORDER_KEY);
    // All three lists must be present, even when empty.
    if (!upsert_value.isArray() || !remove_value.isArray() || !order_value.isArray()) {
        return std::nullopt;
    }
    const QJsonArray items = base.toArray();
    const QJsonArray upsert = upsert_value.toArray();
    const QJsonArray remove = remove_value.toArray();
    const QJsonArray order = order_value.toArray();
    if (oversize(items) || oversize(upsert) || oversize(remove) || oversize(order)) {
        return std::nullopt;
    }
    // With items a, b, c, removing b and upserting a and d leaves three live ids. The order d, a,
    // c then yields the new d, the new a and the old c.
    ItemIndex index;
    if (!index.hold(items, upsert.size()) || !index.remove(remove) || !index.upsert(upsert)) {
        return std::nullopt;
    }
    return index.ordered(order);
}
