#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Named groups of views, so that a part of the client can ask whether a kind of view is on
// screen without knowing the screens: the market page joins "market_view" when it is built,
// the arena ranking panel and the activities page's arena overview join "arena_view". A
// member leaves every group when it is destroyed. Main thread only.
class GameViewGroups {
public:
    static constexpr const char* MARKET_VIEW = "market_view";
    static constexpr const char* ARENA_VIEW = "arena_view";

    static void join(const QString& group, QObject* member);
    static void leave(const QString& group, QObject* member);
    static bool contains(const QString& group, const QObject* member);
    // The living members in the order they joined.
    static QList<QObject*> members(const QString& group);
    // True when a member is shown: its "visible" property (widgets and graphics objects
    // have one, counting their parents) is true.
    static bool any_visible(const QString& group);
};
