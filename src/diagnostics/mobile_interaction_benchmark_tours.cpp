// The tours of the interaction benchmark: menu pages, dialog bodies and the landscape chat.
#include "diagnostics/mobile_interaction_benchmark.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/game_menu_catalog.h"
#include "diagnostics/benchmark_json.h"
#include "diagnostics/stress_snapshot.h"
#include "hud/exploration/exploration_sheet.h"
#include "main_game/main_game_pages.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/pages/game_menu_page.h"

#include <QAbstractButton>
#include <QLayout>
#include <QPushButton>
#include <QSlider>

// Each id is both the key given to the page factory and the first part of the case names, as in
// "market/open". An id without a branch in _page_steps(), here "leaderboards", is still opened,
// given a wallet update and closed.
const QStringList mobile_interaction_benchmark::PAGES{"inventory",  "warehouse", "character",   "enhancement",
                                                      "activities", "market",    "leaderboards"};
// A kind picks the body in make_panel(), serves as the dialog's heading and starts the case names.
// "realm" and "profile" have no branch in _panel_steps(), so they are just opened and closed.
const QStringList mobile_interaction_benchmark::PANELS{"mail",         "settings", "salvage",  "realm",
                                                       "achievements", "titles",   "team",     "profile",
                                                       "atlas",        "item",     "purchase", "listing"};

namespace {

const QStringList CHARACTER_CONTROLS{"AttributesTab", "SkillsTab",          "EquipmentTab",
                                     "RealmButton",   "AchievementsButton", "TitlesButton"};
const QStringList MARKET_TABS{"ShopTab", "StallTab", "BuyTab"};
// These are compared with the buttons' visible captions, so a changed caption drops its step from
// the item tour without a message.
const QStringList ITEM_ACTIONS{"展示", "装备", "入库"};
// These kinds are captured in _panels() in the round whose actor count is SCREENSHOT_ACTORS; other
// rounds take no panel pictures.
const QStringList PICTURE_PANELS{"mail", "settings", "item", "listing"};
constexpr int CHAT_LINES = 60;

}  // namespace

void mobile_interaction_benchmark::_open_page(const QString& id)
{
    // An id the factory does not know leaves current_page as it was and opens nothing.
    GameMenuPage* page = main_game_pages::standard().create(id);
    if (!page) return;
    current_page = page;
    page->set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
    // The window's shape picks the container: wider than high puts the page in the sheet,
    // otherwise it goes into the host's layout. _close_page() has to undo the same choice, and it
    // goes by the sheet's visibility, not by the shape.
    if (width() > height()) {
        sheet->open_page(id, page);
        GameOverlayStack::of(this).restack();
    } else {
        host->layout()->addWidget(page);
        page->show();
    }
    // Both connections are made before configure() and activate(), so a dialog or notice requested
    // during those calls is already heard. They end by themselves when the page or the receiver is
    // destroyed.
    connect(page, &GameMenuPage::content_requested, this,
            [this](const QString& heading, QWidget* content, const QString& close_text) {
                _open_content(heading, content, close_text);
            });
    connect(page, &GameMenuPage::notice_requested, notice, &GameNoticeDialog::open_notice);
    page->configure(state);
    page->activate();
}

void mobile_interaction_benchmark::_close_page()
{
    // The dialog goes first because its content may have come from the page that is about to go.
    _close_dialog();
    if (sheet->isVisible()) {
        sheet->_clear();
        sheet->hide();
    } else if (current_page) {
        // In the host's layout the page is taken out at once but deleted later, from the event
        // loop, so calls still running inside the page can return first. The caller must let the
        // loop turn before it counts the page as gone.
        host->layout()->removeWidget(current_page);
        current_page->deleteLater();
    }
    current_page = nullptr;
}

void mobile_interaction_benchmark::_open_content(const QString& heading, QWidget* content, const QString& close_text)
{
    notice->open_content(heading, content, close_text, true);
}

void mobile_interaction_benchmark::_close_dialog()
{
    if (notice->isVisible()) notice->close_notice();
}

// Presses the whole list in order, whatever state the buttons are in, and leaves open what a press
// opened. _buttons() is the choosier form. The prefix is a reference read again after each wait,
// so the caller must keep the string alive until the task ends.
QCoro::Task<> mobile_interaction_benchmark::_press_each(const QString& prefix,
                                                        const interaction_hooks::Buttons& buttons)
{
    // The benchmark can be destroyed while this coroutine is suspended. The guard lives in the
    // coroutine's own frame, so it can still be read after a wait, and no member may be touched
    // before it has been tested. The other coroutines here follow the same rule.
    QPointer<mobile_interaction_benchmark> self(this);
    // A press can make the page rebuild its row and delete buttons that are still to come. The
    // guarded copies turn null then, and such a button gets an empty caption, so its case is named
    // by the prefix and a slash alone.
    QList<QPointer<QAbstractButton>> held(buttons.cbegin(), buttons.cend());
    for (const QPointer<QAbstractButton>& button : held) {
        const QString caption = button ? button->text() : QString();
        _begin(prefix + '/' + caption, [button] { _click(button); });
        co_await _settle();
        if (!self) co_return;
    }
}

// Presses the buttons a player could press at that moment and closes the dialog after each, so the
// next press starts from the bare page.
QCoro::Task<> mobile_interaction_benchmark::_buttons(const QString& prefix, const interaction_hooks::Buttons& list)
{
    QPointer<mobile_interaction_benchmark> self(this);
    QList<QPointer<QAbstractButton>> held(list.cbegin(), list.cend());
    for (const QPointer<QAbstractButton>& button : held) {
        // The cast gives null for a deleted button, which stops the expression before text() is
        // called. That is why this line may stand above the null test.
        const bool plain = qobject_cast<QPushButton*>(button.data()) && !button->text().isEmpty();
        // The state is read when the button's turn comes, not when the list was made, as an
        // earlier press may have hidden or disabled it. Buttons without a caption are passed over,
        // and so are item slots, even those with one.
        if (!button || !button->isEnabled() || !button->isVisible() || !plain ||
            qobject_cast<GameMenuItemSlot*>(button.data())) {
            continue;
        }
        _begin(prefix + '/' + button->text(), [button] { _click(button); });
        co_await _settle();
        if (!self) co_return;
        _close_dialog();
    }
}

// Takes each page through the same round: open, its own steps, wallet update, close. The steps
// work on current_page, so they must lie between _open_page() and _close_page().
QCoro::Task<> mobile_interaction_benchmark::_pages()
{
    QPointer<mobile_interaction_benchmark> self(this);
    for (const QString& id : PAGES) {
        _begin(id + "/open", [this, id] { _open_page(id); });
        co_await _settle();
        if (!self) co_return;
        co_await _page_steps(id);
        if (!self) co_return;
        // A dialog left by the last step is closed first, so that the wallet update finds the page
        // alone.
        _close_dialog();
        co_await _wallet_update(id);
        if (!self) co_return;
        _close_page();
        // The frame between two pages gives the event loop a turn, in which a page given to
        // deleteLater() can go before the next one is built.
        co_await FrameClock::instance().wait_frames(1);
        if (!self) co_return;
    }
}

QCoro::Task<> mobile_interaction_benchmark::_page_steps(const QString& id)
{
    QPointer<mobile_interaction_benchmark> self(this);
    // The actions capture this guarded pointer by value. If the page is destroyed meanwhile they
    // hand on null instead of a dangling address.
    QPointer<GameMenuPage> page = current_page;
    if (id == "inventory" || id == "warehouse") {
        _begin(id + "/next", [page] { interaction_hooks::bag_turn_page(page, 1); });
        co_await _settle();
        if (!self) co_return;
        _begin(id + "/search", [page] { interaction_hooks::bag_search(page, QStringLiteral("灵")); });
        co_await _settle();
        if (!self) co_return;
        // The empty search text lifts the filter, so the category presses that follow work on the
        // full bag and not on the hits of the search before.
        _begin(id + "/clear_search", [page] { interaction_hooks::bag_search(page, QString()); });
        co_await _settle();
        if (!self) co_return;
        const QString prefix = id + "/category";
        const interaction_hooks::Buttons buttons = interaction_hooks::bag_categories(page);
        co_await _buttons(prefix, buttons);
        if (!self) co_return;
    } else if (id == "character") {
        co_await _character_steps();
        if (!self) co_return;
    } else if (id == "enhancement") {
        _begin("enhancement/bag", [page] { interaction_hooks::workshop_filter(page, false); });
        co_await _settle();
        if (!self) co_return;
        _begin("enhancement/reforge", [page] { interaction_hooks::workshop_mode(page, true); });
        co_await _settle();
        if (!self) co_return;
        // The id is "stress_1", the second gear copy made by stress_snapshot::game(). It exists
        // only if the fixture's bag holds some equipment.
        _begin("enhancement/select", [page] { interaction_hooks::workshop_item(page, stress_snapshot::copy_id(1)); });
        co_await _settle();
        if (!self) co_return;
        _begin("enhancement/upgrade", [page] { interaction_hooks::workshop_mode(page, false); });
        co_await _settle();
        if (!self) co_return;
    } else if (id == "activities") {
        const QString prefix = "activities/hub";
        const interaction_hooks::Buttons buttons = interaction_hooks::activity_hubs(page);
        co_await _buttons(prefix, buttons);
        if (!self) co_return;
        const QString category_prefix = "activities/category";
        // The categories are collected after the hub presses, so the list is the one that belongs
        // to the hub pressed last.
        const interaction_hooks::Buttons categories = interaction_hooks::activity_categories(page);
        co_await _buttons(category_prefix, categories);
        if (!self) co_return;
    } else if (id == "market") {
        co_await _market_steps();
        if (!self) co_return;
    }
}

QCoro::Task<> mobile_interaction_benchmark::_character_steps()
{
    QPointer<mobile_interaction_benchmark> self(this);
    QPointer<GameMenuPage> page = current_page;
    for (const QString& name : CHARACTER_CONTROLS) {
        // The button is looked up inside the action, at the moment of the press, so a control the
        // page has rebuilt since the last step is found anew. The case name keeps the percent
        // sign, as in "character/%SkillsTab".
        _begin("character/%" + name, [page, name] { _click(interaction_hooks::named_button(page, name)); });
        co_await _settle();
        if (!self) co_return;
        _close_dialog();
    }
    // The loop pressed other controls after "SkillsTab", so the skills view is brought back before
    // its tabs are collected. This press is no case of its own.
    _click(interaction_hooks::named_button(page, "SkillsTab"));
    const QString prefix = "skills";
    const interaction_hooks::Buttons buttons = interaction_hooks::skill_tabs(page);
    co_await _press_each(prefix, buttons);
    if (!self) co_return;
    _begin("skills/detail", [page] { interaction_hooks::skill_details(page, QStringLiteral("tf_fire")); });
    co_await _settle();
    if (!self) co_return;
    _close_dialog();
}

QCoro::Task<> mobile_interaction_benchmark::_market_steps()
{
    QPointer<mobile_interaction_benchmark> self(this);
    QPointer<GameMenuPage> page = current_page;
    for (const QString& name : MARKET_TABS) {
        _begin("market/%" + name, [page, name] { _click(interaction_hooks::named_button(page, name)); });
        co_await _settle();
        if (!self) co_return;
    }
    _begin("market/spirit", [page] { interaction_hooks::market_currency(page, QStringLiteral("spirit")); });
    co_await _settle();
    if (!self) co_return;
    // The second opening shows the form the first one made.
    _begin("market/listing_form", [page] { interaction_hooks::market_listing_form(page); });
    co_await _settle();
    if (!self) co_return;
    _close_dialog();
    _begin("market/listing_form_again", [page] { interaction_hooks::market_listing_form(page); });
    co_await _settle();
    if (!self) co_return;
    const QString picture = QStringLiteral("market");
    // Nothing of this object is used after the wait, so no guard test follows; the caller makes
    // its own.
    if (actors == SCREENSHOT_ACTORS) co_await _capture(picture);
}

// Only the wallet differs, so the open page redraws as after a real change of it.
QCoro::Task<> mobile_interaction_benchmark::_wallet_update(const QString& id)
{
    // Starts from the state's present game, not from the fixture, so that nothing but the coins
    // changes: 1000 coins become 1001.
    QJsonObject game = state->game.to_json();
    game.insert("coins", checked_number::add(checked_number::whole_of(game.value("coins"), 0), 1));
    // The hashes are worked out before the case begins and do not count in it, while
    // GameSnapshot::from_json() runs inside the action and does. As each section is hashed by
    // itself, "coins" is the one hash that changes with the new amount.
    const QJsonObject hashes = stress_snapshot::section_hashes(game);
    _begin(id + "/wallet_update",
           [this, game, hashes] { state->apply_game_snapshot(GameSnapshot::from_json(game), hashes); });
    co_await _settle();
}

QCoro::Task<> mobile_interaction_benchmark::_panels()
{
    QPointer<mobile_interaction_benchmark> self(this);
    // Built once for all kinds. The open action captures it by reference, which holds because the
    // coroutine's frame keeps it through the waits.
    const interaction_hooks::Inputs inputs{state, catalog, _settings, json::object(fixture, "character"), _map};
    for (const QString& kind : PANELS) {
        QPointer<QWidget> body;
        // The action also writes to body by reference, so it has to run before this turn of the
        // loop ends. If make_panel() gives no widget, no dialog is opened and body stays null.
        _begin(kind + "/open", [this, kind, &inputs, &body] {
            body = interaction_hooks::make_panel(kind, inputs);
            if (body) _open_content(kind, body);
        });
        co_await _settle();
        if (!self) co_return;
        co_await _panel_steps(kind, body);
        if (!self) co_return;
        // The picture comes after the steps, so it shows the panel in the state they left it in,
        // not as it was first opened.
        if (actors == SCREENSHOT_ACTORS && PICTURE_PANELS.contains(kind)) co_await _capture(kind);
        if (!self) co_return;
        co_await _close_panel(kind, body);
        if (!self) co_return;
    }
}

QCoro::Task<> mobile_interaction_benchmark::_panel_steps(const QString& kind, QWidget* body)
{
    QPointer<mobile_interaction_benchmark> self(this);
    // The body belongs to the open dialog and can vanish during a wait. The actions therefore
    // capture this guarded pointer and not the raw parameter.
    QPointer<QWidget> held(body);
    if (kind == "mail") {
        _begin("mail/1000_attachments", [held] { interaction_hooks::mail_open(held, stress_snapshot::MAIL_ID, true); });
        co_await _settle();
        if (!self) co_return;
        _begin("mail/next_attachments", [held] { interaction_hooks::mail_turn_attachments(held, 1); });
        co_await _settle();
        if (!self) co_return;
        _begin("mail/claim_intent", [held] {
            for (QAbstractButton* button : interaction_hooks::panel_buttons(held, "claim")) _click(button);
        });
        co_await _settle();
        if (!self) co_return;
        // The gear copies come first in the stress bag, so index 1 is "stress_1" when the fixture
        // has equipment. With fewer than two items the lookup gives an empty object.
        QJsonObject gear = state->game.array("items").at(1).toObject();
        _begin("mail/attachment_detail", [held, gear] { interaction_hooks::mail_show_attachment(held, gear); });
        co_await _settle();
        if (!self) co_return;
        interaction_hooks::mail_close_attachment(held);
    } else if (kind == "settings") {
        co_await _settings_steps(body);
        if (!self) co_return;
    } else if (kind == "salvage") {
        const QString prefix = "salvage";
        const interaction_hooks::Buttons buttons = interaction_hooks::panel_buttons(held, "tabs");
        co_await _press_each(prefix, buttons);
        if (!self) co_return;
        // The rank is set before the quick selection is pressed and outside any case, so the
        // selection is measured with the rank already in place.
        interaction_hooks::salvage_rank(held, 2);
        const interaction_hooks::Buttons quick = interaction_hooks::panel_buttons(held, "quick");
        _begin("salvage/quick_select", [quick] { _click(quick.value(0)); });
        co_await _settle();
        if (!self) co_return;
        // One button is pressed in two cases, first for the confirmation and then for the
        // submission, so the order of the two matters. On an empty list value(0) gives null
        // instead of reading past the end.
        const QPointer<QAbstractButton> confirm = interaction_hooks::panel_buttons(held, "confirm").value(0);
        _begin("salvage/confirmation", [confirm] { _click(confirm); });
        co_await _settle();
        if (!self) co_return;
        _begin("salvage/submit_intent", [confirm] { _click(confirm); });
        co_await _settle();
        if (!self) co_return;
    } else if (kind == "achievements" || kind == "titles") {
        const interaction_hooks::Buttons buttons = interaction_hooks::panel_buttons(held, "tabs");
        co_await _press_each(kind, buttons);
        if (!self) co_return;
    } else if (kind == "team") {
        const QString prefix = "team";
        const interaction_hooks::Buttons buttons = interaction_hooks::panel_buttons(held, "tabs");
        co_await _press_each(prefix, buttons);
        if (!self) co_return;
        // Pressing the tabs in turn ends on the last one. The first is selected again before the
        // main action's buttons are collected, so that they are those of tab 0.
        interaction_hooks::team_select_tab(held, 0);
        const interaction_hooks::Buttons main = interaction_hooks::panel_buttons(held, "main_action");
        _begin("team/create_intent", [main] { _click(main.value(0)); });
        co_await _settle();
        if (!self) co_return;
    } else if (kind == "purchase") {
        _begin("purchase/quantity_dialog", [held] { interaction_hooks::purchase_quantity(held); });
        co_await _settle();
        if (!self) co_return;
        _begin("purchase/confirm_intent", [held] { interaction_hooks::purchase_confirm(held); });
        co_await _settle();
        if (!self) co_return;
    } else if (kind == "item") {
        for (QAbstractButton* button : interaction_hooks::panel_buttons(held, "actions")) {
            const QPointer<QAbstractButton> action(button);
            if (ITEM_ACTIONS.contains(button->text())) {
                _begin("item/" + button->text(), [action] { _click(action); });
                co_await _settle();
                if (!self) co_return;
            }
        }
    } else if (kind == "listing") {
        _begin("listing/next", [held] { interaction_hooks::listing_turn_page(held, 1); });
        co_await _settle();
        if (!self) co_return;
        // The callback must be in place before listing_confirm() runs. It notes the id, quantity
        // and price of the confirmed listing as an entry of intents, with "list" as its kind.
        interaction_hooks::on_listing(held, [this](const QString& id, qint64 quantity, qint64 price) {
            intents.append(QJsonObject{{"kind", "list"}, {"id", id}, {"quantity", quantity}, {"price", price}});
        });
        _begin("listing/submit_intent", [held] { interaction_hooks::listing_confirm(held); });
        co_await _settle();
        if (!self) co_return;
    } else if (kind == "atlas") {
        const interaction_hooks::Buttons world_button = interaction_hooks::panel_buttons(held, "world");
        _begin("atlas/world", [world_button] { _click(world_button.value(0)); });
        co_await _settle();
        if (!self) co_return;
    }
}

// The fps switch is pressed twice so that it ends as it began; the font size stays at 18 in
// the benchmark's own settings file.
QCoro::Task<> mobile_interaction_benchmark::_settings_steps(QWidget* body)
{
    QPointer<mobile_interaction_benchmark> self(this);
    QPointer<QWidget> held(body);
    const QString prefix = "settings";
    const interaction_hooks::Buttons buttons = interaction_hooks::panel_buttons(held, "tabs");
    co_await _press_each(prefix, buttons);
    if (!self) co_return;
    // The tab presses above end on the last tab, so the tab at index 3 is selected before the
    // switch is looked up; index 4 follows in the same way for the slider.
    interaction_hooks::settings_select(held, 3);
    const QPointer<QAbstractButton> fps = interaction_hooks::settings_switch(held, "show_fps");
    _begin("settings/fps_toggle", [fps] { _click(fps); });
    co_await _settle();
    if (!self) co_return;
    // This press comes after the measured one has settled and puts the switch back without a case
    // of its own.
    _click(fps);
    interaction_hooks::settings_select(held, 4);
    const QPointer<QSlider> font = interaction_hooks::settings_slider(held, "chat_font_size");
    _begin("settings/chat_font", [font] {
        // A slider keeps values within its range and signals only a real change, so setting 18 on
        // one that already stands at 18 sets off no new work.
        if (font) font->setValue(18);
    });
    co_await _settle();
}

QCoro::Task<> mobile_interaction_benchmark::_close_panel(const QString& kind, QWidget* body)
{
    // Taken before the dialog closes, so that it can tell afterwards whether the body was deleted.
    QPointer<QWidget> held(body);
    const double start = benchmark_json::now_us();
    notice->close_notice();
    QPointer<mobile_interaction_benchmark> self(this);
    co_await FrameClock::instance().wait_frames(1);
    if (!self) co_return;
    // The time runs from before close_notice() to after one waited frame, so it includes that
    // frame; 12500 us are written as 12.5 ms. "released" is true when the body is gone by then,
    // and also when none was ever made.
    _record({{"case", kind + "/close"},
             {"actors", actors},
             {"released", held.isNull()},
             {"elapsed_ms", (benchmark_json::now_us() - start) / 1000.0}});
}

QCoro::Task<> mobile_interaction_benchmark::_chat()
{
    QPointer<mobile_interaction_benchmark> self(this);
    _begin("chat/drawer", [this] {
        sheet->open_chat(exploration_sheet::DEFAULT_CHANNEL, QStringLiteral("测试草稿"));
        GameOverlayStack::of(this).restack();
    });
    co_await _settle();
    if (!self) co_return;
    QStringList lines;
    // The 60 lines, numbered 0 to 59, are built before the case begins, so "chat/history" covers
    // handing them to the sheet and not making the text.
    for (int i = 0; i < CHAT_LINES; ++i) lines << QStringLiteral("[系统] 多人场景聊天测试%1").arg(i);
    _begin("chat/history", [this, lines] { sheet->update_chat(lines, exploration_sheet::DEFAULT_CHANNEL); });
    co_await _settle();
    if (!self) co_return;
    const QString picture = QStringLiteral("chat");
    co_await _capture(picture);
    if (!self) co_return;
    // The sheet must not stay visible: _close_page() takes a visible sheet as the sign that the
    // page is in it.
    sheet->_clear();
    sheet->hide();
}
