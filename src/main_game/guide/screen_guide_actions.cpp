/*
 * Carries out the guide's actions by handing them to the play screen's navigation, dialogs, state
 * and world stream. Opening and leaving pages differs by orientation: landscape goes through
 * feature routes and the side sheet, portrait through pages and tabs. Where a page must also
 * highlight something, it is opened first and then looked up among the widgets on screen.
 */
#include "main_game/guide/screen_guide_actions.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "features/character/character_page.h"
#include "features/inventory/inventory_page.h"
#include "features/inventory/item_detail_view.h"
#include "features/skills/skill_panel.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/quest_presenter_hook.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/touch/window_mapping.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>
#include <QPointer>

screen_guide_actions::screen_guide_actions(main_game_screen* screen, quest_presenter_hook* quests)
    : _screen(screen), _quests(quests)
{
}

bool screen_guide_actions::landscape() const
{
    return _screen->landscape();
}

void screen_guide_actions::close_dialog()
{
    if (_screen->dialog()->shown()) {
        _screen->dialog()->close_notice();
    }
}

void screen_guide_actions::send_intent(const QJsonObject& intent)
{
    Q_EMIT _screen->state()->game_requested(intent);
}

void screen_guide_actions::show_skill_status()
{
    // The combat status, or the profession chooser while the character has none.
    _screen->dialogs()->show_skill_status();
}

void screen_guide_actions::open_mailbox()
{
    _screen->dialogs()->show_mail();
}

void screen_guide_actions::open_bag_on_weapon()
{
    if (landscape()) {
        _screen->navigation()->route_feature("inventory");
    } else {
        _screen->open_page("inventory");
    }
    // Several bag pages may exist under the screen, hidden ones included. The on-screen test runs
    // after the opening above, so it picks the page the player now sees.
    for (inventory_page* page : _screen->findChildren<inventory_page*>()) {
        if (window_mapping::on_screen(page)) {
            page->guide_weapon();
        }
    }
}

// The card holds its own copy of the record, apart from the snapshot it came from.
void screen_guide_actions::open_weapon_card(const QJsonObject& item)
{
    auto* card = new item_detail_view;
    card->item = item;
    card->state = _screen->state();
    QPointer<main_game_screen> screen(_screen);
    // The screen is also the connection's context, so Qt drops this handler when the screen is
    // destroyed.
    QObject::connect(card, &item_detail_view::enhancement_requested, _screen, [screen](const QString& gear_id) {
        if (!screen) return;
        // The gear id is stored before the page opens, so it is already in the state when the
        // enhancement page comes up.
        screen->state()->enhancement_target_id = gear_id;
        if (screen->landscape()) screen->input()->leave_fullscreen();
        screen->open_page("enhancement");
    });
    _screen->dialog()->open_content(WEAPON_CARD_TITLE, card, QString(), true);
}

void screen_guide_actions::open_skills()
{
    if (landscape()) {
        _screen->navigation()->route_feature("skills");
    } else {
        _screen->navigation()->show_page_tab("character", character_page::SKILLS_TAB);
    }
    // Panels are found through the guide's view group, so a skill panel that hasn't joined it is
    // not reached. The cast skips the group's other members.
    for (QObject* member : GameViewGroups::members(guide_targets::GROUP)) {
        auto* panel = qobject_cast<skill_panel*>(member);
        if (panel && window_mapping::on_screen(panel)) {
            panel->guide_configuration();
        }
    }
}

// In landscape, dismissing the side sheet is enough and a missing sheet means nothing to do; in
// portrait the world is a page of its own.
void screen_guide_actions::back_to_field()
{
    if (landscape()) {
        if (side_sheet_shell* sheet = _screen->side_sheet()) sheet->dismiss();
    } else {
        _screen->open_page("world");
    }
}

QPointF screen_guide_actions::guide_screen_position() const
{
    return _screen->presenter()->guide_screen_position();
}

std::optional<QPointF> screen_guide_actions::guide_point() const
{
    const GameWorldStream* stream = _screen->presenter()->stream;
    // With no stream the value is undefined, which is not an object, so it ends in nullopt just
    // like a map without a target.
    const QJsonValue target = stream ? stream->map_data().value("guide_target") : QJsonValue();
    if (!target.isObject()) {
        return std::nullopt;
    }
    return QPointF(json::number(target.toObject(), "x"), json::number(target.toObject(), "y"));
}

// Without a stream the request is dropped.
void screen_guide_actions::walk_to(QPointF point)
{
    if (GameWorldStream* stream = _screen->presenter()->stream) {
        stream->move_to(point);
    }
}

void screen_guide_actions::show_tip(const QString& tip)
{
    FloatingTips().show_tip(tip);
}

void screen_guide_actions::open_quest_dialog()
{
    _quests->open();
}
