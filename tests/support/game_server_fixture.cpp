/*
 * Serves one character's game endpoint from a snapshot held in memory. GET and POST share a
 * handler that records an intent, lets a scripted failure or raw answer take over, and otherwise
 * builds the reply from the snapshot as it stands at that moment. A sectioned reply compares the
 * hashes the client sent with fresh ones and carries the sections that differ. Each bag is
 * remembered under its hash, so a later request naming that hash can be answered with an item
 * delta.
 */
#include "support/game_server_fixture.h"

#include "core/json_helpers.h"
#include "support/fixture_api.h"
#include "support/fixture_server.h"

#include <QCryptographicHash>
#include <QSet>
#include <QUrlQuery>

GameServerFixture::GameServerFixture(FixtureServer& server, const QString& character_id, QObject* parent)
    : QObject(parent)
{
    const QString path = "/api/v1/characters/" + json::percent_encode(character_id) + "/game";
    auto handler = [this](const QHttpServerRequest& request) {
        if (request.method() == QHttpServerRequest::Method::Post) {
            const QJsonObject action = json::parse_object(request.body());
            _request_ids << json::text(action, "request_id");
            // Emitted before the reply is built, so a directly connected slot can call set_game
            // and have this same answer carry the change.
            Q_EMIT intent_received(action);
            // A failing intent returns ahead of the raw check and so leaves the count of raw
            // answers untouched.
            if (_failing_intents > 0) {
                --_failing_intents;
                return FixtureApi::error_reply(500, "INTERNAL_ERROR", QString::fromUtf8("服务器内部错误"));
            }
        }
        if (_raw_answers > 0) {
            --_raw_answers;
            return QHttpServerResponse("application/json", _raw_body,
                                       static_cast<QHttpServerResponder::StatusCode>(_raw_status));
        }
        return FixtureServer::json_response({{"ok", true}, {"data", _reply_for(request)}});
    };
    server.route("GET", path, handler);
    server.route("POST", path, handler);
}

QString GameServerFixture::section_hash(const QJsonValue& value)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(json::compact(value), QCryptographicHash::Sha256).toHex().left(16));
}

QJsonObject GameServerFixture::hashes_of(const QJsonObject& game)
{
    QJsonObject hashes;
    for (auto it = game.begin(); it != game.end(); ++it) {
        hashes.insert(it.key(), section_hash(it.value()));
    }
    return hashes;
}

QJsonObject GameServerFixture::_reply_for(const QHttpServerRequest& request)
{
    const QJsonObject game = _game_for(request.query());
    const QJsonObject hashes = hashes_of(game);
    // Done before the whole-snapshot return, so a bag sent that way can serve as a delta base as
    // well.
    _items_by_hash.insert(hashes.value("items").toString(), game.value("items").toArray());
    if (_whole || request.value("X-Game-Sync") != "1") {
        return game;
    }
    const QJsonObject held = json::parse_object(request.value("X-Game-Sections"));
    // A hash that was never remembered yields an empty array, which makes sectioned_reply send the
    // full bag.
    return sectioned_reply(held, _items_by_hash.value(held.value("items").toString()), game);
}

// "market=0" asks for the snapshot without its market sections, "receipts=0" without its
// receipts.
QJsonObject GameServerFixture::_game_for(const QUrlQuery& query) const
{
    QJsonObject game = _game;
    if (query.queryItemValue("market") == "0") {
        for (const char* section : MARKET_SECTIONS) {
            game.remove(section);
        }
    }
    if (query.queryItemValue("receipts") == "0") {
        for (const char* section : RECEIPT_SECTIONS) {
            game.remove(section);
        }
    }
    return game;
}

QJsonObject GameServerFixture::sectioned_reply(const QJsonObject& held, const QJsonArray& held_items,
                                               const QJsonObject& game)
{
    const QJsonObject hashes = hashes_of(game);
    QJsonObject fields;
    // Walks the sections the game has now. One that the client holds but the game has lost gets no
    // entry in fields; it shows only by its absence from hashes.
    for (auto it = hashes.begin(); it != hashes.end(); ++it) {
        if (held.value(it.key()) != it.value()) {
            fields.insert(it.key(), game.value(it.key()));
        }
    }
    QJsonObject reply{{"sync_version", 1}, {"hashes", hashes}};
    const QString held_items_hash = held.value("items").toString();
    // With a and b held and the bag now a changed b followed by c, upsert is the new b and c,
    // remove is a, and order is b, c.
    if (fields.contains("items") && !held_items_hash.isEmpty() && !held_items.isEmpty()) {
        QSet<QString> now;
        QJsonArray order;
        for (const QJsonValue& record : game.value("items").toArray()) {
            now.insert(json::text(record.toObject(), "id"));
            order.append(json::text(record.toObject(), "id"));
        }
        QJsonArray remove;
        for (const QJsonValue& record : held_items) {
            if (!now.contains(json::text(record.toObject(), "id"))) {
                remove.append(json::text(record.toObject(), "id"));
            }
        }
        QJsonArray upsert;
        for (const QJsonValue& record : game.value("items").toArray()) {
            // Compares whole records, so a change to one value sends the record again, while a
            // mere change of place shows in order alone.
            if (!held_items.contains(record)) {
                upsert.append(record);
            }
        }
        // The bag travels as the delta alone, so the full list must leave fields before they are
        // added to the reply.
        fields.remove("items");
        reply.insert("item_delta",
                     QJsonObject{{"base", held_items_hash}, {"upsert", upsert}, {"remove", remove}, {"order", order}});
    }
    reply.insert("fields", fields);
    return reply;
}
