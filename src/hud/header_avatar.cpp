#include "hud/header_avatar.h"

#include "core/resource_fs.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/text/game_outlined_label.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr const char* FULL_TEXT = "full_text";
constexpr const char* FULL_SIZE = "full_size";
// A realm's caption shrinks this far to stay whole on a small avatar before it is cut.
constexpr int SMALLEST_CAPTION = 10;

// The caption's band is thinner than its text on a small avatar: the text keeps its height,
// centred on the band, instead of being cut at the band's edges; a name too wide for the band
// is drawn smaller, and cut only below the smallest size.
void fit_caption(GameOutlinedLabel* caption)
{
    const QString full = caption->property(FULL_TEXT).toString();
    int size = caption->property(FULL_SIZE).toInt();
    const int room = std::max(1, caption->width() - caption->outline_size());
    QFont font = caption->font();
    for (; size > SMALLEST_CAPTION; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(full) <= room) {
            break;
        }
    }
    if (size > 0 && caption->font().pixelSize() != size) {
        caption->set_pixel_size(size);
    }
    const int needed = caption->sizeHint().height();
    if (caption->height() < needed) {
        QRect band = caption->geometry();
        band.setTop(band.center().y() - needed / 2);
        band.setHeight(needed);
        caption->setGeometry(band);
    }
    caption->setText(caption->fontMetrics().elidedText(full, Qt::ElideRight, room));
}

// Places the child on the fractions (left, top, right, bottom) of its parent's box.
// The caption is cut to its new width right after each placement.
template <typename Child>
void place_on(Child* child, QWidget* parent, const QRectF& fractions, void (*placed)(Child*) = nullptr)
{
    GameResizeHook::attach(parent, child, [child, fractions, placed](QSize size) {
        child->setGeometry(QRectF(fractions.left() * size.width(), fractions.top() * size.height(),
                                  fractions.width() * size.width(), fractions.height() * size.height())
                               .toRect());
        if (placed != nullptr) {
            placed(child);
        }
    });
}

QPixmap drawn_frame()
{
    QPixmap picture(96, 96);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x1d2423), 8));
    painter.drawEllipse(QRectF(16, 15, 64, 64));
    painter.setPen(QPen(QColor(0xc9a45c), 4));
    painter.drawEllipse(QRectF(16, 15, 64, 64));
    painter.setPen(QPen(QColor(0xe8d7a8), 1.5));
    painter.drawEllipse(QRectF(12, 11, 72, 72));
    return picture;
}

}  // namespace

QPixmap header_avatar::frame_picture()
{
    static const QPixmap picture = [] {
        const QImage image = ResourceFs::instance().read_image(FRAME_PATH);
        return image.isNull() ? drawn_frame() : QPixmap::fromImage(image);
    }();
    return picture;
}

void header_avatar::apply(QAbstractButton* button, const QString& profession, const QString& appearance,
                          const QString& realm)
{
    const QStringList identity{profession, appearance, realm};
    if (button->property(IDENTITY_PROPERTY).toStringList() == identity) {
        return;
    }
    button->setProperty(IDENTITY_PROPERTY, identity);
    if (button->findChild<GamePictureView*>(PORTRAIT, Qt::FindDirectChildrenOnly) == nullptr) {
        _add_layers(button);
    }
    button->findChild<GamePictureView*>(PORTRAIT)->set_picture(GameProfessionArt::hud_avatar(profession, appearance));
    auto* emblem = button->findChild<GamePictureView*>(EMBLEM);
    const QPixmap emblem_picture = GameProfessionArt::emblem(profession);
    emblem->set_picture(emblem_picture);
    emblem->setVisible(!emblem_picture.isNull());
    auto* caption = button->findChild<GameOutlinedLabel*>(CAPTION);
    const int size = realm.size() <= SHORT_REALM ? 15 : 12;
    caption->set_pixel_size(size);
    caption->setProperty(FULL_SIZE, size);
    caption->setProperty(FULL_TEXT, realm);
    fit_caption(caption);
    button->setToolTip(QStringLiteral("%1 · 查看人物信息").arg(realm));
}

void header_avatar::_add_layers(QAbstractButton* button)
{
    button->setText({});
    button->setIcon({});
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setFlat(true);
    }
    button->setStyleSheet(
        "QAbstractButton, QAbstractButton:hover, QAbstractButton:pressed,"
        " QAbstractButton:hover:pressed, QAbstractButton:disabled"
        " { background: transparent; border: none; }");
    auto* portrait = new GamePictureView(button);
    portrait->setObjectName(PORTRAIT);
    portrait->set_circular(true);
    place_on(portrait, button, QRectF(QPointF(0.19, 0.18), QPointF(0.81, 0.80)));
    auto* ornament = new GamePictureView(button);
    ornament->setObjectName(ORNAMENT);
    ornament->set_picture(frame_picture());
    place_on(ornament, button, QRectF(0, 0, 1, 1));
    auto* emblem = new GamePictureView(button);
    emblem->setObjectName(EMBLEM);
    place_on(emblem, button, QRectF(QPointF(0.74, 0.60), QPointF(0.96, 0.82)));
    auto* caption = new GameOutlinedLabel(button);
    caption->setObjectName(CAPTION);
    caption->setAlignment(Qt::AlignCenter);
    caption->set_colors(QColor(0xf2e6ca), QColor(0x1d2423), 2);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Across the ring's lower edge, a little wider than the ring, so that four characters fit.
    place_on(caption, button, QRectF(QPointF(0.04, 0.805), QPointF(0.96, 0.93)), fit_caption);
    for (QWidget* layer : {static_cast<QWidget*>(portrait), static_cast<QWidget*>(ornament),
                           static_cast<QWidget*>(emblem), static_cast<QWidget*>(caption)}) {
        layer->show();
    }
}
