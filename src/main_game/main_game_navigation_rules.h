#pragma once

#include <QJsonObject>
#include <QString>

// The plain rules of the play screen's page navigation: which bottom tab is lit for a page,
// which page a cultivation page goes back to, the unlock gate of the cultivation route and
// where each action of a town NPC's dialog leads.
class main_game_navigation_rules {
public:
    // The page id of the bottom tab lit while `page_id` is active.
    static QString navigation_owner(const QString& page_id);
    // The back page of cultivation page `asked` opened from `current`; `alchemy_return` is
    // the open alchemy page's own back page (empty when there is none).
    static QString cultivation_return(const QString& asked, const QString& current, const QString& alchemy_return);
    // The unlock feature a cultivation page needs, empty for none.
    static QString feature_of(const QString& page_id);
    // The unlock tip when the route must refuse the page, else empty. A player already in a
    // sect opens the sect page whatever the snapshot says.
    static QString refusal(const QJsonObject& game, const QString& page_id, bool in_sect);

    struct NpcRoute {
        enum class Kind { nothing, cultivation, feature, shop, map, sect, library };
        Kind kind = Kind::nothing;
        // The page or feature id, or the sect page's tab caption.
        QString target;
        bool garden = false;
        bool operator==(const NpcRoute& other) const = default;
    };
    static NpcRoute npc_route(const QString& action_id);

    main_game_navigation_rules() = delete;
};
