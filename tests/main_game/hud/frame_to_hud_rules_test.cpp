/*
 * Checks two rules that turn world frames into HUD decisions, using frames built in memory without
 * a stream or a screen. One tells whether a frame may have changed the own attributes, the other
 * turns death events into kill lines. The rows of the first rule each set a single cause, so a
 * failing row points at the condition behind it.
 */
#include "main_game/hud/frame_to_hud_rules.h"

#include "client/world_stream/world_frame.h"
#include "world/world_entity_record.h"

#include <QJsonArray>
#include <QtTest>

// Lets a WorldFrame travel inside a QVariant, which `addColumn` and `QFETCH` need for a column of
// this type.
Q_DECLARE_METATYPE(WorldFrame)

namespace {

const QString SELF = "player:1";

// `changes` holds just the fields that changed, and that is what lets the rule tell new attributes
// from a mere move.
WorldFrame delta_updating(const QString& id, const QJsonObject& changes)
{
    WorldFrame frame;
    frame.type = "delta";
    frame.update.push_back({id, WorldEntityRecord::update_from_json(changes)});
    return frame;
}

}  // namespace

class FrameToHudRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void own_attributes_change_only_with_attributes_data()
    {
        QTest::addColumn<WorldFrame>("frame");
        QTest::addColumn<bool>("changed");
        WorldFrame snapshot;
        // A snapshot counts as a change by its type alone; this one holds no entity at all.
        snapshot.type = "snapshot";
        QTest::newRow("snapshot") << snapshot << true;
        WorldFrame progression;
        progression.progression_stats = QJsonObject{{"power", 10}};
        QTest::newRow("progression record") << progression << true;
        WorldFrame entering;
        entering.enter.push_back(WorldEntityRecord::from_json({{"id", SELF}, {"kind", "player"}}));
        QTest::newRow("own entity enters") << entering << true;
        const QJsonObject position{{"position", QJsonObject{{"x", 5}, {"y", 6}}}};
        QTest::newRow("own position only") << delta_updating(SELF, position) << false;
        // Power in an entity update does not count, although power in the progression record above
        // does.
        QTest::newRow("own power only") << delta_updating(SELF, {{"power", 99}}) << false;
        const QJsonObject attributes{{"attributes", QJsonObject{{"health", 500}}}};
        QTest::newRow("own attributes") << delta_updating(SELF, attributes) << true;
        QTest::newRow("another's attributes") << delta_updating("monster:1", attributes) << false;
    }
    void own_attributes_change_only_with_attributes()
    {
        QFETCH(WorldFrame, frame);
        QFETCH(bool, changed);
        QCOMPARE(frame_to_hud_rules::own_attributes_changed(frame, SELF), changed);
    }

    void kill_lines_name_own_kills_except_field_bosses()
    {
        WorldFrame frame;
        const auto death = [](const QString& source, const QString& target) {
            return QJsonObject{{"kind", "death"}, {"source", source}, {"target", target}};
        };
        // Five events yield two lines, in the order of the events. The field boss is left out
        // although its name is known, the kill by `player:2` is not the own one, and the hit is no
        // death. `monster:gone` is not among the entities, so its line falls back to 目标.
        frame.others.insert(
            "events", QJsonArray{death(SELF, "monster:1"), death(SELF, "fieldboss:7"), death("player:2", "monster:1"),
                                 death(SELF, "monster:gone"),
                                 QJsonObject{{"kind", "hit"}, {"source", SELF}, {"target", "monster:1"}}});
        const QHash<QString, WorldEntity> entities{
            {"monster:1", WorldEntityRecord::from_json({{"id", "monster:1"}, {"name", "山林野狼"}})},
            {"fieldboss:7", WorldEntityRecord::from_json({{"id", "fieldboss:7"}, {"name", "妖王"}})}};
        QCOMPARE(frame_to_hud_rules::kill_lines(frame, SELF, entities), QStringList({"击败了山林野狼", "击败了目标"}));
    }
};

QTEST_MAIN(FrameToHudRulesTest)
#include "frame_to_hud_rules_test.moc"
