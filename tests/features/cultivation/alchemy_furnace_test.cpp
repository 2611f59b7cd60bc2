/*
 * Covers how furnaces are described, chosen and listed: first the lookups of alchemy_lookup on
 * bare JSON, then the panel with its furnace card and popup list. FurnaceRig pushes whole game
 * snapshots into one player state, and the panel follows that state. A choice travels the other
 * way: the panel closes the popup and an intent comes out of the state's game_requested signal,
 * while a refusal comes out as a tip. The rig records both, so a test can also prove that nothing
 * was asked for.
 */
#include "client/state/game_player_state.h"
#include "data/game_snapshot.h"
#include "features/cultivation/alchemy_card.h"
#include "features/cultivation/alchemy_furnace_list.h"
#include "features/cultivation/alchemy_lookup.h"
#include "features/cultivation/alchemy_panel.h"
#include "support/page_harness.h"
#include "support/player_fixture.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace {

// Keys in extra are added last and replace a default of the same name. The description differs by
// ownership because the list shows it as a way to get the furnace when it is not owned.
QJsonObject furnace(const QString& id, const QString& name, bool owned, bool equipped, const QJsonObject& extra = {})
{
    QJsonObject out{{"id", id},
                    {"name", name},
                    {"owned", owned},
                    {"equipped", equipped},
                    {"description", owned ? "炉火纯青" : "坊市有售"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

// One furnace in use, one owned but idle, one not owned: the three states a row can show, in this
// order.
QJsonArray three()
{
    return {furnace("furnace_qingtong", "青铜丹炉", true, true),
            furnace("furnace_zitong", "紫铜丹炉", true, false, {{"zone", 2}, {"start", 5}, {"quality", 2}}),
            furnace("furnace_jiulong", "九龙紫金炉", false, false, {{"gain", 0.25}, {"extra", 10}, {"quality", 4}})};
}

struct FurnaceRig {
    PageHarness harness;
    std::shared_ptr<GamePlayerState> state = std::make_shared<GamePlayerState>(PlayerFixture::character());
    alchemy_panel* panel = nullptr;
    QList<QJsonObject> intents;
    QStringList tips;
    // Raised before each snapshot, so the first carries 701 and no two share a number.
    qint64 revision = 700;

    explicit FurnaceRig(const QJsonArray& furnaces = three(), QSize size = PageHarness::PORTRAIT) : harness(size)
    {
        // The state has its furnaces before the panel is set up on it, and intents are recorded
        // from after this first snapshot.
        apply(furnaces);
        QObject::connect(state.get(), &GamePlayerState::game_requested, state.get(),
                         [this](const QJsonObject& intent) { intents.append(intent); });
        panel = harness.set_page(new alchemy_panel);
        panel->setup(state);
        QObject::connect(panel, &alchemy_panel::tip_requested, panel, [this](const QString& tip) { tips.append(tip); });
        harness.show();
        harness.step_frames(2);
    }

    // With chosen left empty the "furnace" key is missing altogether, and the equipped flags
    // decide which furnace is current.
    void apply(const QJsonArray& furnaces, const QString& chosen = {})
    {
        QJsonObject game = PlayerFixture::game();
        QJsonObject alchemy{{"furnaces", furnaces}, {"recipes", QJsonArray()}};
        if (!chosen.isEmpty()) {
            alchemy.insert("furnace", chosen);
        }
        game.insert("alchemy", alchemy);
        game.insert("revision", ++revision);
        state->apply_game_snapshot(GameSnapshot::from_json(game));
    }

    alchemy_furnace_list* list() const { return panel->furnace_list(); }
};

}  // namespace

class AlchemyFurnaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bonus_texts_data()
    {
        QTest::addColumn<QJsonObject>("furnace");
        QTest::addColumn<QString>("text");
        // Zone is a plain number, start and extra are already percentages, and gain is a fraction:
        // 0.1 reads as +10%.
        QTest::newRow("all four") << QJsonObject{{"zone", 2}, {"start", 5}, {"gain", 0.1}, {"extra", 10}}
                                  << "合格区+2、起始进度+5%、进度增速+10%、多出丹药+10%";
        // 2.5 rounds up to 3, and bonuses of 0 are left out.
        QTest::newRow("rounded") << QJsonObject{{"zone", 2.5}, {"start", 0}, {"gain", 0.25}, {"extra", 0}}
                                 << "合格区+3、进度增速+25%";
        // A negative bonus is left out like a zero, which leaves the text for no bonus.
        QTest::newRow("none") << QJsonObject{{"zone", -1}} << "无额外加成";
    }
    void bonus_texts()
    {
        QFETCH(QJsonObject, furnace);
        QFETCH(QString, text);
        QCOMPARE(alchemy_lookup::furnace_bonus(furnace), text);
    }

    void current_furnace_rules()
    {
        // The rules in order: the id named by "furnace" if the list has it, else the first
        // equipped entry, else furnace_qingtong. The last case shows that merely owning 丙 does not
        // make it current, and that an element which is no object is passed over.
        const auto current = [](const QJsonObject& section) {
            return alchemy_lookup(section, {}, 0).current_furnace().value("id").toString();
        };
        const QJsonArray two_equipped{furnace("a", "甲", true, true), furnace("b", "乙", true, true)};
        QCOMPARE(current({{"furnaces", two_equipped}}), QStringLiteral("a"));
        QCOMPARE(current({{"furnaces", three()}, {"furnace", "furnace_zitong"}}), QStringLiteral("furnace_zitong"));
        QCOMPARE(current({{"furnaces", three()}, {"furnace", "gone"}}), QStringLiteral("furnace_qingtong"));
        QCOMPARE(current({{"furnaces", QJsonArray{"x", furnace("c", "丙", true, false)}}}),
                 QStringLiteral("furnace_qingtong"));
    }

    void the_card_names_the_current_furnace()
    {
        FurnaceRig rig;
        rig.apply(three(), "furnace_zitong");
        QCOMPARE(rig.panel->card_caption(alchemy_panel::FURNACE_CARD), QStringLiteral("紫铜丹炉"));
        QCOMPARE(rig.panel->card(alchemy_panel::FURNACE_CARD)->toolTip(),
                 QStringLiteral("当前丹炉：紫铜丹炉（合格区+2、起始进度+5%）\n点击更换丹炉"));
        QCOMPARE(rig.panel->furnace_line(), QStringLiteral("当前丹炉：紫铜丹炉（合格区+2、起始进度+5%）"));
    }

    void rows_and_choices()
    {
        FurnaceRig rig;
        rig.panel->card(alchemy_panel::FURNACE_CARD)->click();
        QVERIFY(rig.panel->furnaces_open());
        QCOMPARE(rig.list()->row_count(), 3);
        // The row text joins name, bonus, description and button caption. Only the idle, owned
        // furnace can be pressed.
        QCOMPARE(rig.list()->row_text(0), QStringLiteral("青铜丹炉（使用中）|无额外加成|炉火纯青|使用中"));
        QCOMPARE(rig.list()->row_text(1), QStringLiteral("紫铜丹炉|合格区+2、起始进度+5%|炉火纯青|换上"));
        QCOMPARE(rig.list()->row_text(2),
                 QStringLiteral("九龙紫金炉|进度增速+25%、多出丹药+10%|获取：坊市有售|未拥有"));
        QVERIFY(!rig.list()->row_button(0)->isEnabled());
        QVERIFY(rig.list()->row_button(1)->isEnabled());
        QVERIFY(!rig.list()->row_button(2)->isEnabled());

        // Called directly, since the row's button is disabled: the panel has to refuse by itself.
        // A furnace that is not owned gives a tip, an unknown id does nothing, and in both cases
        // the popup stays open.
        rig.panel->select_furnace("furnace_jiulong");
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("尚未拥有九龙紫金炉"));
        QVERIFY(rig.panel->furnaces_open());
        rig.panel->select_furnace("missing");
        QVERIFY(rig.panel->furnaces_open());
        rig.panel->select_furnace("furnace_qingtong");  // already in use: only closes
        QVERIFY(!rig.panel->furnaces_open());
        QVERIFY(rig.intents.isEmpty());
        rig.panel->open_furnaces();
        rig.list()->row_button(1)->click();
        QVERIFY(!rig.panel->furnaces_open());
        // The list holds this one intent, so none of the earlier choices left a request behind.
        QCOMPARE(rig.intents, (QList<QJsonObject>{{{"kind", "furnace_select"}, {"id", "furnace_zitong"}}}));
    }

    void rows_are_rebuilt_only_when_their_number_changes()
    {
        FurnaceRig rig;
        rig.panel->open_furnaces();
        // Kept to compare addresses: the same button after a snapshot means the row was refilled,
        // not rebuilt. A rebuild on each snapshot would replace a button that may be under the
        // player's finger.
        QPushButton* before = rig.list()->row_button(1);
        QJsonArray changed = three();
        // Now two furnaces are flagged as equipped, and the row's caption follows its own flag.
        changed.replace(1, furnace("furnace_zitong", "紫铜丹炉", true, true));
        rig.apply(changed);
        QCOMPARE(rig.list()->row_button(1), before);
        QCOMPARE(rig.list()->row_button(1)->text(), QStringLiteral("使用中"));
        changed.removeLast();
        rig.apply(changed);
        QCOMPARE(rig.list()->row_count(), 2);
        // No furnaces at all: the list shows a note in place of rows.
        rig.apply({});
        QCOMPARE(rig.list()->note(), QStringLiteral("丹炉数据读取中…"));
    }

    void popup_sizes_data()
    {
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("most");
        // A narrow panel gives the card its full width of 300, a wide one stops it at 560. The
        // heights are three fifths of the panel: 1280 gives 768 and 400 gives 240.
        QTest::newRow("narrow") << QSize(300, 1280) << 300 << 768;
        QTest::newRow("wide") << QSize(1000, 400) << 560 << 240;
    }
    void popup_sizes()
    {
        QFETCH(QSize, panel);
        QFETCH(int, card);
        QFETCH(int, most);
        // Twelve rows, enough to fill the list up to its greatest height in both panels.
        QJsonArray many;
        for (int index = 0; index < 12; ++index) {
            many.append(
                furnace(QStringLiteral("f%1").arg(index), QStringLiteral("丹炉%1").arg(index), true, index == 0));
        }
        FurnaceRig rig(many, panel);
        rig.panel->open_furnaces();
        rig.harness.step_frames(2);
        QCOMPARE(rig.list()->card_width(), card);
        QCOMPARE(rig.list()->list_height(), most);
    }

    void no_changes_while_a_run_lives()
    {
        FurnaceRig rig;
        rig.panel->open_furnaces();
        // The arriving run closes the popup that is already open; after that both opening it and
        // choosing directly are refused with the same tip.
        rig.panel->update_brewing({{"recipe", "juqi"}, {"started", 10}}, 12);
        QVERIFY(!rig.panel->furnaces_open());
        rig.panel->open_furnaces();
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("炼丹中不能更换丹炉"));
        QVERIFY(!rig.panel->furnaces_open());
        rig.panel->select_furnace("furnace_zitong");
        QCOMPARE(rig.tips.takeLast(), QStringLiteral("炼丹中不能更换丹炉"));
        QVERIFY(rig.intents.isEmpty());
    }

    void a_release_on_the_backdrop_closes()
    {
        FurnaceRig rig;
        rig.panel->open_furnaces();
        rig.harness.step_frames(2);
        QCOMPARE(rig.harness.save_checked_png("alchemy_furnace_list.png"), QStringList());
        // The point lies outside the card. The press alone must not close the popup, only the
        // release does.
        rig.harness.press(QPoint(10, 10));
        QVERIFY(rig.panel->furnaces_open());
        rig.harness.release(QPoint(10, 10));
        QVERIFY(!rig.panel->furnaces_open());
    }
};

QTEST_MAIN(AlchemyFurnaceTest)
#include "alchemy_furnace_test.moc"
