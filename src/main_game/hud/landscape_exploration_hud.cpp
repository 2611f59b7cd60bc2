/*
 * Puts the exploration controls behind the landscape HUD interface. State from the screen flows
 * down into the controls or straight into their skill cluster, joystick, menu bar or map label,
 * and touch events flow up as the shell's signals. The controls also report the region where they
 * take input, which becomes this widget's mask so that the rest of the battle frame stays
 * reachable. Queries such as the joystick direction or the target place are answered from the
 * controls at the time of the call.
 */
#include "main_game/hud/landscape_exploration_hud.h"

#include "client/world_stream/world_entity.h"
#include "core/frame_clock.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_menu_bar.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/touch/game_virtual_joystick.h"
#include "main_game/main_game_screen.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/kit/pass_through_layer.h"
#include "ui/text/hud_text.h"

landscape_exploration_hud::landscape_exploration_hud(FrameClock& clock, QWidget* parent)
    : landscape_hud_shell(parent, without_stand_in{})
{
    setObjectName("LandscapeHud");
    if (parent != nullptr) GameResizeHook::fill(this, 0);
    // Being a child, the controls live as long as this widget, which is why the methods below use
    // the pointer without a null test.
    _controls = new GameExplorationControls(clock, this);
    // The shell covers the whole battle frame: it takes the pointer only where the controls
    // do, so a tap on the open map walks, attacks or talks to an NPC.
    connect(_controls, &GameExplorationControls::input_region_changed, this, [this](const QRegion& region) {
        // The region arrives in the controls' coordinates, while a mask is read in this widget's,
        // hence the shift. With the controls at (10, 0), a button starting at x 20 would need its
        // mask at x 30. The mask cuts off painting as well as the pointer, so a region that leaves
        // out a visible control would also make it vanish.
        setMask(region.translated(_controls->pos()));
        // The mask is set before the enclosing layer refits, so the layer works with the new
        // shape. A parent of another type gets no such call.
        if (auto* frame = qobject_cast<pass_through_layer*>(parentWidget())) {
            frame->refit();
        }
    });
    // The connections need the controls as their sender, so this comes after their creation.
    _forward_events();
}

std::function<landscape_hud_shell*(QWidget* parent)> landscape_exploration_hud::factory()
{
    return [](QWidget* parent) -> landscape_hud_shell* {
        QWidget* holder = parent;
        while (holder != nullptr && qobject_cast<main_game_screen*>(holder) == nullptr) holder = holder->parentWidget();
        // The loop ends at the nearest play screen, the parent itself included, or at null. A null
        // holder casts to null, which selects the global clock in the next step.
        auto* screen = qobject_cast<main_game_screen*>(holder);
        return new landscape_exploration_hud(screen ? screen->clock() : FrameClock::instance(), parent);
    };
}

// The controls' attack, auto-battle, potion and switch buttons keep their own event names;
// a skill used without drag aim arrives as an aim that finishes at once, so the shell's
// plain press events for skills and the dodge are not raised from here.
void landscape_exploration_hud::_forward_events()
{
    using Controls = GameExplorationControls;
    using Shell = landscape_hud_shell;
    // Each connection joins two signals directly, so arguments pass through unchanged. Their
    // parameter lists have to stay compatible: a mismatch between controls and shell fails at
    // compile time.
    connect(_controls, &Controls::map_requested, this, &Shell::map_requested);
    connect(_controls, &Controls::exit_requested, this, &Shell::exit_requested);
    connect(_controls, &Controls::feature_requested, this, &Shell::feature_requested);
    connect(_controls, &Controls::character_requested, this, &Shell::character_requested);
    connect(_controls, &Controls::status_requested, this, &Shell::status_requested);
    connect(_controls, &Controls::chat_expanded, this, &Shell::chat_expanded);
    // From here to the potion event the names change from requested to pressed, so a search for
    // the shell's name won't find the control's signal.
    connect(_controls, &Controls::attack_requested, this, &Shell::attack_pressed);
    connect(_controls, &Controls::idle_requested, this, &Shell::idle_pressed);
    connect(_controls, &Controls::target_switch_requested, this, &Shell::target_switch_pressed);
    connect(_controls, &Controls::potion_requested, this, &Shell::potion_pressed);
    // A skill aim has three stages and all are passed on. The dodge below has two, changed and
    // finished, so a listener can't count on a start event for it.
    connect(_controls, &Controls::skill_aim_started, this, &Shell::skill_aim_started);
    connect(_controls, &Controls::skill_aim_changed, this, &Shell::skill_aim_changed);
    connect(_controls, &Controls::skill_aim_finished, this, &Shell::skill_aim_finished);
    connect(_controls, &Controls::dodge_aim_changed, this, &Shell::dodge_aim_changed);
    connect(_controls, &Controls::dodge_aim_finished, this, &Shell::dodge_aim_finished);
}

QWidget* landscape_exploration_hud::idle_button() const
{
    return _controls->idle_button();
}

QWidget* landscape_exploration_hud::tracked_quest() const
{
    return _controls->tracked_quest();
}

QWidget* landscape_exploration_hud::joystick() const
{
    // The stick goes out as a plain QWidget; its state is meant to be reached through the joystick
    // methods further down.
    return _controls->joystick();
}

QWidget* landscape_exploration_hud::skill_cluster() const
{
    return _controls->skill_cluster();
}

// The controls fill this widget from its corner, so their rectangles are already ours.
QRect landscape_exploration_hud::target_rect() const
{
    return _controls->target_rect();
}

QRect landscape_exploration_hud::announcement_rect() const
{
    return _controls->announcement_rect();
}

QPoint landscape_exploration_hud::info_position() const
{
    return _controls->info_position();
}

circular_minimap* landscape_exploration_hud::minimap() const
{
    return _controls->minimap();
}

QWidget* landscape_exploration_hud::combat_mode_host() const
{
    // In landscape mode the PvP button of the combat HUD layer lives in this widget, and the buff
    // strip in buff_host(). Both belong to the controls, so what is placed in them shares their
    // lifetime.
    return _controls->combat_mode_host();
}

QWidget* landscape_exploration_hud::buff_host() const
{
    return _controls->buff_host();
}

void landscape_exploration_hud::update_character(const WorldEntity& own, const QString& name, const QString& realm)
{
    _controls->update_character(own, name, realm);
}

void landscape_exploration_hud::update_map(const QJsonObject& map, const QJsonObject& position)
{
    _controls->update_map(map, position);
}

void landscape_exploration_hud::update_minimap(const QJsonObject& map, const WorldEntity& own,
                                               const QHash<QString, WorldEntity>& entities, const QSet<QString>& party)
{
    // The controls take the own entity as JSON here, while the other entities stay typed and are
    // passed on by reference. update_character() above needs no such conversion.
    _controls->update_minimap(map, own.to_json(), entities, party);
}

void landscape_exploration_hud::update_resource(const QString& name, double value)
{
    _controls->update_resource(name, value);
}

void landscape_exploration_hud::update_cast(const QString& skill, double remaining, double total)
{
    _controls->update_cast(skill, remaining, total);
}

void landscape_exploration_hud::set_attack_cooldown(double remaining, double interval)
{
    // Attack, aim, dodge and potion state goes straight to the skill cluster. Both arguments are
    // doubles, so swapping the remaining time and the interval would still compile.
    _controls->cluster()->set_attack_cooldown(remaining, interval);
}

void landscape_exploration_hud::set_blocked(bool blocked)
{
    _controls->set_blocked(blocked);
}

void landscape_exploration_hud::set_touch_exclusions(std::function<QList<QRectF>()> exclusions)
{
    // A function instead of a fixed list lets the caller work out its rectangles when asked.
    // Whatever it captures has to stay alive for as long as the controls may call it.
    _controls->set_extra_touch_exclusions(std::move(exclusions));
}

void landscape_exploration_hud::close_features()
{
    // Shares its effect with close_feature_drawer(), which makes the same call; a change in the
    // controls' close_features() reaches both.
    _controls->close_features();
}

void landscape_exploration_hud::update_party(const QJsonArray& others)
{
    _controls->update_party(others);
}

void landscape_exploration_hud::set_party_status(bool in_party)
{
    _controls->set_party_status(in_party);
}

void landscape_exploration_hud::update_chat(const QStringList& lines, const QString& channel)
{
    _controls->update_chat(lines, channel);
}

void landscape_exploration_hud::set_idle(bool enabled)
{
    _controls->cluster()->set_idle(enabled);
}

void landscape_exploration_hud::set_skill_caption(int index, const QString& text, const QString& hover)
{
    const QList<skill_aim_button*> buttons = _controls->skill_buttons();
    // Captions for buttons that don't exist are dropped. With five buttons, indexes 0 to 4 are
    // accepted, while -1 and 5 return here before at() could go out of range.
    if (index < 0 || index >= buttons.size()) return;
    buttons.at(index)->setText(text);
    buttons.at(index)->setToolTip(hover);
}

void landscape_exploration_hud::set_skill_aim(int index, bool drag_aim)
{
    _controls->cluster()->set_skill_aim(index, drag_aim);
}

void landscape_exploration_hud::set_dodge_aim(bool drag_aim)
{
    _controls->cluster()->set_dodge_aim(drag_aim);
}

void landscape_exploration_hud::set_attack_profession(const QString& profession)
{
    _controls->cluster()->set_attack_profession(profession);
}

void landscape_exploration_hud::set_map_label(const QString& text)
{
    _controls->map_label()->set_full_text(text);
}

QMargins landscape_exploration_hud::safe_insets() const
{
    return _controls->safe_insets();
}

QPointF landscape_exploration_hud::joystick_direction() const
{
    const GameVirtualJoystick* stick = _controls->joystick();
    // A disabled stick reports (0, 0) even if it still holds a direction, so a caller that polls
    // this every frame sees no movement while the stick is off.
    return stick->enabled() ? stick->direction() : QPointF();
}

void landscape_exploration_hud::reset_joystick()
{
    // Cancels the stick's input without touching set_enabled(); switching the stick off is a
    // separate call.
    _controls->joystick()->cancel();
}

void landscape_exploration_hud::set_joystick_enabled(bool enabled)
{
    // Once the stick is disabled, joystick_direction() reads as zero, with no reset needed for
    // that.
    _controls->joystick()->set_enabled(enabled);
}

bool landscape_exploration_hud::aim_cancel_hot() const
{
    return _controls->cluster()->aim_cancel_hot();
}

bool landscape_exploration_hud::feature_drawer_open() const
{
    // Asks the menu bar directly, so no copy of the drawer's state is kept here that could fall
    // out of step.
    return _controls->menu_bar()->drawer_open();
}

void landscape_exploration_hud::close_feature_drawer()
{
    _controls->close_features();
}

void landscape_exploration_hud::set_safe_insets(const QMargins& insets)
{
    _controls->set_safe_insets(insets);
}

void landscape_exploration_hud::set_mail_unread(int count)
{
    _controls->set_mail_unread(count);
}

void landscape_exploration_hud::set_activities_unread(bool unread)
{
    _controls->set_activities_unread(unread);
}

void landscape_exploration_hud::set_notice_unread(bool unread)
{
    _controls->set_notice_unread(unread);
}

void landscape_exploration_hud::update_wallet(const QString& silver, const QString& spirit_stones)
{
    // Both amounts arrive as finished text, so number formatting belongs to the caller. Their
    // order matters, as two strings can be swapped unnoticed.
    _controls->update_wallet(silver, spirit_stones);
}

void landscape_exploration_hud::update_quest(const QJsonArray& quests)
{
    _controls->update_quest(quests);
}

QAbstractButton* landscape_exploration_hud::skill_button(int index) const
{
    const QList<skill_aim_button*> buttons = _controls->skill_buttons();
    // An index outside the list gives nullptr, so a caller has to test the result.
    // set_skill_caption() applies the same range but ignores a bad index silently.
    return index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
}

void landscape_exploration_hud::set_dodge_cooldown(double seconds_left, double total)
{
    // Time left comes first and the full length second, the same order as in set_attack_cooldown()
    // and update_cast().
    _controls->cluster()->set_dodge_cooldown(seconds_left, total);
}

void landscape_exploration_hud::update_potions(const QJsonObject& counts, qint64 revision, const QJsonObject& cooldowns,
                                               qint64 server_tick)
{
    // Counts, revision, cooldowns and server tick travel in one call, so the cluster never has to
    // combine counts from one update with cooldowns from another.
    _controls->cluster()->update_potions(counts, revision, cooldowns, server_tick);
}
