/*
 * Turns presses on the portrait controls and the landscape HUD into casts, combat commands and
 * world-view calls. Both sets of controls lead to the same command methods, and each of those asks
 * can_interact() before it acts. Drag-aiming runs as start, changes and finish, with `_aim_index`
 * naming the slot being aimed. The finish clears the preview and then goes through the ordinary
 * slot or dodge command, so an aimed action passes the same gate as a plain press. A loadout
 * change refreshes the slot captions and, through them, which slots can be aimed.
 */
#include "main_game/main_game_input.h"

#include "client/state/game_player_state.h"
#include "client/state/game_skill_loadout.h"
#include "client/world_stream/game_world_stream.h"
#include "main_game/main_game_input_rules.h"
#include "main_game/main_game_layout.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/parts/artifact_slot_hook.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/text/hud_font.h"
#include "world/game_world_presenter.h"
#include "world/targeting/world_targeting.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

// The combat commands of the slots and the HUD's buttons, the slot captions and drag-aiming.

static_assert(main_game_input::SLOT_COUNT == main_game_elements::SKILL_COUNT);

namespace {

// A skill without a `target` aims at enemies.
bool targets_enemy(const QJsonObject& skill)
{
    // The default would make an empty object count as an enemy skill, so an unconfigured slot is
    // ruled out first.
    return !skill.isEmpty() && skill.value("target").toString("enemy") == "enemy";
}

double length_of(QPointF offset)
{
    return std::hypot(offset.x(), offset.y());
}

}  // namespace

// The battle view's own buttons float over the map: no plate, a faint tint on hover, the HUD
// font. The slots act on press and carry their number in a caption that takes no input.
void main_game_input::_dress_portrait()
{
    const QString look = QStringLiteral(
        "QPushButton { color: #f3e6c4; font-size: %1px; background: transparent;"
        " border: none; padding: 0; }"
        "QPushButton:hover { background: rgba(255, 255, 255, 24); }");
    const main_game_elements& made = _screen->_elements;
    for (QPushButton* button : {made.idle_button, made.map_button, made.fullscreen_button}) {
        button->setStyleSheet(look.arg(18));
        hud_font::apply(button);
    }
    for (int index = 0; index < SLOT_COUNT; ++index) {
        QPushButton* button = made.skill_buttons[index];
        button->setStyleSheet(look.arg(22));
        hud_font::apply(button);
        auto* number = new QLabel(QString::number(index + 1), button);
        number->setObjectName("SlotNumber");
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        number->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        number->setStyleSheet("color: #cdbf9f; font-size: 13px; background: transparent;");
        // The caption strip is 18 high and ends 2 pixels above the bottom edge: in a button 80
        // high it runs from 60 to 78. It is worked out from the button's present size, so the
        // button must be sized before this runs.
        number->setGeometry(0, button->height() - 20, button->width(), 18);
    }
    auto* map_name = _screen->_elements.map_name;
    hud_font::apply(map_name);
    main_game_layout::fit_map_name(map_name);
}

// Called once from start(), when the screen has its controls and its state. A second call would
// add another set of number labels and connections, and one press would then cast twice.
void main_game_input::_connect_portrait()
{
    _dress_portrait();
    for (int index = 0; index < SLOT_COUNT; ++index) {
        connect(_screen->_elements.skill_buttons[index], &QPushButton::pressed, this,
                [this, index] { use_skill_slot(index); });
    }
    connect(_screen->_elements.idle_button, &QPushButton::clicked, this, &main_game_input::toggle_idle);
    connect(_screen->_elements.fullscreen_button, &QPushButton::clicked, this, &main_game_input::enter_fullscreen);
    connect(&_screen->_state->skills(), &GameSkillLoadout::changed, this, &main_game_input::refresh_skill_slots);
    connect(_screen->_artifact, &artifact_slot_hook::cast_requested, this, &main_game_input::cast_artifact_skill);
}

// The two press signals go through lambdas because a connected member pointer cannot use the
// default arguments of use_skill_slot() and dodge().
void main_game_input::_connect_hud()
{
    landscape_hud_shell* hud = _screen->_exploration;
    connect(hud, &landscape_hud_shell::skill_pressed, this, [this](int index) { use_skill_slot(index); });
    connect(hud, &landscape_hud_shell::skill_aim_started, this, &main_game_input::skill_aim_started);
    connect(hud, &landscape_hud_shell::skill_aim_changed, this, &main_game_input::skill_aim_changed);
    connect(hud, &landscape_hud_shell::skill_aim_finished, this, &main_game_input::skill_aim_finished);
    connect(hud, &landscape_hud_shell::dodge_pressed, this, [this] { dodge(); });
    connect(hud, &landscape_hud_shell::dodge_aim_changed, this, &main_game_input::dodge_aim_changed);
    connect(hud, &landscape_hud_shell::dodge_aim_finished, this, &main_game_input::dodge_aim_finished);
    connect(hud, &landscape_hud_shell::attack_pressed, this, &main_game_input::attack);
    connect(hud, &landscape_hud_shell::idle_pressed, this, &main_game_input::toggle_idle);
    connect(hud, &landscape_hud_shell::potion_pressed, this, &main_game_input::use_potion);
    connect(hud, &landscape_hud_shell::target_switch_pressed, this, &main_game_input::switch_target);
    connect(hud, &landscape_hud_shell::exit_requested, this, &main_game_input::leave_fullscreen);
}

// Gives an empty object for an empty slot; the callers take that as "not configured" instead of
// checking the id themselves.
QJsonObject main_game_input::_slot_skill(int index) const
{
    const QString id = _screen->_state->skills().slot("active", index);
    return id.isEmpty() ? QJsonObject() : GameSkillLoadout::CATALOG().find_skill(id);
}

// An empty `target` means the one selected in the world view, and an empty `mode` means the
// player's `target_mode` setting, or "smart" when that is unset. Aimed casts pass both explicitly.
void main_game_input::use_skill_slot(int index, const QString& target, const QString& mode)
{
    if (!can_interact() || index < 0 || index >= SLOT_COUNT) {
        return;
    }
    const QString skill = _screen->_state->skills().slot("active", index);
    if (skill.isEmpty()) {
        // Slots count from 0 in code and from 1 for the player: index 2 is reported as slot 3.
        FloatingTips().show_tip(QString(EMPTY_SLOT).arg(index + 1));
        return;
    }
    _screen->_presenter->stream->cast(skill, target.isEmpty() ? _screen->_presenter->selected() : target,
                                      mode.isEmpty() ? _setting_text("target_mode", "smart") : mode);
}

void main_game_input::cast_artifact_skill(const QString& id)
{
    if (can_interact() && !id.isEmpty()) {
        _screen->_presenter->stream->cast(id, _screen->_presenter->selected(), _setting_text("target_mode", "smart"));
    }
}

void main_game_input::attack()
{
    if (can_interact()) {
        _screen->_presenter->attack_selected();
    }
}

void main_game_input::toggle_idle()
{
    if (can_interact()) {
        // Asks for the opposite of the `auto_battle` flag the state holds now; the flag itself is
        // not written here.
        _screen->_presenter->stream->combat_command("auto", {}, !_screen->_state->auto_battle);
    }
}

void main_game_input::toggle_flight(bool enabled)
{
    if (can_interact()) {
        _screen->_presenter->stream->combat_command("flight", {}, enabled);
    }
}

void main_game_input::use_potion(const QString& group)
{
    if (can_interact()) {
        _screen->_presenter->stream->combat_command("use_potion", {}, false, group);
    }
}

// The direction comes from the first source that is not null: the argument, then the joystick in
// landscape mode, then the held keys. If all are null, the null direction is still passed on to
// the dodge.
void main_game_input::dodge(QPointF direction)
{
    if (!can_interact() || !_connected()) {
        return;
    }
    GameWorldStream* stream = _screen->_presenter->stream;
    // The cooldown is the server tick at which the dodge is ready again. A missing entry reads as
    // 0, which means ready.
    const qint64 ready = stream->skill_runtime().value("cooldowns").toObject().value("dodge").toInteger();
    // With a ready tick of 120, tick 119 is refused with the tip and tick 120 goes through.
    if (ready > stream->server_tick()) {
        const double seconds = main_game_input_rules::seconds_left(ready, stream->server_tick());
        FloatingTips().show_tip(QString(DODGE_COOLDOWN).arg(seconds, 0, 'f', 1));
        return;
    }
    if (direction.isNull() && landscape()) {
        direction = _screen->_exploration->joystick_direction();
    }
    if (direction.isNull()) {
        direction = _held_direction();
    }
    _screen->_presenter->predict_dodge(main_game_input_rules::logical_direction(direction));
}

void main_game_input::switch_target()
{
    if (!landscape() || !can_interact() || !_connected()) {
        return;
    }
    GameWorldStream* stream = _screen->_presenter->stream;
    // A character without health left does not switch, and gets no tip either.
    if (stream->entities().value(stream->self_id()).health_current() <= 0) {
        return;
    }
    // An empty result means the world view found no target to switch to.
    if (_screen->_presenter->switch_target().isEmpty()) {
        FloatingTips().show_tip(NO_TARGET);
        return;
    }
    // The target frame shows the new target now, not at the next world frame.
    _screen->_refresh_combat_ui();
}

// An empty slot still gets a caption: index 2 shows the "◇" glyph and the name 技能3, while its
// hover text says that it is not configured.
void main_game_input::refresh_skill_slots()
{
    for (int index = 0; index < SLOT_COUNT; ++index) {
        const QJsonObject skill = _slot_skill(index);
        const QString caption = skill.value("name").toString(QString("技能%1").arg(index + 1));
        const QString hover = skill.isEmpty() ? QString("主动技能槽%1 · 尚未配置").arg(index + 1) : caption;
        QPushButton* button = _screen->_elements.skill_buttons[index];
        button->setText(skill.value("glyph").toString("◇"));
        button->setToolTip(hover);
        _screen->_exploration->set_skill_caption(index, caption, hover);
    }
    _screen->_exploration->set_attack_profession(_screen->_state->skills().profession());
    // Whether a slot can be aimed depends on the skill in it, so a new loadout has to update this
    // too.
    refresh_skill_aim();
}

// Also runs directly on a settings change. Skill slots need both the `drag_aim` setting and an
// enemy skill, so one whose target is "self" stays a plain press; the dodge depends on the setting
// alone. Without a settings object the flag counts as on.
void main_game_input::refresh_skill_aim()
{
    landscape_hud_shell* hud = _screen->_exploration;
    if (!hud || !_screen->_state) {
        return;
    }
    const bool drag_aim = _setting_flag("drag_aim");
    for (int index = 0; index < SLOT_COUNT; ++index) {
        hud->set_skill_aim(index, drag_aim && targets_enemy(_slot_skill(index)));
    }
    hud->set_dodge_aim(drag_aim);
}

void main_game_input::skill_aim_started(int index)
{
    // Stored even when no preview is shown, because later changes are accepted only for this slot.
    _aim_index = index;
    const QJsonObject skill = _slot_skill(index);
    if (targets_enemy(skill) && _setting_flag("aim_range")) {
        _screen->_presenter->show_skill_aim(skill, QPointF(), false, _setting_text("target_mode", "smart"));
    }
}

void main_game_input::skill_aim_changed(int index, QPointF offset, bool aiming)
{
    const QJsonObject skill = _slot_skill(index);
    // Before the drag counts as aiming, the preview is updated only if `aim_range` is on; once it
    // does, it is shown whatever that setting says.
    if (index != _aim_index || !targets_enemy(skill) || !(aiming || _setting_flag("aim_range"))) {
        return;
    }
    // The cancel area matters only while aiming, so an ordinary press is never drawn as cancelled.
    const bool cancel = aiming && _screen->_exploration->aim_cancel_hot();
    _screen->_presenter->show_skill_aim(skill, offset, aiming, _setting_text("target_mode", "smart"), cancel);
}

void main_game_input::skill_aim_finished(int index, bool cast, bool aiming)
{
    // Read before the preview is cleared, since the target belongs to the aim that the next call
    // ends.
    const QString target = aiming ? _screen->_presenter->skill_aim_target() : QString();
    _screen->_presenter->clear_skill_aim();
    // Reset for cancelled aims too, so that a change arriving late no longer matches any slot.
    _aim_index = -1;
    if (!cast) {
        return;
    }
    // Without an aimed target the slot acts like a plain press, with the selected target and the
    // mode from the settings.
    if (target.isEmpty()) {
        use_skill_slot(index);
        return;
    }
    // The aimed entity becomes the selection before the cast, so later plain casts keep to it as
    // well.
    _screen->_presenter->_select_entity(target);
    use_skill_slot(index, target, "manual");
}

// Dragging back inside the dead zone removes the preview; an offset exactly at its edge still
// counts as aimed.
void main_game_input::dodge_aim_changed(QPointF offset, bool aiming)
{
    if (aiming && length_of(offset) >= WorldTargeting::AIM_DEAD_ZONE) {
        _screen->_presenter->show_dodge_aim(offset, _screen->_exploration->aim_cancel_hot());
    } else {
        _screen->_presenter->clear_skill_aim();
    }
}

void main_game_input::dodge_aim_finished(bool cast, bool aiming, QPointF offset)
{
    _screen->_presenter->clear_skill_aim();
    if (cast) {
        // Uses the same threshold as the preview, so what was shown is what happens. A shorter
        // drag passes a null direction, and dodge() then looks to the joystick or the keys.
        dodge(aiming && length_of(offset) >= WorldTargeting::AIM_DEAD_ZONE ? offset : QPointF());
    }
}
