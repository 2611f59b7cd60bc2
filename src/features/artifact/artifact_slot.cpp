/*
 * Keeps two buttons in step with a single skill id taken from the game state. `attach` supplies
 * the state and the places for the buttons, then each `game_changed` runs `refresh`, which stores
 * the id and its mana cost. `update_cooldown` is fed from outside and uses those stored values, so
 * it does nothing until `refresh` has found a skill. Presses on either button go through `_press`,
 * which emits the stored id.
 */
#include "features/artifact/artifact_slot.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_skill_catalog.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/elided_button.h"
#include "ui/kit/game_icon_library.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/text/hud_font.h"
#include "ui/text/widget_font.h"

#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// Twenty server ticks make one second.
constexpr double SECONDS_PER_TICK = 0.05;
constexpr int MARK_HEIGHT = 10;
const QVector4D DIM{0.7f, 0.7f, 0.7f, 1.0f};

}  // namespace

QString artifact_slot::current_skill(const QJsonObject& game)
{
    const QJsonValue section = game.value("zhuji");
    // Only the server's flag opens the slot; unlike the pages it never falls back on the stage.
    if (!section.isObject() || !json::boolean(section.toObject(), "unlocked")) {
        return {};
    }
    const QJsonValue artifacts = section.toObject().value("artifacts");
    if (!artifacts.isArray()) {
        return {};
    }
    for (const QJsonValue& entry : artifacts.toArray()) {
        const QJsonObject record = entry.toObject();
        if (json::boolean(record, "owned") && json::boolean(record, "current")) {
            return json::text(record, "skill");
        }
    }
    return {};
}

void artifact_slot::attach(std::shared_ptr<GamePlayerState> state, QWidget* skill_bar, landscape_hud_shell* hud)
{
    _state = std::move(state);
    // Repeated calls are allowed: a portrait button that still exists is kept, and since the
    // QPointer clears itself when the button is destroyed, the next call builds a new one.
    if (skill_bar != nullptr && !_portrait) {
        _portrait = _build_portrait(skill_bar);
        connect(_portrait, &QPushButton::pressed, this, &artifact_slot::_press);
    }
    auto* cluster = hud != nullptr ? qobject_cast<exploration_skill_cluster*>(hud->skill_cluster()) : nullptr;
    if (cluster != nullptr) {
        _landscape = cluster->add_artifact_button();
        // The stored connection prevents a second one on a later call, which would raise two casts
        // for one press.
        if (!_landscape_press) {
            _landscape_press = connect(_landscape, &QAbstractButton::clicked, this, &artifact_slot::_press);
        }
    }
    // While a connection is held no new one is made, so call `detach` before attaching a different
    // state.
    if (_state && !_following) {
        _following = connect(_state.get(), &GamePlayerState::game_changed, this, &artifact_slot::refresh);
    }
    refresh();
}

void artifact_slot::detach()
{
    disconnect(_following);
    // Clearing the handle is what lets a later `attach` follow again. The state, the buttons and
    // their press handlers stay as they are.
    _following = {};
}

QList<QAbstractButton*> artifact_slot::_buttons() const
{
    QList<QAbstractButton*> present;
    if (_portrait) {
        present << _portrait;
    }
    if (_landscape) {
        present << _landscape;
    }
    return present;
}

void artifact_slot::refresh()
{
    const QString skill = _state ? current_skill(_state->game.to_json()) : QString();
    const bool changed = skill != _skill_id;
    _skill_id = skill;
    const QJsonObject definition = skill.isEmpty() ? QJsonObject() : GameSkillCatalog::shared().find_skill(skill);
    _cost = json::number(definition, "cost");
    for (QAbstractButton* button : _buttons()) {
        button->setVisible(!skill.isEmpty());
        // An unchanged skill needs no new picture, except on a button whose tooltip is still
        // empty: that one was added since and has not been dressed yet.
        if (!changed && !button->toolTip().isEmpty()) {
            continue;
        }
        button->setToolTip(skill.isEmpty()
                               ? QString()
                               : QStringLiteral("法宝神通 · %1（第6技能槽）").arg(json::text(definition, "name")));
        if (!skill.isEmpty()) {
            GameIconLibrary::skill_button(button, skill, 0.0);
        }
    }
    if (changed) {
        // No real reading can equal -1, so the next `update_cooldown` is certain to draw the new
        // skill.
        _shown_seconds = -1.0;
        _shown_dim = -1;
    }
}

void artifact_slot::update_cooldown(const QJsonObject& cooldowns, qint64 server_tick, double mana)
{
    if (_skill_id.isEmpty()) {
        return;
    }
    // The cooldown record holds the tick at which the skill is ready. Ready at 1240 with the
    // server at 1200 gives 40 × 0.05 = 2.0 seconds; a tick already past gives 0.
    const qint64 ready = checked_number::whole_of(cooldowns.value(_skill_id));
    const double seconds = std::max(0.0, double(checked_number::sub(ready, server_tick)) * SECONDS_PER_TICK);
    const int dim = seconds > 0.0 || mana < _cost ? 1 : 0;
    // Called with the same remaining time and the same dimming, it leaves the buttons alone. The
    // tolerance absorbs floating-point noise far below one tick.
    if (std::abs(seconds - _shown_seconds) < 1e-9 && dim == _shown_dim) {
        return;
    }
    _shown_seconds = seconds;
    _shown_dim = dim;
    // Counts passes, not buttons: one change drawn on both buttons adds 1.
    ++_draws;
    for (QAbstractButton* button : _buttons()) {
        GameIconLibrary::skill_button(button, _skill_id, seconds);
        const QVector4D tint = dim != 0 ? DIM : drawing_transform::NEUTRAL;
        // A touch button keeps its own held tint on top of a resting one.
        if (auto* touch = qobject_cast<GameTouchActionButton*>(button)) {
            touch->set_resting_tint(tint);
        } else {
            drawing_transform::set_tint(button, tint);
        }
    }
}

void artifact_slot::_press()
{
    if (!_skill_id.isEmpty()) {
        Q_EMIT cast_requested(_skill_id);
    }
}

QPushButton* artifact_slot::_build_portrait(QWidget* bar)
{
    // A skill's glyph may run long: the caption is cut to the button.
    auto* button = new elided_button(bar);
    button->setObjectName("ArtifactSkillButton");
    button->setFocusPolicy(Qt::NoFocus);
    // As wide as the bar's own skill buttons, so the sixth slot lines up with the five.
    const QPushButton* sibling = bar->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The new button is already a child of the bar, so in a bar without other buttons the lookup
    // finds this very one. Its minimum size is still unset then, and the result is a square of
    // `MIN_SIDE`.
    const QSize side =
        sibling != nullptr ? sibling->minimumSize().expandedTo(QSize(MIN_SIDE, MIN_SIDE)) : QSize(MIN_SIDE, MIN_SIDE);
    button->setMinimumSize(side);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->resize(side);
    set_pixel_size(button, 22);
    hud_font::apply(button);
    // Dressed as the bar's own skill buttons are; a bar without them gets the bare look.
    button->setStyleSheet(
        sibling != nullptr && !sibling->styleSheet().isEmpty()
            ? sibling->styleSheet()
            : QStringLiteral("QPushButton { background: transparent; border: none; color: rgb(235, 230, 209); }"
                             " QPushButton:hover { background: rgba(255, 255, 255, 15); }"
                             " QPushButton:pressed, QPushButton:focus { background: transparent; }"));
    auto* mark = new QLabel(QStringLiteral("法"), button);
    mark->setObjectName("ArtifactMark");
    mark->setAlignment(Qt::AlignCenter);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_pixel_size(mark, 10);
    mark->setStyleSheet(QStringLiteral("color: #e6c67e; background: transparent;"));
    // Placed by hand along the bottom edge. No layout follows the button's size, which holds
    // because the size policy is fixed and `side` was applied above.
    mark->setGeometry(0, side.height() - MARK_HEIGHT, side.width(), MARK_HEIGHT);
    if (bar->layout() != nullptr) {
        bar->layout()->addWidget(button);
    }
    // Hidden until `refresh`, which `attach` calls last, finds a skill to show.
    button->hide();
    return button;
}
