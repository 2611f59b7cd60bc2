#pragma once

#include "ui/kit/underlay_host.h"

#include <QGraphicsView>
#include <QPointer>

class rendered_widget_proxy;
class QWindow;

// A holder that lays one content control out on a canvas of its own size and draws it
// scaled into the holder, with input mapped back. The content is embedded through a
// graphics proxy: the view's transform scales the drawing, and the proxy maps every mouse,
// wheel, key, hover, drag-and-drop and context-menu event from holder to content
// coordinates, so controls inside work unchanged at any scale. Touch reaches the content
// as the mouse events the platform makes from it; the touch layer looks through holders
// with `widget_at`.
//
// The content leaves the widget tree of the window (the proxy owns it): reach it through
// `content()`, not through findChild on the holder.
//
// While a view is laid beneath the holder (the world view, through an underlay_slot) the
// holder keeps its content's drawing as a picture at device resolution, redrawn only where the
// content changed: each redraw beneath, every display frame, then costs the holder one copy of
// that picture. With nothing beneath, the holder draws its content straight into the window.
class scaled_widget_host : public QGraphicsView, public underlay_host {
    Q_OBJECT
public:
    explicit scaled_widget_host(QWidget* parent = nullptr);
    // The content goes first, while the holder is whole: its slots tell the holder as they go.
    ~scaled_widget_host() override;

    // Takes the content (which must have no parent) and places it at the top left.
    void set_content(QWidget* content);
    QWidget* content() const;

    qreal scale() const { return _scale; }
    // Draws the content scaled by `scale` and gives it `canvas` as its own size.
    void set_scale_and_canvas(qreal scale, const QSizeF& canvas);
    QSizeF canvas() const;
    // Makes the picture the content is drawn into for a first paint ahead, on a worker:
    // `pixels` (device pixels) holds the whole view, or the largest of the tiles it is drawn in.
    void prepare_picture(QSize pixels);
    // Whether a picture made ahead still waits for the first paint.
    bool picture_waiting() const;
    void underlay_shown(const QWidget* slot, bool shown) override;
    // Whether the holder keeps its content's drawing as a picture now.
    bool keeps_picture() const;
    // Brings what the content has asked to repaint into the window's pending repaint now. The
    // content's requests travel through its own root, the holder's scene and the holder, one
    // turn of the event loop each, and so reach the window after the repaint that the rest of
    // the window (a world view beneath) asked for in the same frame: the window would then be
    // painted twice a frame, the second time the world beneath the content's area again. The
    // holder does this itself just before its window repaints.
    void take_content_updates();

    QPointF map_to_content(const QPointF& holder_point) const;
    QPointF map_from_content(const QPointF& content_point) const;

    // The control under `point` of `root`, looking through scaled holders into their
    // content; `point` in root coordinates. Never nullptr: `root` when nothing lies there.
    static QWidget* widget_at(QWidget* root, const QPoint& point);
    // How large one pixel of `control` is drawn on its window, through every enclosing holder.
    static qreal screen_scale(const QWidget* control);
    // The control that has the keyboard focus in the tree of `control`, also inside a holder's
    // content, where the application's own focus widget is the holder; nullptr when none has.
    static QWidget* focused_control(const QWidget* control);
    // The platform window that shows `control`, through every enclosing holder (nullptr
    // while that window has none): what the display's safe area is measured against.
    static QWindow* window_handle_of(const QWidget* control);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _watch_window();
    void _drop_content();
    void _cache_while_underlaid();

    rendered_widget_proxy* _proxy = nullptr;
    QPointer<QWidget> _watched_window;
    qreal _scale = 1.0;
    QList<const QWidget*> _underlays;
};
