/*
 * Enters the main game screen through a test harness and checks what its header shows and what it
 * passes on to the landscape HUD. Each test gets a fresh screen from enter(), which swaps in a HUD
 * that records its calls and hands back a pointer to it. Game data goes in as a JSON snapshot
 * applied to the screen's state, and notices go in through the header's own notices object.
 * Results are read from child widgets found by object name and from the HUD's fields. The tests
 * share one temporary user data directory, which has to be set before the first screen is built.
 */
#include "main_game/main_game_header.h"
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "core/user_data.h"
#include "features/activities/reward_dots.h"
#include "features/notices/update_notices.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "support/recording_landscape_hud.h"
#include "support/render_check.h"
#include "ui/text/elided_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// What the landscape HUD is told of the header.
class HeaderHud : public RecordingLandscapeHud {
public:
    using RecordingLandscapeHud::RecordingLandscapeHud;
    void set_mail_unread(int count) override { mail = count; }
    void set_activities_unread(bool unread) override { activities = unread; }
    void set_notice_unread(bool unread) override { notices = unread; }
    void update_wallet(const QString& silver, const QString& spirit_stones) override
    {
        // The order is fixed: index 0 holds the silver caption and index 1 the spirit stones, as
        // the wallet tests read them.
        wallet = {silver, spirit_stones};
    }
    void update_quest(const QJsonArray& list) override { quests = list; }
    // No mail count can be -1, so a HUD that was never told differs from one that was told 0.
    int mail = -1;
    // These flags start at the same value as "nothing unread", so a test has to see true before a
    // later false proves anything.
    bool activities = false;
    bool notices = false;
    QStringList wallet;
    QJsonArray quests;
};

// Gives one value for each header part to react to. Two of the three mails count for the badge: m1
// is unread, m2 is read but still holds items, and m3 is neither. The first quest is claimed, so
// the second is the one to show.
QJsonObject snapshot_fixture(int revision)
{
    const QJsonArray items{QJsonObject{{"id", "jade"}, {"count", 2}}};
    return {{"revision", revision},
            {"coins", 123456789},
            {"spirit", 9999},
            {"capacity", 40},
            {"items", QJsonArray()},
            {"title", "青云剑子"},
            {"mail", QJsonArray{QJsonObject{{"id", "m1"}, {"read", false}},
                                QJsonObject{{"id", "m2"}, {"read", true}, {"items", items}},
                                QJsonObject{{"id", "m3"}, {"read", true}}}},
            {"quests", QJsonArray{QJsonObject{{"id", "welcome"}, {"name", "初入仙途"}, {"claimed", true}},
                                  QJsonObject{{"id", "hunt5"},
                                              {"name", "小试身手"},
                                              {"description", "击败五只妖兽"},
                                              {"current", 2},
                                              {"target", 5},
                                              {"action", "前往猎杀"}}}},
            {"activities", QJsonArray{QJsonObject{{"id", "signin"}, {"claimed", false}}}}};
}

// What a label holds: the whole text of one that cuts it to its room.
QString text_of(const main_game_screen* screen, const char* name)
{
    // The name must belong to a QLabel on the screen, because the result is used without a null
    // check.
    const QLabel* label = screen->findChild<QLabel*>(name);
    const auto* elided = qobject_cast<const elided_label*>(label);
    return elided ? elided->full_text() : label->text();
}

}  // namespace

class MainGameHeaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir _user_data;

    // The hud argument is filled by the factory below while the harness enters the screen, so it
    // can be used as soon as this returns. The tests only borrow the pointer and do not delete it.
    static main_game_screen* enter(PlayScreenHarness& harness, HeaderHud*& hud)
    {
        main_game_parts parts = main_game_parts::standard();
        // The factory captures the caller's pointer by reference, so that variable has to outlive
        // the entry.
        parts.landscape_hud = [&hud](QWidget* parent) {
            hud = new HeaderHud(parent);
            return hud;
        };
        return harness.enter({}, parts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so none of them runs without a
        // directory of its own.
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    void the_header_follows_the_game_snapshot()
    {
        PlayScreenHarness harness;
        HeaderHud* hud = nullptr;
        main_game_screen* screen = enter(harness, hud);
        // The badge starts hidden, so its appearance further down is the work of the snapshot.
        QVERIFY(screen->findChild<QLabel*>("MailUnread")->isHidden());
        QVERIFY(screen->state()->apply_game_snapshot(GameSnapshot::from_json(snapshot_fixture(2))));
        QCOMPARE(text_of(screen, "CharacterTitle"), QString("青云剑子"));
        QCOMPARE(text_of(screen, "CharacterName"), screen->state()->character_name);
        // 123456789 is 1.23 times 亿 (100 million), cut to one decimal; the tooltip keeps the full
        // amount. 9999 is small enough to stay whole in both places.
        QCOMPARE(text_of(screen, "CoinsLabel"), QString("1.2亿"));
        QCOMPARE(screen->findChild<QLabel*>("CoinsLabel")->toolTip(), QString("银两 123456789"));
        QCOMPARE(text_of(screen, "GemsLabel"), QString("9999"));
        QCOMPARE(screen->findChild<QLabel*>("GemsLabel")->toolTip(), QString("灵石 9999"));
        QVERIFY(!screen->findChild<QLabel*>("MailUnread")->isHidden());
        // m1 and m2 make the 2, and the HUD has to be given the same number as the tooltip.
        QCOMPARE(screen->findChild<QPushButton*>("MailButton")->toolTip(), QString("2封未读或有附件邮件"));
        QCOMPARE(hud->mail, 2);
        QVERIFY(hud->activities);
        QVERIFY(screen->findChild<QPushButton*>("ActivitiesTab")->findChild<QWidget*>(reward_dots::DOT_NAME));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(hud->wallet, (QStringList{"1.2亿", "9999"}));
        // The HUD receives the whole list, claimed quest included, while the header's panel picks
        // out the first unclaimed one.
        QCOMPARE(hud->quests.size(), 2);
        QCOMPARE(text_of(screen, "QuestTitle"), QString("主线 · 小试身手"));
        // The progress line is built from current and target, 2 and 5 in the fixture.
        QCOMPARE(text_of(screen, "QuestDescription"), QString("击败五只妖兽\n2 / 5"));
        QCOMPARE(screen->findChild<QPushButton*>("QuestButton")->text(), QString("前往猎杀"));

        // Everything read and claimed: no badge, no dot, the quest panel at its end.
        QJsonObject done = snapshot_fixture(3);
        // insert() replaces the fixture's value under the same key, so only mail, quests and
        // activities differ from the first snapshot, besides the revision.
        done.insert("mail", QJsonArray{QJsonObject{{"id", "m3"}, {"read", true}}});
        done.insert("quests", QJsonArray{QJsonObject{{"id", "welcome"}, {"claimed", true}}});
        done.insert("activities", QJsonArray{QJsonObject{{"id", "signin"}, {"claimed", true}}});
        QVERIFY(screen->state()->apply_game_snapshot(GameSnapshot::from_json(done)));
        QVERIFY(screen->findChild<QLabel*>("MailUnread")->isHidden());
        QCOMPARE(screen->findChild<QPushButton*>("MailButton")->toolTip(), QString("0封未读或有附件邮件"));
        // A real 0 has to arrive here; the HUD must be told that the badge went out, not just left
        // alone.
        QCOMPARE(hud->mail, 0);
        QVERIFY(!hud->activities);
        QCOMPARE(text_of(screen, "QuestTitle"), QString("主线已完成"));
        QCOMPARE(text_of(screen, "QuestDescription"), QString("可继续参与每日历练与周末除妖。"));
        QCOMPARE(screen->findChild<QPushButton*>("QuestButton")->text(), QString("查看任务"));
    }

    // Money of any size or type: the compact caption of the amount held to 64 bits (1e308 used
    // to read "0"); a negative amount stays the whole number, as the caption's rule has it.
    void the_wallet_shows_clamped_amounts_data()
    {
        QTest::addColumn<QJsonValue>("coins");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        // The amount is held at 9223372036854775807, and dividing that by 100 million gives
        // 92233720368.5 for the caption.
        QTest::newRow("1e308") << QJsonValue(1e308) << "92233720368.5亿"
                               << "银两 9223372036854775807";
        QTest::newRow("-1e308") << QJsonValue(-1e308) << "-9223372036854775808"
                                << "银两 -9223372036854775808";
        QTest::newRow("-5") << QJsonValue(-5) << "-5"
                            << "银两 -5";
        // Amounts may also come as text, and digits too long for 64 bits stop at the same limit as
        // a number does.
        QTest::newRow("digits past 64 bits") << QJsonValue("99999999999999999999") << "92233720368.5亿"
                                             << "银两 9223372036854775807";
        // Text that is not a number counts as 0, so a placeholder such as %1 does not turn up in
        // the tooltip.
        QTest::newRow("marker") << QJsonValue("%1") << "0"
                                << "银两 0";
        QTest::newRow("NaN") << QJsonValue(std::nan("")) << "0"
                             << "银两 0";
    }
    void the_wallet_shows_clamped_amounts()
    {
        QFETCH(QJsonValue, coins);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        PlayScreenHarness harness;
        HeaderHud* hud = nullptr;
        main_game_screen* screen = enter(harness, hud);
        QJsonObject snapshot = snapshot_fixture(2);
        // Only the coins are replaced, so the rest of the snapshot stays valid and the row tests
        // the amount alone.
        snapshot.insert("coins", coins);
        QVERIFY(screen->state()->apply_game_snapshot(GameSnapshot::from_json(snapshot)));
        QCOMPARE(text_of(screen, "CoinsLabel"), caption);
        QCOMPARE(screen->findChild<QLabel*>("CoinsLabel")->toolTip(), tooltip);
        // The HUD shows the same caption as the header; value(0) yields an empty string instead of
        // failing if the wallet was never sent.
        QCOMPARE(hud->wallet.value(0), caption);
    }

    // A new appearance is kept for the next entry and redraws the avatar.
    void an_appearance_change_reaches_the_character_snapshot()
    {
        PlayScreenHarness harness;
        HeaderHud* hud = nullptr;
        main_game_screen* screen = enter(harness, hud);
        // The signal carries no value, so the id has to be in the state before it is emitted.
        screen->state()->appearance_id = "female";
        emit screen->state()->appearance_changed();
        QCOMPARE(harness.entry.api.session->character_snapshot.value("appearance_id").toString(), QString("female"));
    }

    void the_update_button_sits_before_the_mail_button_with_its_mark()
    {
        PlayScreenHarness harness;
        HeaderHud* hud = nullptr;
        main_game_screen* screen = enter(harness, hud);
        auto* button = screen->findChild<QPushButton*>("UpdateButton");
        auto* mail = screen->findChild<QPushButton*>("MailButton");
        QVERIFY(button && button->parentWidget() == mail->parentWidget());
        auto* row = qobject_cast<QBoxLayout*>(mail->parentWidget()->layout());
        // Neighbouring indexes in the shared row layout mean that nothing sits between the two
        // buttons.
        QCOMPARE(row->indexOf(button) + 1, row->indexOf(mail));
        // A click leaves the keyboard focus where it was, so later key presses still go to the
        // game and not to this button.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->minimumWidth() >= 64 && button->minimumHeight() >= 64);
        auto* mark = button->findChild<QLabel*>("UpdateUnread");
        QVERIFY(mark && mark->isHidden());
        QCOMPARE(button->toolTip(), QString("更新公告"));
        update_notices* notices = screen->dialogs()->header()->notices();
        notices->accept(QJsonObject{{"notices", QJsonArray{QJsonObject{{"id", "n1"}, {"title", "新版本"}}}}});
        // The header redraws the mark on this signal, after the notice has been taken in.
        emit notices->changed();
        QVERIFY(!mark->isHidden());
        // The mark lies on top of the button, so clicks on it have to pass through.
        QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(button->toolTip(), QString("更新公告 · 有新内容"));
        QVERIFY(hud->notices);
        // No signal is emitted by hand this time: marking as seen must itself reach both the mark
        // and the HUD.
        notices->mark_seen();
        QVERIFY(mark->isHidden());
        QVERIFY(!hud->notices);
    }

    // The header with every badge lit, looked at as a picture.
    void renders_the_header_with_its_badges()
    {
        PlayScreenHarness harness;
        HeaderHud* hud = nullptr;
        main_game_screen* screen = enter(harness, hud);
        harness.entry.page.show();
        QVERIFY(screen->state()->apply_game_snapshot(GameSnapshot::from_json(snapshot_fixture(2))));
        // The id differs from the n1 marked as seen in the test above, since both tests use the
        // same user data directory.
        update_notices* notices = screen->dialogs()->header()->notices();
        notices->accept(QJsonObject{{"notices", QJsonArray{QJsonObject{{"id", "n9"}, {"title", "又一版本"}}}}});
        emit notices->changed();
        QVERIFY(!screen->findChild<QWidget*>("UpdateUnread")->isHidden());
        // A few frames let the layout settle before the picture is taken and positions are read.
        harness.entry.page.step_frames(5);
        QWidget* header = screen->findChild<QWidget*>("Header");
        const QStringList problems = render_check::save_and_check(header, "main_game_header_badges.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Name, money and the buttons keep to the header and to one another.
        const auto rect_of = [header](const char* name) {
            // Widgets may sit in nested containers, so each corner is mapped into header
            // coordinates; only then can the rectangles be compared.
            auto* widget = header->findChild<QWidget*>(name);
            return QRect(widget->mapTo(header, QPoint()), widget->size());
        };
        const QRect bounds = header->rect();
        for (const char* name : {"AvatarButton", "CharacterName", "CoinsLabel", "GemsLabel", "UpdateButton",
                                 "MailButton", "SettingsButton"}) {
            QVERIFY2(bounds.contains(rect_of(name)), name);
        }
        QVERIFY(!rect_of("CoinsLabel").intersects(rect_of("UpdateButton")));
        QVERIFY(!rect_of("CharacterName").intersects(rect_of("CoinsLabelCaption")));
    }
};

// Supplies main() for this test program. The moc include after it is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(MainGameHeaderTest)
#include "main_game_header_test.moc"
