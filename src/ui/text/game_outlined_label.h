#pragma once

#include <QColor>
#include <QLabel>

// A plain-text label drawn as filled glyphs with an outline around them, readable over any
// picture. The outline size is the stroke width around each glyph; the label's size hint
// grows by it so the outline is never cut. Building and stroking the outline is costly, and
// HUD labels repaint far more often than they change: the drawing is kept as a picture at
// the device's resolution until text, font, colours or size change. With word wrap on, lines
// too long for the label break where a line may break, and the height follows the width.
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
    bool hasHeightForWidth() const override { return wordWrap(); }
    int heightForWidth(int width) const override;
    // The lines drawn at that width of the label: its own lines, each broken to fit when word
    // wrap is on.
    QStringList drawn_lines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _paint_outline(QPainter& painter) const;
    void _forget_picture();

    QPixmap _picture;
    QString _picture_text;
    Qt::Alignment _picture_alignment;
    QColor _fill{Qt::white};
    QColor _outline{Qt::black};
    int _outline_size = 0;
    int _line_spacing = 0;
    int _spacing_total() const;
    int _text_width(int width) const;
};
