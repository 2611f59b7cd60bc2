/*
 * Draws the label's text as one glyph path, stroked and then filled, into a pixmap that later
 * paints reuse. drawn_lines() decides the line breaks for both heightForWidth() and the painting,
 * so the height asked for matches what is drawn. The setters and events drop the pixmap when its
 * look or size changes; text and alignment are compared in paintEvent() instead.
 */
#include "ui/text/game_outlined_label.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextLayout>

GameOutlinedLabel::GameOutlinedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void GameOutlinedLabel::set_colors(const QColor& fill, const QColor& outline, int outline_size)
{
    outline_size = std::max(0, outline_size);
    if (fill == _fill && outline == _outline && outline_size == _outline_size) {
        return;  // the HUD sets its colours on every frame
    }
    _fill = fill;
    _outline = outline;
    _outline_size = outline_size;
    _forget_picture();
    updateGeometry();
    update();
}

void GameOutlinedLabel::set_pixel_size(int size)
{
    QFont changed = font();
    changed.setPixelSize(std::max(1, size));
    // No need to drop the picture here: the font change arrives in changeEvent(), which does it.
    setFont(changed);
}

void GameOutlinedLabel::set_line_spacing(int spacing)
{
    _line_spacing = spacing;
    _forget_picture();
    updateGeometry();
    update();
}

// Counts the text's own line breaks only: three lines with a spacing of 4 add 8. Breaks made by
// word wrap depend on the width and are counted in heightForWidth().
int GameOutlinedLabel::_spacing_total() const
{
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

// The room for text at that label width: inside the margins and the outline.
int GameOutlinedLabel::_text_width(int width) const
{
    const QMargins margins = contentsMargins();
    // Halves the outline in whole pixels as _paint_outline() does, so wrapping and drawing use the
    // same room: an outline of 3 takes 1 from each side. At least 1 is left for a very narrow
    // label.
    return std::max(1, width - margins.left() - margins.right() - 2 * (_outline_size / 2));
}

QStringList GameOutlinedLabel::drawn_lines(int width) const
{
    const QStringList own = text().split(QLatin1Char('\n'));
    if (!wordWrap()) {
        return own;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const double room = _text_width(width);
    QStringList lines;
    for (const QString& line : own) {
        if (line.isEmpty()) {
            // An empty line stays in the list, so a blank row keeps its height.
            lines << QString();
            continue;
        }
        QTextLayout layout(line, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            // The width has to be set before the line's length is read, as it decides where the
            // line ends and the next one starts. Trimming drops the space left at a break, which
            // would push centred or right-aligned text off its place.
            part.setLineWidth(room);
            lines << line.mid(part.textStart(), part.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

int GameOutlinedLabel::heightForWidth(int width) const
{
    if (!wordWrap()) {
        return QLabel::heightForWidth(width);
    }
    const QMargins margins = contentsMargins();
    const int lines = int(drawn_lines(width).size());
    // Spacing lies between lines, so one is taken off again: three lines of height 20 with spacing
    // 4, outline 2 and no margins give 24 * 3 - 4 + 2 = 70.
    return (QFontMetrics(font()).height() + _line_spacing) * lines - _line_spacing + _outline_size + margins.top() +
           margins.bottom();
}

void GameOutlinedLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
        case QEvent::LayoutDirectionChange:
            _forget_picture();
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}

void GameOutlinedLabel::resizeEvent(QResizeEvent* event)
{
    // The picture is as large as the label, so a new size needs a new one.
    _forget_picture();
    QLabel::resizeEvent(event);
}

void GameOutlinedLabel::_forget_picture()
{
    _picture = QPixmap();
}

void GameOutlinedLabel::paintEvent(QPaintEvent*)
{
    if (text().isEmpty() || size().isEmpty()) {
        return;
    }
    QPainter painter(this);
    // The label is drawn at the resolution of what it is drawn into (a scaled holder draws
    // its content at its own ratio); the picture is made again when that changes.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (_picture.isNull() || _picture_text != text() || !qFuzzyCompare(_picture.devicePixelRatio(), ratio) ||
        alignment() != _picture_alignment) {
        // The pixmap has device pixels but is painted in label coordinates: a label of 100 by 20
        // at ratio 1.5 gets 150 by 30 pixels.
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter into(&picture);
        _paint_outline(into);
        // Painting must end before the pixmap is copied into the member.
        into.end();
        _picture = picture;
        _picture_text = text();
        _picture_alignment = alignment();
    }
    painter.drawPixmap(0, 0, _picture);
}

void GameOutlinedLabel::_paint_outline(QPainter& painter) const
{
    const QFontMetrics metrics(font());
    const QStringList lines = drawn_lines(width());
    const int line_height = metrics.height() + _line_spacing;
    const QRect area =
        contentsRect().adjusted(_outline_size / 2, _outline_size / 2, -_outline_size / 2, -_outline_size / 2);
    const QSize block(0, line_height * static_cast<int>(lines.size()));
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
        // addText() places text by its baseline, hence the ascent added to the top of the line.
        path.addText(x, placed.top() + line_height * index + metrics.ascent(), font(), line);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (_outline_size > 0) {
        painter.strokePath(path, QPen(_outline, _outline_size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Filled last, to cover the inner half of the stroke: an outline of 4 shows about 2 pixels
    // outside the glyph and leaves its shape at full weight.
    painter.fillPath(path, _fill);
}
