#pragma once

#include "data/game_snapshot.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The game request's answer: the API result, and for a sectioned reply the merged
// snapshot with a copy of the reply's section hashes.
struct GameRequestResult {
    QJsonObject api;                            // {ok, data?, message?, code?}
    GameSnapshot snapshot;                      // merged, or the whole reply's data
    std::optional<QJsonObject> section_hashes;  // present only for a merged sectioned reply

    bool ok() const { return api.value("ok").toBool(); }
};

// Which version of each game snapshot section the client holds, so the game endpoint
// sends only what changed. Only the latest request may store its merge.
class GameSyncCache {
public:
    static constexpr int MAX_ITEM_DELTA_ENTRIES = 2000;

    // What a request noted when it started.
    struct Ticket {
        qint64 sequence = 0;
        QString context;
        GameSnapshot base;
        QJsonObject base_hashes;
    };

    // Steps before sending: adopt the context (forgetting another context's sections),
    // advance the sequence and note the base.
    Ticket begin(const QString& context);
    // Steps after a successful envelope: merge a sectioned reply, store it when the
    // request is still the latest. `api` is the envelope's success result.
    GameRequestResult finish(const Ticket& ticket, const QJsonObject& api);
    // Forgets every section (login end, server change, character reload).
    void clear();

    qint64 sequence() const { return _sequence; }
    QString context() const { return _context; }
    GameSnapshot sections() const { return _sections; }
    QJsonObject hashes() const { return _hashes; }

    // The query of a game request for its action, market filter and the parts it asks for:
    // "market=0" leaves the market sections out, "receipts=0" the receipt sections.
    static QString game_query(const QJsonObject& action, const QJsonObject& market_filter, bool include_market,
                              bool include_receipts = true);
    // "X-Game-Sync", "X-Game-Items" and "X-Game-Sections" header lines, in that order.
    static QList<QByteArray> sync_headers(const QJsonObject& hashes);

    // Merges a sectioned reply into the base; an empty snapshot when the reply does not fit.
    static GameSnapshot merge_game_sections(const GameSnapshot& base, const QJsonObject& delta,
                                            const QJsonObject& base_hashes = {});

private:
    static std::optional<QJsonArray> _merge_item_patch(const QJsonValue& base, const QString& base_hash,
                                                       const QJsonValue& patch);

    QString _context;
    GameSnapshot _sections;
    QJsonObject _hashes;
    qint64 _sequence = 0;
};
