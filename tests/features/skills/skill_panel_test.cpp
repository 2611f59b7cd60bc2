/*
 * Drives a skill panel built by a fixture and checks what it shows against the loadout model
 * behind it. Tests change the loadout with a command or a new snapshot, let frames or stepped time
 * pass, then read slots, tree, cards or labels back through the private helpers at the end of the
 * class. Because init makes the loadout server managed, an equip or unequip is only shown as
 * pending: a matching snapshot confirms it, and without one it expires after about three seconds.
 * Tests that need another catalog, window shape or host page build their own.
 */
#include "features/skills/skill_panel.h"
#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "features/skills/game_skill_icon.h"
#include "features/skills/game_skill_tree.h"
#include "features/skills/skill_gongfa_column.h"
#include "features/skills/skill_section_host.h"
#include "support/player_fixture.h"
#include "support/skill_panel_fixture.h"
#include "ui/art/profession_preview.h"
#include "ui/pages/game_menu_page.h"
#include "ui/touch/mobile_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Serves both as the slot kind given to slot_cell and as the snapshot key that with_bar replaces.
const QString ACTIVE = QStringLiteral("active");

// Works on its own copy of the record, so the caller's stays as it was. A position in ids is a
// slot index, and an empty string keeps a slot open.
QJsonObject with_bar(QJsonObject skills, const QString& kind, const QStringList& ids)
{
    skills.insert(kind, QJsonArray::fromStringList(ids));
    return skills;
}

// A catalog of one profession with a single skill and twelve active gongfa.
GameSkillCatalog gongfa_catalog()
{
    // This entry has no gongfa flag, so it is not one of the twelve cards the slice test waits
    // for.
    QJsonArray skills{QJsonObject{{"id", "solo"}, {"name", "独剑"}, {"kind", "active"}, {"profession", "solo"}}};
    for (int index = 0; index < 12; ++index) {
        skills.append(QJsonObject{{"id", QStringLiteral("gf_%1").arg(index)},
                                  {"name", QStringLiteral("功法%1").arg(index)},
                                  {"kind", "active"},
                                  {"gongfa", true},
                                  {"cooldown", 1.5},
                                  {"max_level", 4}});
    }
    // No skill above names the second profession, so it is listed with nothing of its own.
    QJsonArray professions{QJsonObject{{"id", "solo"}, {"name", "独行"}},
                           QJsonObject{{"id", "empty"}, {"name", "空门"}}};
    return GameSkillCatalog(QJsonObject{{"skills", skills}, {"professions", professions}});
}

// Puts the pictures beside the test binary. mkpath also succeeds when the folder exists, so
// calling this again does no harm.
QString picture_folder()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/pictures";
    QDir().mkpath(folder);
    return folder;
}

// Distinct colours in a sample of the picture: a blank or one-colour render has one or two.
int colour_count(const QImage& image)
{
    // Takes every seventh pixel in both directions: a 70 by 70 image gives 10 × 10 = 100 samples.
    // An image that failed to load has no size and gives 0, so it fails the caller's lower bound
    // as a blank one does.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one, once per
// data row. The helpers under plain private are not slots and are not run by themselves.
class SkillPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _fixture = std::make_unique<SkillPanelFixture>();
        // The pending tests rest on this: equip and unequip then leave the loadout's bar alone
        // until a snapshot arrives.
        _fixture->loadout.set_server_managed(true);
    }
    // Qt Test calls this after a failed test too, so no panel carries over into the next one.
    void cleanup() { _fixture.reset(); }

    void slots_show_the_loadout_with_guide_tag()
    {
        QCOMPARE(_fixture->panel->property(skill_panel::GUIDE_MARK).toString(), QStringLiteral("skill_configuration"));
        // The fixture fills three of the five active slots, and the empty strings are the two open
        // ones.
        QCOMPARE(slot_ids(), (QStringList{"sword_strike", "sword_dash", "sword_ward", "", ""}));
        // Slot indexes count from 0 and captions from 1, so index 2 reads 被动3.
        QCOMPARE(_fixture->panel->slot_cell("passive", 2)->name_text(), QStringLiteral("被动3"));
        // The same skill reads differently in two places: its slot gives the level, while its tree
        // cell only says that it is equipped.
        QCOMPARE(_fixture->panel->slot_cell(ACTIVE, 0)->level_text(), QStringLiteral("Lv.3"));
        QCOMPARE(_fixture->panel->tree()->cell("sword_strike")->level_text(), QStringLiteral("已装"));
    }

    // Slot 1 to slot 3: both show the change at once, faint, until the server's record.
    void equip_shows_at_once_until_confirmed()
    {
        QVERIFY(_fixture->loadout.equip("sword_dash", ACTIVE, 3));
        _fixture->settle(1);
        QCOMPARE(slot_ids(), (QStringList{"sword_strike", "", "sword_ward", "sword_dash", ""}));
        // Both ends of the move are marked: index 1, which was emptied, and index 3, which was
        // filled.
        QCOMPARE(marks(), (QList<bool>{false, true, false, true, false}));
        QCOMPARE(_fixture->bar(ACTIVE).at(1), QStringLiteral("sword_dash"));  // the loadout is untouched
        // The snapshot holds the very bar that was being shown, so the ids stay the same and only
        // the marks and the pending command go.
        _fixture->loadout.set_snapshot(
            with_bar(SkillPanelFixture::skills(), ACTIVE, {"sword_strike", "", "sword_ward", "sword_dash", ""}));
        _fixture->settle(1);
        QCOMPARE(slot_ids(), (QStringList{"sword_strike", "", "sword_ward", "sword_dash", ""}));
        QCOMPARE(marks(), QList<bool>(5, false));
        QVERIFY(!_fixture->panel->pending_equip().active());
    }

    // With no snapshot to confirm it, the removal shows for about three seconds and then the
    // untouched loadout shows through again.
    void unanswered_unequip_shows_the_skill_again()
    {
        QVERIFY(_fixture->loadout.unequip("sword_strike"));
        _fixture->settle(1);
        QCOMPARE(slot_ids().first(), QString());
        _fixture->harness.step_seconds(3.0);
        QCOMPARE(slot_ids().first(), QString());
        // The steps now add up to 3.15 s, just beyond the expiry test 3.1 s after the command. At
        // 3.0 s the slot was still empty.
        _fixture->harness.step_seconds(0.15);
        QCOMPARE(slot_ids().first(), QStringLiteral("sword_strike"));
        QCOMPARE(marks(), QList<bool>(5, false));
    }

    // The first command's expiry must not clear the second. Each one runs for its own 3.1 s, and
    // the panel holds only the newer.
    void second_command_outlives_the_first_expiry()
    {
        QVERIFY(_fixture->loadout.equip("sword_dash", ACTIVE, 3));
        _fixture->harness.step_seconds(2.0);
        QVERIFY(_fixture->loadout.equip("sword_ward", ACTIVE, 4));
        _fixture->settle(1);
        // sword_dash is back at index 1 because the second command replaced the first, and
        // sword_ward has moved from index 2 to 4.
        const QStringList second{"sword_strike", "sword_dash", "", "", "sword_ward"};
        QCOMPARE(slot_ids(), second);         // only the newer command shows
        // The clock stands at 2.0 + 1.2 = 3.2 s here, while the second command still has about 1.9
        // s to run.
        _fixture->harness.step_seconds(1.2);  // past the first command's test at 3.1 s
        QCOMPARE(slot_ids(), second);
        _fixture->harness.step_seconds(1.9);  // past the second's at 5.1 s
        QCOMPARE(slot_ids(), (QStringList{"sword_strike", "sword_dash", "sword_ward", "", ""}));
    }

    // A learning request goes through the same loadout but moves nothing between slots, so it must
    // not start a pending equip.
    void other_commands_are_not_shown()
    {
        _fixture->loadout.request_learning("sword_wave");
        _fixture->settle(1);
        QVERIFY(!_fixture->panel->pending_equip().active());
    }

    // Model changes refresh the tree in place; leaving the tab or a new profession rebuilds it.
    void tree_kept_or_rebuilt()
    {
        // A QPointer turns null when its object is deleted. That tells a rebuild from an update in
        // place, which comparing plain addresses could miss if a new tree reused the old memory.
        QPointer<GameSkillTree> tree = _fixture->panel->tree();
        QVERIFY(tree != nullptr);
        QCOMPARE(_fixture->panel->summary_label()->text(), QStringLiteral("剑修 · 技能点 2 · 历练 0"));
        QJsonObject richer = SkillPanelFixture::skills();
        // Only the 历练 changes; the fixture's 2 skill points stay, and they cover the one point
        // sword_wave costs.
        richer.insert("mastery", 200);
        _fixture->loadout.set_snapshot(richer);
        _fixture->settle();
        QCOMPARE(_fixture->panel->tree(), tree.data());
        // sword_wave needs 200 历练 and one point: now it can be learned.
        QVERIFY(_fixture->panel->summary_label()->text().contains(QStringLiteral("个可学/可升")));
        QCOMPARE(tree->cell("sword_wave")->hint_text(), QStringLiteral("可学"));
        // Selecting the tab that is already open counts as no change, so the tree survives.
        _fixture->select_tab(0);
        QCOMPARE(_fixture->panel->tree(), tree.data());
        // These are two real switches: the old tree must be gone by the return, and tree() then
        // gives a new one.
        _fixture->select_tab(1);
        _fixture->select_tab(0);
        QVERIFY(tree == nullptr);
        tree = _fixture->panel->tree();
        QVERIFY(tree != nullptr);
        // The tab stays the same here, so the rebuild can only come from the new profession in the
        // snapshot.
        QJsonObject talisman{{"profession", "talisman"}, {"learned", QJsonObject{{"tf_bolt", 1}}}};
        _fixture->loadout.set_snapshot(talisman);
        _fixture->settle();
        QVERIFY(tree == nullptr);
        QVERIFY(_fixture->panel->tree()->cell("tf_bolt") != nullptr);
    }

    // The clause with the count is left out altogether when nothing can be learned, rather than
    // reading 0.
    void summary_counts_learnable_skills_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("mastery");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none learnable") << 0 << 0 << "剑修 · 技能点 0 · 历练 0";
        // sword_strike (level 3) and sword_dash (level 2) can rise on 4 points; the rest need 历练.
        QTest::newRow("two learnable") << 4 << 0 << "剑修 · 技能点 4 · 历练 0 · 2个可学/可升";
    }

    void summary_counts_learnable_skills()
    {
        QFETCH(int, points);
        QFETCH(int, mastery);
        QFETCH(QString, summary);
        // Starts from the fixture's record, so the learned levels stay the same and only the two
        // numbers vary between rows.
        QJsonObject skills = SkillPanelFixture::skills();
        skills.insert("points", points);
        skills.insert("mastery", mastery);
        _fixture->loadout.set_snapshot(skills);
        _fixture->settle();
        QCOMPARE(_fixture->panel->summary_label()->text(), summary);
    }

    // Follows a player from no profession to a chosen one. An empty record leaves tree() null, and
    // the content holds a list of professions instead.
    void profession_list_without_a_profession()
    {
        _fixture->loadout.set_snapshot(QJsonObject{});
        _fixture->settle();
        QVERIFY(_fixture->panel->tree() == nullptr);
        const QStringList texts = label_texts();
        QVERIFY(texts.contains(QStringLiteral("选择后获得初始技能，职业暂不可更换。")));
        QPushButton* learn = button_named(QStringLiteral("了解剑修"));
        QVERIFY(learn != nullptr);
        _fixture->harness.tap(learn);
        QCOMPARE(_fixture->harness.count("contents"), 1);
        const QList<QVariant> call = _fixture->harness.spy("contents")->first();
        QCOMPARE(call.at(0).toString(), QStringLiteral("选择传承"));
        // The widget travels through the signal as a plain QWidget pointer. qobject_cast gives
        // null if it is of another class, so the next check also covers its type.
        auto* chooser = qobject_cast<profession_preview*>(call.at(1).value<QWidget*>());
        QVERIFY(chooser != nullptr);
        QCOMPARE(json::text(chooser->profession, "id"), QStringLiteral("sword"));
        // The test disposes of the widget itself. The spy's recorded arguments still hold the
        // pointer and must not be read after this.
        delete chooser;
        // The chosen profession arrives: the list gives way to its tree.
        _fixture->loadout.set_snapshot(SkillPanelFixture::skills());
        _fixture->settle();
        QVERIFY(_fixture->panel->tree() != nullptr);
        QVERIFY(button_named(QStringLiteral("了解剑修")) == nullptr);
    }

    void empty_messages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        QTest::newRow("profession without skills") << 0 << "该职业的技能资料暂未开放";
        QTest::newRow("nothing learned") << 2 << "尚未学会技能";
    }

    // Both rows use one record: it names a profession the catalog has no skills for, and it has
    // nothing learned. Only the tab decides which message is due.
    void empty_messages()
    {
        QFETCH(int, tab);
        QFETCH(QString, message);
        _fixture->loadout.set_snapshot(QJsonObject{{"profession", "nobody"}});
        _fixture->select_tab(tab);
        QVERIFY(label_texts().contains(message));
    }

    void learned_grid_lists_learned_listed_skills()
    {
        _fixture->select_tab(2);
        QStringList ids;
        // findChildren walks the children in the order they were added, so the comparison below
        // checks the order of the cells as well as their ids.
        for (GameSkillIcon* cell : _fixture->panel->content()->findChildren<GameSkillIcon*>())
            ids.append(cell->skill_id());
        QCOMPARE(ids,
                 (QStringList{"sword_strike", "sword_dash", "sword_ward", "sword_edge", "sword_heart", "gf_chiyan"}));
        QCOMPARE(_fixture->content_cell("sword_dash")->level_text(), QStringLiteral("已装"));
        QCOMPARE(_fixture->content_cell("gf_chiyan")->level_text(), QStringLiteral("小成"));
        // The call comes while the third tab is open and must leave that tab selected.
        _fixture->panel->guide_configuration();
        QCOMPARE(_fixture->panel->section(), 2);
    }

    void gongfa_cards_show_tier_and_place()
    {
        _fixture->select_tab(1);
        // Cards are built over several frames. At two a frame, six cards need at least three, so
        // the count must not be read at once.
        _fixture->settle(6);
        skill_gongfa_column* column = _fixture->panel->gongfa_column();
        QCOMPARE(column->card_count(), 6);
        QCOMPARE(column->status_text("gf_chiyan"), QStringLiteral("小成 · 2/4层"));
        QCOMPARE(column->hint_text("gf_chiyan"), QStringLiteral("可在详情中装配到主动栏"));
        QCOMPARE(column->status_text("gf_xuanbing"), QStringLiteral("未参悟"));
        QCOMPARE(column->hint_text("gf_xuanbing"), QStringLiteral("前往藏经阁参悟"));
        QCOMPARE(column->cell("gf_xuanbing")->level_text(), QStringLiteral("未悟"));
        // Puts gf_chiyan in active slot 0. The same column pointer is read afterwards, so the
        // cards must be refreshed in place, and the hint counts the slot from 1.
        _fixture->loadout.set_snapshot(with_bar(SkillPanelFixture::skills(), ACTIVE, {"gf_chiyan", "", "", "", ""}));
        _fixture->settle();
        QCOMPARE(column->hint_text("gf_chiyan"), QStringLiteral("已装配 · 主动栏1"));
        QCOMPARE(_fixture->panel->slot_cell(ACTIVE, 0)->level_text(), QStringLiteral("小成"));
    }

    // Twelve gongfa: at most two new cards a frame; a later visit builds none again.
    void gongfa_cards_are_built_in_slices()
    {
        // Locals are destroyed in reverse order, so the catalog outlives the fixture built on it.
        const GameSkillCatalog catalog = gongfa_catalog();
        SkillPanelFixture own(catalog);
        own.loadout.set_snapshot(QJsonObject{{"profession", "solo"}});
        own.settle();
        own.harness.tap(own.panel->_tabs().at(1));
        skill_gongfa_column* column = own.panel->gongfa_column();
        QVERIFY(column->card_count() <= skill_gongfa_column::CARDS_PER_SLICE);
        // Taken while cards are still missing, so the one further navigation signal can be tied to
        // the end of the build.
        const int navigations = own.harness.count("navigation");
        int frames = 0;
        // The limit of 20 frames makes a build that stalls fail at the count below instead of
        // looping for ever.
        while (column->card_count() < 12 && frames < 20) {
            const int before = column->card_count();
            own.harness.step_frames(1);
            QVERIFY(column->card_count() - before <= skill_gongfa_column::CARDS_PER_SLICE);
            ++frames;
        }
        QCOMPARE(column->card_count(), 12);
        // With at most 2 cards before the loop and 2 more a frame, 12 cards need at least (12 - 2)
        // / 2 = 5 frames.
        QVERIFY(frames >= 5);
        QCOMPARE(own.harness.count("navigation"), navigations + 1);  // once the last card is made
        // If the cards were built again on the next visit, this pointer would be null and the last
        // comparison would fail.
        QPointer<GameSkillIcon> first = column->cell("gf_0");
        own.harness.tap(own.panel->_tabs().at(2));
        own.harness.tap(own.panel->_tabs().at(1));
        own.settle(3);
        QCOMPARE(column->card_count(), 12);
        QCOMPARE(column->cell("gf_0"), first.data());
    }

    // A hidden panel leaves its cells as they were and catches up once shown. No snapshot is sent,
    // so what appears at the end is the pending command, still within its three seconds.
    void hidden_panel_refreshes_when_shown()
    {
        _fixture->panel->hide();
        QVERIFY(_fixture->loadout.equip("sword_dash", ACTIVE, 3));
        _fixture->settle();
        QCOMPARE(slot_ids().at(3), QString());
        _fixture->panel->show();
        _fixture->settle();
        QCOMPARE(slot_ids().at(3), QStringLiteral("sword_dash"));
    }

    // The character page's skills section builds the panel when first shown, on the
    // player model's own loadout; a read-only section never does.
    void section_host_builds_on_first_show_data()
    {
        QTest::addColumn<bool>("read_only");
        QTest::newRow("own character") << false;
        QTest::newRow("read only") << true;
    }

    void section_host_builds_on_first_show()
    {
        QFETCH(bool, read_only);
        PageHarness harness;
        auto* page = harness.set_page(new GameMenuPage);
        auto state = std::make_shared<GamePlayerState>(PlayerFixture::character());
        page->configure(state);
        auto* section = new skill_section_host(page, read_only, page);
        // Hidden before the page is shown, so that showing the page does not count as the
        // section's first show.
        section->hide();
        harness.show();
        QVERIFY(section->panel() == nullptr);
        section->show();
        harness.step_frames(2);
        if (read_only) {
            QVERIFY(section->panel() == nullptr);
            // The checks below use the panel, which is null for a read-only section.
            return;
        }
        QVERIFY(section->panel() != nullptr);
        QVERIFY(section->panel()->tree()->cell("sword_strike") != nullptr);
        // Compares addresses: the cell must work on the loadout inside the player state, not on a
        // copy, or changes to the state would not reach the panel.
        QCOMPARE(section->panel()->slot_cell("active", 1)->model(), &state->skills());
    }

    void pictures_of_the_three_tabs()
    {
        _fixture->loadout.set_server_managed(false);
        const QStringList names{"profession", "gongfa", "learned"};
        for (int tab = 0; tab < 3; ++tab) {
            _fixture->select_tab(tab);
            _fixture->settle(8);
            // A failed QVERIFY in the helper returns only from the helper. The test is then marked
            // as failed, but the loop still goes on to the pictures.
            check_layout();
            const QString path = picture_folder() + QStringLiteral("/skill_panel_%1.png").arg(names.at(tab));
            QVERIFY(_fixture->harness.save_png(path));
            // Reads the saved file back, so the file itself is checked and not just the widget.
            QVERIFY(colour_count(QImage(path)) > 20);
        }
        SkillPanelFixture landscape(GameSkillLoadout::CATALOG(), PageHarness::LANDSCAPE);
        QVERIFY(landscape.harness.save_png(picture_folder() + "/skill_panel_landscape.png"));
        // If the passive bar lay under the active one, its first cell would start at least one
        // cell height down. A smaller y rules that out.
        QVERIFY(landscape.panel->slot_cell("passive", 0)->mapTo(landscape.harness.host(), QPoint()).y() <
                landscape.panel->slot_cell(ACTIVE, 0)->height());  // the bars stand side by side
    }

private:
    // Always gives five entries, with an empty string for an open slot, so a position in the list
    // is a slot index.
    QStringList slot_ids() const
    {
        QStringList ids;
        for (int index = 0; index < 5; ++index) ids.append(_fixture->panel->slot_cell(ACTIVE, index)->skill_id());
        return ids;
    }

    QList<bool> marks() const
    {
        QList<bool> out;
        for (int index = 0; index < 5; ++index) out.append(_fixture->panel->slot_cell(ACTIVE, index)->pending_mark());
        return out;
    }

    // isVisible is also false when a parent is hidden, so this finds texts only while the panel
    // itself is on show.
    QStringList label_texts() const
    {
        QStringList out;
        for (QLabel* label : _fixture->panel->content()->findChildren<QLabel*>()) {
            if (label->isVisible()) out.append(label->text());
        }
        return out;
    }

    // Gives the first visible button whose caption matches exactly, or null, which one test uses
    // to show that the profession list is gone.
    QPushButton* button_named(const QString& caption) const
    {
        for (QPushButton* button : _fixture->panel->content()->findChildren<QPushButton*>()) {
            if (button->text() == caption && button->isVisible()) return button;
        }
        return nullptr;
    }

    // Every slot cell and tab lies inside the window, and every tab caption fits its button.
    void check_layout() const
    {
        const QRect window = _fixture->harness.host()->rect();
        for (const QString& kind : {QStringLiteral("active"), QStringLiteral("passive")}) {
            for (int index = 0; index < 5; ++index) {
                GameSkillIcon* cell = _fixture->panel->slot_cell(kind, index);
                // Maps the cell's top left corner to window coordinates and adds its full size, so
                // a cell cut off at any edge fails.
                QVERIFY(window.contains(QRect(_fixture->window_point(cell, {}), cell->size())));
            }
        }
        for (QPushButton* tab : _fixture->panel->_tabs()) {
            QVERIFY(window.contains(QRect(_fixture->window_point(tab, {}), tab->size())));
            // Measured in the tab's own font. The strict comparison leaves at least one pixel to
            // spare.
            QVERIFY(tab->fontMetrics().horizontalAdvance(tab->text()) < tab->width());
        }
    }

    // Made by init and dropped by cleanup, so the helpers may be called only while a test runs.
    std::unique_ptr<SkillPanelFixture> _fixture;
};

QTEST_MAIN(SkillPanelTest)
#include "skill_panel_test.moc"
