/*
 * Checks the Chinese texts that skill_panel's functions make from effect and buff records, without
 * building a panel. Most inputs are small JSON records that pass through record, which notes the
 * written key order before parsing, and each result is compared as a whole string. Buff names, and
 * the buffs that effects refer to, come from the packaged catalog, so a change to its data can
 * change the expected lines here.
 */
#include "client/state/game_skill_loadout.h"
#include "core/json_key_order.h"
#include "features/skills/skill_panel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// A record written as the skill catalog stores it, read the way the catalog reads its file.
QJsonObject record(const char* json)
{
    // QJsonObject keeps its keys sorted, so the written order has to be taken from the raw text.
    // Without it a record written as defense, crit_rate would list crit_rate first.
    json_key_order::note(json, json_key_order::Keep::always);
    // Malformed text parses to an empty record, so a typing slip in a row shows up as a wrong line
    // and not as a parse error.
    return QJsonDocument::fromJson(json).object();
}

}  // namespace

// The Chinese lines of skill effects and buffs, against the packaged catalog's buffs.
class SkillPanelTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void effect_lines_data()
    {
        QTest::addColumn<QJsonObject>("effect");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("line");
        // The scale multiplies the power: 1.2 × 1.24 = 1.488, which rounds to 149%.
        QTest::newRow("physical damage, scaled")
            << record(R"({"kind":"damage","power":1.2,"school":"physical"})") << 1.24 << "造成物攻149%的伤害";
        QTest::newRow("spell damage") << record(R"({"kind":"damage","power":0.8,"school":"fire"})") << 1.0
                                      << "造成法攻80%的伤害";
        // Only the power follows the scale, giving 200%. The 0.25 per stack stays at 25%.
        QTest::newRow("damage consuming a buff, per stack unscaled")
            << record(R"({"kind":"damage","power":1,"school":"physical","consume":"bleed","per_stack":0.25})") << 2.0
            << "造成物攻200%的伤害；引爆目标的流血，每层伤害+25%";
        // Both parts are scaled: 20 × 1.5 = 30.0 and 0.5 × 1.5 = 75%.
        QTest::newRow("heal") << record(R"({"kind":"heal","power":0.5,"flat":20,"school":"physical"})") << 1.5
                              << "回复 30.0 + 攻击 × 75% 生命";
        QTest::newRow("shield, duration as stored")
            << record(R"({"kind":"shield","power":0.3,"flat":10,"duration":4.5})") << 1.0
            << "获得护盾 10.0 + 较高攻击 × 30%，持续4.5秒";
        // A missing flat amount or duration reads as zero, and the line keeps its full form.
        QTest::newRow("shield without duration")
            << record(R"({"kind":"shield","power":0.3})") << 1.0 << "获得护盾 0.0 + 较高攻击 × 30%，持续0秒";
        // The record gives only the buff's id; the name, rate, duration and stack limit come from
        // the catalog.
        QTest::newRow("stacking buff") << record(R"({"kind":"buff","buff":"bleed"})") << 1.0
                                       << "流血：每秒造成物攻 12%，持续6秒，最多5层";
        QTest::newRow("single buff") << record(R"({"kind":"buff","buff":"haste"})") << 1.0
                                     << "疾行：攻速+15%、移速+30%，持续8秒";
        QTest::newRow("unknown buff shows its id")
            << record(R"({"kind":"buff","buff":"nowhere"})") << 1.0 << "nowhere：持续0秒";
        // 2.7 is cut to 2. Rounding would give 3, and applying the scale would give 8.
        QTest::newRow("cleanse, unscaled and cut")
            << record(R"({"kind":"cleanse","flat":2.7})") << 3.0 << "净化2个可解除的减益";
        QTest::newRow("dispel") << record(R"({"kind":"dispel","flat":1})") << 2.0 << "驱散1个可解除的增益（含护盾）";
        QTest::newRow("interrupt") << record(R"({"kind":"interrupt"})") << 1.0 << "打断目标施法与普攻前摇";
        QTest::newRow("dash") << record(R"({"kind":"dash"})") << 1.0 << "突进至目标附近，受障碍和定身限制";
        QTest::newRow("mana, scaled") << record(R"({"kind":"mana","flat":12})") << 1.25 << "回复 15.0 真元";
        QTest::newRow("leech, unscaled") << record(R"({"kind":"leech","power":0.2})") << 3.0
                                         << "把造成伤害的20%转化为自身生命";
        QTest::newRow("resource, unscaled") << record(R"({"kind":"resource","flat":8})") << 2.0 << "获得8点职业能量";
        // With both conditions present only the below clause is written. There is no school here,
        // and the line falls to 法攻.
        QTest::newRow("below clause first")
            << record(R"({"kind":"damage","power":1,"bonus":0.5,"below":0.3,"against":"bleed"})") << 1.0
            << "造成法攻100%的伤害；目标生命低于30%时效果+50%";
        // The bonus stays at 40% although the scale doubles the power.
        QTest::newRow("against clause")
            << record(R"({"kind":"damage","power":1,"school":"physical","bonus":0.4,"against":"slow"})") << 2.0
            << "造成物攻200%的伤害；目标处于迟缓时效果+40%";
        // A bonus needs a condition to be worth a clause, so it is dropped here.
        QTest::newRow("bonus without a condition")
            << record(R"({"kind":"dash","bonus":0.4})") << 1.0 << "突进至目标附近，受障碍和定身限制";
        // The clause is complete in this record, yet an unknown kind gives an empty line, not a
        // clause on its own.
        QTest::newRow("unknown kind, no clause")
            << record(R"({"kind":"teleport","bonus":0.5,"below":0.3})") << 1.0 << "";
    }

    void effect_lines()
    {
        QFETCH(QJsonObject, effect);
        QFETCH(double, scale);
        QFETCH(QString, line);
        QCOMPARE(skill_panel::effect_text(effect, scale), line);
    }

    void default_rank_scale_is_one()
    {
        QCOMPARE(skill_panel::effect_text(record(R"({"kind":"damage","power":1.2,"school":"physical"})")),
                 QStringLiteral("造成物攻120%的伤害"));
    }

    // Parts are joined by 、 and a summary that is not empty ends in ，so that a duration can follow
    // it, as in the haste line above. An empty one has no comma.
    void buff_summaries_data()
    {
        QTest::addColumn<QJsonObject>("buff");
        QTest::addColumn<QString>("summary");
        // Stats come in the order the catalog stores them.
        QTest::newRow("stats, multipliers, control")
            << record(R"({"stats":{"defense":20,"crit_rate":5},"multipliers":{"attack":0.15},"control":"root"})")
            << "防御+20、暴击率+5%、攻击+15%、无法移动，";
        // Flat values are cut towards zero, -3.9 to -3, but multipliers are rounded, -35.5% to
        // -36%. A stat without a name shows its key.
        QTest::newRow("negative values, unknown stat")
            << record(R"({"stats":{"luck":-3.9},"multipliers":{"move_speed":-0.355}})") << "luck-3、移速-36%，";
        QTest::newRow("periodic heal and damage")
            << record(
                   R"({"periodic":[{"kind":"heal","school":"spell","power":0.18},{"kind":"damage","school":"physical","power":0.1}]})")
            << "每秒回复法攻 18%、每秒造成物攻 10%，";
        QTest::newRow("each control") << record(R"({"control":"stun"})") << "无法行动，";
        QTest::newRow("silence") << record(R"({"control":"silence"})") << "无法施法，";
        QTest::newRow("immune") << record(R"({"control":"immune"})") << "免疫控制，";
        // Unlike an unknown stat or buff, an unknown control adds nothing at all.
        QTest::newRow("unknown control") << record(R"({"control":"sleep"})") << "";
        QTest::newRow("nothing") << record(R"({"stats":{},"multipliers":{},"periodic":[],"control":""})") << "";
        // Values of the wrong JSON type count as empty.
        QTest::newRow("stats not a record") << record(R"({"stats":[1,2],"multipliers":"x"})") << "";
    }

    void buff_summaries()
    {
        QFETCH(QJsonObject, buff);
        QFETCH(QString, summary);
        QCOMPARE(skill_panel::buff_summary(buff), summary);
    }

    // The packaged catalog's own buffs, whose stats are not written in sorted order.
    void buff_summaries_of_the_catalog()
    {
        const GameSkillCatalog& catalog = GameSkillLoadout::CATALOG();
        // 防御 stands twice because the buff has both a flat bonus and a multiplier for it.
        QCOMPARE(skill_panel::buff_summary(catalog.find_buff("guard")),
                 QStringLiteral("防御+40、受到伤害减免+10%、防御+30%，"));
        QCOMPARE(skill_panel::buff_summary(catalog.find_buff("focus")), QStringLiteral("暴击率+20%、命中+10，"));
    }

    void buff_names()
    {
        QCOMPARE(skill_panel::buff_name("burn"), QStringLiteral("灼烧"));
        // An unknown id comes back unchanged, so a text built from it still shows something.
        QCOMPARE(skill_panel::buff_name("no_such_buff"), QStringLiteral("no_such_buff"));
    }

    void stat_tables()
    {
        // The exact size means that a stat added to the table must be counted here too.
        QCOMPARE(skill_panel::STAT_NAMES.size(), 12);
        QCOMPARE(skill_panel::STAT_NAMES.value("damage_reduction"), QStringLiteral("受到伤害减免"));
        QCOMPARE(skill_panel::STAT_NAMES.value("healing_received"), QStringLiteral("受到治疗"));
        const QSet<QString> percent{"block_rate", "damage_reduction", "attack_speed_bonus", "crit_rate"};
        // Compares whole sets, so a stat wrongly added fails as surely as one left out. Membership
        // decides whether a summary writes the % sign.
        QCOMPARE(skill_panel::PERCENT_STATS, percent);
    }
};

QTEST_MAIN(SkillPanelTextsTest)
#include "skill_panel_texts_test.moc"
