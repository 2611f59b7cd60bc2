#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStackedWidget>
#include <QWidget>

class GameOverlayStack;
class scaled_widget_host;

// The one window of the client. Everything a player reads or touches (the screens and the
// overlays above them) lays out in a view measured in view units and drawn scaled into the
// window, with input mapped through the same scale. In portrait the view is 720 units wide
// and its height follows the window's aspect; the landscape mode gives the view a canvas of
// its own. The window's size is the player's: no screen changes it.
class GameMainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DESIGN_WIDTH = 720;
    static constexpr int DESIGN_HEIGHT = 1280;
    // Display layers of the overlays that stand above every screen, lowest first.
    static constexpr int UPDATE_BANNER_LAYER = 900;
    static constexpr int LOADING_OVERLAY_LAYER = 1000;
    static constexpr int FULL_CLIENT_PROMPT_LAYER = 1100;
    // A screen needing more room than this many times the canvas rule's is cut, not shrunk.
    static constexpr qreal MAX_SHRINK = 2.0;
    // The frame the window opens for before the window system has framed it.
    static constexpr QMargins USUAL_FRAME{4, 32, 4, 4};

    explicit GameMainWindow(QWidget* parent = nullptr);
    ~GameMainWindow() override;

    QStackedWidget* screen_host() const { return _screen_host; }
    // The root the screens and overlays lay out in; overlays of the whole window take it
    // as their host. It lives inside the scaled holder, not in the window's widget tree.
    QWidget* view() const { return _view; }
    scaled_widget_host* view_host() const { return _view_host; }
    // Keeps the global overlays above the screens, ordered by their layers.
    GameOverlayStack& overlays();

    // A canvas the view keeps whatever the window's aspect (it widens on the axis the window
    // has room on, so nothing is cut); an empty size returns to the portrait rule.
    void set_design_canvas(QSize canvas);
    QSize design_canvas() const { return _design_canvas; }
    // The view's size in view units and how large one unit is drawn in the window.
    QSizeF view_size() const;
    qreal view_scale() const;

    // The scale of the view in a window of `window` pixels: the canvas rule (720 wide in
    // portrait, or the fixed `design_canvas`), never so large that `minimum` would not fit,
    // nor below the rule's scale divided by MAX_SHRINK.
    static qreal scale_for(QSize window, QSize design_canvas, QSize minimum);
    // The largest 9:16 size within `available`, at most the design size.
    static QSize opening_size(QSize available);
    // Where the window opens on a screen whose free area is `available` (without the task bars
    // and docks) when the window system frames it with `frame`: the largest 9:16 size whose
    // frame fits, centred.
    static QRect opening_geometry(const QRect& available, const QMargins& frame);

    // The screen that shows `control`, through every scaled holder on the way: the current
    // screen of the game window it stands in, or, outside a game window, the child of its
    // window that holds it. What must cover the whole screen (its header and bottom tabs, not
    // only a page) goes among the screen's own overlays.
    static QWidget* screen_of(QWidget* control);

    QWidget* current_screen() const { return _screen_host->currentWidget(); }
    // Makes the screen the current one (taking it over) and frees the previous one once
    // control returns to the event loop, so a screen may switch away from itself. A
    // MainWindowScreen is handed the window first.
    void change_screen(QWidget* screen);
    // Frees the screens and everything above them (overlays, tips, prompts), as the window's
    // own end would, and leaves the window, its holder and the empty view standing.
    void close_contents();

    void setVisible(bool visible) override;

Q_SIGNALS:
    void screen_changed(QWidget* screen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _place(const QMargins& frame);
    void _fit();
    void _close_screens();
    void _reserve_picture_room() const;

    scaled_widget_host* _view_host = nullptr;
    QWidget* _view = nullptr;
    QStackedWidget* _screen_host = nullptr;
    QSize _design_canvas;
    // The size the window was placed at, until the window system first shows it framed.
    QSize _placed;
};
