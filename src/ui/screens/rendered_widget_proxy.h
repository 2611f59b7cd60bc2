#pragma once

#include "ui/screens/prepared_picture.h"

#include <QGraphicsProxyWidget>

class proxy_render_root;

// The graphics proxy of a scaled holder. Qt's own proxy draws its widget through the view's
// painter, and on that road every control that carries a graphics effect (the press, pop
// and shake drawing transforms) is drawn twice its offset away, and what follows it in its
// parent may go missing. This proxy takes a picture of the exposed part the way a window
// grab does, at the pixel ratio the view draws it at (so text stays sharp at any scale),
// and draws that, in tiles no larger than the holder's screen area. Only drawing differs:
// input, focus and geometry are the proxy's.
class rendered_widget_proxy : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    // Embeds `content` (which must have no parent) inside a root of its own.
    explicit rendered_widget_proxy(QWidget* content);

    QWidget* content() const;
    // Makes the picture for a first paint of `pixels` ahead, on a worker.
    void prepare_picture(QSize pixels) { _first_picture.prepare(pixels); }
    bool picture_waiting() const { return _first_picture.waiting(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* target) override;

private:
    // The holder's size on screen in device pixels; empty while it is in no view.
    QSize _visible_pixels() const;
    // A window grab of `area` of the content, drawn into the prepared picture when that holds it.
    QImage _take_picture(const QRect& area);

    proxy_render_root* _root;
    prepared_picture _first_picture;
};
