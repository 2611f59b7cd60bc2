#pragma once

#include <QMargins>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;
class main_game_screen;

// The battle view as a surface: a tap on `BattleInput` moves the character or attacks what
// lies there, the battle view keeps its height (16:9 of the width in portrait, at most 48 % of
// the view; the whole window in landscape mode), and the layout keeps clear of a phone's
// cut-outs (in portrait the whole layout, in landscape only the HUD).
class main_game_scene_view : public QObject {
    Q_OBJECT
public:
    // A press and its release further apart than this is a drag, not a tap.
    static constexpr double TAP_SLOP = 14.0;
    static constexpr double PORTRAIT_RATIO = 9.0 / 16.0;
    static constexpr double PORTRAIT_SHARE = 0.48;
    // What the landscape HUD gives back of the cut-outs, at the sides and at top and bottom.
    static constexpr int HUD_SIDE_GIVE = 10;
    static constexpr int HUD_EDGE_GIVE = 6;

    explicit main_game_scene_view(main_game_screen* screen);

    // Watches the battle input, the battle view's box, the screen's size and landscape mode.
    void start();
    // Where a tap goes, as a fraction of `BattleInput`'s size; the world view's move unless a
    // test listens.
    void set_move(std::function<void(QPointF)> move) { _move = std::move(move); }
    bool press_pending() const { return _pressed.has_value(); }
    void clear_press() { _pressed.reset(); }

    void fit_battle_height();
    void update_safe_area();
    // The margins of `SafeArea` and the insets of the landscape HUD for the display's insets.
    static QMargins layout_insets(const QMarginsF& insets, bool landscape);
    static QMargins hud_insets(const QMarginsF& insets, bool landscape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _on_battle_input(QEvent* event);
    bool _on_pointer(QMouseEvent* mouse);
    void _schedule_fit();

    main_game_screen* _screen;
    QWidget* _input = nullptr;
    QWidget* _aspect = nullptr;
    std::function<void(QPointF)> _move;
    std::optional<QPointF> _pressed;
    bool _fit_pending = false;
};
