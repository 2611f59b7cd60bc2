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
    // The sections a request with "receipts=0" goes without.
    static constexpr const char* RECEIPT_SECTIONS[] = {"acquisition"};

    GameServerFixture(FixtureServer& server, const QString& character_id, QObject* parent = nullptr);

    void set_game(const QJsonObject& game) { _game = game; }
    QJsonObject game() const { return _game; }
    // Replies with the whole snapshot (no sync_version) while set.
    void set_whole_replies(bool whole) { _whole = whole; }
    // The next count intents are answered 500 with the code INTERNAL_ERROR (still recorded).
    void fail_next_intents(int count) { _failing_intents = count; }
    // The next count requests (reads and intents alike) are answered with this status and these
    // bytes as they stand, for bodies a well-behaved server never sends (NaN, nesting past any
    // parser) or for failures of every read.
    void answer_next_raw(int count, const QByteArray& body, int status = 200)
    {
        _raw_answers = count;
        _raw_body = body;
        _raw_status = status;
    }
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
    int _raw_answers = 0;
    QByteArray _raw_body;
    int _raw_status = 200;
    QStringList _request_ids;
    // What each hash of `items` stood for, so a delta can be computed against it.
    QHash<QString, QJsonArray> _items_by_hash;
};
