#pragma once

#include <QColor>
#include <QPointer>
#include <QProgressBar>

#include "ui/text/hud_text.h"

// A bar of the landscape HUD: a rounded fill over a translucent dark track, without a
// percentage, letting pointer events through. Its caption (when it has one) is a HUD text
// beside it in the same parent, centred on the bar and reaching 4 beyond its top and bottom.
class hud_bar : public QProgressBar {
    Q_OBJECT
public:
    static constexpr int CORNER = 3;
    static constexpr int CAPTION_REACH = 4;

    hud_bar(int height, const QColor& fill, QWidget* parent = nullptr);

    QColor fill() const { return _fill; }
    void set_fill(const QColor& fill);
    // Made in the bar's parent on the first call.
    hud_text* caption(int pixel_size);
    hud_text* existing_caption() const { return _caption; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _place_caption();

    QColor _fill;
    QPointer<hud_text> _caption;
};
