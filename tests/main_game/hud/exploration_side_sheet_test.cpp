/*
 * Opens the side sheet through signals of the bench's HUD, once with a feature page and once with
 * the chat, and looks at its content, its picture and its effect on the HUD. Both cases first
 * connect the world, enter fullscreen and resize the page to landscape, then emit the signal and
 * step some frames before reading the sheet.
 */
#include "main_game/hud/exploration_side_sheet.h"
#include "client/state/game_player_state.h"
#include "hud/exploration/exploration_sheet.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/play_input_bench.h"
#include "support/render_check.h"
#include "support/temporary_user_data.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The play screen's side sheet is the landscape exploration sheet: pages from the feature
// router and the chat, with the send button's cooldown.
class ExplorationSideSheetTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    void landscape_features_open_in_the_sheet()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        auto* side = qobject_cast<exploration_side_sheet*>(screen->side_sheet());
        QVERIFY(side);
        QCOMPARE(side->parentWidget(), screen->findChild<QWidget*>("SafeArea"));
        QVERIFY(side->isHidden());
        screen->input()->enter_fullscreen();
        bench.harness.entry.page.resize(PageHarness::LANDSCAPE);
        Q_EMIT bench.hud->feature_requested("inventory");
        bench.step_frames(20);
        QVERIFY(side->isVisible());
        QCOMPARE(side->kind(), QString("page"));
        QCOMPARE(side->sheet()->heading()->text(), QString("背包"));
        // The open sheet blocks the HUD. The end of this case checks that closing lifts the block,
        // without which the HUD would stay blocked after the sheet has gone.
        QVERIFY(bench.hud->blocked);
        QVERIFY(side->sheet()->content());
        const QStringList problems =
            render_check::save_and_check(bench.harness.entry.page.host(), "play_landscape_sheet_bag.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // Emitting `closed` by hand stands for the user closing the sheet. No frame is stepped
        // before the checks, so hiding and unblocking must happen within the signal itself.
        Q_EMIT side->sheet()->closed();
        QVERIFY(side->isHidden());
        QVERIFY(!bench.hud->blocked);
    }

    void the_chat_sheet_send_button_shows_the_cooldown()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        auto* side = qobject_cast<exploration_side_sheet*>(screen->side_sheet());
        screen->input()->enter_fullscreen();
        bench.harness.entry.page.resize(PageHarness::LANDSCAPE);
        Q_EMIT bench.hud->chat_expanded();
        bench.step_frames(2);
        QCOMPARE(side->kind(), QString("chat"));
        QPushButton* send = side->send_button();
        QVERIFY(send);
        // No text has been entered yet, and the button starts out disabled.
        QVERIFY(!send->isEnabled());
        side->sheet()->input()->setText("横屏一句");
        // Return in the field sends the line without a click on the button. One frame later the
        // button shows the seconds left to wait in place of its caption, and the field is empty,
        // ready for the next line.
        Q_EMIT side->sheet()->input()->returnPressed();
        bench.step_frames(1);
        QCOMPARE(send->text(), QString("3s"));
        QVERIFY(side->sheet()->input()->text().isEmpty());
        bench.step_frames(12);
        const QStringList problems =
            render_check::save_and_check(bench.harness.entry.page.host(), "play_landscape_sheet_chat.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
};

QTEST_MAIN(ExplorationSideSheetTest)
#include "exploration_side_sheet_test.moc"
