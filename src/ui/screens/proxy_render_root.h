#pragma once

#include <QWidget>

// The root a scaled holder puts its content in: a transparent window embedded in the
// holder's graphics proxy that can report, while it is being drawn, the pixel ratio the
// holder draws it at, so its picture is made at the resolution it is shown at.
class proxy_render_root : public QWidget {
    Q_OBJECT
public:
    explicit proxy_render_root(QWidget* content);

    QWidget* content() const { return _content; }
    // Device pixels per unit for the next pictures; 0 returns to the screen's own ratio.
    void set_render_ratio(qreal ratio) { _render_ratio = ratio; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QWidget* _content;
    qreal _render_ratio = 0.0;
};
