/*
 * Decodes one world snapshot into entities and checks the player list made from it: own character
 * and monsters left out, players of equal name ordered by id, fields renamed or dropped as the
 * list needs them.
 */
#include "main_game/main_game_party_rules.h"
#include "support/decoded_frame.h"

#include <QtTest>

class NearbyPlayersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void other_players_only_in_a_stable_order()
    {
        const QJsonArray enter{QJsonObject{{"id", "me"}, {"kind", "player"}, {"name", "我"}},
                               QJsonObject{{"id", "p2"},
                                           {"kind", "player"},
                                           {"name", "乙"},
                                           {"realm", "筑基"},
                                           {"profession", "sword"},
                                           {"appearance", "male"}},
                               QJsonObject{{"id", "p1"}, {"kind", "player"}, {"name", "乙"}, {"realm", "练气"}},
                               QJsonObject{{"id", "wolf"}, {"kind", "monster"}, {"name", "狼"}}};
        const WorldFrame frame = decoded_frame(
            {{"type", "snapshot"}, {"instance", "i1"}, {"sequence", 1}, {"tick", 1}, {"self", "me"}, {"enter", enter}});
        QHash<QString, WorldEntity> entities;
        for (const WorldEntity& entity : frame.enter) entities.insert(entity.id(), entity);
        // The own character and the wolf are still among the entities, so leaving them out is the
        // work of the rule and not of the decoding.
        QCOMPARE(entities.size(), 4);
        const QJsonArray list = main_game_party_rules::nearby_players(entities, "me", "me");
        QCOMPARE(list.size(), 2);
        // Both players are called 乙, so the id decides and p1 comes first although p2 was sent
        // first. Fields the record lacks, here profession and appearance, are left out instead of
        // being sent empty.
        QCOMPARE(list.at(0).toObject(), (QJsonObject{{"id", "p1"}, {"name", "乙"}, {"realm", "练气"}}));
        QCOMPARE(
            list.at(1).toObject(),
            (QJsonObject{
                {"id", "p2"}, {"name", "乙"}, {"realm", "筑基"}, {"profession", "sword"}, {"appearance_id", "male"}}));
    }
};

QTEST_MAIN(NearbyPlayersTest)
#include "main_game_nearby_players_test.moc"
