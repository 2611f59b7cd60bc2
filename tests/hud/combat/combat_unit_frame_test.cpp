/*
 * Checks the unit frame that shows a target's or the player's name, health, shield, guard, mana,
 * threat and portrait. Each test builds an entity from a JSON record and passes it to
 * update_entity, which compares it with the entity shown before to decide what the damage trail
 * does. The trail then moves only as the test steps the FrameClock. Threat text, portrait region
 * and atlas cell are static functions and are tested without a frame.
 */
#include "hud/combat/combat_unit_frame.h"

#include "core/frame_clock.h"
#include "hud/combat/combat_unit_bar.h"
#include "ui/text/hud_text.h"
#include "world/actors/combat_identity.h"
#include "world/world_entity_record.h"

#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>

namespace {

WorldEntity monster(int health, int maximum, const QJsonObject& extra = {})
{
    QJsonObject record{{"id", "monster:1"},        {"kind", "monster"},
                       {"name", "山林野狼"},       {"realm", "练气三层"},
                       {"health_current", health}, {"attributes", QJsonObject{{"health", maximum}}}};
    // Extra fields are added last, so they can also replace a default given above.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return WorldEntityRecord::from_json(record);
}

// A body sheet with a 40 x 60 opaque figure in the first cell of its third row.
QPixmap sheet_with_figure(QPoint at)
{
    // A 512 sheet has four cells of 128 to a side, so the third row starts at y = 256.
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(at, QSize(40, 60)), Qt::red);
    // Painting must be finished before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

class CombatUnitFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void names_take_the_identity_colour_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QRgb>("colour");
        const QJsonObject player{{"id", "player:1"}, {"kind", "player"}, {"name", "甲"}};
        QJsonObject red = player;
        red.insert("pk_value", 1);
        QTest::newRow("own") << player << true << combat_identity::SELF_NAME;
        // A pk_value of 1 outranks being the own player: the hostile colour wins.
        QTest::newRow("own red-named") << red << true << combat_identity::HOSTILE_NAME;
        QTest::newRow("other") << player << false << combat_identity::PLAYER_NAME;
    }
    void names_take_the_identity_colour()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, own);
        QFETCH(QRgb, colour);
        FrameClock clock;
        combat_unit_frame frame(clock);
        // Set before update_entity, so that the update sees it when it colours the title.
        frame.own_player = own;
        frame.update_entity(WorldEntityRecord::from_json(record), {});
        QCOMPARE(frame.title()->fill_color(), QColor(colour));
        // The record has no realm; the title still keeps the two spaces after the name.
        QCOMPARE(frame.title()->full_text(), QString("甲  "));
    }

    // A hit holds the trail for 0.22 s, then it drains at 1.7 maxima a second.
    void the_damage_trail_holds_then_drains()
    {
        FrameClock clock;
        combat_unit_frame frame(clock);
        // The frame must be shown, because a hidden one puts its trail straight on the health.
        frame.show();
        frame.update_entity(monster(1000, 1000), {});
        // The health bar jumps to 700 at once, while the trail stays at 1000.
        frame.update_entity(monster(700, 1000), {});
        QCOMPARE(frame.health_bar()->value(), 700.0);
        // Four steps make 0.20 s, still within the hold of 0.22 s.
        for (int step = 0; step < 4; ++step) {
            clock.step(0.05);
        }
        QCOMPARE(frame.trail_bar()->value(), 1000.0);
        clock.step(0.05);  // the hold ends within this step
        // The 0.03 s left over in this step are not spent on draining.
        QCOMPARE(frame.trail_bar()->value(), 1000.0);
        clock.step(0.1);
        // 0.1 s * 1.7 * 1000 = 170, so the trail falls from 1000 to 830.
        QVERIFY(qAbs(frame.trail_bar()->value() - 830.0) < 0.5);
        clock.step(0.1);
        // Another 170 would give 660, below the health, so the trail stops at 700 and ends.
        QCOMPARE(frame.trail_bar()->value(), 700.0);
        QVERIFY(!frame.trail().running());
    }

    void healing_lifts_the_trail_only_above_it()
    {
        FrameClock clock;
        combat_unit_frame frame(clock);
        frame.show();
        frame.update_entity(monster(1000, 1000), {});
        frame.update_entity(monster(500, 1000), {});
        // Healed to 600, still under the trail at 1000, which therefore stays where it is.
        frame.update_entity(monster(600, 1000), {});
        QCOMPARE(frame.trail_bar()->value(), 1000.0);
        // Now the health has caught up with the trail. Nothing is left to drain, so it stops
        // running.
        frame.update_entity(monster(1000, 1000), {});
        QCOMPARE(frame.trail_bar()->value(), 1000.0);
        QVERIFY(!frame.trail().running());
    }

    void a_new_unit_or_maximum_puts_the_trail_on_the_health()
    {
        FrameClock clock;
        combat_unit_frame frame(clock);
        frame.show();
        frame.update_entity(monster(1000, 1000), {});
        // The maximum changes along with the health, so the drop from 1000 to 400 is not treated
        // as a hit and leaves no trail.
        frame.update_entity(monster(400, 1200), {});
        QCOMPARE(frame.trail_bar()->value(), 400.0);
        // Same maximum as before, so only the new id can reset the trail here. Without that, the
        // previous monster's 400 would drain on this one.
        QJsonObject other{{"id", "monster:2"},
                          {"kind", "monster"},
                          {"health_current", 100},
                          {"attributes", QJsonObject{{"health", 1200}}}};
        frame.update_entity(WorldEntityRecord::from_json(other), {});
        QCOMPARE(frame.trail_bar()->value(), 100.0);
    }

    void a_hidden_frame_snaps_its_trail()
    {
        FrameClock clock;
        combat_unit_frame frame(clock);
        frame.show();
        frame.update_entity(monster(1000, 1000), {});
        frame.update_entity(monster(300, 1000), {});
        frame.hide();
        // 0.01 s is far less than the hold, so the trail can only have reached 300 by snapping.
        clock.step(0.01);
        QCOMPARE(frame.trail_bar()->value(), 300.0);
    }

    void numbers_show_shield_and_guard_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<double>("guard_maximum");
        // A guard_maximum of -1 marks the rows in which the guard bar must stay hidden.
        QTest::newRow("plain") << 1000 << QJsonObject{} << "1000 / 1000" << -1.0;
        // A shield or guard of zero is left out of the text, as if the field were absent.
        QTest::newRow("zeros") << 1000 << QJsonObject{{"shield", 0}, {"guard", 0}} << "1000 / 1000" << -1.0;
        // The bar's maximum follows from the health maximum and not from the guard: it is 80 for
        // 1000 with a guard of 50 here and of 5 in the last row.
        QTest::newRow("guard") << 1000 << QJsonObject{{"guard", 50}} << "1000 / 1000  罡气50" << 80.0;
        // In the proportion of the rows above, 80 per 1000, a maximum of 5 would give 0.4; the bar
        // has 1 instead.
        QTest::newRow("tiny guard") << 5 << QJsonObject{{"guard", 1}} << "5 / 5  罡气1" << 1.0;
        QTest::newRow("shield and guard")
            << 1000 << QJsonObject{{"shield", 30}, {"guard", 5}} << "1000 / 1000  盾30  罡气5" << 80.0;
    }
    void numbers_show_shield_and_guard()
    {
        QFETCH(int, maximum);
        QFETCH(QJsonObject, extra);
        QFETCH(QString, numbers);
        QFETCH(double, guard_maximum);
        FrameClock clock;
        combat_unit_frame frame(clock);
        frame.update_entity(monster(maximum, maximum, extra), {});
        QCOMPARE(frame.numbers()->full_text(), numbers);
        // isVisibleTo() asks whether the bar would show together with its frame, so the frame
        // itself need not be on screen.
        QCOMPARE(frame.guard_bar()->isVisibleTo(&frame), guard_maximum > 0);
        if (guard_maximum > 0) {
            QCOMPARE(frame.guard_bar()->maximum(), guard_maximum);
        }
    }

    void threat_texts_data()
    {
        QTest::addColumn<QString>("target_name");
        QTest::addColumn<QJsonObject>("threat");
        QTest::addColumn<QString>("text");
        // The target equals the id that monster() gives, so this threat record belongs to the unit
        // under test.
        const QJsonObject listed{{"target", "monster:1"}, {"listed", true}, {"percent", 87}};
        QJsonObject tanking = listed;
        tanking.insert("tanking", true);
        QJsonObject other = listed;
        other.insert("target", "monster:9");
        QJsonObject unlisted = listed;
        unlisted.insert("listed", false);
        QTest::newRow("listed") << "乙" << listed << "仇恨：乙 · 我 87%";
        // While tanking, the line marks the holder as the player and drops the percentage.
        QTest::newRow("tanking") << "乙" << tanking << "仇恨：乙（你）";
        // A threat record for another monster, or one that is not listed, adds nothing; the
        // target's name still shows.
        QTest::newRow("other monster") << "乙" << other << "仇恨：乙";
        QTest::newRow("not listed") << "乙" << unlisted << "仇恨：乙";
        // Without a target name the line says that nobody holds the threat, although the record is
        // listed.
        QTest::newRow("nobody") << "" << listed << "仇恨：无";
    }
    void threat_texts()
    {
        QFETCH(QString, target_name);
        QFETCH(QJsonObject, threat);
        QFETCH(QString, text);
        QCOMPARE(combat_unit_frame::threat_text(monster(1, 1, {{"target_name", target_name}}), threat), text);
    }

    // Hover shows only the frame's tooltip, so the threat line's explanation must be in it.
    void the_threat_explanation_is_in_the_frame_tooltip()
    {
        FrameClock clock;
        combat_unit_frame frame(clock);
        // Allows the threat line, but does not force it: the player record further down still
        // hides it.
        frame.show_threat = true;
        frame.update_entity(monster(10, 10, {{"target_name", "乙"}}), {});
        QVERIFY(frame.threat_line()->isVisibleTo(&frame));
        QVERIFY(frame.toolTip().contains(combat_unit_frame::THREAT_EXPLANATION));
        QVERIFY(frame.toolTip().contains("仇恨：乙"));
        QJsonObject player{{"id", "player:2"}, {"kind", "player"}, {"name", "甲"}};
        // Reusing the frame for a player has to clear the explanation left in the tooltip by the
        // monster.
        frame.update_entity(WorldEntityRecord::from_json(player), {});
        QVERIFY(!frame.threat_line()->isVisibleTo(&frame));
        QVERIFY(!frame.toolTip().contains(combat_unit_frame::THREAT_EXPLANATION));
    }

    void players_show_mana_and_an_empty_entity_hides_the_frame()
    {
        FrameClock clock;
        combat_unit_frame frame(clock);
        QJsonObject player{{"id", "player:2"},     {"kind", "player"},
                           {"name", "甲"},         {"mana_current", 30},
                           {"health_current", 50}, {"attributes", QJsonObject{{"health", 100}, {"mana", 80}}}};
        frame.update_entity(WorldEntityRecord::from_json(player), {});
        QVERIFY(frame.isVisibleTo(nullptr) || !frame.isHidden());
        QVERIFY(frame.mana_bar()->isVisibleTo(&frame));
        QCOMPARE(frame.mana_bar()->maximum(), 80.0);
        QVERIFY(frame.toolTip().contains("真元 30 / 80"));
        // A default entity means there is no unit to show, so the frame hides itself.
        frame.update_entity(WorldEntity(), {});
        QVERIFY(frame.isHidden());
    }

    void the_portrait_region_centres_on_the_figure_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QPoint>("figure");
        QTest::addColumn<QRect>("region");
        // The figure's centre is (64, 320). The region is a square of its longer side plus 8, 60 +
        // 8 = 68, so it starts at (64 - 34, 320 - 34) = (30, 286).
        QTest::newRow("middle") << "unit_middle" << QPoint(44, 290) << QRect(30, 286, 68, 68);
        // Centred on (20, 286), the square would start at (-14, 252). It is moved back to the
        // cell's corner and keeps its size.
        QTest::newRow("at the cell's corner") << "unit_corner" << QPoint(0, 256) << QRect(0, 256, 68, 68);
        // The cell itself is empty here, so the region falls back to the whole cell less 8 pixels
        // on each side: 128 - 16 = 112.
        QTest::newRow("outside the cell") << "unit_empty" << QPoint(300, 10) << QRect(8, 264, 112, 112);
    }
    void the_portrait_region_centres_on_the_figure()
    {
        QFETCH(QString, unit);
        QFETCH(QPoint, figure);
        QFETCH(QRect, region);
        QCOMPARE(combat_unit_frame::portrait_region(unit, sheet_with_figure(figure)), region);
        // Cached per unit for the whole run.
        QCOMPARE(combat_unit_frame::portrait_region(unit, QPixmap()), region);
    }

    void monsters_without_a_sheet_use_their_atlas_cell()
    {
        QCOMPARE(combat_unit_frame::atlas_region("male"), QRect(36, 24, 56, 56));
        // One cell right and one down from the first, with the same inset of (36, 24) inside the
        // cell.
        QCOMPARE(combat_unit_frame::atlas_region("wolf"), QRect(36 + 128, 24 + 128, 56, 56));
        // An unknown name gets the same cell as "male".
        QCOMPARE(combat_unit_frame::atlas_region("unknown"), QRect(36, 24, 56, 56));
    }
};

QTEST_MAIN(CombatUnitFrameTest)
#include "combat_unit_frame_test.moc"
