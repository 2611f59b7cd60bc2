/*
 * Turns the play screen into what the guide can read: a set of facts about the moment, and
 * rectangles for controls asked for by name. A name goes through find to _control, which picks the
 * widget from tags, dialog, HUD, side sheet or registered names, and then to _rect_of, which gives
 * its place in screen coordinates. Nothing is cached, so each call reflects the screen as it
 * stands, and a control that can't be seen yields no rectangle.
 */
#include "main_game/guide/guide_screen_scene.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/json_helpers.h"
#include "features/guide/guide_look.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/touch/window_mapping.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>

namespace {

// Indexed by active slot, so the order must follow the slots and the table must cover every index
// below SLOT_COUNT.
const char* const PORTRAIT_SLOTS[] = {"SkillOneButton", "SkillTwoButton", "SkillThreeButton", "SkillFourButton",
                                      "SkillFiveButton"};

// The earliest match in list order wins; an empty list or one with nothing on screen gives
// nullptr.
QWidget* first_on_screen(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (window_mapping::on_screen(control)) return control;
    }
    return nullptr;
}

}  // namespace

guide_screen_scene::guide_screen_scene(main_game_screen* screen) : _screen(screen) {}

QWidget* guide_screen_scene::host() const
{
    return _screen;
}

QWidget* guide_screen_scene::safe_area() const
{
    return _screen->targets().find("SafeArea");
}

FrameClock& guide_screen_scene::clock() const
{
    return _screen->clock();
}

// Without a stream, alive and living_target are not written and keep whatever values the caller
// put in.
void guide_screen_scene::read(guide_facts& facts) const
{
    GameWorldPresenter* world = _screen->presenter();
    const GameWorldStream* stream = world->stream;
    facts.connected = stream && stream->connected();
    if (stream) {
        const WorldEntity own = stream->entities().value(stream->self_id());
        // A missing entity or value counts as alive.
        facts.alive = !own.contains("health_current") || own.health_current() > 0;
        // Only a monster with health left counts, so a targeted player or a corpse leaves
        // living_target false.
        const WorldEntity target = stream->entities().value(own.target_id());
        facts.living_target =
            !own.target_id().isEmpty() && target.kind() == QLatin1String("monster") && target.health_current() > 0;
    }
    facts.dialog_shown = _screen->dialog()->shown();
    facts.landscape = _screen->landscape();
    facts.page = _screen->active_page();
    facts.sheet_shown = _screen->side_sheet() && _screen->side_sheet()->isVisible();
    facts.guide_point = world->guide_screen_position();
    facts.monster_region = world->guide_monster_region();
    facts.enemy_slot = enemy_skill_slot(_screen);
}

// The result is zero-based: with the first match in the third slot it is 2, and -1 means no slot
// qualifies. A skill aimed at enemies but with no profession is passed over.
int guide_screen_scene::enemy_skill_slot(const main_game_screen* screen)
{
    const GameSkillLoadout& loadout = screen->state()->skills();
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) {
        const QJsonObject skill = loadout.catalog().find_skill(loadout.slot("active", index));
        if (json::text(skill, "target") == QLatin1String("enemy") && !json::text(skill, "profession").isEmpty()) {
            return index;
        }
    }
    return -1;
}

std::optional<QRect> guide_screen_scene::find(const QString& name) const
{
    return _rect_of(_control(name));
}

// Special names are tried first and plain registered names last. Most branches return the widget
// without testing that it can be seen; _rect_of makes that test for all of them.
QWidget* guide_screen_scene::_control(const QString& name) const
{
    // The prefix is four characters long, so "tag:skill_slot" searches for the tag "skill_slot".
    if (name.startsWith(QLatin1String("tag:"))) {
        return first_on_screen(guide_targets::tagged(name.mid(4)));
    }
    // The row itself carries no tag: it is reached as the parent of the first slot on screen, and
    // the slot stands in when that parent can't be used.
    if (name == QLatin1String(guide_look::SKILL_SLOT_ROW)) {
        QWidget* slot = first_on_screen(guide_targets::tagged("skill_slot"));
        QWidget* row = slot ? slot->parentWidget() : nullptr;
        return row && window_mapping::on_screen(row) ? row : slot;
    }
    GameNoticeDialog* dialog = _screen->dialog();
    if (name == QLatin1String(guide_look::DIALOG_PANEL)) {
        return dialog->shown() ? dialog->panel() : nullptr;
    }
    if (name == QLatin1String(guide_look::DIALOG_FOCUS)) {
        const auto* content = dynamic_cast<const GameDialogContentProtocol*>(dialog->custom_content());
        // Content that doesn't implement the protocol fails the cast and gives no target, as does
        // a closed dialog.
        return dialog->shown() && content ? content->guide_focus_target() : nullptr;
    }
    landscape_hud_shell* hud = _screen->landscape_hud();
    if (name == QLatin1String(guide_look::TRACKED_QUEST)) return hud->tracked_quest();
    if (name == QLatin1String(guide_look::JOYSTICK)) return hud->joystick();
    if (name == QLatin1String(guide_look::LANDSCAPE_IDLE)) return hud->idle_button();
    side_sheet_shell* sheet = _screen->side_sheet();
    if (name == QLatin1String(guide_look::SHEET_PANEL)) {
        // A sheet without a panel is pointed at as a whole; with no sheet the result is nullptr.
        QWidget* panel = sheet ? sheet->panel() : nullptr;
        return panel ? panel : sheet;
    }
    if (name == QLatin1String(guide_look::SHEET_CLOSE)) return sheet ? sheet->close_button() : nullptr;
    // The same slot has a landscape and a portrait name. Index 0 leads to the HUD's first skill
    // button for one and to "SkillOneButton" for the other.
    for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) {
        if (name == guide_look::skill_button(index, true)) return hud->skill_button(index);
        if (name == guide_look::skill_button(index, false)) return _screen->targets().find(PORTRAIT_SLOTS[index]);
    }
    return _screen->targets().find(name);
}

// Through every scaled holder between the control and the screen.
std::optional<QRect> guide_screen_scene::_rect_of(const QWidget* control) const
{
    if (!control || control->rect().isEmpty() || !window_mapping::on_screen(control)) {
        return std::nullopt;
    }
    // Qt applies the left factor first: control to window, then window back into the screen's own
    // coordinates. The aligned rectangle rounds outward so no edge is cut, and a span from 10.4 to
    // 20.2 becomes 10 to 21.
    const QTransform to_host = window_mapping::to_window(control) * window_mapping::to_window(_screen).inverted();
    return to_host.mapRect(QRectF(control->rect())).toAlignedRect();
}

void guide_screen_scene::set_guide_ring(bool enabled)
{
    _screen->presenter()->set_guide_ring(enabled);
}

void guide_screen_scene::show_tip(const QString& tip)
{
    FloatingTips().show_tip(tip);
}
