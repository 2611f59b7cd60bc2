/*
 * Paints a progress bar by hand and keeps an optional caption label in step with it. A child would
 * be clipped to the bar's height, so the caption is a sibling, and moves, resizes, shows and hides
 * have to be passed on to it explicitly.
 */
#include "ui/kit/hud_bar.h"

#include "ui/text/hud_text.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

hud_bar::hud_bar(int height, const QColor& fill, QWidget* parent) : QProgressBar(parent), _fill(fill)
{
    setTextVisible(false);
    setFixedHeight(height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setRange(0, 100);
    setValue(0);
}

void hud_bar::set_fill(const QColor& fill)
{
    if (fill == _fill) return;
    _fill = fill;
    update();
}

hud_text* hud_bar::caption(int pixel_size)
{
    // Later calls return the same label and ignore pixel_size. _caption is a QPointer, so it reads
    // null here if the parent has deleted the label.
    if (_caption == nullptr) {
        _caption = new hud_text(pixel_size, QColor(0xec, 0xe4, 0xcf), false, parentWidget());
        _caption->setAlignment(Qt::AlignCenter);
        _caption->setVisible(isVisible());
        _place_caption();
    }
    return _caption;
}

void hud_bar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.05f, 0.05f, 0.05f, 0.6f));
    painter.drawRoundedRect(QRectF(rect()), CORNER, CORNER);
    const int span = maximum() - minimum();
    if (span <= 0 || value() <= minimum()) return;
    // Value 25 in the range 0 to 100 on a bar 200 wide fills 50 pixels.
    const double share = std::clamp(double(value() - minimum()) / span, 0.0, 1.0);
    painter.setBrush(_fill);
    painter.drawRoundedRect(QRectF(0, 0, width() * share, height()), CORNER, CORNER);
}

void hud_bar::moveEvent(QMoveEvent* event)
{
    QProgressBar::moveEvent(event);
    _place_caption();
}

void hud_bar::resizeEvent(QResizeEvent* event)
{
    QProgressBar::resizeEvent(event);
    _place_caption();
}

void hud_bar::showEvent(QShowEvent* event)
{
    QProgressBar::showEvent(event);
    if (_caption != nullptr) _caption->show();
}

void hud_bar::hideEvent(QHideEvent* event)
{
    QProgressBar::hideEvent(event);
    if (_caption != nullptr) _caption->hide();
}

void hud_bar::_place_caption()
{
    if (_caption == nullptr) return;
    // geometry() is in the parent's coordinates, which the sibling shares; a bar 10 high gets a
    // caption 18 high.
    _caption->setGeometry(geometry().adjusted(0, -CAPTION_REACH, 0, CAPTION_REACH));
    _caption->raise();
}
