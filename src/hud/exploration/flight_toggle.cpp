/*
 * A click hands the opposite of the held flag to the send callback and leaves the flag alone;
 * `set_flight` changes flag, tint and tooltip together, and `_social` calls it when the player
 * model reports a flight state. Visibility is worked out again from the model's stage whenever the
 * game state or the parent changes. Position comes from the anchor's geometry and is renewed by an
 * event filter on the anchor. Losing the parent drops model and anchor, so the owner has to set
 * both again after putting the toggle back.
 */
#include "hud/exploration/flight_toggle.h"

#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/text/game_outlined_label.h"

#include <QEvent>
#include <QJsonObject>

namespace {

const QColor CAPTION_COLOUR(0xec, 0xe4, 0xcf);
const QColor CAPTION_OUTLINE_COLOUR(20, 14, 8, 230);
constexpr QVector4D OFF_TINT{0.5f, 0.5f, 0.5f, 0.9f};

}  // namespace

flight_toggle::flight_toggle(FrameClock& clock, QWidget* parent) : GameTouchActionButton(clock, parent)
{
    setObjectName(NAME);
    setFixedSize(BUTTON_SIZE, BUTTON_SIZE);
    make_circular();
    set_trigger_on_press(true);
    // The art is optional. With it the caption shrinks from 20 to 16 and stands at the bottom
    // edge, lifted by 2; without it the caption is centred over the whole face.
    const QPixmap art = GameIconLibrary::texture(QStringLiteral("skills"), QStringLiteral("flight"));
    if (!art.isNull()) {
        auto* picture = new GamePictureView(this);
        picture->set_circular(true);
        picture->set_picture(art);
        GameResizeHook::fill(picture, ART_INSET);
    }
    _caption = new GameOutlinedLabel(this);
    _caption->setText(QStringLiteral("御剑"));
    // The caption covers the button's face, so it has to let presses through.
    _caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    _caption->set_colors(CAPTION_COLOUR, CAPTION_OUTLINE_COLOUR, CAPTION_OUTLINE);
    _caption->set_pixel_size(art.isNull() ? CAPTION_SIZE : CAPTION_SIZE_WITH_ART);
    _caption->setAlignment(art.isNull() ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignBottom);
    _caption->setGeometry(0, 0, BUTTON_SIZE, BUTTON_SIZE - (art.isNull() ? 0 : CAPTION_LIFT));
    _caption->raise();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Without a send callback a press does nothing.
        if (_send) _send(!_flight_enabled);
    });
    set_flight(true);
    refresh_visibility();
}

void flight_toggle::set_state(std::shared_ptr<GamePlayerState> state)
{
    // Drops only this toggle's connections to the old model; left in place, they would let that
    // model go on changing the button.
    if (_state != nullptr) disconnect(_state.get(), nullptr, this, nullptr);
    _state = std::move(state);
    if (_state != nullptr) {
        connect(_state.get(), &GamePlayerState::game_changed, this, &flight_toggle::refresh_visibility);
        connect(_state.get(), &GamePlayerState::social_received, this, &flight_toggle::_social);
    }
    refresh_visibility();
}

void flight_toggle::set_anchor(QWidget* anchor, Qt::Edge side)
{
    if (_anchor != nullptr) _anchor->removeEventFilter(this);
    _anchor = anchor;
    _side = side;
    if (_anchor == nullptr) return;
    if (_anchor->parentWidget() != nullptr && parentWidget() != _anchor->parentWidget()) {
        setParent(_anchor->parentWidget());
        // `setParent` hides a widget, so its visibility has to be worked out again.
        refresh_visibility();
    }
    _anchor->installEventFilter(this);
    _place();
}

void flight_toggle::set_flight(bool enabled)
{
    _flight_enabled = enabled;
    _set_base_tint(enabled ? drawing_transform::NEUTRAL : OFF_TINT);
    setToolTip(enabled ? QStringLiteral("御剑飞行：已开启（点击关闭）")
                       : QStringLiteral("御剑飞行：已关闭（点击开启）"));
}

void flight_toggle::refresh_visibility()
{
    // Without a parent, showing would open a window of its own.
    if (parentWidget() == nullptr) return;
    setVisible(_state != nullptr && stage_of(*_state) >= MIN_STAGE);
}

int flight_toggle::stage_of(const GamePlayerState& player)
{
    const QJsonValue section = player.game.value(QStringLiteral("cultivation"));
    // A section that holds `stage` wins even when the value is 0; the character's record counts
    // only when the key or the section is absent.
    if (section.isObject() && section.toObject().contains(QStringLiteral("stage"))) {
        return checked_number::to_int(json::integer(section.toObject(), QStringLiteral("stage")));
    }
    return checked_number::to_int(json::integer(player.cultivation, QStringLiteral("stage")));
}

void flight_toggle::_social(const QJsonObject& payload)
{
    const QJsonValue flight = payload.value(QStringLiteral("flight"));
    // A payload without a `flight` object leaves the shown state as it is.
    if (flight.isObject()) set_flight(json::boolean(flight.toObject(), QStringLiteral("enabled"), true));
}

void flight_toggle::_place()
{
    if (_anchor == nullptr) return;
    // An edge other than the left counts as the top. For a 100 by 100 anchor at (200, 300) the
    // left side gives (116, 314) and the top gives (214, 216).
    const QPoint offset = _side == Qt::LeftEdge
                              ? QPoint(-BUTTON_SIZE - GAP, _anchor->height() / 2 - BUTTON_SIZE / 2)
                              : QPoint(_anchor->width() / 2 - BUTTON_SIZE / 2, -BUTTON_SIZE - GAP);
    move(_anchor->pos() + offset);
}

bool flight_toggle::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and then passed on, so the anchor still handles it.
    if (watched == _anchor && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) _place();
    return GameTouchActionButton::eventFilter(watched, event);
}

// Taken out of the screen, the toggle lets go of the player model and its anchor; a toggle
// put back is given them again.
void flight_toggle::changeEvent(QEvent* event)
{
    GameTouchActionButton::changeEvent(event);
    if (event->type() != QEvent::ParentChange) return;
    if (parentWidget() == nullptr) {
        set_state(nullptr);
        set_anchor(nullptr);
    }
    refresh_visibility();
}
