#include "features/admin/gm_ball.h"
#include "features/mail/mail_panel.h"
#include "features/mail/mail_row.h"
#include "features/sect/sect_page.h"
#include "hud/combat/world_announcement.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_api.h"
#include "support/fixture_mail.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/game_server_fixture.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "support/render_check.h"
#include "support/test_paths.h"
#include "support/touch_driver.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/parts/stat_change_overlay.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/elided_label.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

namespace {

GameMenuPage* shown_page(const QString& page_id)
{
    return PlayThrough::shown_page(page_id);
}

bool world_shown()
{
    return PlayThrough::screen()->active_page() == "world" && PlayThrough::find("BattleAspect")->isVisible() &&
           PlayThrough::find("GamePanels")->isVisible();
}

QAbstractButton* lit(const char* tab)
{
    auto* found = PlayThrough::find<QAbstractButton>(tab);
    return found && found->isChecked() ? found : nullptr;
}

// Back to the world by its bottom tab.
bool to_world(PlayThrough& play)
{
    return play.tap(PlayThrough::find("WorldTab")) && play.run_until(world_shown);
}

// What the window shows now at the phone size and at the design size, then back at the play size.
void save_both_sizes(PlayThrough& play, const QString& name)
{
    GameMainWindow* window = PlayThrough::window();
    for (const QSize size : {QSize(720, 1280), QSize(450, 800)}) {
        window->resize(size);
        play.step(2);
        QVERIFY(window->grab().save(
            test_paths::picture(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
    }
    window->resize(PlayThrough::WINDOW);
    play.step(2);
}

// Whether `upper` is drawn over `lower`: of the two branches below their nearest common
// ancestor, the one stacked later (raised above the other).
bool drawn_over(const QWidget* upper, const QWidget* lower)
{
    for (const QWidget* branch = upper; branch->parentWidget() != nullptr; branch = branch->parentWidget()) {
        const QWidget* parent = branch->parentWidget();
        const QWidget* other = lower;
        while (other != nullptr && other->parentWidget() != parent) {
            other = other->parentWidget();
        }
        if (other != nullptr) {
            return parent->children().indexOf(branch) > parent->children().indexOf(other);
        }
    }
    return false;
}

// The reward toast on screen, when one is.
GameFloatingTipItem* shown_reward(const main_game_screen* screen)
{
    for (GameFloatingTipItem* tip : screen->reward_tips()->findChildren<GameFloatingTipItem*>()) {
        if (tip->isVisible() && !tip->message().isEmpty()) {
            return tip;
        }
    }
    return nullptr;
}

// The mailbox opened by the header's button, once it lists `rows` mails; nullptr otherwise.
mail_panel* open_mailbox(PlayThrough& play, int rows)
{
    if (!play.tap(PlayThrough::find("MailButton")) || !play.wait_for_dialog("邮箱")) {
        return nullptr;
    }
    auto* box = qobject_cast<mail_panel*>(PlayThrough::dialog_content());
    return box && play.run_until([&] { return box->rows().size() == rows; }) ? box : nullptr;
}

// Where the control is drawn on the window.
QRect window_rect(const QWidget* control)
{
    return QRect(PlayThrough::window_point(control, QPointF(0, 0)),
                 PlayThrough::window_point(control, QPointF(control->width(), control->height())));
}

QJsonObject with_replaced(QJsonArray list, const QString& id, const QJsonObject& changes)
{
    for (int index = 0; index < list.size(); ++index) {
        QJsonObject entry = list.at(index).toObject();
        if (entry.value("id") == id) {
            for (auto it = changes.begin(); it != changes.end(); ++it) {
                entry.insert(it.key(), it.value());
            }
            list.replace(index, entry);
        }
    }
    return {{"list", list}};
}

}  // namespace

// The portrait play screen of the real client at 0.6 of the view's size: every page the
// bottom tabs, the header and the settings shortcuts lead to, opened from there, its main action
// answered by the fixture servers, and left by its own back control or the bottom tabs.
class PortraitPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The character tab, on to the realm: the breakthrough goes out on the world stream, and
    // the realm's back button returns to the character page.
    void the_character_tab_and_a_breakthrough()
    {
        PlayThrough play;
        QJsonObject cultivation = PlayerFixture::game().value("cultivation").toObject();
        cultivation.insert("value", 2500);
        play.set_game({{"cultivation", cultivation}});
        QVERIFY(play.enter());
        scaled_widget_host* holder = PlayThrough::window()->view_host();
        QVERIFY(holder->keeps_picture());
        QVERIFY(play.tap(PlayThrough::find("CharacterTab")));
        GameMenuPage* character = nullptr;
        QVERIFY(play.run_until([&] { return character = shown_page("character"); }));
        QVERIFY(lit("CharacterTab"));
        // A page hides the world: nothing redraws beneath the holder, which keeps no picture.
        QVERIFY(play.run_until([&] { return !holder->keeps_picture(); }));
        QVERIFY(play.tap(character->findChild<QWidget*>("RealmButton")));
        GameMenuPage* realm = nullptr;
        QVERIFY(play.run_until([&] { return realm = shown_page("realm"); }));
        QVERIFY(lit("CharacterTab"));
        auto* start = realm->findChild<QAbstractButton*>("StartButton");
        QVERIFY(play.run_until([&] { return start->isVisible() && start->isEnabled(); }));
        QVERIFY(play.tap(start));
        QVERIFY(play.tap(realm->findChild<QAbstractButton*>("ConfirmButton")));
        QVERIFY(play.run_until([&] { return !play.world_commands("breakthrough").isEmpty(); }));
        QVERIFY(!start->isEnabled());
        QVERIFY(play.tap(realm->findChild<QAbstractButton*>("BackButton")));
        QVERIFY(play.run_until([&] { return shown_page("character") == character; }));
        QVERIFY(to_world(play));
        QVERIFY(play.run_until([&] { return holder->keeps_picture(); }));
    }

    // The bag tab: an item's card equips it through the game endpoint and closes on the reply;
    // the bag's warehouse and its way back.
    void the_bag_equips_an_item_and_visits_the_warehouse()
    {
        PlayThrough play;
        QObject::connect(play.game, &GameServerFixture::intent_received, play.game, [&](const QJsonObject& intent) {
            if (intent.value("kind") == "equip") {
                const QJsonArray items = PlayerFixture::game().value("items").toArray();
                QJsonArray swapped = with_replaced(items, "eq-weapon-2", {{"equipped", true}}).value("list").toArray();
                swapped = with_replaced(swapped, "eq-weapon-1", {{"equipped", false}}).value("list").toArray();
                play.set_game({{"items", swapped}});
            }
        });
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("InventoryTab")));
        GameMenuPage* bag = nullptr;
        QVERIFY(play.run_until([&] { return bag = shown_page("inventory"); }));
        GameMenuItemSlot* slot = nullptr;
        QVERIFY(play.run_until([&] {
            for (GameMenuItemSlot* candidate : bag->findChildren<GameMenuItemSlot*>()) {
                if (candidate->item_id() == "eq-weapon-2" && candidate->isVisible()) {
                    slot = candidate;
                }
            }
            return slot != nullptr;
        }));
        QVERIFY(play.tap(slot));
        QVERIFY(play.wait_for_dialog("装备详情"));
        QVERIFY(play.tap(PlayThrough::button("装备", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([&] { return !play.intents("equip").isEmpty(); }));
        QCOMPARE(play.intents("equip").first().value("id").toString(), QString("eq-weapon-2"));
        QVERIFY(play.run_until([] { return !PlayThrough::dialog_shown(); }));
        QVERIFY(play.tap(bag->findChild<QWidget*>("StorageButton")));
        GameMenuPage* warehouse = nullptr;
        QVERIFY(play.run_until([&] { return warehouse = shown_page("warehouse"); }));
        QVERIFY(lit("InventoryTab"));
        QVERIFY(play.tap(warehouse->findChild<QWidget*>("ReturnToBagButton")));
        QVERIFY(play.run_until([&] { return shown_page("inventory") == bag; }));
        QVERIFY(to_world(play));
    }

    // The activities tab: the daily sign-in goes to the game endpoint and its button shows the
    // claim that comes back.
    void the_activities_tab_signs_in()
    {
        PlayThrough play;
        QJsonArray activities = PlayerFixture::game().value("activities").toArray();
        const QJsonObject signin{{"id", "signin"},       {"name", "每日签到"}, {"description", "每日领取一次。"},
                                 {"category", 0},        {"claimed", false},   {"locked", false},
                                 {"reward", "铜钱 x100"}};
        activities.prepend(signin);
        play.set_game({{"activities", activities}});
        QObject::connect(play.game, &GameServerFixture::intent_received, play.game, [&](const QJsonObject& intent) {
            if (intent.value("kind") == "activity") {
                play.set_game({{"activities", with_replaced(activities, "signin", {{"claimed", true}}).value("list")}});
            }
        });
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("ActivitiesTab")));
        GameMenuPage* page = nullptr;
        QVERIFY(play.run_until([&] { return page = shown_page("activities"); }));
        // The hub of activities, then its welfare category.
        QVERIFY(play.run_until([&] { return PlayThrough::button("活动", page); }));
        QVERIFY(play.tap(PlayThrough::button("活动", page)));
        QVERIFY(play.run_until([&] { return PlayThrough::button("福利", page); }));
        QVERIFY(play.tap(PlayThrough::button("福利", page)));
        QAbstractButton* signin_button = nullptr;
        QVERIFY(play.run_until([&] {
            signin_button = page->findChild<QAbstractButton*>("SigninButton");
            return signin_button && signin_button->isVisible() && signin_button->isEnabled();
        }));
        QVERIFY(play.tap(signin_button));
        QVERIFY(play.run_until([&] { return !play.intents("activity").isEmpty(); }));
        QCOMPARE(play.intents("activity").first().value("id").toString(), QString("signin"));
        QVERIFY(play.run_until([&] {
            auto* button = page->findChild<QAbstractButton*>("SigninButton");
            return button && button->text() == "今日已签到";
        }));
        QVERIFY(to_world(play));
    }

    // The market tab opens on its shop and goes back by the bottom tabs.
    void the_market_tab_shows_the_shop()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("MarketTab")));
        GameMenuPage* market = nullptr;
        QVERIFY(play.run_until([&] { return market = shown_page("market"); }));
        QVERIFY(play.tap(market->findChild<QWidget*>("ShopTab")));
        QVERIFY(play.run_until([&] {
            for (QLabel* name : market->findChildren<QLabel*>("ShopCardName")) {
                if (name->isVisible() && name->text() == "回春丹") {
                    return true;
                }
            }
            return false;
        }));
        QVERIFY(to_world(play));
    }

    void the_market_says_when_its_rows_are_old_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("told");  // toasts of the failure: one for a failure that lasts
        QTest::newRow("a reply the client cannot read")
            << 200 << QByteArray(R"({"ok":true,"data":{"coins":NaN}})") << QString("服务器响应无效，请稍后重试") << 1;
        QTest::newRow("a server error") << 500
                                        << QByteArray(
                                               R"({"error":{"code":"INTERNAL_ERROR","message":"服务器内部错误"}})")
                                        << QString("服务器内部错误") << 0;
    }

    // Reads of the market that fail while it shows rows: the rows stay, and the page says they
    // are the last ones read until a read succeeds again.
    void the_market_says_when_its_rows_are_old()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(int, told);
        PlayThrough play;
        QJsonArray listings;
        for (int index = 0; index < 3; ++index) {
            listings.append(QJsonObject{{"id", QString("l%1").arg(index)},
                                        {"item", QJsonObject{{"id", "pill_huiqi"}, {"name", "回气丹"}, {"quality", 2}}},
                                        {"count", 2 + index},
                                        {"price", 30 + index},
                                        {"status", "在售"},
                                        {"in_market_page", true}});
        }
        play.set_game({{"listings", listings}, {"market_count", 3}});
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("MarketTab")));
        GameMenuPage* market = nullptr;
        QVERIFY(play.run_until([&] { return market = shown_page("market"); }));
        auto* stale = market->findChild<QLabel*>("MarketStale");
        auto* rows = market->findChild<QWidget*>("MarketScroll");
        const auto names_shown = [&] {
            int shown = 0;
            for (elided_label* name : market->findChildren<elided_label*>("ListingName")) {
                shown += name->isVisible() && name->full_text() == "回气丹";
            }
            return shown;
        };
        QVERIFY(play.run_until([&] { return names_shown() == 3; }));
        QVERIFY(!stale->isVisible());

        play.game->answer_next_raw(1000, body, status);
        QVERIFY(play.tap(market->findChild<QWidget*>("RefreshMarketButton")));
        QVERIFY(play.run_until([&] { return stale->isVisible(); }));
        QCOMPARE(stale->text(), "坊市未能更新：" + failure + "\n以下是上次读取的挂单");
        QVERIFY(rows->isVisible());
        QCOMPARE(names_shown(), 3);
        save_both_sizes(play, "market_rows_old");
        // Asked again, failing again: said on the page, told no more than once.
        const QString path = "/api/v1/characters/" + play.character.value("id").toString() + "/game";
        const qsizetype asked = play.server->requests_to(path).size();
        QVERIFY(play.tap(market->findChild<QWidget*>("RefreshMarketButton")));
        QVERIFY(play.run_until([&] { return play.server->requests_to(path).size() > asked; }));
        play.step(30);
        QVERIFY(stale->isVisible());
        QCOMPARE(play.toasts().count(failure), told);

        play.game->answer_next_raw(0, {});
        QVERIFY(play.tap(market->findChild<QWidget*>("RefreshMarketButton")));
        QVERIFY(play.run_until([&] { return !stale->isVisible(); }));
        QCOMPARE(names_shown(), 3);
        QVERIFY(to_world(play));
    }

    // A server announcement sent through the world stream scrolls across the battle view of
    // the window the player sees, and leaves no trace once it has gone.
    void a_server_announcement_scrolls_across_the_window()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        GameMainWindow* window = PlayThrough::window();
        world_announcement* marquee = PlayThrough::screen()->combat_hud()->marquee();
        play.world->push_social(
            {{"announcement", QJsonObject{{"id", "a1"}, {"text", "天降祥瑞，全服修炼加速"}, {"category", "system"}}}});
        QVERIFY(play.run_until([&] { return marquee->active(); }));
        // A second of scrolling.
        play.step(60);
        QVERIFY(marquee->isVisible());
        QVERIFY(marquee->opacity() > 0.9);
        const QRect shown(PlayThrough::window_point(marquee, QPointF(0, 0)),
                          (QSizeF(marquee->size()) * window->view_scale()).toSize());
        QVERIFY(window->rect().contains(shown));
        const QImage during = window->grab(shown).toImage();
        save_both_sizes(play, "vt_announcement");
        QVERIFY(play.run_until([&] { return !marquee->active(); }));
        play.step(2);
        const QImage after = window->grab(shown).toImage();
        QVERIFY2(render_check::mean_difference(during, after) > 2.0, "the marquee never showed in the window");
    }

    // A desktop window wider than the view: the character page's equipment tab needs the
    // view's whole height, and the bottom tabs stay drawn in the window and take taps.
    void the_bottom_tabs_stay_in_a_wide_window_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void the_bottom_tabs_stay_in_a_wide_window()
    {
        QFETCH(QSize, size);
        PlayThrough play;
        QVERIFY(play.enter());
        PlayThrough::window()->resize(size);
        QVERIFY(play.tap(PlayThrough::find("CharacterTab")));
        QVERIFY(play.run_until([] { return shown_page("character"); }));
        QVERIFY(play.tap(shown_page("character")->findChild<QWidget*>("EquipmentTab")));
        play.step();
        QWidget* tabs = PlayThrough::find("BottomTabs");
        const QPoint bottom = PlayThrough::window_point(tabs, QPointF(tabs->rect().bottomRight()));
        QVERIFY2(bottom.y() <= size.height(), qPrintable(QString::number(bottom.y())));
        QVERIFY(PlayThrough::window()->grab().save(
            test_paths::picture(QStringLiteral("wide_window_%1.png").arg(QTest::currentDataTag()))));
        QVERIFY(to_world(play));
    }

    // The header: the avatar opens the character page, the mail button the mailbox and the
    // settings button the settings; each dialog closes by its close button onto the world.
    void the_header_buttons()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("AvatarButton")));
        QVERIFY(play.run_until([] { return shown_page("character"); }));
        QVERIFY(lit("CharacterTab"));
        QVERIFY(to_world(play));
        for (const auto& [button, title] : {std::pair{"MailButton", "邮箱"}, std::pair{"SettingsButton", "设置"}}) {
            QVERIFY(play.tap(PlayThrough::find(button)));
            QVERIFY2(play.wait_for_dialog(title), button);
            QVERIFY(play.close_dialog());
            QVERIFY(world_shown());
        }
    }

    // The mailbox: a mail opened from the list is marked read, its attachment claimed through
    // the game endpoint, and the mail read again from the mail endpoint shows it handed over.
    // The GM button of an administrator, by touch through the window: a drag carries it and
    // opens nothing, a tap opens the GM panel, and the mouse events the platform makes from
    // the touches count for nothing more.
    void the_gm_button_by_touch()
    {
        PlayThrough play;
        play.api->set_admin(play.account, true);
        QVERIFY(play.enter());
        auto* ball = PlayThrough::find<gm_ball>("gm_ball");
        QVERIFY(ball != nullptr);
        QVERIFY(play.run_until([&] { return ball->isVisible(); }));
        touch_driver fingers(PlayThrough::window());
        const QPoint start = PlayThrough::window_point(ball);
        const QPoint before = ball->pos();
        fingers.press(0, start);
        for (int part = 1; part <= 4; ++part) {
            fingers.move(0, start + QPoint(-15 * part, 20 * part));
            play.step(1);
        }
        fingers.release(0);
        play.step(4);
        QVERIFY(ball->pos().x() < before.x() - 50 && ball->pos().y() > before.y() + 50);
        QVERIFY(!PlayThrough::dialog_shown());
        fingers.press(1, PlayThrough::window_point(ball));
        play.step(1);
        fingers.release(1);
        QVERIFY(play.wait_for_dialog("GM 管理"));
        QVERIFY(!ball->isVisible());
        save_both_sizes(play, "play_gm_panel");
    }

    void the_mailbox_claims_an_attachment()
    {
        PlayThrough play;
        play.mail->set_mail({FixtureMail::mail("m-1", "宗门赏赐", {QJsonObject{{"id", "pill_huiqi"}, {"count", 3}}}),
                             FixtureMail::mail("m-0", "旧信", {}, true, 1690000000)});
        QVERIFY(play.enter());
        mail_panel* box = open_mailbox(play, 2);
        QVERIFY(box);
        // Newest first, marked unread.
        QCOMPARE(box->rows().first()->title_text(), QString("● 宗门赏赐"));
        QVERIFY(play.tap(box->rows().first()));
        QVERIFY(play.run_until([&] { return box->attachment_slots().size() == 1; }));
        QVERIFY(play.run_until([&] { return !play.intents("mail_read").isEmpty(); }));
        QVERIFY(play.tap(PlayThrough::find("MailClaim")));
        QVERIFY(play.run_until([&] { return !play.intents("mail_claim").isEmpty(); }));
        QCOMPARE(play.intents("mail_claim").first().value("id").toString(), QString("m-1"));
        QCOMPARE(play.mail->claimed().size(), 1);
        QVERIFY(play.run_until([&] { return box->attachment_slots().isEmpty(); }));
        QVERIFY(play.tap(PlayThrough::find("MailBack")));
        QVERIFY(play.run_until([&] { return box->rows().size() == 2 && box->rows().first()->read(); }));
        QCOMPARE(box->rows().first()->title_text(), QString("宗门赏赐"));
        QVERIFY(play.close_dialog());
        QVERIFY(world_shown());
    }

    // What a claim in the mailbox brings floats over the mailbox that stays open: the reward
    // toast, the stat-change feedback and a breakthrough's banner are drawn above the dialog,
    // which still takes the taps beneath them; the application's toasts stay above them all.
    void a_claims_reward_shows_above_the_open_mailbox()
    {
        PlayThrough play;
        play.mail->set_mail({FixtureMail::mail("m-1", "宗门赏赐", {QJsonObject{{"id", "pill_huiqi"}, {"count", 3}}})});
        // The claim's reply carries the receipt of what the server handed over.
        QObject::connect(play.game, &GameServerFixture::intent_received, play.game, [&play](const QJsonObject& intent) {
            if (intent.value("kind") == "mail_claim") {
                QJsonObject next = play.game->game();
                const QJsonArray items{QJsonObject{{"id", "pill_huiqi"}, {"name", "回气丹"}, {"count", 3}}};
                next.insert("acquisition", QJsonObject{{"id", "claim-1"}, {"items", items}});
                play.game->set_game(next);
            }
        });
        QVERIFY(play.enter());
        mail_panel* box = open_mailbox(play, 1);
        QVERIFY(box);
        QVERIFY(play.tap(box->rows().first()));
        QVERIFY(play.run_until([&] { return box->attachment_slots().size() == 1; }));
        QVERIFY(play.tap(PlayThrough::find("MailClaim")));
        main_game_screen* screen = PlayThrough::screen();
        GameFloatingTipItem* reward = nullptr;
        QVERIFY(play.run_until([&] { return reward = shown_reward(screen); }));
        QVERIFY(reward->message().contains("回气丹"));
        QVERIFY(PlayThrough::dialog_shown());
        play.world->push_social({{"breakthrough", QJsonObject{{"status", "failure"}, {"name", "练气二层"}}}});
        QWidget* banner = nullptr;
        QVERIFY(play.run_until([&] { return banner = PlayThrough::find("BreakthroughLayer"); }));

        const QList<std::pair<const char*, const QWidget*>> overlays{
            {"reward", reward}, {"stat change", screen->stat_change()}, {"breakthrough", banner}};
        for (const auto& [name, overlay] : overlays) {
            QVERIFY2(drawn_over(overlay, screen->dialog()), name);
            QVERIFY2(drawn_over(&FloatingTips(), overlay), name);
        }
        // Seen: the toast's place on the window is drawn otherwise without it.
        GameMainWindow* window = PlayThrough::window();
        const QRect at = window_rect(reward);
        const QImage drawn = window->grab(at).toImage();
        QVERIFY(window->grab().save(test_paths::picture("reward_over_the_mailbox.png")));
        screen->reward_tips()->hide();
        play.step(2);
        const QImage bare = window->grab(at).toImage();
        screen->reward_tips()->show();
        QVERIFY2(render_check::mean_difference(drawn, bare) > 10.0,
                 qPrintable(QString::number(render_check::mean_difference(drawn, bare))));
        QVERIFY(play.tap(PlayThrough::find("MailBack")));
        QVERIFY(play.run_until([&] { return !box->rows().isEmpty() && box->rows().first()->read(); }));
    }

    void the_settings_shortcuts_lead_to_their_places_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("tab");
        QTest::newRow("背包") << "inventory"
                              << "inventory"
                              << ""
                              << "InventoryTab";
        QTest::newRow("仓库") << "warehouse"
                              << "warehouse"
                              << ""
                              << "InventoryTab";
        QTest::newRow("强化") << "enhancement"
                              << "enhancement"
                              << ""
                              << "InventoryTab";
        QTest::newRow("排行榜") << "leaderboards"
                                << "leaderboards"
                                << ""
                                << "CharacterTab";
        QTest::newRow("队伍") << "team"
                              << "world"
                              << "队伍管理"
                              << "WorldTab";
        QTest::newRow("邮箱") << "mail"
                              << "world"
                              << "邮箱"
                              << "WorldTab";
    }
    // Each shortcut of the settings dialog closes it and opens its place; the leaderboards ask
    // the server for their board and show it.
    void the_settings_shortcuts_lead_to_their_places()
    {
        QFETCH(QString, target);
        QFETCH(QString, page);
        QFETCH(QString, dialog);
        QFETCH(QString, tab);
        PlayThrough play;
        QJsonArray rows;
        rows.append(QJsonObject{{"id", "c1"}, {"rank", 1}, {"name", "修士甲"}, {"value", 99999}});
        play.server->route_json(
            "GET", "/api/v1/characters/" + play.character.value("id").toString() + "/leaderboards",
            {{"ok", true}, {"data", QJsonObject{{"category", "power"}, {"page", 0}, {"pages", 1}, {"rows", rows}}}});
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("SettingsButton")));
        QVERIFY(play.wait_for_dialog("设置"));
        const QString name = "SettingsShortcut_" + target;
        QVERIFY(play.tap(PlayThrough::find(name.toUtf8().constData())));
        if (dialog.isEmpty()) {
            QVERIFY(play.run_until([&] { return !PlayThrough::dialog_shown() && shown_page(page); }));
        } else {
            QVERIFY(play.wait_for_dialog(dialog));
            QCOMPARE(PlayThrough::screen()->active_page(), page);
        }
        QVERIFY(lit(tab.toUtf8().constData()));
        if (target == "leaderboards") {
            QVERIFY(play.run_until([&] {
                return !play.server
                            ->requests_to("/api/v1/characters/" + play.character.value("id").toString() +
                                          "/leaderboards")
                            .isEmpty();
            }));
            QVERIFY(play.run_until([&] {
                for (QLabel* label : shown_page("leaderboards")->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->text() == "修士甲") {
                        return true;
                    }
                }
                return false;
            }));
        }
    }
};

QTEST_MAIN(PortraitPlayTest)
#include "portrait_play_test.moc"
