#pragma once

#include <QJsonArray>
#include <QJsonObject>

class PlayThrough;

// What the servers of a PlayThrough hold for the crawl, so that every page it opens has rows:
// titles owned and one worn, market listings of others and of the player with trades, mail
// with attachments, a warehouse with items, a sect with members, logs, a shop and tasks,
// leaderboard pages, update notices, and, once the play screen is connected, a party on the world stream.
// Names are words a player reads, never ids.
class CrawlFixture {
public:
    // Before `enter`: the game snapshot, the mail, the sect, the leaderboards and the notices.
    static void serve(PlayThrough& play);
    // After every entry into the play screen: what the world stream brings (the party).
    static void greet(PlayThrough& play);

    static QJsonObject achievements();
    static QJsonArray listings();
    static QJsonArray mail();
    static QJsonObject sect();
    static QJsonObject notices();
    static QJsonObject leaderboard();
    static QJsonArray party(const QString& own_id);
};
