/*
 * Feeds JSON character records to a skill loadout and checks the levels, bars, refusal texts,
 * refunds and commands that come out. A record enters through set_snapshot, which cleans it; the
 * queries, equip and unequip then work on the cleaned levels and bars, while points, mastery and
 * books are read from the same record. Equipping has two modes: by default the loadout edits its
 * own bars and emits changed, and once server-managed it leaves them alone and emits
 * command_requested instead. Signal spies tell the two apart, so where a test counts the effect of
 * an action they are attached after the record is loaded. Ids such as sword_strike and their costs
 * and limits come from the shared catalog, while two tests supply a small catalog of their own.
 */
#include "client/state/game_skill_loadout.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Position in the list is the slot number, so an empty string has to be written out to keep a gap
// before a later skill.
QJsonArray bar(const QStringList& ids)
{
    return QJsonArray::fromStringList(ids);
}

// A sword character with a few skills of every family learned.
QJsonObject sword_record()
{
    // The numbers are picked up by later tests: sword_strike at level 2 needs 3 points for its
    // next level but only 2 are here, and mastery 150 is below the 200 that sword_edge asks for.
    // On the active bar, slots 0 and 3 are taken and 1, 2 and 4 are free, which the swap and move
    // cases depend on. Tests copy this record and overwrite single fields.
    return QJsonObject{{"profession", "sword"},
                       {"learned", QJsonObject{{"sword_strike", 2},
                                               {"sword_dash", 1},
                                               {"sword_edge", 1},
                                               {"gf_chiyan", 1},
                                               {"gf_chiyan_m", 1},
                                               {"art_feijian_skill", 1},
                                               {"pub_wind", 1}}},
                       {"active", bar({"sword_strike", "", "", "sword_dash", ""})},
                       {"passive", bar({"sword_edge", "", "", "", ""})},
                       {"points", 2},
                       {"mastery", 150}};
}

// Skills that lean on the defaults of absent fields.
GameSkillCatalog bare_catalog()
{
    // None of the three has a maximum level, and "kindless" has no kind either. The prerequisites
    // of "needs" mix an id that is not in the catalog ("ghost") with two that are, so both ways of
    // naming a missing prerequisite can be seen.
    const QJsonArray skills{QJsonObject{{"id", "bare"}, {"name", "无上限"}, {"kind", "active"}, {"profession", "p"}},
                            QJsonObject{{"id", "needs"},
                                        {"name", "多前置"},
                                        {"kind", "active"},
                                        {"profession", "p"},
                                        {"requires", QJsonArray{"ghost", "bare", "kindless"}}},
                            QJsonObject{{"id", "kindless"}, {"name", "无类"}, {"profession", "p"}}};
    const QJsonArray professions{QJsonObject{{"id", "p"}, {"starter", QJsonArray{"bare"}}}};
    return GameSkillCatalog(QJsonObject{{"skills", skills}, {"professions", professions}});
}

// Reads a bar through slot() one index at a time, so the result has SLOT_COUNT entries whatever
// the record held. The expected lists are written with five entries and must change together with
// that constant.
QStringList bar_of(const GameSkillLoadout& loadout, const QString& kind)
{
    QStringList ids;
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) {
        ids.append(loadout.slot(kind, index));
    }
    return ids;
}

}  // namespace

// Qt Test runs the private slots and calls a slot named like the test plus _data first to fill its
// table. QFETCH looks a column up by the name of the variable, so renaming one means renaming the
// other. The tests build their own loadout, so no state passes from one row to the next.
class GameSkillLoadoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalog_is_the_shared_one()
    {
        // Compares addresses, so a second catalog with equal contents would fail here.
        QCOMPARE(&GameSkillLoadout::CATALOG(), &GameSkillCatalog::shared());
        QVERIFY(!GameSkillLoadout::CATALOG().skills().isEmpty());
    }

    void fresh_loadout_is_empty()
    {
        GameSkillLoadout loadout;
        QVERIFY(!loadout.server_managed());
        QVERIFY(loadout.profession().isEmpty());
        QCOMPARE(bar_of(loadout, "active"), QStringList(5, QString()));
        // Whole objects are compared, so the snapshot of an empty loadout has exactly these four
        // keys. Both bars are written out as five empty texts, not as empty lists, and an extra
        // key in the snapshot would fail this line.
        QCOMPARE(loadout.get_snapshot(), QJsonObject({{"profession", ""},
                                                      {"learned", QJsonObject()},
                                                      {"active", bar(QStringList(5))},
                                                      {"passive", bar(QStringList(5))}}));
    }

    void loading_cleans_levels_data()
    {
        // The column holds a QJsonValue so that numbers, text and null can share one table. An
        // expected 0 means the skill counts as not learned.
        QTest::addColumn<QJsonValue>("level");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << QJsonValue(3) << 3;
        QTest::newRow("whole as real") << QJsonValue(4.0) << 4;
        // A fraction is dropped, not rounded: 3.5 gives 0, while 4.0 above is a whole number and
        // gives 4.
        QTest::newRow("fraction") << QJsonValue(3.5) << 0;
        QTest::newRow("zero") << QJsonValue(0) << 0;
        QTest::newRow("negative") << QJsonValue(-1) << 0;
        QTest::newRow("text") << QJsonValue("3") << 0;
        QTest::newRow("null") << QJsonValue() << 0;
        // Too high a level is lowered to the maximum of the skill, here from 12 to 5, and not
        // thrown away like a broken one.
        QTest::newRow("above max level") << QJsonValue(12) << 5;
        // No integer type can hold this value, and converting it straight to int is undefined in
        // C++, so the limit has to apply while the level is still a double.
        QTest::newRow("huge") << QJsonValue(1.0e300) << 5;
    }

    void loading_cleans_levels()
    {
        QFETCH(QJsonValue, level);
        QFETCH(int, expected);
        GameSkillLoadout loadout;
        loadout.set_snapshot(QJsonObject{{"profession", "sword"}, {"learned", QJsonObject{{"sword_strike", level}}}});
        QCOMPARE(loadout.level("sword_strike"), expected);
        // A refused level must leave no entry at all in the snapshot; a stored 0 would fail here.
        QCOMPARE(loadout.get_snapshot().value("learned").toObject().contains("sword_strike"), expected > 0);
    }

    void loading_skips_foreign_and_unknown_skills()
    {
        GameSkillLoadout loadout;
        // Attached before the load because the signal of set_snapshot itself is counted here: one
        // for the whole record, not one per skill or bar.
        QSignalSpy changed(&loadout, &GameSkillLoadout::changed);
        const QJsonObject record{
            {"profession", "sword"},
            {"learned", QJsonObject{{"tg_sweep", 3}, {"no_such_skill", 2}, {"pub_wind", 1}, {"sword_strike", 1}}},
            {"active", bar({"tg_sweep", "sword_strike"})}};
        loadout.set_snapshot(record);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(loadout.level("tg_sweep"), 0);
        QCOMPARE(loadout.level("no_such_skill"), 0);
        QCOMPARE(loadout.level("pub_wind"), 1);
        // progress() gives back the record as it came, with tg_sweep still at 3, although level()
        // answers 0 for it. Cleaning therefore must not write into the stored record; the refund
        // relies on this as well.
        QCOMPARE(loadout.progress(), record);
        // The refused tg_sweep leaves slot 0 empty, and sword_strike keeps slot 1 instead of
        // moving up.
        QCOMPARE(bar_of(loadout, "active"), QStringList({"", "sword_strike", "", "", ""}));
    }

    void loading_fills_bars_slot_by_slot_data()
    {
        QTest::addColumn<QJsonValue>("active");
        QTest::addColumn<QStringList>("expected");
        // A short list is padded to five slots.
        QTest::newRow("as given") << QJsonValue(bar({"sword_strike", "", "sword_dash"}))
                                  << QStringList{"sword_strike", "", "sword_dash", "", ""};
        // The second sword_dash is blanked where it stands, so sword_strike stays in slot 2. A
        // skill sits in at most one slot of the bar.
        QTest::newRow("repeat fills only the first") << QJsonValue(bar({"sword_dash", "sword_dash", "sword_strike"}))
                                                     << QStringList{"sword_dash", "", "sword_strike", "", ""};
        QTest::newRow("passive leaves its slot empty")
            << QJsonValue(bar({"sword_edge", "sword_strike"})) << QStringList{"", "sword_strike", "", "", ""};
        // Two different refusals: sword_wave is a catalog skill this character has not learned,
        // and nope is not a catalog id. gf_chiyan, a learned gongfa, is allowed on the active bar.
        QTest::newRow("unlearned and unknown refused")
            << QJsonValue(bar({"sword_wave", "nope", "gf_chiyan"})) << QStringList{"", "", "gf_chiyan", "", ""};
        // The sixth entry is ignored and does not slide into one of the empty slots before it.
        QTest::newRow("only five positions")
            << QJsonValue(bar({"", "", "", "", "", "sword_strike"})) << QStringList(5, QString());
        QTest::newRow("not a list") << QJsonValue("sword_strike") << QStringList(5, QString());
        // A number or an object counts as an empty slot and does not spoil the entries after it.
        QTest::newRow("entries not texts")
            << QJsonValue(QJsonArray{7, QJsonObject(), "sword_dash"}) << QStringList{"", "", "sword_dash", "", ""};
    }

    void loading_fills_bars_slot_by_slot()
    {
        QFETCH(QJsonValue, active);
        QFETCH(QStringList, expected);
        QJsonObject record = sword_record();
        // Only the active list changes, so what may be equipped depends on the skills that
        // sword_record() has learned.
        record["active"] = active;
        GameSkillLoadout loadout;
        loadout.set_snapshot(record);
        QCOMPARE(bar_of(loadout, "active"), expected);
        // The snapshot must carry the cleaned five-slot bar, not the list that was loaded.
        QCOMPARE(loadout.get_snapshot().value("active").toArray(), bar(expected));
    }

    void loading_again_replaces_everything()
    {
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        // This record has no learned, active or passive field. Absent fields mean empty, so
        // nothing of the first load may survive.
        loadout.set_snapshot(QJsonObject{{"profession", "talisman"}});
        QCOMPARE(loadout.profession(), QString("talisman"));
        QCOMPARE(loadout.level("sword_strike"), 0);
        QCOMPARE(bar_of(loadout, "active"), QStringList(5, QString()));
        QCOMPARE(bar_of(loadout, "passive"), QStringList(5, QString()));
    }

    void default_max_levels()
    {
        const GameSkillCatalog catalog = bare_catalog();
        GameSkillLoadout loadout(catalog);
        // "bare" names no maximum, so 10 applies and 12 is lowered to it. With 99 points in hand,
        // the refusal (already at the maximum level) cannot come from a lack of points.
        loadout.set_snapshot(QJsonObject{{"profession", "p"}, {"learned", QJsonObject{{"bare", 12}}}, {"points", 99}});
        QCOMPARE(loadout.level("bare"), 10);
        QCOMPARE(loadout.learn_block_reason("bare"), QString("已满级"));
        // Level 4 is below the default limit and the points suffice, so the reason is empty, which
        // means learning is allowed.
        loadout.set_snapshot(QJsonObject{{"profession", "p"}, {"learned", QJsonObject{{"bare", 4}}}, {"points", 99}});
        QCOMPARE(loadout.learn_block_reason("bare"), QString());
    }

    void slot_queries()
    {
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        QCOMPARE(loadout.slot("active", 3), QString("sword_dash"));
        // Valid indexes run from 0 to 4. An index just outside, or an unknown bar name, gives an
        // empty text, the same answer as an empty slot.
        QCOMPARE(loadout.slot("active", 5), QString());
        QCOMPARE(loadout.slot("active", -1), QString());
        QCOMPARE(loadout.slot("other", 0), QString());
        QCOMPARE(loadout.location("sword_dash"), 3);
        // location() searches both bars but returns only the index: this 0 is on the passive bar.
        // Since 0 is a real slot, callers must test for -1 and not for zero.
        QCOMPARE(loadout.location("sword_edge"), 0);
        // Learned but on neither bar, which gives the same -1 as an id the catalog does not know.
        QCOMPARE(loadout.location("pub_wind"), -1);
        QCOMPARE(loadout.location("no_such_skill"), -1);
    }

    // The texts are shown to the player and compared word for word, and an empty one means the
    // drop is allowed. The rows cover a bad target, an unknown skill, families that are not
    // equipped by hand, skills not learned and the wrong bar.
    void rejection_reason_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown bar") << "sword_strike"
                                     << "gongfa" << 0 << "请将技能拖入一个技能槽";
        // Slot 5 and slot -1 are the nearest values outside the range 0 to 4, and both get the
        // text for a missed slot.
        QTest::newRow("slot 5") << "sword_strike"
                                << "active" << 5 << "请将技能拖入一个技能槽";
        QTest::newRow("slot -1") << "sword_strike"
                                 << "active" << -1 << "请将技能拖入一个技能槽";
        QTest::newRow("not in catalog") << "no_such_skill"
                                        << "active" << 0 << "技能资料暂不可用";
        QTest::newRow("empty id") << ""
                                  << "active" << 0 << "技能资料暂不可用";
        // This skill is learned, so the refusal comes from its family. The text says that artifact
        // skills are cast from the sixth slot and need no equipping, which fits a bar of five.
        QTest::newRow("artifact skill") << "art_feijian_skill"
                                        << "active" << 0 << "法宝神通在第6技能槽施放，无需装配";
        // Learned and aimed at the passive bar, yet refused: a passive gongfa takes effect by
        // itself.
        QTest::newRow("passive gongfa") << "gf_chiyan_m"
                                        << "passive" << 0 << "圆满神通自动生效，无需装配";
        // An unlearned gongfa has its own text, which sends the player to the library, while the
        // unlearned sword_wave below gets the general one.
        QTest::newRow("gongfa not studied") << "gf_xuanbing"
                                            << "active" << 0 << "功法尚未参悟入门，请前往藏经阁参悟";
        QTest::newRow("not learned") << "sword_wave"
                                     << "active" << 0 << "尚未学习该技能，无法配置";
        QTest::newRow("active into passive") << "sword_strike"
                                             << "passive" << 2 << "主动技能只能放入主动栏";
        QTest::newRow("passive into active") << "sword_edge"
                                             << "active" << 1 << "被动技能只能放入被动栏";
        QTest::newRow("learned active") << "sword_strike"
                                        << "active" << 4 << "";
        QTest::newRow("studied gongfa") << "gf_chiyan"
                                        << "active" << 1 << "";
        QTest::newRow("public skill") << "pub_wind"
                                      << "active" << 2 << "";
        // A skill may be dropped on the slot it already holds; equip() then has nothing to change
        // but still reports success.
        QTest::newRow("its own slot") << "sword_dash"
                                      << "active" << 3 << "";
    }

    void rejection_reason()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(QString, reason);
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        QCOMPARE(loadout.rejection_reason(id, kind, index), reason);
        // accepts() must agree with the text, so a new refusal belongs where both see it.
        QCOMPARE(loadout.accepts(id, kind, index), reason.isEmpty());
    }

    void local_equip_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QStringList>("active");
        // Both skills are on the bar, so they trade places: sword_strike goes from 0 to 3 and
        // sword_dash from 3 to 0, reported by a single signal.
        QTest::newRow("swap with the occupant")
            << "sword_strike" << 3 << true << 1 << QStringList{"sword_dash", "", "", "sword_strike", ""};
        QTest::newRow("into an empty slot moves")
            << "sword_strike" << 2 << true << 1 << QStringList{"", "", "sword_strike", "sword_dash", ""};
        // pub_wind comes from no slot, so there is no place to hand to sword_strike, which drops
        // off the bar.
        QTest::newRow("replaces an occupant")
            << "pub_wind" << 0 << true << 1 << QStringList{"pub_wind", "", "", "sword_dash", ""};
        // The result tells whether the request was acceptable, not whether something moved: true
        // here, with no changed signal.
        QTest::newRow("already there") << "sword_dash" << 3 << true << 0
                                       << QStringList{"sword_strike", "", "", "sword_dash", ""};
        QTest::newRow("refused") << "sword_wave" << 1 << false << 0
                                 << QStringList{"sword_strike", "", "", "sword_dash", ""};
    }

    void local_equip()
    {
        QFETCH(QString, id);
        QFETCH(int, index);
        QFETCH(bool, accepted);
        QFETCH(int, changes);
        QFETCH(QStringList, active);
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        // Attached after loading, so the signal from set_snapshot is not counted.
        QSignalSpy changed(&loadout, &GameSkillLoadout::changed);
        QSignalSpy commands(&loadout, &GameSkillLoadout::command_requested);
        QCOMPARE(loadout.equip(id, "active", index), accepted);
        QCOMPARE(changed.count(), changes);
        // Without server management the loadout applies the move itself and asks nobody.
        QCOMPARE(commands.count(), 0);
        QCOMPARE(bar_of(loadout, "active"), active);
    }

    void local_unequip()
    {
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        QSignalSpy changed(&loadout, &GameSkillLoadout::changed);
        // Only the id is given; the loadout finds the bar and slot itself, here passive slot 0.
        QVERIFY(loadout.unequip("sword_edge"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(bar_of(loadout, "passive"), QStringList(5, QString()));
        // Already taken off, so this returns false. Together with the unknown id below it must
        // leave the signal count at 1.
        QVERIFY(!loadout.unequip("sword_edge"));
        QVERIFY(!loadout.unequip("no_such_skill"));
        QCOMPARE(changed.count(), 1);
    }

    void server_managed_commands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QJsonObject>("command");
        // An empty object marks the rows in which no command may be sent.
        const QJsonObject none;
        // The command names just the dragged skill and its target. That sword_dash occupies slot 3
        // and would have to trade places is not part of it.
        QTest::newRow("equip swap") << "equip"
                                    << "sword_strike"
                                    << "active" << 3 << true
                                    << QJsonObject{{"type", "equip_skill"},
                                                   {"ability", "sword_strike"},
                                                   {"slot_kind", "active"},
                                                   {"slot", 3}};
        // Unlike the local mode, where this is a silent success, a command goes out even though
        // the skill is already in slot 3.
        QTest::newRow("equip its own slot again")
            << "equip"
            << "sword_dash"
            << "active" << 3 << true
            << QJsonObject{{"type", "equip_skill"}, {"ability", "sword_dash"}, {"slot_kind", "active"}, {"slot", 3}};
        QTest::newRow("equip passive") << "equip"
                                       << "sword_edge"
                                       << "passive" << 4 << true
                                       << QJsonObject{{"type", "equip_skill"},
                                                      {"ability", "sword_edge"},
                                                      {"slot_kind", "passive"},
                                                      {"slot", 4}};
        // The rejection rules still apply in this mode, so a bad request is stopped before a
        // command is raised.
        QTest::newRow("equip refused") << "equip"
                                       << "sword_edge"
                                       << "active" << 0 << false << none;
        // There is no separate unequip command: an equip_skill with an empty ability is aimed at
        // the slot where the skill sits, active 3 for sword_dash. The kind and index columns are
        // unused in the unequip rows.
        QTest::newRow("unequip") << "unequip"
                                 << "sword_dash"
                                 << "" << 0 << true
                                 << QJsonObject{
                                        {"type", "equip_skill"}, {"ability", ""}, {"slot_kind", "active"}, {"slot", 3}};
        QTest::newRow("unequip not slotted") << "unequip"
                                             << "pub_wind"
                                             << "" << 0 << false << none;
    }

    void server_managed_commands()
    {
        QFETCH(QString, action);
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(int, index);
        QFETCH(bool, result);
        QFETCH(QJsonObject, command);
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        loadout.set_server_managed(true);
        const QJsonObject before = loadout.get_snapshot();
        QSignalSpy changed(&loadout, &GameSkillLoadout::changed);
        QSignalSpy commands(&loadout, &GameSkillLoadout::command_requested);
        QCOMPARE(action == "equip" ? loadout.equip(id, kind, index) : loadout.unequip(id), result);
        QCOMPARE(changed.count(), 0);
        // In this mode equip and unequip only ask. The bars must stay as they were, without a
        // changed signal, even when the call returns true.
        QCOMPARE(loadout.get_snapshot(), before);
        QCOMPARE(commands.count(), command.isEmpty() ? 0 : 1);
        if (!command.isEmpty()) {
            // The outer first() picks the first emission, the inner one its first argument.
            QCOMPARE(commands.first().first().toJsonObject(), command);
        }
    }

    // The records differ by one or two fields, so the rows also show which check speaks first when
    // several would fail. A change in the order of checks changes the text the player sees.
    void learn_block_reason_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("reason");
        const QJsonObject sword = sword_record();
        QJsonObject no_profession = sword;
        no_profession["profession"] = "";
        QJsonObject at_max = sword;
        // Replaces the whole learned map, so sword_strike at its limit of 5 is the only skill
        // left.
        at_max["learned"] = QJsonObject{{"sword_strike", 5}};
        QJsonObject enough_points = sword;
        // Exactly the price of raising sword_strike from 2 to 3, so a balance equal to the cost is
        // enough.
        enough_points["points"] = 3;
        QJsonObject experienced = sword;
        // Mastery is raised to 300 so that the mastery check passes and the missing prerequisite
        // of sword_wave becomes visible. Only sword_dash is learned, which does not satisfy it.
        experienced["mastery"] = 300;
        experienced["learned"] = QJsonObject{{"sword_dash", 1}};
        QJsonObject requirement_met = experienced;
        requirement_met["learned"] = QJsonObject{{"sword_strike", 1}};
        QJsonObject with_book = sword;
        with_book["books"] = QJsonObject{{"pub_heal", 1}};
        // Has neither points nor mastery; both then read as 0.
        QJsonObject no_progress{{"profession", "sword"}};

        QTest::newRow("not in catalog") << sword << "no_such_skill"
                                        << "技能资料暂不可用";
        QTest::newRow("gongfa") << sword << "gf_xuanbing"
                                << "功法需在藏经阁参悟";
        QTest::newRow("artifact skill") << sword << "art_zhenyue_skill"
                                        << "法宝神通随本命法宝品阶提升";
        QTest::newRow("other profession") << sword << "tg_sweep"
                                          << "只能学习本职业技能";
        // A monster skill gets the same text as a skill of another profession.
        QTest::newRow("monster skill") << sword << "mob_wolf"
                                       << "只能学习本职业技能";
        QTest::newRow("profession skill before choosing") << no_profession << "sword_strike"
                                                          << "只能学习本职业技能";
        // Without a profession a public skill asks the player to choose one first, while the
        // profession skill in the row above is refused as foreign. The profession match is thus
        // tested before the missing choice.
        QTest::newRow("public skill before choosing") << no_profession << "pub_heal"
                                                      << "请先选择职业";
        // With 2 points in hand the answer is still the level limit, not the points.
        QTest::newRow("at max level") << at_max << "sword_strike"
                                      << "已满级";
        QTest::newRow("too little mastery") << sword << "sword_edge"
                                            << "历练不足：需要 200，当前 150";
        // This character also has no points, but mastery is named, so that check comes before the
        // one for points.
        QTest::newRow("no mastery at all") << no_progress << "sword_edge"
                                           << "历练不足：需要 200，当前 0";
        QTest::newRow("prerequisite missing") << experienced << "sword_wave"
                                              << "需先学习：御剑术";
        // The next level costs as many points as its number: going from 2 to 3 needs 3, and the
        // first level, two rows below, needs 1.
        QTest::newRow("too few points") << sword << "sword_strike"
                                        << "技能点不足：需要 3，当前 2";
        QTest::newRow("no points at all") << no_progress << "sword_strike"
                                          << "技能点不足：需要 1，当前 0";
        QTest::newRow("enough points") << enough_points << "sword_strike"
                                       << "";
        QTest::newRow("requirement met") << requirement_met << "sword_wave"
                                         << "";
        // The points and mastery here do not stop pub_heal; only the manual is missing, and one
        // copy in books lifts the refusal in the row after.
        QTest::newRow("public without manual") << sword << "pub_heal"
                                               << "缺少完整秘籍";
        QTest::newRow("public with manual") << with_book << "pub_heal"
                                            << "";
    }

    void learn_block_reason()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, id);
        QFETCH(QString, reason);
        GameSkillLoadout loadout;
        loadout.set_snapshot(record);
        QCOMPARE(loadout.learn_block_reason(id), reason);
        // can_learn() must be true exactly when the reason is empty.
        QCOMPARE(loadout.can_learn(id), reason.isEmpty());
    }

    void missing_prerequisites_are_named_in_order()
    {
        const GameSkillCatalog catalog = bare_catalog();
        GameSkillLoadout loadout(catalog);
        loadout.set_snapshot(QJsonObject{{"profession", "p"}, {"points", 9}});
        // All missing prerequisites are listed in the order of the requires array. Catalog entries
        // appear by display name, while ghost, which has none, appears by its id.
        QCOMPARE(loadout.learn_block_reason("needs"), QString("需先学习：ghost、无上限、无类"));
    }

    // "x" is no real id, yet each request is expected to raise its command: these calls pass the
    // id on without checking it. Note that the two profession commands use the key "profession"
    // where the others use "ability".
    void requests_raise_commands_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QJsonObject>("command");
        QTest::newRow("learning") << "learning" << QJsonObject{{"type", "learn_skill"}, {"ability", "x"}};
        QTest::newRow("book") << "book" << QJsonObject{{"type", "craft_book"}, {"ability", "x"}};
        QTest::newRow("profession") << "profession" << QJsonObject{{"type", "choose_profession"}, {"profession", "x"}};
        QTest::newRow("switch") << "switch" << QJsonObject{{"type", "switch_profession"}, {"profession", "x"}};
    }

    void requests_raise_commands()
    {
        QFETCH(QString, request);
        QFETCH(QJsonObject, command);
        GameSkillLoadout loadout;
        loadout.set_snapshot(sword_record());
        const QJsonObject before = loadout.get_snapshot();
        QSignalSpy changed(&loadout, &GameSkillLoadout::changed);
        QSignalSpy commands(&loadout, &GameSkillLoadout::command_requested);
        // Any request name not matched here ends in the last branch, so a new row needs its own
        // branch as well.
        if (request == "learning") {
            loadout.request_learning("x");
        } else if (request == "book") {
            loadout.request_book("x");
        } else if (request == "profession") {
            loadout.request_profession("x");
        } else {
            loadout.request_switch_profession("x");
        }
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.first().first().toJsonObject(), command);
        // The loadout is not server-managed here, and still the requests change nothing locally.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(loadout.get_snapshot(), before);
    }

    void profession_switch_refund_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<qint64>("refund");
        // Reaching level 3 costs 1 + 2 + 3 = 6 points. sword_strike is a starter skill whose first
        // level was free, so its 1 point is taken off again: 6 + 0 = 6.
        QTest::newRow("starter skill costs one less")
            << QJsonObject{{"profession", "sword"}, {"learned", QJsonObject{{"sword_wave", 3}, {"sword_strike", 1}}}}
            << qint64(6);
        // Only sword_strike counts: 1 + 2 + 3 = 6, less the free first level, gives 5.
        QTest::newRow("public, gongfa and unknown skills give nothing")
            << QJsonObject{{"profession", "sword"},
                           {"learned",
                            QJsonObject{{"pub_wind", 3}, {"gf_chiyan", 2}, {"ghost", 4}, {"sword_strike", 3}}}}
            << qint64(5);
        // 1 + 2 = 3, even though level("tg_sweep") would be 0 after loading. The refund works from
        // the record as sent, not from the cleaned levels.
        QTest::newRow("skills of another profession count as sent")
            << QJsonObject{{"profession", "sword"}, {"learned", QJsonObject{{"tg_sweep", 2}}}} << qint64(3);
        // The level is lowered to 5 before adding up: 1 + 2 + 3 + 4 + 5 = 15. Without that limit
        // the sum would not fit any integer.
        QTest::newRow("levels beyond the maximum count as the maximum")
            << QJsonObject{{"profession", "sword"}, {"learned", QJsonObject{{"sword_wave", 1.0e300}}}} << qint64(15);
        QTest::newRow("broken levels give nothing")
            << QJsonObject{{"profession", "sword"}, {"learned", QJsonObject{{"sword_wave", "3"}, {"sword_dash", -2}}}}
            << qint64(0);
        // A list in place of the learned map counts as no skills and must not fail.
        QTest::newRow("learned not a record")
            << QJsonObject{{"profession", "sword"}, {"learned", bar({"sword_wave"})}} << qint64(0);
    }

    void profession_switch_refund()
    {
        QFETCH(QJsonObject, record);
        QFETCH(qint64, refund);
        GameSkillLoadout loadout;
        loadout.set_snapshot(record);
        QCOMPARE(loadout.profession_switch_refund(), refund);
    }

    void profession_definition()
    {
        const QJsonObject sword = GameSkillLoadout::profession_definition("sword");
        QCOMPARE(sword.value("name").toString(), QString("剑修"));
        QVERIFY(sword.value("starter").toArray().contains("sword_strike"));
        // An unknown id gives an empty object, the same as an empty id, so callers can test
        // isEmpty() before reading fields.
        QVERIFY(GameSkillLoadout::profession_definition("mortal").isEmpty());
        QVERIFY(GameSkillLoadout::profession_definition("").isEmpty());
    }

    void book_count()
    {
        GameSkillLoadout loadout;
        QJsonObject record = sword_record();
        // sword_record() has no books field, so it is added here. A book the record does not name
        // counts as 0.
        record["books"] = QJsonObject{{"pub_heal", 2}};
        loadout.set_snapshot(record);
        QCOMPARE(loadout.book_count("pub_heal"), qint64(2));
        QCOMPARE(loadout.book_count("pub_fire"), qint64(0));
    }

    // listed() is not simply the opposite of the other two: an active gongfa is listed while its
    // passive partner is not.
    void skill_families_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("gongfa");
        QTest::addColumn<bool>("artifact");
        QTest::addColumn<bool>("listed");
        QTest::newRow("profession skill") << "sword_strike" << false << false << true;
        QTest::newRow("public passive") << "pub_vigor" << false << false << true;
        QTest::newRow("active gongfa") << "gf_zilei" << true << false << true;
        QTest::newRow("passive gongfa") << "gf_zilei_m" << true << false << false;
        QTest::newRow("artifact skill") << "art_huoya_skill" << false << true << false;
        // An unknown id answers false to all three, so "neither gongfa nor artifact" does not
        // prove that the skill exists.
        QTest::newRow("not in catalog") << "no_such_skill" << false << false << false;
    }

    void skill_families()
    {
        QFETCH(QString, id);
        QFETCH(bool, gongfa);
        QFETCH(bool, artifact);
        QFETCH(bool, listed);
        const QJsonObject definition = GameSkillLoadout::CATALOG().find_skill(id);
        QCOMPARE(GameSkillLoadout::is_gongfa(definition), gongfa);
        QCOMPARE(GameSkillLoadout::is_artifact_skill(definition), artifact);
        QCOMPARE(GameSkillLoadout::listed(definition), listed);
    }

    // Tiers 1 to 4 have names of their own; anything below 1 reads as not studied, and anything
    // above 4 keeps the highest name.
    void gongfa_tier_names_data()
    {
        QTest::addColumn<int>("tier");
        QTest::addColumn<QString>("name");
        QTest::newRow("-1") << -1 << "未参悟";
        QTest::newRow("0") << 0 << "未参悟";
        QTest::newRow("1") << 1 << "入门";
        QTest::newRow("2") << 2 << "小成";
        QTest::newRow("3") << 3 << "大成";
        QTest::newRow("4") << 4 << "圆满";
        QTest::newRow("7") << 7 << "圆满";
    }

    void gongfa_tier_names()
    {
        QFETCH(int, tier);
        QFETCH(QString, name);
        QCOMPARE(GameSkillLoadout::gongfa_tier_name(tier), name);
    }
};

// Provides a main() without a GUI application, so no display is needed. The moc include after it
// is required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(GameSkillLoadoutTest)
#include "game_skill_loadout_test.moc"
