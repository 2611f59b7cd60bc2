/*
 * Lets diagnostic code operate game pages and panels from plain base pointers: make_panel builds a
 * panel from shared inputs, some functions hand out buttons, switches and sliders, and others call
 * a page's own handlers directly. Concrete classes are reached with qobject_cast, so a null widget
 * or one of another class gives an empty list or a null pointer, or the call does nothing. Panel
 * kinds, button roles and control keys are plain strings that must match exactly.
 */
#include "diagnostics/interaction_hooks.h"

#include "client/state/game_player_state.h"
#include "data/game_menu_catalog.h"
#include "features/activities/activities_page.h"
#include "features/character/character_page.h"
#include "features/collection/collection_panel.h"
#include "features/cultivation/realm_panel.h"
#include "features/equipment/enhancement_page.h"
#include "features/equipment/salvage_panel.h"
#include "features/inventory/inventory_page.h"
#include "features/inventory/inventory_page_layout.h"
#include "features/inventory/item_detail_view.h"
#include "features/mail/mail_panel.h"
#include "features/market/listing_form.h"
#include "features/market/market_page.h"
#include "features/market/purchase_detail.h"
#include "features/settings/settings_panel.h"
#include "features/skills/skill_panel.h"
#include "features/social/public_profile.h"
#include "features/social/team_management_page.h"
#include "world/atlas/map_atlas_panel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Accepts a list of any button subclass; appending converts each pointer to QAbstractButton, and
// the order is kept.
template <typename List>
interaction_hooks::Buttons buttons_of(const List& list)
{
    interaction_hooks::Buttons buttons;
    for (auto* button : list) buttons.append(button);
    return buttons;
}

// A null button gives an empty list rather than a list holding null, so callers can loop without
// checking entries.
interaction_hooks::Buttons one(QAbstractButton* button)
{
    return button ? interaction_hooks::Buttons{button} : interaction_hooks::Buttons{};
}

// The skill panel lives inside the character page, so the skill functions take that page. The
// result may be null and is checked by each caller.
skill_panel* skills_of(GameMenuPage* character)
{
    auto* page = qobject_cast<character_page*>(character);
    return page ? page->skills() : nullptr;
}

// The buttons of a column in the order its layout shows them.
interaction_hooks::Buttons laid_out_buttons(QWidget* column)
{
    interaction_hooks::Buttons buttons;
    QLayout* layout = column ? column->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Spacers and nested layouts have no widget(), and qobject_cast turns that null into null,
        // so they are skipped; buttons inside a nested layout are not collected.
        if (auto* button = qobject_cast<QAbstractButton*>(layout->itemAt(i)->widget())) buttons.append(button);
    }
    return buttons;
}

}  // namespace

void interaction_hooks::bag_turn_page(GameMenuPage* page, int direction)
{
    if (auto* bag = qobject_cast<inventory_page*>(page)) bag->_change_page(direction);
}

void interaction_hooks::bag_search(GameMenuPage* page, const QString& text)
{
    auto* bag = qobject_cast<inventory_page*>(page);
    if (!bag) return;
    if (QLineEdit* box = bag->controls().search) {
        // setText would emit the box's change signals, and a connected slot could then run the
        // search in addition to the direct call below. The blocker ends with this block, so
        // signals work again before that call.
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
    // Runs even when the page has no search box, because the text is passed on directly.
    bag->_on_search_changed(text);
}

interaction_hooks::Buttons interaction_hooks::bag_categories(GameMenuPage* page)
{
    auto* bag = qobject_cast<inventory_page*>(page);
    return bag ? buttons_of(bag->_category_buttons) : Buttons{};
}

QAbstractButton* interaction_hooks::named_button(QWidget* page, const QString& name)
{
    // findChild searches the whole subtree by object name, so the button may sit at any depth;
    // null when no button has that name.
    return page ? page->findChild<QAbstractButton*>(name) : nullptr;
}

interaction_hooks::Buttons interaction_hooks::skill_tabs(GameMenuPage* character)
{
    skill_panel* panel = skills_of(character);
    return panel ? buttons_of(panel->_tabs()) : Buttons{};
}

void interaction_hooks::skill_details(GameMenuPage* character, const QString& skill_id)
{
    // Calls the panel's handler with the id itself, so no button for that skill has to be found
    // first.
    if (skill_panel* panel = skills_of(character)) panel->_show_details(skill_id);
}

void interaction_hooks::workshop_filter(GameMenuPage* page, bool equipped_only)
{
    // The workshop functions call the selection handlers with explicit values, so the outcome does
    // not depend on which button was pressed before.
    if (auto* workshop = qobject_cast<enhancement_page*>(page)) workshop->_select_filter(equipped_only);
}

void interaction_hooks::workshop_mode(GameMenuPage* page, bool reforge)
{
    if (auto* workshop = qobject_cast<enhancement_page*>(page)) workshop->_select_mode(reforge);
}

void interaction_hooks::workshop_item(GameMenuPage* page, const QString& id)
{
    if (auto* workshop = qobject_cast<enhancement_page*>(page)) workshop->_select_item(id);
}

interaction_hooks::Buttons interaction_hooks::activity_hubs(GameMenuPage* page)
{
    auto* activities = qobject_cast<activities_page*>(page);
    // Returns the page's own button list; the buttons still belong to the page and must not be
    // deleted by the caller.
    return activities ? activities->_hub_buttons : Buttons{};
}

interaction_hooks::Buttons interaction_hooks::activity_categories(GameMenuPage* page)
{
    auto* activities = qobject_cast<activities_page*>(page);
    return activities ? activities->_category_buttons : Buttons{};
}

void interaction_hooks::market_currency(GameMenuPage* page, const QString& currency)
{
    if (auto* market = qobject_cast<market_page*>(page)) market->_select_shop_currency(currency);
}

void interaction_hooks::market_listing_form(GameMenuPage* page)
{
    if (auto* market = qobject_cast<market_page*>(page)) market->_show_listing_form();
}

// Builds the panel for a kind and fills it from `inputs`. No parent is passed to the new widget,
// so the caller has to give it one or delete it. An unknown kind returns null.
QWidget* interaction_hooks::make_panel(const QString& kind, const Inputs& inputs)
{
    if (kind == "settings") {
        settings_panel::Setup setup;
        setup.settings = inputs.settings;
        setup.state = inputs.state;
        return new settings_panel(std::move(setup));
    }
    if (kind == "salvage") {
        auto* body = new salvage_panel;
        body->state = inputs.state;
        body->catalog = inputs.catalog;
        return body;
    }
    if (kind == "realm") {
        auto* body = new realm_panel;
        body->setup(inputs.state);
        return body;
    }
    // One class serves both kinds; the flag handed to setup is true for "titles" and false for
    // "achievements".
    if (kind == "achievements" || kind == "titles") {
        auto* body = new collection_panel;
        body->setup(inputs.state, kind == "titles");
        return body;
    }
    if (kind == "profile") {
        auto* body = new public_profile;
        body->profile = inputs.character;
        return body;
    }
    if (kind == "atlas") {
        auto* body = new map_atlas_panel;
        body->map_data = inputs.map;
        return body;
    }
    if (kind == "item" || kind == "purchase") {
        // The second entries: the gear copy "stress_1" and the second offer.
        auto* offer = kind == "purchase" ? new purchase_detail : nullptr;
        // purchase_detail derives from item_detail_view, so the shared fields below are set
        // through the base pointer for both kinds.
        item_detail_view* body = offer ? offer : new item_detail_view;
        // These two kinds read inputs.state right here, so it must be set. With fewer than two
        // entries, at(1) is undefined and toObject() turns it into an empty object.
        if (offer)
            offer->offer = inputs.state->game.array("offers").at(1).toObject();
        else
            body->item = inputs.state->game.array("items").at(1).toObject();
        body->state = inputs.state;
        body->catalog = inputs.catalog;
        return body;
    }
    if (kind == "listing") {
        auto* body = new listing_form;
        body->catalog = inputs.catalog;
        return body;
    }
    if (kind == "mail") {
        // Without a session the mailbox runs in its local mode, on the snapshot's mail.
        auto* body = new mail_panel;
        body->state = inputs.state;
        return body;
    }
    if (kind == "team") {
        auto* body = new team_management_page;
        body->state = inputs.state;
        return body;
    }
    // Reached when no kind matched; callers have to test for null before using the panel.
    return nullptr;
}

// Tries the panel classes in turn and picks the buttons by role. The same role may exist on
// several panels: "tabs" works for settings, salvage, collection and team. A role the panel does
// not have runs through to the empty list at the end.
interaction_hooks::Buttons interaction_hooks::panel_buttons(QWidget* body, const QString& role)
{
    if (auto* settings = qobject_cast<settings_panel*>(body); settings && role == "tabs") {
        return buttons_of(settings->tabs());
    }
    if (auto* salvage = qobject_cast<salvage_panel*>(body)) {
        if (role == "tabs") return buttons_of(salvage->_tabs);
        if (role == "quick") return one(salvage->_quick);
        if (role == "confirm") return one(salvage->_confirm);
    }
    if (auto* collection = qobject_cast<collection_panel*>(body); collection && role == "tabs") {
        return buttons_of(collection->_tabs);
    }
    if (auto* mail = qobject_cast<mail_panel*>(body); mail && role == "claim") return one(mail->_claim);
    if (auto* team = qobject_cast<team_management_page*>(body)) {
        if (role == "tabs") return buttons_of(team->_tabs);
        if (role == "main_action") return one(team->_main_action);
    }
    if (auto* atlas = qobject_cast<map_atlas_panel*>(body); atlas && role == "world") {
        return one(atlas->world_toggle());
    }
    // This also matches a purchase_detail, so "actions" works for bodies built as "item" and as
    // "purchase".
    if (auto* card = qobject_cast<item_detail_view*>(body); card && role == "actions") {
        // Read from the layout at the time of the call, so the list has to be fetched again after
        // the card rebuilds its column.
        return laid_out_buttons(card->actions_column());
    }
    return {};
}

QAbstractButton* interaction_hooks::settings_switch(QWidget* body, const QString& key)
{
    auto* settings = qobject_cast<settings_panel*>(body);
    // The second cast checks the control's type: a key that belongs to a slider gives null here,
    // since QSlider is not a QAbstractButton.
    return settings ? qobject_cast<QAbstractButton*>(settings->controls().value(key)) : nullptr;
}

QSlider* interaction_hooks::settings_slider(QWidget* body, const QString& key)
{
    auto* settings = qobject_cast<settings_panel*>(body);
    // The counterpart of settings_switch: the key of a button gives null.
    return settings ? qobject_cast<QSlider*>(settings->controls().value(key)) : nullptr;
}

void interaction_hooks::settings_select(QWidget* body, int index)
{
    // Takes a position rather than a button, unlike the "tabs" role of panel_buttons.
    if (auto* settings = qobject_cast<settings_panel*>(body)) settings->_select(index);
}

void interaction_hooks::salvage_rank(QWidget* body, int rank)
{
    if (auto* salvage = qobject_cast<salvage_panel*>(body)) salvage->_select_rank(rank);
}

void interaction_hooks::team_select_tab(QWidget* body, int index)
{
    if (auto* team = qobject_cast<team_management_page*>(body)) team->select_tab(index);
}

void interaction_hooks::purchase_quantity(QWidget* body)
{
    // Casts to the derived class, so a plain item card, which panel_buttons accepts for "actions",
    // is ignored here.
    if (auto* card = qobject_cast<purchase_detail*>(body)) card->_open_purchase();
}

void interaction_hooks::purchase_confirm(QWidget* body)
{
    // Calls the confirm handler directly and does not open the purchase step itself; that is
    // purchase_quantity's part.
    if (auto* card = qobject_cast<purchase_detail*>(body)) card->_batch_confirm_pressed();
}

void interaction_hooks::listing_turn_page(QWidget* body, int delta)
{
    // `delta` is a relative step handed on unchanged; any limit on the page is left to the form.
    if (auto* form = qobject_cast<listing_form*>(body)) form->_turn_page(delta);
}

void interaction_hooks::listing_confirm(QWidget* body)
{
    if (auto* form = qobject_cast<listing_form*>(body)) form->_confirm();
}

void interaction_hooks::on_listing(QWidget* body, std::function<void(const QString&, qint64, qint64)> listener)
{
    if (auto* form = qobject_cast<listing_form*>(body)) {
        // The form is both sender and context object, so the connection ends when the form is
        // destroyed; whatever the listener captures must live until then. Each call adds another
        // connection, so registering twice reports a listing twice. For another kind of body the
        // listener is dropped.
        QObject::connect(form, &listing_form::listing_requested, form, std::move(listener));
    }
}

void interaction_hooks::mail_open(QWidget* body, const QString& id, bool read)
{
    // The caller supplies the read flag along with the id; it is not looked up in the mailbox
    // here.
    if (auto* mail = qobject_cast<mail_panel*>(body)) mail->_open(id, read);
}

void interaction_hooks::mail_turn_attachments(QWidget* body, int delta)
{
    if (auto* mail = qobject_cast<mail_panel*>(body)) mail->_turn_attachment_page(delta);
}

void interaction_hooks::mail_show_attachment(QWidget* body, const QJsonObject& item)
{
    // Takes the item object itself, so the attachment need not be on the page of attachments now
    // shown.
    if (auto* mail = qobject_cast<mail_panel*>(body)) mail->_show_attachment(item);
}

void interaction_hooks::mail_close_attachment(QWidget* body)
{
    // Closes through the panel's own handler, the counterpart of mail_show_attachment.
    if (auto* mail = qobject_cast<mail_panel*>(body)) mail->_close_attachment();
}
