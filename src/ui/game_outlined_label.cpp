/*
 * Paints a label's text by hand: the glyphs of all lines go into one path, which is stroked in the
 * outline colour and then filled. Lines break only at newline characters, without word wrap. The
 * size hints extend QLabel's own by the outline and the line spacing, so setters that change these
 * call updateGeometry.
 */
#include "ui/game_outlined_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

GameOutlinedLabel::GameOutlinedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void GameOutlinedLabel::set_colors(const QColor& fill, const QColor& outline, int outline_size)
{
    _fill = fill;
    _outline = outline;
    _outline_size = std::max(0, outline_size);
    updateGeometry();
    update();
}

void GameOutlinedLabel::set_pixel_size(int size)
{
    QFont changed = font();
    changed.setPixelSize(std::max(1, size));
    setFont(changed);
}

void GameOutlinedLabel::set_line_spacing(int spacing)
{
    _line_spacing = spacing;
    updateGeometry();
    update();
}

int GameOutlinedLabel::_spacing_total() const
{
    // Spacing counts once per newline: three lines at a spacing of -4 change the height by -8.
    return _line_spacing * int(text().count(QLatin1Char('\n')));
}

QSize GameOutlinedLabel::sizeHint() const
{
    return QLabel::sizeHint() + QSize(_outline_size, _outline_size + _spacing_total());
}

QSize GameOutlinedLabel::minimumSizeHint() const
{
    return QLabel::minimumSizeHint() + QSize(_outline_size, _outline_size + _spacing_total());
}

void GameOutlinedLabel::paintEvent(QPaintEvent*)
{
    if (text().isEmpty()) {
        return;
    }
    const QFontMetrics metrics(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    const int line_height = metrics.height() + _line_spacing;
    // The stroke is centred on the glyph edge, so about half of it falls outside. An outline of 4
    // insets the area by 2 on each side.
    const QRect area =
        contentsRect().adjusted(_outline_size / 2, _outline_size / 2, -_outline_size / 2, -_outline_size / 2);
    const QSize block(0, line_height * static_cast<int>(lines.size()));
    // The block takes the full width, so only the vertical alignment acts here; each line is
    // aligned horizontally in the loop.
    const QRect placed = QStyle::alignedRect(layoutDirection(), alignment(), QSize(area.width(), block.height()), area);
    QPainterPath path;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        const int width = metrics.horizontalAdvance(line);
        int x = placed.left();
        if (alignment() & Qt::AlignHCenter) {
            x += (placed.width() - width) / 2;
        } else if (alignment() & Qt::AlignRight) {
            x += placed.width() - width;
        }
        // addText expects the baseline, hence the ascent added to the top of the line.
        path.addText(x, placed.top() + line_height * index + metrics.ascent(), font(), line);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_outline_size > 0) {
        painter.strokePath(path, QPen(_outline, _outline_size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Filling last covers the inner half of the stroke, so the glyphs keep their full weight.
    painter.fillPath(path, _fill);
}
