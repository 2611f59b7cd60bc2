#pragma once

#include <QColor>
#include <QLabel>

// A plain-text label drawn as filled glyphs with an outline around them, readable over any
// picture. The outline size is the stroke width around each glyph; the label's size hint
// grows by it so the outline is never cut.
class GameOutlinedLabel : public QLabel {
    Q_OBJECT
public:
    explicit GameOutlinedLabel(QWidget* parent = nullptr);

    void set_colors(const QColor& fill, const QColor& outline, int outline_size);
    QColor fill_color() const { return _fill; }
    QColor outline_color() const { return _outline; }
    int outline_size() const { return _outline_size; }
    // Font size in pixels.
    void set_pixel_size(int size);
    // Extra room between lines, in pixels (negative draws them closer).
    void set_line_spacing(int spacing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _fill{Qt::white};
    QColor _outline{Qt::black};
    int _outline_size = 0;
    int _line_spacing = 0;
    int _spacing_total() const;
};
