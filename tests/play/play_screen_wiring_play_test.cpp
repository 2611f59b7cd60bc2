#include "client/state/game_player_state.h"
#include "hud/combat/world_announcement.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_focus.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes.h"
#include "support/fixture_world.h"
#include "support/play_through.h"
#include "support/render_check.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/main_game_modes_strip.h"
#include "ui/parts/treasure_hud_hook.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

namespace {

// The control with the keyboard focus inside the window's scaled view.
QWidget* focused()
{
    return scaled_widget_host::focused_control(PlayThrough::screen());
}

GameMenuPage* shown_page(const QString& page_id)
{
    return PlayThrough::shown_page(page_id);
}

// The share of the page's pixels drawn in that colour.
double share_of(QWidget* page, QColor colour)
{
    const QImage drawn = page->grab().toImage();
    qint64 matching = 0;
    for (int y = 0; y < drawn.height(); y += 2) {
        for (int x = 0; x < drawn.width(); x += 2) {
            matching += drawn.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return double(matching) / std::max<qint64>(1, qint64(drawn.width() / 2) * (drawn.height() / 2));
}

// The cultivation pages' own dark ground shows between their cards, never the plain light one.
bool keeps_its_background(QWidget* page)
{
    const double dark = share_of(page, QColor("#141a17"));
    const double light = share_of(page, QColor("#efefef"));
    if (dark > 0.1 && light < 0.01) {
        return true;
    }
    qWarning() << page->objectName() << "dark" << dark << "light" << light;
    return false;
}

}  // namespace

// How the parts of the real play screen meet: the focus a game intent takes from a text field,
// the keyboard's focus ring, the pages' own looks and the marquee above the mode strips.
class PlayScreenWiringPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An intent raised while a text field has the focus (a page's own action, not a tap, which
    // moves the focus to the screen by itself): the field lets go of the focus, and on a phone
    // the keyboard closes. The chat field of the world page and the warehouse's search field.
    void a_game_intent_takes_the_focus_from_a_text_field()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        auto* chat = PlayThrough::find<QLineEdit>("ChatInput");
        play.type(chat, "稍等");
        QCOMPARE(focused(), static_cast<QWidget*>(chat));
        Q_EMIT PlayThrough::screen()->state()->game_requested({{"kind", "activity"}, {"id", "signin"}});
        QVERIFY(!chat->hasFocus());
        QCOMPARE(chat->text(), QString("稍等"));
        QVERIFY(play.run_until([&] { return !play.intents("activity").isEmpty(); }));

        QVERIFY(play.tap(PlayThrough::find("InventoryTab")));
        GameMenuPage* bag = nullptr;
        QVERIFY(play.run_until([&] { return bag = shown_page("inventory"); }));
        QVERIFY(play.tap(bag->findChild<QWidget*>("StorageButton")));
        GameMenuPage* warehouse = nullptr;
        QVERIFY(play.run_until([&] { return warehouse = shown_page("warehouse"); }));
        auto* search = warehouse->findChild<QLineEdit*>("InventorySearch");
        play.type(search, "丹");
        QCOMPARE(focused(), static_cast<QWidget*>(search));
        warehouse->_game_action("store_matching");
        QVERIFY(!search->hasFocus());
        QVERIFY(play.run_until([&] { return !play.intents("store_matching").isEmpty(); }));
        QCOMPARE(search->text(), QString("丹"));
    }

    // The focus ring holds the layout's buttons; Tab walks it, and a page that hides a control
    // of its own takes it out of the ring at once.
    void the_focus_ring_follows_the_layout_and_the_pages()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        main_game_screen* screen = PlayThrough::screen();
        main_game_focus* focus = screen->dialogs()->focus();
        QWidget* world_tab = PlayThrough::find("WorldTab");
        for (const char* name : {"WorldTab", "QuestButton", "MapButton", "SettingsButton", "ChatInput"}) {
            QVERIFY2(focus->ring().contains(PlayThrough::find(name)), name);
        }
        world_tab->setFocus();
        play.key(Qt::Key_Tab);
        QCOMPARE(focused(), focus->next_of(world_tab));

        QVERIFY(play.tap(PlayThrough::find("InventoryTab")));
        GameMenuPage* bag = nullptr;
        QVERIFY(play.run_until([&] { return bag = shown_page("inventory"); }));
        // The page's lit tab takes the focus on the desktop.
        QCOMPARE(focused(), PlayThrough::find("InventoryTab"));
        QWidget* own = nullptr;
        for (QWidget* control : focus->ring()) {
            if (!own && bag->isAncestorOf(control)) own = control;
        }
        QVERIFY(own);
        own->hide();
        Q_EMIT bag->navigation_changed();
        QVERIFY(!focus->ring().contains(own));
    }

    // The modal dialog in the window's scaled holder, opened from a button that takes the
    // focus with the click: Tab and Shift+Tab cycle the dialog's own controls, and once it is
    // closed the button has the focus again.
    void the_modal_dialog_cycles_the_focus_and_gives_it_back()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QWidget* settings = PlayThrough::find("SettingsButton");
        QVERIFY(play.tap(settings));
        QVERIFY(play.wait_for_dialog("设置"));
        GameNoticeDialog* dialog = PlayThrough::screen()->dialog();
        QWidget* close = dialog->findChild<QWidget*>("CloseButton");
        QVERIFY(play.run_until([&] { return focused() == close; }));
        play.key(Qt::Key_Tab);
        QWidget* second = focused();
        QVERIFY(second && second != close && dialog->isAncestorOf(second));
        play.key(Qt::Key_Tab);
        QVERIFY(focused() != second && dialog->isAncestorOf(focused()));
        play.key(Qt::Key_Backtab);
        QCOMPARE(focused(), second);
        play.key(Qt::Key_Backtab);
        QCOMPARE(focused(), close);
        // Back from the first control to the last.
        play.key(Qt::Key_Backtab);
        QVERIFY(focused() != close && dialog->isAncestorOf(focused()));
        play.key(Qt::Key_Escape);
        QVERIFY(!PlayThrough::dialog_shown());
        QCOMPARE(focused(), settings);
    }

    // The realm and alchemy pages keep their own dark background in the page host.
    void the_cultivation_pages_keep_their_own_background()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("CharacterTab")));
        GameMenuPage* character = nullptr;
        QVERIFY(play.run_until([&] { return character = shown_page("character"); }));
        QVERIFY(play.tap(character->findChild<QWidget*>("RealmButton")));
        GameMenuPage* realm = nullptr;
        QVERIFY(play.run_until([&] { return realm = shown_page("realm"); }));
        play.step(10);
        QVERIFY(keeps_its_background(realm));
        QVERIFY(play.tap(realm->findChild<QWidget*>("AlchemyButton")));
        GameMenuPage* alchemy = nullptr;
        QVERIFY(play.run_until([&] { return alchemy = shown_page("alchemy"); }));
        play.step(10);
        const QStringList faults =
            render_check::save_and_check(PlayThrough::window(), "play_alchemy_page_background.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QVERIFY(keeps_its_background(alchemy));
    }

    // A world announcement scrolls above the trial bar, the dungeon strip and the treasure
    // panel, which are made later and raise themselves.
    void the_marquee_stays_above_the_mode_strips()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        main_game_screen* screen = PlayThrough::screen();
        auto* modes = screen->findChild<main_game_modes*>();
        combat_hud_layer* layer = screen->combat_hud();
        const auto below_the_marquee = [layer](const QWidget* piece) {
            const QObjectList stacked = layer->children();
            return piece->parentWidget() == layer && stacked.indexOf(piece) < stacked.indexOf(layer->marquee());
        };
        play.world->push({{"trial", QJsonObject{{"mode", "foundation"}, {"wave", 1}, {"waves", 3}}}});
        QVERIFY(play.run_until([&] { return modes->trial_bar() && modes->trial_bar()->isVisible(); }));
        QVERIFY(below_the_marquee(modes->trial_bar()));
        play.world->push({{"trial", QJsonObject()}});
        play.world->push({{"dungeon", QJsonObject{{"id", "qinglan_cavern"}, {"name", "青岚秘窟"}, {"wave", 1}}}});
        QVERIFY(play.run_until([&] { return modes->dungeon_hud() && modes->dungeon_hud()->isVisible(); }));
        QVERIFY(below_the_marquee(modes->dungeon_hud()));
        play.world->push_social(
            {{"treasure",
              QJsonObject{
                  {"item", "treasure_map"}, {"map_id", "town"}, {"map_name", "青云镇"}, {"x", 1500}, {"y", 1500}}}});
        QWidget* treasure = screen->treasure()->hud();
        QVERIFY(play.run_until([&] { return treasure->isVisible(); }));
        play.step(10);
        QVERIFY(below_the_marquee(treasure));
        QVERIFY(below_the_marquee(modes->trial_bar()));
    }
};

QTEST_MAIN(PlayScreenWiringPlayTest)
#include "play_screen_wiring_play_test.moc"
