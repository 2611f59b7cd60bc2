/*
 * Checks how realm names turn into stage numbers and major realms, and which colours names and
 * health bars get from an entity's data. The cases are tables: a _data function fills the rows and
 * the function of the same name runs once for each. name_color depends on the shared viewer_stage,
 * which ViewerStage sets for the length of one row, while realm_color is given both stages as
 * arguments.
 */
#include "world/actors/combat_identity.h"

#include "world/world_entity_record.h"

#include <QJsonObject>
#include <QtTest>

namespace {

// The viewer's stage is shared by the whole run: every case sets it and puts it back.
struct ViewerStage {
    explicit ViewerStage(int stage) { combat_identity::viewer_stage = stage; }
    // Puts back -1, the unknown stage, and not the value found before, so two of these must not be
    // nested. As a destructor it also runs when a failed QCOMPARE leaves the function early.
    ~ViewerStage() { combat_identity::viewer_stage = -1; }
};

}  // namespace

class CombatIdentityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void realm_stages_and_major_realms_data()
    {
        QTest::addColumn<QString>("realm");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("major");
        // The rows fit twelve qi layers as stages 1 to 12 and three stages for each major realm
        // after that. Stage 36 gives (36 - 13) / 3 = 7 in whole numbers, plus 2, so major realm 9.
        QTest::newRow("mortal") << "凡人" << 0 << 0;
        QTest::newRow("first qi layer") << "练气一层" << 1 << 1;
        QTest::newRow("twelfth qi layer") << "练气十二层" << 12 << 1;
        QTest::newRow("foundation early") << "筑基前期" << 13 << 2;
        QTest::newRow("foundation late") << "筑基后期" << 15 << 2;
        QTest::newRow("golden core early") << "金丹前期" << 16 << 3;
        QTest::newRow("last realm") << "人仙后期" << 36 << 9;
        // An unknown name gives stage -1 but shares major realm 0 with mortals, so only the stage
        // tells them apart.
        QTest::newRow("unknown") << "不存在" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void realm_stages_and_major_realms()
    {
        QFETCH(QString, realm);
        QFETCH(int, stage);
        QFETCH(int, major);
        QCOMPARE(combat_identity::stage_of(realm), stage);
        // Takes the expected stage from the row, not the result of stage_of, so each function is
        // checked separately.
        QCOMPARE(combat_identity::major_of(stage), major);
    }

    void names_are_coloured_by_the_first_rule_that_applies_data()
    {
        QTest::addColumn<QJsonObject>("entity");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("viewer");
        QTest::addColumn<QRgb>("colour");
        const QJsonObject player{{"kind", "player"}, {"id", "player:2"}};
        QJsonObject red = player;
        red.insert("pk_value", 1);
        QTest::newRow("red-named other") << red << false << -1 << combat_identity::HOSTILE_NAME;
        // The pk_value rule comes before the own-player rule: a red-named player sees the hostile
        // colour on their own name too.
        QTest::newRow("red-named own") << red << true << -1 << combat_identity::HOSTILE_NAME;
        QTest::newRow("own") << player << true << -1 << combat_identity::SELF_NAME;
        QTest::newRow("other") << player << false << 20 << combat_identity::PLAYER_NAME;
        const QJsonObject elite{{"kind", "monster"}, {"tier", "elite"}, {"realm", "凡人"}};
        // By realm this monster would be weak, at stage 0 against a viewer at 20; the elite tier
        // is decided earlier.
        QTest::newRow("elite") << elite << false << 20 << combat_identity::ELITE_NAME;
        QJsonObject elite_boss = elite;
        elite_boss.insert("boss", true);
        // The boss flag switches the elite colour off, so the stage gap decides. With the viewer's
        // stage unknown, as in the next row, an idle boss gets the plain monster colour.
        QTest::newRow("elite boss by realm") << elite_boss << false << 20 << combat_identity::WEAK_NAME;
        QTest::newRow("elite boss at rest") << elite_boss << false << -1 << combat_identity::MONSTER_NAME;
        const QJsonObject returning{{"kind", "monster"}, {"target_id", "player:1"}, {"state", "return"}};
        // A monster in the return state does not count as engaged, although it still has a target.
        QTest::newRow("returning") << returning << false << -1 << combat_identity::MONSTER_NAME;
        QJsonObject fighting = returning;
        fighting.insert("state", "fight");
        QTest::newRow("engaged") << fighting << false << -1 << combat_identity::HOSTILE_NAME;
        // Being engaged colours the name only while the viewer's stage is unknown. With stage 0
        // the gap rule takes over, and a monster without a realm comes out as even.
        QTest::newRow("engaged once the stage is known") << fighting << false << 0 << combat_identity::EVEN_NAME;
        const QJsonObject unknown{{"kind", "monster"}, {"realm", "别处"}};
        QTest::newRow("unlisted realm") << unknown << false << 5 << combat_identity::EVEN_NAME;
    }
    void names_are_coloured_by_the_first_rule_that_applies()
    {
        QFETCH(QJsonObject, entity);
        QFETCH(bool, own);
        QFETCH(int, viewer);
        QFETCH(QRgb, colour);
        // Has to exist before name_color is called and until the comparison is done.
        ViewerStage stage(viewer);
        // QColor built from a QRgb ignores its alpha, so the expected colour is opaque.
        QCOMPARE(combat_identity::name_color(WorldEntityRecord::from_json(entity), own), QColor(colour));
    }

    void realm_gaps_have_their_colours_data()
    {
        QTest::addColumn<int>("monster");
        QTest::addColumn<int>("player");
        QTest::addColumn<QRgb>("colour");
        // One stage apart, yet deadly, because stage 13 opens major realm 2 while 12 still belongs
        // to 1.
        QTest::newRow("next major realm") << 13 << 12 << combat_identity::DEADLY_NAME;
        // Both stages lie in major realm 2, so the gap of two decides and gives the milder colour.
        QTest::newRow("two above") << 15 << 13 << combat_identity::TOUGH_NAME;
        QTest::newRow("three above") << 17 << 14 << combat_identity::DEADLY_NAME;
        // Weak begins at three stages below the player; two below, in the next row, is still even.
        QTest::newRow("three below") << 17 << 20 << combat_identity::WEAK_NAME;
        QTest::newRow("two below") << 18 << 20 << combat_identity::EVEN_NAME;
        QTest::newRow("same") << 4 << 4 << combat_identity::EVEN_NAME;
        // An unknown stage on either side gives the even colour, so -1 is not used as a number in
        // the gap.
        QTest::newRow("unknown monster") << -1 << 4 << combat_identity::EVEN_NAME;
        QTest::newRow("unknown viewer") << 30 << -1 << combat_identity::EVEN_NAME;
    }
    void realm_gaps_have_their_colours()
    {
        QFETCH(int, monster);
        QFETCH(int, player);
        QFETCH(QRgb, colour);
        QCOMPARE(combat_identity::realm_color(monster, player), QColor(colour));
    }

    void health_bars_follow_kind_and_party_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("party");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("party player") << "player" << true << combat_identity::PARTY_HEALTH;
        QTest::newRow("other player") << "player" << false << combat_identity::PLAYER_HEALTH;
        // The party flag matters for players only; a monster keeps its colour even when the flag
        // is set.
        QTest::newRow("monster in party set") << "monster" << true << combat_identity::MONSTER_HEALTH;
        QTest::newRow("npc") << "npc" << false << combat_identity::MONSTER_HEALTH;
    }
    void health_bars_follow_kind_and_party()
    {
        QFETCH(QString, kind);
        QFETCH(bool, party);
        QFETCH(QRgb, colour);
        const WorldEntity entity = WorldEntityRecord::from_json({{"id", "x"}, {"kind", kind}});
        QCOMPARE(combat_identity::health_color(entity, party), QColor(colour));
    }
};

QTEST_MAIN(CombatIdentityTest)
#include "combat_identity_test.moc"
