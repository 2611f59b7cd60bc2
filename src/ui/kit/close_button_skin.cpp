/*
 * Swaps a button's text, icon, sizes, tooltip and style sheet for the close look, and puts them
 * back on request. The state lives on the button as dynamic properties: a map of the earlier look
 * and a mark that it is skinned. Restoring reads the map and clears both, so the button can be
 * skinned again.
 */
#include "ui/kit/close_button_skin.h"

#include "core/resource_fs.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVariantMap>

const char* const close_button_skin::ICON_PATH = "assets/ui/common/close_red.png";
const char* const close_button_skin::ACTION_MARK = "close_action";
const char* const close_button_skin::ORIGINAL_MARK = "close_skin_original";

namespace {

// One style for the five button states (normal, hover, pressed, disabled, focus): no frame,
// no background, a small content margin around the icon.
const QString SKIN_STYLE = QStringLiteral(
    "QAbstractButton, QAbstractButton:hover, QAbstractButton:pressed, QAbstractButton:disabled, "
    "QAbstractButton:focus { background: transparent; border: none; padding: %1px; }");

QImage drawn_close_image()
{
    constexpr int SIDE = 80;
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x7e2219), 4));
    painter.setBrush(QColor(0xc7372b));
    // The 4 pixel inset leaves room for the pen, which reaches 2 pixels outside the ellipse.
    painter.drawEllipse(QRectF(4, 4, SIDE - 8, SIDE - 8));
    painter.setPen(QPen(QColor(0xfff4e6), 8, Qt::SolidLine, Qt::RoundCap));
    // With a side of 80 the cross runs from 25.6 to 54.4 on both axes.
    const double near = SIDE * 0.32;
    const double far = SIDE - near;
    painter.drawLine(QPointF(near, near), QPointF(far, far));
    painter.drawLine(QPointF(far, near), QPointF(near, far));
    return image;
}

QImage close_image()
{
    // Initialised on the first call and kept for the life of the process. A failed read is not
    // retried: the drawn picture then stays in use.
    static const QImage image = [] {
        const QImage picture = ResourceFs::instance().read_image(close_button_skin::ICON_PATH);
        return picture.isNull() ? drawn_close_image() : picture;
    }();
    return image;
}

}  // namespace

QIcon close_button_skin::icon()
{
    return QIcon(QPixmap::fromImage(close_image()));
}

void close_button_skin::apply(QAbstractButton* button)
{
    // Skinning twice would save the skin itself as the original look, so a marked button is left
    // as it is.
    if (button == nullptr || button->property(ACTION_MARK).toBool()) {
        return;
    }
    // The look has to be captured before the setters below overwrite it.
    const QVariantMap original{
        {"text", button->text()},          {"icon", QVariant::fromValue(button->icon())},
        {"icon_size", button->iconSize()}, {"minimum", button->minimumSize()},
        {"tooltip", button->toolTip()},    {"styles", button->styleSheet()},
    };
    button->setProperty(ORIGINAL_MARK, original);
    button->setProperty(ACTION_MARK, true);
    button->setText(QString());
    button->setIcon(icon());
    button->setIconSize(QSize(ICON_MAX_WIDTH, ICON_MAX_WIDTH));
    // This replaces a larger minimum as well: 120 by 60 becomes 48 by 48 until the button is
    // restored.
    button->setMinimumSize(MINIMUM_SIDE, MINIMUM_SIDE);
    button->setToolTip(QStringLiteral("关闭"));
    // Padding of 4 on each side of the 48 pixel minimum leaves 40, the icon's width.
    button->setStyleSheet(SKIN_STYLE.arg(CONTENT_MARGIN));
}

void close_button_skin::restore(QAbstractButton* button)
{
    if (button == nullptr || !button->property(ORIGINAL_MARK).isValid()) {
        return;
    }
    const QVariantMap original = button->property(ORIGINAL_MARK).toMap();
    button->setText(original.value("text").toString());
    button->setIcon(original.value("icon").value<QIcon>());
    button->setIconSize(original.value("icon_size").toSize());
    button->setMinimumSize(original.value("minimum").toSize());
    button->setToolTip(original.value("tooltip").toString());
    button->setStyleSheet(original.value("styles").toString());
    // Setting an invalid variant removes a dynamic property, so a second restore does nothing and
    // apply works again.
    button->setProperty(ORIGINAL_MARK, QVariant());
    button->setProperty(ACTION_MARK, QVariant());
}
