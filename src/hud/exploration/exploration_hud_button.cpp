/*
 * Draws a HUD button in one of several looks, with a picture or a caption as its face. Panel
 * leaves the painting to the base class; the other looks paint their own marks, then the picture
 * or, without one, the caption. The caption is rendered into a pixmap that is kept with the values
 * it was made from, and is rendered again only when one of them differs. The setters can therefore
 * just store a value and call update().
 */
#include "hud/exploration/exploration_hud_button.h"

#include "hud/exploration/exploration_colours.h"
#include "ui/text/hud_font.h"
#include "ui/text/hud_text.h"

#include <QPainter>
#include <QPainterPath>

namespace {

}  // namespace

exploration_hud_button::exploration_hud_button(FrameClock& clock, Look look, const QString& caption, QSize minimum,
                                               int pixel_size, QWidget* parent)
    : GameTouchActionButton(clock, parent),
      _look(look),
      _normal(exploration_colours::TEXT),
      _pressed(exploration_colours::TEXT),
      _outline(hud_text::outline_color())
{
    setText(caption);
    setMinimumSize(minimum);
    resize(minimum);
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    setFont(font);
    if (look == Look::Tab) set_text_colors(exploration_colours::MUTED, exploration_colours::GOLD);
}

void exploration_hud_button::set_text_colors(const QColor& normal, const QColor& pressed)
{
    _normal = normal;
    _pressed = pressed;
    update();
}

QColor exploration_hud_button::text_color() const
{
    // A tab is marked for as long as it is checked, the other looks just while held.
    const bool marked = _look == Look::Tab ? isChecked() : held();
    return tinted(marked ? _pressed : _normal, _tint);
}

void exploration_hud_button::set_tint(const QVector4D& factors)
{
    _tint = factors;
    update();
}

QColor exploration_hud_button::tinted(const QColor& color, const QVector4D& factors)
{
    // Alpha is multiplied too: factors (1, 1, 1, 0.5) keep the colour and halve its opacity.
    return QColor::fromRgbF(color.redF() * factors.x(), color.greenF() * factors.y(), color.blueF() * factors.z(),
                            color.alphaF() * factors.w());
}

void exploration_hud_button::set_outline(const QColor& color, int width)
{
    _outline = color;
    _outline_width = width;
    update();
}

void exploration_hud_button::set_picture(const QPixmap& picture, int max_width)
{
    // Scaled down but never up: with max_width 60 a picture 100 wide becomes 60, and one 40 wide
    // stays. A null picture brings the caption back.
    _picture = picture.width() > max_width ? picture.scaledToWidth(max_width, Qt::SmoothTransformation) : picture;
    update();
}

void exploration_hud_button::paintEvent(QPaintEvent* event)
{
    if (_look == Look::Panel) {
        GameTouchActionButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_look == Look::Text && held()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 20));
        painter.drawRoundedRect(QRectF(rect()), PRESSED_CORNER, PRESSED_CORNER);
    }
    if (_look == Look::Tab && isChecked()) {
        painter.fillRect(QRect(0, height() - TAB_LINE, width(), TAB_LINE), exploration_colours::GOLD);
    }
    if (!_picture.isNull()) {
        painter.drawPixmap((width() - _picture.width()) / 2, (height() - _picture.height()) / 2, _picture);
        return;
    }
    _paint_caption(painter);
}

void exploration_hud_button::_paint_caption(QPainter& painter)
{
    // An empty size would give a null pixmap, which a QPainter can't paint on.
    if (text().isEmpty() || size().isEmpty()) return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    // A changing value that affects the drawn caption has to be in this key, or the old caption
    // would stay on screen. The tint gets in through text_color().
    const caption_look wanted{text(), size(), font(), text_color(), _outline, _outline_width, _alignment, ratio};
    if (_caption.isNull() || !(wanted == _caption_look)) {
        // At ratio 2 a button of 100 by 40 gets 200 by 80 pixels, still drawn at 100 by 40, so the
        // text stays sharp.
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter into(&picture);
        into.setRenderHint(QPainter::Antialiasing);
        _draw_caption(into);
        into.end();
        _caption = picture;
        _caption_look = wanted;
    }
    painter.drawPixmap(0, 0, _caption);
}

void exploration_hud_button::_draw_caption(QPainter& painter) const
{
    const int padding = _look == Look::Text ? TEXT_PADDING : 0;
    const QRect area = rect().adjusted(padding, 0, -padding, 0);
    const QFontMetrics metrics(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    const int block = metrics.height() * int(lines.size());
    // Centres the lines as one block: two lines of height 20 in a height of 50 start at 5 and 25.
    int top = area.top() + (area.height() - block) / 2;
    QPainterPath path;
    for (const QString& line : lines) {
        const QString shown = metrics.elidedText(line, Qt::ElideRight, area.width());
        const int advance = metrics.horizontalAdvance(shown);
        int x = area.left();
        if (_alignment & Qt::AlignHCenter) x += (area.width() - advance) / 2;
        if (_alignment & Qt::AlignRight) x += area.width() - advance;
        path.addText(x, top + metrics.ascent(), font(), shown);
        top += metrics.height();
    }
    if (_outline_width > 0) {
        // Stroked before the fill, which then covers the half of the outline that lies inside the
        // letters.
        painter.strokePath(path, QPen(_outline, _outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(path, text_color());
}
