/*
 * Checks what the play screen shows when the "zhuji" section of the game state changes: the
 * artifact button in the skill bar and the page behind the artifact route. Both tests put a
 * section made by bound_section into the state of a fresh bench screen. The first then announces
 * it with game_changed, the second navigates and lets frames pass.
 */
#include "client/state/game_player_state.h"
#include "features/artifact/artifact_page.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "support/play_input_bench.h"

#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

namespace {

// The artifact is owned and current whatever the argument, so the unlocked flag alone separates
// the two outcomes the skill bar test compares.
QJsonObject bound_section(bool unlocked)
{
    return {{"unlocked", unlocked},
            {"artifacts", QJsonArray{QJsonObject{{"id", "art_zhenyue"},
                                                 {"name", "镇岳印"},
                                                 {"owned", true},
                                                 {"current", true},
                                                 {"level", 3},
                                                 {"cap", 10},
                                                 {"skill", "art_zhenyue_skill"}}}}};
}

}  // namespace

// The play screen with the standard parts: the foundation pages and the sixth skill slot.
class MainGameFoundationTest : public QObject {
    Q_OBJECT

private slots:
    void the_skill_bar_gains_the_artifact_slot_once_bound()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        auto* button = screen->findChild<QWidget*>("SkillBar")->findChild<QPushButton*>("ArtifactSkillButton");
        QVERIFY(button != nullptr);
        // Asks whether the button would show if its parent did, so the answer does not depend on
        // the window being shown.
        QVERIFY(!button->isVisibleTo(button->parentWidget()));
        screen->state()->game.set_value("zhuji", bound_section(true));
        // Emitted by hand after the value is written. The check follows without a turn of the
        // event loop, so the bar has to refresh within the emit.
        Q_EMIT screen->state()->game_changed();
        QVERIFY(button->isVisibleTo(button->parentWidget()));
        QCOMPARE(button->toolTip(), QString("法宝神通 · 镇岳（第6技能槽）"));
        screen->state()->game.set_value("zhuji", bound_section(false));
        Q_EMIT screen->state()->game_changed();
        QVERIFY(!button->isVisibleTo(button->parentWidget()));
    }

    void the_cultivation_route_opens_the_foundation_pages()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        screen->state()->game.set_value("zhuji", bound_section(true));
        screen->navigation()->navigate_page("artifact");
        bench.step_frames(2);
        // The cast gives null for a missing page as well as for one of another type, so the next
        // check covers both.
        auto* menu = qobject_cast<zhuji_menu_page*>(screen->menu_page("artifact"));
        QVERIFY(menu != nullptr);
        QVERIFY(qobject_cast<artifact_page*>(menu->panel()) != nullptr);
        QVERIFY(menu->findChild<QWidget*>("MainView") != nullptr);
    }
};

QTEST_MAIN(MainGameFoundationTest)
#include "main_game_foundation_test.moc"
