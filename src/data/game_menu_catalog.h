#pragma once

#include "data/game_snapshot.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

// The data every menu page carries: its fixed menu data (equipment slots, tab captions),
// preview samples for a page that runs on its own, and at run time the player's items, worn
// equipment and merged game snapshot. It answers the item questions of the menus: the bag in
// a category and order, the item worn in a slot, market listings through a filter, system
// shop offers, the market rules and the fee of a sale.
//
// A value type: copying it is the deep copy each live page holds (records are copied on
// write, snapshot sections and inventory views are read-only and may be shared). Lookups
// return copies, or an empty record when nothing matches.
class GameMenuCatalog {
public:
    static constexpr const char* PATH = "menus/menu_catalog.json";
    static constexpr int MIN_BAG_CAPACITY = 1;
    static constexpr int MAX_BAG_CAPACITY = 500;
    static constexpr int DEFAULT_BAG_CAPACITY = 100;
    static const QString DEFAULT_SLOT_LABEL;
    static const QString SHOP_SOURCE;

    enum InventoryOrder { STORED_ORDER = 0, RANK_ORDER = 1, NAME_ORDER = 2, SCORE_ORDER = 3 };
    enum MarketOrder { LISTING_ORDER = 0, PRICE_ASCENDING = 1, PRICE_DESCENDING = 2 };

    struct MarketQuote {
        qint64 total = 0;
        qint64 fee = 0;
        qint64 net = 0;
        bool operator==(const MarketQuote&) const = default;
    };

    // The layout data of the menu pages, loaded on first use.
    static const GameMenuCatalog& shared();
    static GameMenuCatalog load(const QString& path);
    // document: the fixed fields and preview samples under their own names.
    explicit GameMenuCatalog(const QJsonObject& document = {});

    // What a live page holds: a copy without preview samples, holding the player's data.
    GameMenuCatalog live_copy(const QJsonObject& inventory, const QJsonObject& equipment) const;

    // Fixed data.
    QJsonArray equipment_slots;  // {id, label, side}
    QStringList inventory_categories;
    int preview_bag_capacity = DEFAULT_BAG_CAPACITY;
    QStringList activity_categories;
    QJsonArray activities;
    QStringList market_categories;
    bool show_preview_samples = true;
    QJsonArray preview_items;
    QJsonObject preview_equipment;  // slot id -> item id
    QJsonArray preview_listings;
    QJsonArray preview_shop_offers;

    // Run-time data: the merged game snapshot (listings, offers, market_rules, paging).
    GameSnapshot game;

    // The slot record with that id, or an empty record.
    QJsonObject equipment_slot(const QString& slot_id) const;
    // The slot's caption, DEFAULT_SLOT_LABEL when it has none.
    QString slot_label(const QString& slot_id) const;

    // inventory: {items, capacity}; equipment: slot id -> item id. With hashes equal to those
    // of the last accepted call nothing is touched.
    void set_player_snapshot(const QJsonObject& inventory, const QJsonObject& equipment,
                             const QJsonObject& hashes = {});
    const QJsonObject& player_hashes() const { return _hashes; }

    // Copies of the items of a category (0 = all) in an order.
    QJsonArray inventory_items(int category = 0, int order = STORED_ORDER) const;
    // The same selection, shared and read-only, built once per category and order and kept
    // until the player's items change.
    std::shared_ptr<const QJsonArray> inventory_view(int category = 0, int order = STORED_ORDER) const;
    int inventory_count() const;
    // Records in one of the inventory orders; any other order keeps them as given.
    static QJsonArray ordered_items(const QJsonArray& items, int order);
    // Gear first by score (best first; near-equal scores by rank), then the rest as given.
    static QJsonArray sort_by_score(const QJsonArray& items);

    // A copy of the item worn in the slot with `equipped` set, or an empty record.
    QJsonObject equipment_for(const QString& slot_id) const;
    // A preview item by id while the samples are on; an empty record otherwise.
    QJsonObject find_preview_item(const QString& item_id) const;
    QJsonArray system_shop_items(const QString& currency) const;

    // The snapshot's market_rules as sent, else the default rules.
    QJsonObject market_rules() const;
    static QJsonObject default_market_rules();
    // Whole-number quote of selling `quantity` pieces at `price`; results beyond the range
    // of 64-bit numbers stop at its ends instead of wrapping.
    MarketQuote market_quote(qint64 price, qint64 quantity) const;
    // Listings that pass the filter, as copies whose item shows as unbound.
    QJsonArray market_items(int category, const QString& keyword, int order, bool own = false) const;

private:
    const QJsonArray& _source_items() const;
    QJsonArray _select(int category, int order) const;
    QJsonObject _listed_item(const QJsonObject& listing) const;
    static bool _listing_shown(const QJsonObject& listing, bool own);

    QJsonArray _items;
    QJsonObject _equipment;
    QJsonObject _hashes;
    mutable QHash<QString, std::shared_ptr<const QJsonArray>> _views;
};
