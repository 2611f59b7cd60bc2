/*
 * Checks how a profession's skills are laid out as a tree, how the links between them are
 * coloured, and what a single skill cell shows, accepts and hands over in a drag. A small catalog
 * holds one skill for each case, and init() puts the same learned state into a new loadout before
 * each test. Trees and cells read that loadout through a pointer. After the loadout changes,
 * refresh_states() is called before the tree is read again, and after a resize events are
 * processed before positions are read.
 */
#include "features/skills/game_skill_tree.h"
#include "client/state/game_skill_loadout.h"
#include "core/frame_clock.h"
#include "features/skills/game_skill_icon.h"
#include "features/skills/player_skill_payload.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace {

// Writes id, name and kind over whatever extra holds. The name is the id in capitals, which the
// tooltip test relies on. The profession is filled in only when the key is missing, so an explicit
// empty string, as the gongfa pass, is kept.
QJsonObject skill(const char* id, const char* kind, QJsonObject extra = {})
{
    extra.insert("id", id);
    extra.insert("name", QString::fromLatin1(id).toUpper());
    extra.insert("kind", kind);
    if (!extra.contains("profession")) extra.insert("profession", "test");
    return extra;
}

// root (learned) leads to open (learnable now), costly (needs 500 历练) and the learned
// branch; costly leads to far (neither learned).
GameSkillCatalog test_catalog()
{
    // Each entry covers one case: "costly" has no column, "far" also requires a skill that does
    // not exist, "branch" shares the row of its prerequisite, and "relic" and the two gongfa must
    // stay out of the tree.
    const QJsonArray skills{
        skill("root", "active", {{"row", 0}, {"column", 0}}),
        skill("open", "active", {{"row", 1}, {"column", 0}, {"requires", QJsonArray{"root"}}}),
        skill("costly", "passive", {{"row", 1}, {"requires", QJsonArray{"root"}}, {"unlock_mastery", 500}}),
        skill("far", "active", {{"row", 1}, {"column", 4}, {"requires", QJsonArray{"costly", "elsewhere"}}}),
        skill("branch", "active", {{"row", 0}, {"column", 5}, {"requires", QJsonArray{"root"}}}),
        skill("relic", "active", {{"artifact", "art_1"}}),
        skill("gf_open", "active", {{"gongfa", true}, {"profession", ""}, {"max_level", 4}}),
        skill("gf_closed", "active", {{"gongfa", true}, {"profession", ""}, {"max_level", 4}}),
    };
    return GameSkillCatalog(QJsonObject{{"skills", skills}, {"professions", QJsonArray{QJsonObject{{"id", "test"}}}}});
}

// Slots follow the order of "active", so "root" is in slot 0 and "gf_open" in slot 1. No mastery
// is given, which leaves the 500 that "costly" asks for unmet although there are points to spend.
QJsonObject learned_state()
{
    return {{"profession", "test"},
            {"points", 3},
            {"learned", QJsonObject{{"root", 2}, {"branch", 1}, {"gf_open", 2}}},
            {"active", QJsonArray{"root", "gf_open"}}};
}

}  // namespace

class GameSkillTreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test and each data row, so a test that changes the loadout
    // cannot influence the next one.
    void init()
    {
        _loadout = std::make_unique<GameSkillLoadout>(_catalog);
        _loadout->set_snapshot(learned_state());
    }

    void cells_are_placed_by_row_and_column()
    {
        GameSkillTree tree;
        tree.setup(_loadout.get());
        tree.show();
        QCOMPARE(tree.cells().size(), 5);  // the artifact skill and the gongfa are not in the tree
        // Two rows start at y 8 and y 182, and a cell is 126 high. The second row ends at 308, and
        // 6 more pixels make 314.
        QCOMPARE(tree.minimumHeight(), 314);
        tree.resize(600, 400);
        // A step of zero seconds runs the work that waits for a frame without letting time pass.
        // Processing events afterwards delivers the pending layout.
        FrameClock::instance().step(0.0);
        QCoreApplication::processEvents();
        // At width 600 each of six columns is 100 wide. The centre of column 0 is at 50, and half
        // of a 104 wide cell is 52, hence x = -2.
        QCOMPARE(tree.cell("open")->geometry(), QRect(-2, 182, 104, 126));
        // Without a column the cell is centred in the tree: 300 - 52 = 248.
        QCOMPARE(tree.cell("costly")->pos(), QPoint(248, 182));
        // Column 5 has its centre at 550, and 550 - 52 = 498.
        QCOMPARE(tree.cell("branch")->pos(), QPoint(498, 8));
        tree.resize(1200, 400);
        QCoreApplication::processEvents();
        // Columns stretch with the tree while cells keep their size: at 1200 a column is 200 wide,
        // so x = 100 - 52 = 48.
        QCOMPARE(tree.cell("root")->pos(), QPoint(48, 8));
    }

    void links_follow_what_is_learned_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("width");
        QColor base = GameSkillTree::BASE_COLOR;
        // A link is styled by the state of the skill it leads to, and only if that one is
        // unlearned by whether it can be learned now or has its prerequisite. Width 3 is kept for
        // learned skills.
        QTest::newRow("learned skill") << "root"
                                       << "branch" << with_alpha(base, 0.75) << 3;
        QTest::newRow("learnable now") << "root"
                                       << "open" << GameSkillTree::LEARNABLE_COLOR << 2;
        QTest::newRow("prerequisite learned, not payable") << "root"
                                                           << "costly" << with_alpha(base, 0.40) << 2;
        QTest::newRow("neither learned") << "costly"
                                         << "far" << with_alpha(base, 0.18) << 2;
    }

    void links_follow_what_is_learned()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QColor, colour);
        QFETCH(int, width);
        GameSkillTree tree;
        tree.setup(_loadout.get());
        tree.resize(600, 400);
        tree.show();
        QCoreApplication::processEvents();
        // Root leads to three skills and "costly" to one. The requirement "elsewhere" has no cell
        // to start from and adds nothing.
        QCOMPARE(tree.links().size(), 4);  // no link from a prerequisite outside the tree
        for (const GameSkillTree::link& line : tree.links()) {
            if (line.from != from || line.to != to) continue;
            QCOMPARE(line.color, colour);
            QCOMPARE(line.width, width);
            // Down from the prerequisite's bottom centre, across, down to the skill's top centre.
            const QRect top = tree.cell(from)->geometry();
            const QRect bottom = tree.cell(to)->geometry();
            const int last = line.path.elementCount() - 1;
            // 52 is half the width of a cell and 126 its full height, so the path starts at the
            // middle of the lower edge.
            QCOMPARE(QPointF(line.path.elementAt(0)), QPointF(top.x() + 52, top.y() + 126));
            QCOMPARE(QPointF(line.path.elementAt(last)), QPointF(bottom.x() + 52, bottom.y()));
            // The path turns halfway between the two edges. From root to open that is (134 + 182)
            // / 2 = 158, and from root to branch (134 + 8) / 2 = 71.
            QCOMPARE(line.path.elementAt(1).y, (top.y() + 126 + bottom.y()) / 2.0);
            return;
        }
        // Reached only when no link matched the row, since a match returns from inside the loop.
        QFAIL("link not drawn");
    }

    void links_change_with_the_loadout()
    {
        GameSkillTree tree;
        tree.setup(_loadout.get());
        tree.resize(600, 400);
        tree.show();
        QCoreApplication::processEvents();
        QJsonObject state = learned_state();
        // Nested JSON objects come out as copies, so the inner one has to be inserted again for
        // the change to take effect.
        QJsonObject learned = state.value("learned").toObject();
        learned.insert("open", 1);
        state.insert("learned", learned);
        _loadout->set_snapshot(state);
        // Brings both the links and the badges up to date with the loadout, without building the
        // tree anew.
        tree.refresh_states();
        for (const GameSkillTree::link& line : tree.links()) {
            if (line.to == "open") QCOMPARE(line.width, 3);
        }
        QCOMPARE(tree.cell("open")->level_text(), QStringLiteral("Lv.1"));
    }

    void badges_and_opacity_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QString>("kind");
        // Slot -1 means a cell in a list. There a slotted skill says that it is equipped, while
        // the same skill in its own slot shows its level, as the next row expects.
        QTest::newRow("slotted, in a list") << "root" << -1 << "已装"
                                            << "可升" << 1.0 << "主";
        QTest::newRow("slotted, in its slot") << "root" << 0 << "Lv.2"
                                              << "可升" << 1.0 << "主";
        // Opacity has three steps: 1.0 for learned, 0.85 for learnable now and 0.5 for out of
        // reach.
        QTest::newRow("learnable now") << "open" << -1 << "未学"
                                       << "可学" << 0.85 << "主";
        QTest::newRow("not learnable") << "costly" << -1 << "未学"
                                       << "" << 0.5 << "被";
        QTest::newRow("gongfa not comprehended") << "gf_closed" << -1 << "未悟"
                                                 << "" << 0.5 << "主";
        QTest::newRow("gongfa slotted, in a list") << "gf_open" << -1 << "已装"
                                                   << "" << 1.0 << "主";
        // Gongfa name their tier instead of a number: level 2 of 4 reads 小成. They get no upgrade
        // hint either, although points are available.
        QTest::newRow("gongfa in its slot") << "gf_open" << 1 << "小成"
                                            << "" << 1.0 << "主";
        QTest::newRow("learned, not slotted") << "branch" << -1 << "Lv.1"
                                              << "可升" << 1.0 << "主";
    }

    void badges_and_opacity()
    {
        QFETCH(QString, id);
        QFETCH(int, slot);
        QFETCH(QString, level);
        QFETCH(QString, hint);
        QFETCH(double, opacity);
        QFETCH(QString, kind);
        GameSkillIcon cell;
        // A cell outside the slots is set up with an empty slot kind together with index -1.
        cell.setup(_loadout.get(), id, slot >= 0 ? QStringLiteral("active") : QString(), slot);
        QCOMPARE(cell.level_text(), level);
        QCOMPARE(cell.hint_text(), hint);
        QCOMPARE(cell.button_opacity(), opacity);
        QCOMPARE(cell.kind_text(), kind);
        // The advice in the tooltip depends on whether the skill is learned, not on whether it is
        // slotted.
        const QString tip = _loadout->level(id) > 0 ? GameSkillIcon::LEARNED_TIP : QStringLiteral("点击查看详情");
        QCOMPARE(cell.toolTip(), id.toUpper() + "\n" + tip);
        QCOMPARE(cell.button()->toolTip(), cell.toolTip());
    }

    void empty_slot_cell()
    {
        GameSkillIcon cell;
        cell.setup(_loadout.get(), QString(), "passive", 2);
        // Slots are counted from 0 in code and from 1 on screen, so index 2 reads as 3.
        QCOMPARE(cell.name_text(), QStringLiteral("被动3"));
        QCOMPARE(cell.button()->text(), QString());
        QCOMPARE(cell.toolTip(), QStringLiteral("被动3\n点击查看详情"));
        QCOMPARE(cell.level_text(), QString());
        QSignalSpy selected(&cell, &GameSkillIcon::selected);
        cell.button()->click();
        // There is no skill to select, so a click must stay without a signal.
        QCOMPARE(selected.size(), 0);
        QVERIFY(cell.minimumWidth() >= 100 && cell.minimumHeight() >= 126);
    }

    void drops_refused_by_a_slot_cell_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<bool>("other_loadout");
        QTest::addColumn<bool>("slot_cell");
        QTest::addColumn<bool>("taken");
        QTest::newRow("learned active") << "branch" << false << true << true;
        QTest::newRow("unlearned") << "open" << false << true << false;
        QTest::newRow("another loadout") << "branch" << true << true << false;
        QTest::newRow("not a slot cell") << "branch" << false << false << false;
    }

    void drops_refused_by_a_slot_cell()
    {
        QFETCH(QString, skill);
        QFETCH(bool, other_loadout);
        QFETCH(bool, slot_cell);
        QFETCH(bool, taken);
        // Holds the same state as the first loadout, so the payload can be refused only because it
        // names a different model.
        GameSkillLoadout other(_catalog);
        other.set_snapshot(learned_state());
        GameSkillIcon cell;
        // Slot 3 is free in the learned state, so whatever is found there afterwards was put there
        // by the drop.
        cell.setup(_loadout.get(), QString(), slot_cell ? QStringLiteral("active") : QString(), slot_cell ? 3 : -1);
        player_skill_payload payload;
        payload.model = other_loadout ? &other : _loadout.get();
        payload.id = skill;
        QCOMPARE(cell.take_drop(cell.button(), payload), taken);
        // The cell sets the flag on the payload to report the drop as done, and a refused drop
        // must leave it unset.
        QCOMPARE(payload.handled, taken);
        QCOMPARE(_loadout->slot("active", 3), taken ? skill : QString());
    }

    void drag_payload_of_a_slot_cell()
    {
        GameSkillIcon cell;
        cell.setup(_loadout.get(), "gf_open", "active", 1);
        drag_source::start start = cell.begin_drag(cell.button());
        // The drag carries its payload through a base pointer, so the cast also checks which kind
        // of payload was made.
        auto* payload = dynamic_cast<player_skill_payload*>(start.payload.get());
        QVERIFY(payload != nullptr);
        QCOMPARE(payload->type(), QStringLiteral("player_skill"));
        QCOMPARE(payload->model.data(), _loadout.get());
        QCOMPARE(payload->id, QStringLiteral("gf_open"));
        QVERIFY(payload->from_slot);
        QCOMPARE(payload->source_kind, QStringLiteral("active"));
        QCOMPARE(payload->source_index, 1);
        QVERIFY(!payload->handled);
        QCOMPARE(start.preview->size(), QSize(100, 88));
        // The preview comes as a plain pointer and no drag runs here that could take it over, so
        // the test deletes it.
        delete start.preview;
        GameSkillIcon empty;
        empty.setup(_loadout.get(), QString(), "active", 4);
        // A missing payload is how an empty slot says that there is nothing to drag.
        QVERIFY(empty.begin_drag(empty.button()).payload == nullptr);
    }

private:
    // QColor stores alpha with limited precision, so the expected colours go through its own
    // setter to compare equal.
    static QColor with_alpha(QColor colour, double alpha)
    {
        colour.setAlphaF(float(alpha));
        return colour;
    }

    // Declared before the loadout, so it exists first and is destroyed last. It stays the same for
    // all tests while the loadout is renewed.
    const GameSkillCatalog _catalog = test_catalog();
    std::unique_ptr<GameSkillLoadout> _loadout;
};

// The class above has Q_OBJECT in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(GameSkillTreeTest)
#include "game_skill_tree_test.moc"
