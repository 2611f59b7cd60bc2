#pragma once

#include "hud/touch/game_touch_action_button.h"

#include <QPointer>
#include <functional>
#include <memory>

class GameOutlinedLabel;
class GamePlayerState;
class QJsonObject;

// The round sword-flight button above the auto-battle button. A press (at touch down) asks
// `send` for the opposite of the state shown and changes nothing on screen: the shown state
// follows only the server's `flight` payloads. It is shown from realm stage 13 on, and sits
// beside its anchor, GAP away on the side it is given (centred above it, or level with it on
// its left), in the anchor's parent.
class flight_toggle : public GameTouchActionButton {
    Q_OBJECT
public:
    static constexpr int BUTTON_SIZE = 72;
    static constexpr int GAP = 12;
    static constexpr int MIN_STAGE = 13;
    static constexpr int ART_INSET = 6;
    static constexpr int CAPTION_OUTLINE = 5;
    static constexpr int CAPTION_SIZE_WITH_ART = 16;
    static constexpr int CAPTION_SIZE = 20;
    static constexpr int CAPTION_LIFT = 2;
    static constexpr const char* NAME = "FlightToggle";

    explicit flight_toggle(FrameClock& clock, QWidget* parent = nullptr);

    // The player model whose realm stage and flight payloads the toggle follows.
    void set_state(std::shared_ptr<GamePlayerState> state);
    // Asked with the wanted flight state; the play screen sends the world command.
    void set_send(std::function<void(bool)> send) { _send = std::move(send); }
    // The control the toggle sits beside, on its top or left edge; the toggle moves into its
    // parent.
    void set_anchor(QWidget* anchor, Qt::Edge side = Qt::TopEdge);

    bool flight_enabled() const { return _flight_enabled; }
    void set_flight(bool enabled);
    void refresh_visibility();
    // The realm stage: the game snapshot's `cultivation` section when it holds one, else the
    // character's own cultivation record, else 0.
    static int stage_of(const GamePlayerState& player);

    GameOutlinedLabel* caption() const { return _caption; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _place();
    void _social(const QJsonObject& payload);

    std::shared_ptr<GamePlayerState> _state;
    std::function<void(bool)> _send;
    QPointer<QWidget> _anchor;
    Qt::Edge _side = Qt::TopEdge;
    GameOutlinedLabel* _caption = nullptr;
    bool _flight_enabled = true;
};
