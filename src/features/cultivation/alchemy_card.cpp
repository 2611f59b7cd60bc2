/*
 * Builds a card from a picture view and labels laid over a push button, and keeps its look in step
 * with mode, size and animation. place() sets the side from which the whole interior is measured,
 * set_mode() picks the style sheet, and both set_mode() and set_motion() end in _apply_drawing(),
 * which joins the mode's fade with the animation's. The labels let mouse events through, so a
 * press anywhere on the card reaches the button.
 */
#include "features/cultivation/alchemy_card.h"

#include "features/cultivation/alchemy_colours.h"
#include "ui/kit/button_feedback.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_picture_view.h"
#include "ui/text/widget_font.h"

#include <QLabel>
#include <QVector4D>
#include <algorithm>
#include <cmath>

namespace {

QLabel* plain_label(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

int round_int(double value)
{
    return static_cast<int>(std::round(value));
}

}  // namespace

alchemy_card::alchemy_card(const QString& tab, const QString& glyph, QWidget* stage)
    : QPushButton(stage), _glyph_text(glyph)
{
    setFocusPolicy(Qt::NoFocus);
    setProperty(button_feedback::CUSTOM_MARK, true);
    _picture = new GamePictureView(this);
    _glyph = plain_label(this, "CardGlyph");
    _glyph->setText(glyph);
    _glyph->setStyleSheet(QStringLiteral("color: rgba(239, 230, 210, 0.55); background: transparent;"));
    _glyph->setVisible(!glyph.isEmpty());
    _strip = plain_label(this, "CardCaption");
    _strip->setStyleSheet(QStringLiteral("color: %1; background-color: rgba(8, 16, 14, 0.72); border-radius: 6px;")
                              .arg(alchemy_colours::LIGHT.name()));
    _strip->setText(QStringLiteral("无"));
    _badge = plain_label(this, "CardBadge");
    _badge->hide();
    // The parent is the stage, not the card, because the tab lies below the card's rectangle and
    // would be clipped as its child.
    _tab = plain_label(stage, "CardTab");
    _tab->setText(tab);
    _tab->setStyleSheet(QStringLiteral("color: #c9b68a; background: transparent;"));
}

void alchemy_card::setVisible(bool visible)
{
    // Hiding the card does not hide the tab, which is no child of it, so both are switched
    // together.
    QPushButton::setVisible(visible);
    if (_tab != nullptr) {
        _tab->setVisible(visible);
    }
}

void alchemy_card::place(const QRect& rect)
{
    setGeometry(rect);
    // The width alone is taken as the side, so the interior is laid out as for a square. Moving a
    // card without resizing it skips the fitting.
    if (rect.width() != _side) {
        _side = rect.width();
        _fit_interior();
    }
    const int s = _side;
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get below it, then a
    // gap of 4.
    _tab->setGeometry(rect.x() + round_int(0.1 * s), rect.bottom() + 1 + 4, round_int(0.8 * s), CARD_TAB - 2);
    _tab->raise();
}

void alchemy_card::_fit_interior()
{
    const int s = _side;
    // For a side of 100 the strip is 24 high and starts at 74; the picture then gets an inset of
    // 14, a top of 10 and a height of 74 - 3 - 10 = 61.
    const int strip_h = round_int(std::clamp(0.24 * s, 18.0, 28.0));
    const QRect strip(2, s - 2 - strip_h, s - 4, strip_h);
    _strip->setGeometry(strip);
    const int inset = round_int(0.14 * s);
    const int top = round_int(0.7 * inset);
    _picture->setGeometry(inset, top, s - 2 * inset, std::max(1, strip.top() - 3 - top));
    const bool large = s >= 66;
    set_pixel_size(_strip, large ? 15 : 13);
    set_pixel_size(_tab, large ? 15 : 13);
    set_pixel_size(_badge, large ? 14 : 12);
    set_pixel_size(_glyph, round_int(0.46 * s));
    _glyph->setGeometry(0, 0, s, strip.top());
    // The badge's font has just changed, so it is measured again before being set against the
    // right edge.
    _badge->adjustSize();
    _badge->move(s - 3 - _badge->width(), 3);
}

QString alchemy_card::_style_for(int mode) const
{
    static const QString BASE = QStringLiteral(
        "alchemy_card { border-radius: 10px; background-color: %1;"
        " border: %2px solid %3; } ");
    static const QString HOVER = QStringLiteral("alchemy_card:hover { background-color: %1; border-color: %2; }");
    // TARGET and INFO have no hover look. DIMMED falls under default and shares the colours of
    // IDLE; its fade comes from _apply_drawing.
    switch (mode) {
        case TARGET:
            return BASE.arg("#16302c", QString::number(3), "#e8c872");
        case INFO:
            return BASE.arg("#0e211e", QString::number(2), "#b08d57");
        case LACKING:
            return BASE.arg("#16302c", QString::number(4), "#e8453a") + HOVER.arg("#21443e", "#f06a5f");
        default:
            return BASE.arg("#16302c", QString::number(2), "#3f7f74") + HOVER.arg("#21443e", "#62a99a");
    }
}

void alchemy_card::set_mode(int mode)
{
    // _mode starts at -1, which is no mode, so the first call gets past this check even for IDLE.
    if (mode == _mode) {
        return;
    }
    _mode = mode;
    setStyleSheet(_style_for(mode));
    _apply_drawing();
}

void alchemy_card::set_motion(double scale, double opacity)
{
    _scale = scale;
    _opacity = opacity;
    _apply_drawing();
}

void alchemy_card::_apply_drawing()
{
    // The two fades multiply: a dimmed card at an animation opacity of 0.5 is drawn at 0.275.
    const float alpha = static_cast<float>(_opacity * (_mode == DIMMED ? 0.55 : 1.0));
    drawing_transform::set_tint(this, QVector4D(1.0f, 1.0f, 1.0f, alpha));
    if (drawing_transform* drawing = drawing_transform::on(this)) {
        drawing->set_transform(drawing_transform::scale_about_centre(QSizeF(size()), _scale));
    }
}

void alchemy_card::set_picture(const QPixmap& picture)
{
    // The placeholder glyph is not touched here; the caller switches it with
    // set_placeholder_visible.
    _picture->set_picture(picture);
}

bool alchemy_card::has_picture() const
{
    return !_picture->picture().isNull();
}

void alchemy_card::set_caption(const QString& caption)
{
    if (_strip->text() != caption) {
        _strip->setText(caption);
    }
}

QString alchemy_card::caption() const
{
    return _strip->text();
}

void alchemy_card::set_badge(const QString& text, const QColor& colour)
{
    if (text == _badge_text && colour == _badge_colour) {
        return;
    }
    _badge_text = text;
    _badge_colour = colour;
    _badge->setVisible(!text.isEmpty());
    _badge->setText(text);
    _badge->setStyleSheet(QStringLiteral("color: %1; background-color: rgba(8, 16, 14, 0.8); border-radius: 6px;"
                                         " padding: 0 4px;")
                              .arg(colour.name()));
    // Text and padding both change the width, so the size is taken after them; at a side of 100 a
    // badge 30 wide lands at x 67. One set before the first place() is moved into position by
    // _fit_interior.
    _badge->adjustSize();
    _badge->move(_side - 3 - _badge->width(), 3);
}

QString alchemy_card::badge() const
{
    return _badge_text;
}

void alchemy_card::set_placeholder_visible(bool visible)
{
    // A card made without a glyph keeps the label hidden whatever is asked.
    _glyph->setVisible(visible && !_glyph_text.isEmpty());
}
