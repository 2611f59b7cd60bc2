#include "features/market/market_style.h"

#include "ui/kit/plain_button_style.h"
#include "ui/text/widget_font.h"

#include <QGraphicsEffect>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>

const QColor market_style::ACCENT(0xd4b578);
const QColor market_style::MUTED(0xa4a5a2);
const QColor market_style::WARNING(0xe8913a);
const QColor market_style::SPIRIT(0x9ec8ce);
const QString market_style::FIELD = QStringLiteral(
    "color: #f1eadc; background-color: #2c2620; border: 1px solid #a8874f; border-radius: 8px; padding: 0 10px;");
const QString market_style::ON_SALE_STATUS = QStringLiteral("出售中");

namespace {

const QString BUTTON_STYLE = plain_button_style::face(12) + plain_button_style::glow("pressed, QPushButton:checked") +
                             plain_button_style::disabled();

// Darkens what the control draws, keeping its transparent parts transparent.
class brightness_effect : public QGraphicsEffect {
public:
    brightness_effect(double brightness, QObject* parent) : QGraphicsEffect(parent), _brightness(brightness) {}

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset);
        {
            QPainter shade(&picture);
            shade.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            shade.fillRect(picture.rect(), QColor(0, 0, 0, qRound(255 * (1.0 - _brightness))));
        }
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
    auto* label = new QLabel(caption, host);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    set_pixel_size(label, pixel_size);
    if (host != nullptr && host->layout() != nullptr) {
        host->layout()->addWidget(label);
    }
    return label;
}

QPushButton* market_style::button(QWidget* host, const QString& caption, int height)
{
    auto* button = new QPushButton(caption, host);
    button->setMinimumHeight(height);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(BUTTON_STYLE);
    set_pixel_size(button, BUTTON_FONT_SIZE);
    if (host != nullptr && host->layout() != nullptr) {
        host->layout()->addWidget(button);
    }
    return button;
}

void market_style::dim(QWidget* control, double brightness)
{
    control->setGraphicsEffect(brightness < 1.0 ? new brightness_effect(brightness, control) : nullptr);
}
