#pragma once

#include "hud/touch/game_touch_action_button.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

// A button of the landscape HUD, in one of its looks: on the kit's ordinary panel, bare (no
// panel in any state), a text button (bare with side room, a faint panel while pressed and
// an outlined caption) or a tab (a gold underline while checked). Captions are cut with an
// ellipsis, line by line; a picture, when set, is drawn centred instead of the caption.
class exploration_hud_button : public GameTouchActionButton {
    Q_OBJECT
public:
    enum class Look { Panel, Bare, Text, Tab };
    static constexpr int TEXT_PADDING = 8;
    static constexpr int PRESSED_CORNER = 6;
    static constexpr int TAB_LINE = 2;

    exploration_hud_button(FrameClock& clock, Look look, const QString& caption, QSize minimum, int pixel_size,
                           QWidget* parent = nullptr);

    Look look() const { return _look; }
    void set_text_colors(const QColor& normal, const QColor& pressed);
    QColor text_color() const;
    void set_outline(const QColor& color, int width);
    void set_caption_alignment(Qt::Alignment alignment)
    {
        _alignment = alignment;
        update();
    }
    void set_picture(const QPixmap& picture, int max_width);
    bool has_picture() const { return !_picture.isNull(); }
    // Scales the caption's colour channel by channel: a greyed state.
    void set_tint(const QVector4D& factors);
    QVector4D tint() const { return _tint; }
    static QColor tinted(const QColor& color, const QVector4D& factors);
    // Held by a finger or the mouse.
    bool held() const { return finger() >= 0 || isDown(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the caption's picture was made of; a HUD button repaints with every frame the HUD
    // is drawn, and building and stroking its outline each time cost more than the rest.
    struct caption_look {
        QString text;
        QSize size;
        QFont font;
        QColor fill;
        QColor outline;
        int outline_width = 0;
        Qt::Alignment alignment;
        qreal ratio = 0.0;
        bool operator==(const caption_look& other) const = default;
    };

    void _paint_caption(QPainter& painter);
    void _draw_caption(QPainter& painter) const;

    Look _look;
    QColor _normal;
    QColor _pressed;
    QColor _outline;
    int _outline_width = 4;
    Qt::Alignment _alignment = Qt::AlignCenter;
    QPixmap _picture;
    QVector4D _tint{1.0f, 1.0f, 1.0f, 1.0f};
    caption_look _caption_look;
    QPixmap _caption;
};
