/*
 * Answers the menus' questions about items, offers and sales from one of two data sets. While
 * show_preview_samples is on, they come from the preview records; live_copy turns it off, and then
 * items come from set_player_snapshot and offers and listings from the game snapshot. Bag
 * selections run through _select and ordered_items, and inventory_view keeps the live results
 * until the items change. Results are copies, so marks such as "equipped" or "bound" never reach
 * the stored records.
 */
#include "data/game_menu_catalog.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/data_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

const QString GameMenuCatalog::DEFAULT_SLOT_LABEL = QStringLiteral("装备位");
const QString GameMenuCatalog::SHOP_SOURCE = QStringLiteral("系统商店");

namespace {

constexpr double SCORE_TOLERANCE = 0.00001;

QStringList texts(const QJsonObject& document, const QString& key)
{
    QStringList out;
    for (const QJsonValue& entry : document.value(key).toArray()) {
        out.append(json::to_text(entry));
    }
    return out;
}

std::vector<QJsonObject> records_of(const QJsonArray& list)
{
    std::vector<QJsonObject> out;
    out.reserve(list.size());
    for (const QJsonValue& entry : list) {
        out.push_back(entry.toObject());
    }
    return out;
}

QJsonArray array_of(const std::vector<QJsonObject>& records)
{
    QJsonArray out;
    for (const QJsonObject& record : records) {
        out.append(record);
    }
    return out;
}

bool better_score(const QJsonObject& a, const QJsonObject& b)
{
    const double first = json::number(a, "score");
    const double second = json::number(b, "score");
    // The tolerance grows with the first score: near 1000000 it is 10, so 1000000 and 1000005
    // count as equal and the rank decides. Near zero the fixed minimum applies.
    const double tolerance = std::max(SCORE_TOLERANCE, SCORE_TOLERANCE * std::abs(first));
    if (std::abs(first - second) >= tolerance) {
        return first > second;
    }
    return json::integer(a, "rank") > json::integer(b, "rank");
}

// Names compare by their character codes, whole code points rather than UTF-16 halves.
bool name_before(const QJsonObject& a, const QJsonObject& b)
{
    return json::text(a, "name").toUcs4() < json::text(b, "name").toUcs4();
}

// The percentage fee of one unit, rounded up: (price x percent + 99) / 100. Past 64 bits the
// hundreds are split off first so that no step overflows, and the result saturates.
qint64 percentage_fee(qint64 price, qint64 percent)
{
    qint64 scaled = 0;
    // Both steps have to fit, since the product may just fit while adding 99 overflows. Example:
    // 101 at 5 percent is 505 + 99 = 604, giving 6 for an exact 5.05.
    if (!__builtin_mul_overflow(price, percent, &scaled) && !__builtin_add_overflow(scaled, 99, &scaled)) {
        return scaled / 100;
    }
    // Whole hundreds yield a fee without remainder, so only the rest needs rounding up. With small
    // numbers, 250 at 5 percent is 2 x 5 = 10 plus (50 x 5 + 99) / 100 = 3, the same 13 as the
    // direct way.
    const qint64 rest = checked_number::add(checked_number::mul(price % 100, percent), 99) / 100;
    return checked_number::add(checked_number::mul(price / 100, percent), rest);
}

}  // namespace

const GameMenuCatalog& GameMenuCatalog::shared()
{
    static const GameMenuCatalog catalog = load(PATH);
    return catalog;
}

GameMenuCatalog GameMenuCatalog::load(const QString& path)
{
    return GameMenuCatalog(DataFile::read_object(path));
}

GameMenuCatalog::GameMenuCatalog(const QJsonObject& document)
    : equipment_slots(DataFile::records(document, "equipment_slots")),
      inventory_categories(texts(document, "inventory_categories")),
      preview_bag_capacity(static_cast<int>(std::clamp<qint64>(
          json::integer(document, "preview_bag_capacity", DEFAULT_BAG_CAPACITY), MIN_BAG_CAPACITY, MAX_BAG_CAPACITY))),
      activity_categories(texts(document, "activity_categories")),
      activities(DataFile::records(document, "activities")),
      market_categories(texts(document, "market_categories")),
      show_preview_samples(json::boolean(document, "show_preview_samples", true)),
      preview_items(DataFile::records(document, "preview_items")),
      preview_equipment(json::object(document, "preview_equipment")),
      preview_listings(DataFile::records(document, "preview_listings")),
      preview_shop_offers(DataFile::records(document, "preview_shop_offers"))
{
}

GameMenuCatalog GameMenuCatalog::live_copy(const QJsonObject& inventory, const QJsonObject& equipment) const
{
    GameMenuCatalog copy = *this;
    copy.show_preview_samples = false;
    // Called without hashes, so the data is taken unconditionally and the hashes copied from this
    // catalog are cleared; the next call that brings hashes is then accepted too.
    copy.set_player_snapshot(inventory, equipment);
    return copy;
}

QJsonObject GameMenuCatalog::equipment_slot(const QString& slot_id) const
{
    return DataFile::first_with_id(equipment_slots, slot_id);
}

QString GameMenuCatalog::slot_label(const QString& slot_id) const
{
    return json::text(equipment_slot(slot_id), "label", DEFAULT_SLOT_LABEL);
}

void GameMenuCatalog::set_player_snapshot(const QJsonObject& inventory, const QJsonObject& equipment,
                                          const QJsonObject& hashes)
{
    // Empty hashes mean the caller cannot vouch for sameness, so they never skip the update, even
    // when the stored ones are empty as well.
    if (!hashes.isEmpty() && hashes == _hashes) {
        return;
    }
    _hashes = hashes;
    const QJsonArray items = DataFile::records(inventory, "items");
    // The views depend on the items alone, so a change of equipment or capacity keeps them. They
    // must be dropped whenever _items is replaced by different content; a page still holding an
    // old view keeps it alive through its shared_ptr.
    if (items != _items) {
        _views.clear();
        _items = items;
    }
    _equipment = equipment;
    // The live capacity overwrites the preview field, so pages read one field in both modes. A
    // missing capacity gives 100, 0 gives 1 and 900 gives 500; clamping before the cast keeps
    // large values from being cut short.
    preview_bag_capacity = static_cast<int>(std::clamp<qint64>(
        json::integer(inventory, "capacity", DEFAULT_BAG_CAPACITY), MIN_BAG_CAPACITY, MAX_BAG_CAPACITY));
}

const QJsonArray& GameMenuCatalog::_source_items() const
{
    // The one place where bag reads choose between samples and live items; selection, count and
    // worn items go through it and so agree with each other.
    return show_preview_samples ? preview_items : _items;
}

QJsonArray GameMenuCatalog::_select(int category, int order) const
{
    QJsonArray chosen;
    for (const QJsonValue& entry : _source_items()) {
        if (category == 0 || json::integer(entry.toObject(), "category") == category) {
            chosen.append(entry.toObject());
        }
    }
    return ordered_items(chosen, order);
}

// The sorts are stable, so items of equal rank or name keep the order they came in. Score order is
// handed to sort_by_score, which separates gear from the rest first.
QJsonArray GameMenuCatalog::ordered_items(const QJsonArray& items, int order)
{
    std::vector<QJsonObject> chosen = records_of(items);
    switch (order) {
        case RANK_ORDER:
            std::stable_sort(chosen.begin(), chosen.end(), [](const QJsonObject& a, const QJsonObject& b) {
                return json::integer(a, "rank") > json::integer(b, "rank");
            });
            break;
        case NAME_ORDER:
            std::stable_sort(chosen.begin(), chosen.end(), name_before);
            break;
        case SCORE_ORDER:
            return sort_by_score(items);
        default:
            return items;
    }
    return array_of(chosen);
}

QJsonArray GameMenuCatalog::inventory_items(int category, int order) const
{
    return _select(category, order);
}

std::shared_ptr<const QJsonArray> GameMenuCatalog::inventory_view(int category, int order) const
{
    // Samples are selected afresh each time: preview_items is a public field, and nothing would
    // clear the views when it changes.
    if (show_preview_samples) {
        return std::make_shared<const QJsonArray>(_select(category, order));
    }
    const QString key = QStringLiteral("%1:%2").arg(QString::number(category), QString::number(order));
    // The reference points into the hash, with a null pointer for a new key such as "2:1". It
    // stays valid while _select runs because that does not touch _views. This const method writes
    // to the cache, so threads sharing one catalog need a lock around it.
    auto& view = _views[key];
    if (!view) {
        view = std::make_shared<const QJsonArray>(_select(category, order));
    }
    return view;
}

int GameMenuCatalog::inventory_count() const
{
    return static_cast<int>(_source_items().size());
}

QJsonArray GameMenuCatalog::sort_by_score(const QJsonArray& items)
{
    std::vector<QJsonObject> gear;
    std::vector<QJsonObject> rest;
    for (const QJsonObject& item : records_of(items)) {
        (json::text(item, "kind") == "equipment" ? gear : rest).push_back(item);
    }
    // The near-equality of scores is not transitive; a merge sort still stays in bounds.
    std::stable_sort(gear.begin(), gear.end(), better_score);
    // The rest is joined only after the sort, so items of other kinds stay behind the gear
    // whatever score they carry.
    gear.insert(gear.end(), rest.begin(), rest.end());
    return array_of(gear);
}

QJsonObject GameMenuCatalog::equipment_for(const QString& slot_id) const
{
    const QJsonObject& worn = show_preview_samples ? preview_equipment : _equipment;
    // The worn table holds only ids, and the record itself is looked up among the bag's items. An
    // id that is not there gives an empty record, as for a slot with nothing in it.
    QJsonObject item = DataFile::first_with_id(_source_items(), json::to_text(worn.value(slot_id)));
    // Without this test the insert would turn an empty record into one holding just "equipped",
    // and a caller checking isEmpty() would see a worn item.
    if (!item.isEmpty()) {
        item.insert("equipped", true);
    }
    return item;
}

QJsonObject GameMenuCatalog::find_preview_item(const QString& item_id) const
{
    return show_preview_samples ? DataFile::first_with_id(preview_items, item_id) : QJsonObject();
}

// Live offers pass through unchanged, filtered by currency. Preview offers name their item only by
// id, so each is joined with its sample item to carry a full "item" record.
QJsonArray GameMenuCatalog::system_shop_items(const QString& currency) const
{
    QJsonArray out;
    if (!show_preview_samples) {
        for (const QJsonValue& entry : game.array("offers")) {
            if (entry.isObject() && json::text(entry.toObject(), "currency") == currency) {
                out.append(entry);
            }
        }
        return out;
    }
    for (const QJsonObject& offer : records_of(preview_shop_offers)) {
        QJsonObject item = find_preview_item(json::text(offer, "item_id"));
        // An offer whose item is not among the samples is dropped, so each preview offer returned
        // has an item to draw.
        if (json::text(offer, "currency") != currency || item.isEmpty()) {
            continue;
        }
        item.insert("bound", json::boolean(offer, "bound", true));
        item.insert("source", SHOP_SOURCE);
        QJsonObject shown = offer;
        shown.insert("item", item);
        out.append(shown);
    }
    return out;
}

QJsonObject GameMenuCatalog::default_market_rules()
{
    return {{"currency", "spirit"},
            {"fee_percent", 5},
            {"minimum_unit_fee", 1},
            {"minimum_price", 2},
            {"maximum_price", 1000000}};
}

QJsonObject GameMenuCatalog::market_rules() const
{
    // The sent rules are returned whole and are not merged with the defaults, so a caller must
    // allow for absent fields as market_quote does.
    const QJsonValue rules = game.value("market_rules");
    return rules.isObject() ? rules.toObject() : default_market_rules();
}

GameMenuCatalog::MarketQuote GameMenuCatalog::market_quote(qint64 price, qint64 quantity) const
{
    // A field the server left out falls back to its default rule.
    const QJsonObject defaults = default_market_rules();
    const QJsonObject rules = market_rules();
    const qint64 percent = json::integer(rules, "fee_percent", json::integer(defaults, "fee_percent"));
    const qint64 minimum = json::integer(rules, "minimum_unit_fee", json::integer(defaults, "minimum_unit_fee"));
    // The fee is rounded up per piece and then multiplied. With the default rules, 4 pieces at 250
    // cost 13 each: total 1000, fee 52, net 948, whereas 5 percent of the whole sum would be 50.
    // With a rate of 0 the minimum fee still applies.
    const qint64 unit_fee = std::max(minimum, percentage_fee(price, percent));
    return {checked_number::mul(price, quantity), checked_number::mul(unit_fee, quantity),
            checked_number::mul(checked_number::sub(price, unit_fee), quantity)};
}

bool GameMenuCatalog::_listing_shown(const QJsonObject& listing, bool own)
{
    const bool mine = json::boolean(listing, "own");
    if (own) {
        return mine;
    }
    // The sent flag decides when it is present, so one of the player's own listings can also show
    // on the general page. Without the flag, own listings are left out there.
    return listing.contains("in_market_page") ? json::boolean(listing, "in_market_page") : !mine;
}

QJsonObject GameMenuCatalog::_listed_item(const QJsonObject& listing) const
{
    if (show_preview_samples) {
        // Preview listings refer to an item by id, while live ones carry the record; either way an
        // empty result makes market_items drop the listing.
        return find_preview_item(json::text(listing, "item_id"));
    }
    return listing.value("item").toObject();
}

QJsonArray GameMenuCatalog::market_items(int category, const QString& keyword, int order, bool own) const
{
    std::vector<QJsonObject> kept;
    const QJsonArray& listings = show_preview_samples ? preview_listings : game.array("listings");
    for (const QJsonObject& listing : records_of(listings)) {
        QJsonObject item = _listed_item(listing);
        if (!_listing_shown(listing, own) || item.isEmpty()) {
            continue;
        }
        // The filters combine, so a listing has to pass all of them. Category 0 and an empty
        // keyword each let everything through.
        if (category != 0 && json::integer(item, "category") != category) {
            continue;
        }
        if (!keyword.isEmpty() && !json::text(item, "name").contains(keyword, Qt::CaseInsensitive)) {
            continue;
        }
        // Set on the copy only: a sample that is bound in the bag still shows as unbound on the
        // market.
        item.insert("bound", false);
        QJsonObject shown = listing;
        shown.insert("item", item);
        kept.push_back(shown);
    }
    // Any other order leaves the listings as they came. The stable sort keeps equal prices in that
    // same order, in both directions.
    if (order == PRICE_ASCENDING || order == PRICE_DESCENDING) {
        std::stable_sort(kept.begin(), kept.end(), [order](const QJsonObject& a, const QJsonObject& b) {
            const qint64 first = json::integer(a, "price");
            const qint64 second = json::integer(b, "price");
            return order == PRICE_ASCENDING ? first < second : first > second;
        });
    }
    return array_of(kept);
}
