/*
 * Fills the chat and party panels through the player model, or leaves them empty, and saves them
 * as pictures that render_check examines for problems. Both tests show the page, switch tabs and
 * channels as a player would, then step a few frames so that layout and texts settle before the
 * picture is taken. Rules a picture cannot prove, such as which buttons are enabled and how wide
 * the cards are, are checked on the widgets.
 */
#include "client/state/game_player_state.h"
#include "hud/exploration/game_party_member_card.h"
#include "main_game/main_game_party.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "support/temporary_user_data.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds one party record. max_hp is fixed at 1000, so an hp of 620 stands for a bar at 62% and
// 130 for one at 13%.
QJsonObject member(const QString& id, const QString& name, const char* realm, bool leader, int hp)
{
    return {{"id", id},       {"name", name},   {"realm", realm},   {"profession", "sword"}, {"hp", hp},
            {"max_hp", 1000}, {"online", true}, {"leader", leader}, {"same_map", true}};
}

}  // namespace

// The chat and party panels as the player sees them, saved under the build folder's pictures.
class MainGameSocialPanelsRenderTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    void renders_the_chat_and_party_panels()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        harness.entry.page.show();
        GamePlayerState& state = *screen->state();
        // The lines cover three channels. The third puts tags in its text whose own words say they
        // are neither bold nor red, so the picture shows whether a player's markup is drawn as
        // plain text.
        const QList<QJsonObject> lines{
            {{"channel", "world"}, {"name", "青衫客"}, {"message", "有人一起去后山打狼吗？"}, {"sender_id", "u1"}},
            {{"channel", "party"}, {"name", "林清雪"}, {"message", "我在镇口等你们"}, {"sender_id", "u2"}},
            {{"channel", "world"},
             {"name", "[GM]捣乱者"},
             {"message", "<b>不是粗体</b> [color=red]不是红字[/color]"},
             {"sender_id", "u3"}},
            {{"channel", "sect"}, {"name", "掌门"}, {"message", "今晚宗门议事"}, {"sender_id", "u4"}}};
        for (const QJsonObject& line : lines) {
            state.receive_chat(line);
        }
        // The first member uses the model's own character id and is the leader, which decides the
        // button states checked below. The very long name in the last record puts the card's width
        // under pressure.
        state.set_party_members({member(state.character_id, "测试角色", "练气三层", true, 1000),
                                 member("u2", "林清雪", "练气五层", false, 620),
                                 member("u5", "一个名字非常非常长的道友", "筑基初期", false, 130)},
                                true);
        screen->findChild<QPushButton*>("TeamTab")->click();
        screen->findChild<QLineEdit*>("ChatInput")->setText("马上到");
        // Frames and events alternate because stepping the harness alone does not deliver the
        // layout requests that Qt has posted.
        for (int frame = 0; frame < 4; ++frame) {
            harness.frames.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
        // The own character leads the party, so it can summon the others but has nobody to follow.
        QVERIFY(screen->party()->summon_button()->isEnabled());
        QVERIFY(!screen->party()->follow_button()->isEnabled());
        QWidget* panels = screen->findChild<QWidget*>("GamePanels");
        QStringList problems = render_check::save_and_check(panels, "play_chat_party_panels.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // The second picture takes the whole page, which shows how the panels sit next to the rest
        // of the screen.
        problems = render_check::save_and_check(harness.entry.page.host(), "play_chat_party_screen.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // Every card fits the panel's width; the travel row's buttons keep their least size.
        for (GamePartyMemberCard* card : screen->findChildren<GamePartyMemberCard*>()) {
            QVERIFY(card->width() >= GamePartyMemberCard::MIN_WIDTH);
            QVERIFY(card->width() <= screen->findChild<QWidget*>("PartyMembers")->width());
        }
        QVERIFY(screen->party()->follow_button()->width() >= 58);
        QVERIFY(screen->party()->follow_button()->height() >= 32);
    }

    // Without a party and with nothing said yet: the create and find buttons, the empty
    // history, and the send button counting down after a world line.
    void renders_the_empty_panels()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        harness.entry.page.show();
        screen->findChild<QPushButton*>("TeamTab")->click();
        screen->findChild<QPushButton*>("WorldChannelButton")->click();
        auto* input = screen->findChild<QLineEdit*>("ChatInput");
        input->setText("第一句");
        // Raises the signal that Enter would raise, so the line is sent without the field needing
        // keyboard focus.
        Q_EMIT input->returnPressed();
        // Leaving the world channel and coming back must not lose the countdown that the sent line
        // has started.
        screen->findChild<QPushButton*>("GuildChannelButton")->click();
        screen->findChild<QPushButton*>("WorldChannelButton")->click();
        for (int frame = 0; frame < 4; ++frame) {
            harness.frames.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
        // Four frames are about 0.07 s of harness time, so the countdown must still show its first
        // number.
        QCOMPARE(screen->findChild<QPushButton*>("SendChatButton")->text(), QString("3s"));
        // Without a party there is nobody to summon or follow, so the row with those buttons stays
        // hidden.
        QVERIFY(screen->party()->travel_row()->isHidden());
        QStringList problems =
            render_check::save_and_check(screen->findChild<QWidget*>("GamePanels"), "play_chat_party_empty.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
};

QTEST_MAIN(MainGameSocialPanelsRenderTest)
#include "main_game_social_panels_render_test.moc"
