/*
 * Supplies the colours, texts and small widget builders that the market's cards and rows share.
 * Labels and buttons are made by page_controls with the market's options filled in, while dimming
 * is done by a private graphics effect that repaints the finished control darker. No state is kept
 * between calls; an effect belongs to the control it dims.
 */
#include "features/market/market_style.h"

#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QWidget>

// Built from plain RGB numbers, for which QColor ignores the alpha byte, so these colours are
// fully opaque.
const QColor market_style::ACCENT(0xd4b578);
const QColor market_style::MUTED(0xa4a5a2);
const QColor market_style::WARNING(0xe8913a);
const QColor market_style::SPIRIT(0x9ec8ce);
const QString market_style::FIELD = QStringLiteral(
    "color: #f1eadc; background-color: #2c2620; border: 1px solid #a8874f; border-radius: 8px; padding: 0 10px;");
// Compared letter for letter with a listing's status field by the stall filter and by
// purchase_detail, so it is a data value as well as a caption. Changing it alone would make every
// listing count as not on sale.
const QString market_style::ON_SALE_STATUS = QStringLiteral("出售中");

namespace {

// The menus' bronze button, lit while pressed or checked.
const QString BUTTON_STYLE = plain_button_style::sheet({
    .padding = QStringLiteral("0 12px"),
    .glow_states = QStringLiteral("pressed, QPushButton:checked"),
});

// Darkens what the control draws, keeping its transparent parts transparent.
class brightness_effect : public QGraphicsEffect {
public:
    brightness_effect(double brightness, QObject* parent) : QGraphicsEffect(parent), _brightness(brightness) {}

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        // Taken in device coordinates, with offset telling where the picture belongs on the
        // device.
        QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset);
        {
            QPainter shade(&picture);
            // SourceAtop paints black only where the picture already has coverage and keeps its
            // alpha. At brightness 0.65 the black has alpha 89, from 255 × 0.35 = 89.25 rounded.
            shade.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            shade.fillRect(picture.rect(), QColor(0, 0, 0, qRound(255 * (1.0 - _brightness))));
        }
        // The picture is already in device coordinates, so the painter's transform is cleared
        // while drawing, or it would be applied twice, and then put back.
        const QTransform kept = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(offset, picture);
        painter->setWorldTransform(kept);
    }

private:
    double _brightness;
};

}  // namespace

QString market_style::currency_name(const QString& currency)
{
    return currency == QLatin1String("coin") ? QStringLiteral("银两") : QStringLiteral("灵石");
}

QLabel* market_style::label(QWidget* host, const QString& caption, int pixel_size, const QColor& colour)
{
    // The labels lie over pressable rows and cards: presses go through them.
    return page_controls::label(
        host, caption, {.pixel_size = pixel_size, .colour = colour, .pass_through = true, .joins_layout = true});
}

QPushButton* market_style::button(QWidget* host, const QString& caption, int height)
{
    return page_controls::button(host, caption,
                                 {.sheet = BUTTON_STYLE,
                                  .height = height,
                                  .fixed_height = false,
                                  .pixel_size = BUTTON_FONT_SIZE,
                                  .joins_layout = true});
}

void market_style::dim(QWidget* control, double brightness)
{
    // setGraphicsEffect deletes the effect installed before, so repeated calls replace the dimming
    // and do not stack it. A null effect removes it.
    control->setGraphicsEffect(brightness < 1.0 ? new brightness_effect(brightness, control) : nullptr);
}
