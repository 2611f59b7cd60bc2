/*
 * Answers navigation questions from its arguments and fixed tables, without touching the screen,
 * so it keeps no state between calls. The navigation class asks it for the lit tab, the back page,
 * the unlock refusal and the target of an NPC action, then acts on the answers itself.
 */
#include "main_game/main_game_navigation_rules.h"

#include "client/state/feature_unlocks.h"

#include <QHash>

QString main_game_navigation_rules::navigation_owner(const QString& page_id)
{
    static const QHash<QString, QString> owners{{"warehouse", "inventory"},    {"enhancement", "inventory"},
                                                {"leaderboards", "character"}, {"realm", "character"},
                                                {"alchemy", "character"},      {"sect", "character"},
                                                {"artifact", "character"},     {"gongfa", "character"}};
    // An id outside the table owns itself: "warehouse" gives "inventory", while "inventory" gives
    // "inventory".
    return owners.value(page_id, page_id);
}

QString main_game_navigation_rules::cultivation_return(const QString& asked, const QString& current,
                                                       const QString& alchemy_return)
{
    if (asked == "realm" || asked == "sect") {
        return "character";
    }
    // Any starting page other than "character" leads back to the world, another cultivation page
    // included.
    if (asked == "artifact" || asked == "gongfa") {
        return current == "character" ? "character" : "world";
    }
    if (asked == "alchemy" && current == "realm") {
        return "realm";
    }
    // Asking for alchemy while it is open keeps its back page, so realm, alchemy, alchemy still
    // returns to "realm"; an empty one falls through to "world".
    if (asked == "alchemy" && current == "alchemy" && !alchemy_return.isEmpty()) {
        return alchemy_return;
    }
    return "world";
}

// Only sect and alchemy have an unlock feature; the empty answer for other pages lets refusal()
// pass them.
QString main_game_navigation_rules::feature_of(const QString& page_id)
{
    if (page_id == "sect") {
        return feature_unlocks::SECT;
    }
    return page_id == "alchemy" ? QString(feature_unlocks::ALCHEMY) : QString();
}

QString main_game_navigation_rules::refusal(const QJsonObject& game, const QString& page_id, bool in_sect)
{
    const QString feature = feature_of(page_id);
    // Membership excuses the sect page alone: a player in a sect is still refused a locked alchemy
    // page.
    if (feature.isEmpty() || !feature_unlocks::locked(game, feature) || (page_id == "sect" && in_sect)) {
        return {};
    }
    return feature_unlocks::tip(game, feature);
}

main_game_navigation_rules::NpcRoute main_game_navigation_rules::npc_route(const QString& action_id)
{
    using Kind = NpcRoute::Kind;
    static const QHash<QString, NpcRoute> routes{{"alchemy", {Kind::cultivation, "alchemy"}},
                                                 {"realm", {Kind::cultivation, "realm"}},
                                                 {"enhancement", {Kind::feature, "enhancement"}},
                                                 {"warehouse", {Kind::feature, "warehouse"}},
                                                 {"shop", {Kind::shop, {}}},
                                                 {"teleport", {Kind::map, {}}},
                                                 {"sect", {Kind::sect, "宗门"}},
                                                 {"sect_base", {Kind::sect, "驻地"}},
                                                 {"sect_tasks", {Kind::sect, "委托"}},
                                                 {"sect_shop", {Kind::sect, "商店"}},
                                                 {"sect_garden", {Kind::sect, "驻地", true}},
                                                 {"library", {Kind::library, "gongfa"}}};
    // An unknown action yields a default NpcRoute, whose kind is nothing. "sect_base" and
    // "sect_garden" name the same tab and differ only in the garden flag.
    return routes.value(action_id);
}
