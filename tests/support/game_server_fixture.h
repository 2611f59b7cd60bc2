#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class FixtureServer;
class QHttpServerRequest;
class QUrlQuery;

// The game endpoint of one character on a FixtureServer: answers refreshes and intents with
// sectioned replies computed from a scripted game snapshot, against the section hashes the
// client sent, with an item delta when the client holds the bag.
class GameServerFixture : public QObject {
    Q_OBJECT
public:
    // The sections a request with "market=0" goes without.
    static constexpr const char* MARKET_SECTIONS[] = {"listings", "market_page", "market_pages", "market_count",
                                                      "market_more"};

    GameServerFixture(FixtureServer& server, const QString& character_id, QObject* parent = nullptr);

    void set_game(const QJsonObject& game) { _game = game; }
    QJsonObject game() const { return _game; }
    // Replies with the whole snapshot (no sync_version) while set.
    void set_whole_replies(bool whole) { _whole = whole; }
    // The next count intents are answered 500 with the code INTERNAL_ERROR (still recorded).
    void fail_next_intents(int count) { _failing_intents = count; }
    // The request_id of every intent received, in order.
    QStringList request_ids() const { return _request_ids; }

    static QString section_hash(const QJsonValue& value);
    static QJsonObject hashes_of(const QJsonObject& game);
    // The sectioned reply of `game` for a client holding `held` hashes and `held_items` as its bag.
    static QJsonObject sectioned_reply(const QJsonObject& held, const QJsonArray& held_items, const QJsonObject& game);

Q_SIGNALS:
    void intent_received(const QJsonObject& action);

private:
    QJsonObject _reply_for(const QHttpServerRequest& request);
    QJsonObject _game_for(const QUrlQuery& query) const;

    QJsonObject _game;
    bool _whole = false;
    int _failing_intents = 0;
    QStringList _request_ids;
    // What each hash of `items` stood for, so a delta can be computed against it.
    QHash<QString, QJsonArray> _items_by_hash;
};
