/*
 * Decides which tall props fade while they hide the own character. install() collects the props
 * and readies their masks; update() then tests them at intervals and only sets a fade target,
 * while each prop moves its opacity toward it on every frame.
 */
#include "world/map/map_occlusion.h"

#include "world/map/map_occlusion_prop.h"

#include <QHash>
#include <QImage>
#include <QPixmap>

std::shared_ptr<const map_occlusion::AlphaMask> map_occlusion::mask_for(const QString& key, const QPixmap& picture)
{
    static QHash<QString, std::shared_ptr<const AlphaMask>> masks;
    if (const auto found = masks.constFind(key); found != masks.constEnd()) {
        return *found;
    }
    // Converted so that each pixel is one plain ARGB value, which the QRgb row cast and qAlpha()
    // rely on.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    auto mask = std::make_shared<AlphaMask>();
    mask->size = image.size();
    mask->bits.resize(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) / 255.0 > MASK_THRESHOLD) {
                mask->bits.setBit(y * image.width() + x);
            }
        }
    }
    masks.insert(key, mask);
    return mask;
}

void map_occlusion::install(const QList<QGraphicsItem*>& items)
{
    _props.clear();
    _elapsed = CHECK_INTERVAL;
    for (QGraphicsItem* item : items) {
        if (auto* prop = dynamic_cast<Prop*>(item)) {
            prop->prepare_mask();
            _props.append(prop);
        }
    }
}

void map_occlusion::update(double delta_seconds, std::optional<QPointF> own_feet)
{
    _elapsed += delta_seconds;
    const bool due = _elapsed >= CHECK_INTERVAL;
    const double interval = _elapsed;
    if (due) {
        _elapsed = 0.0;
    }
    for (const QPointer<Prop>& prop : std::as_const(_props)) {
        // A tracked prop may be deleted between frames; its QPointer then reads null.
        if (!prop) {
            continue;
        }
        if (due) {
            if (own_feet && prop->covers_player(*own_feet)) {
                prop->release_left = RELEASE_HOLD;
                prop->ghost_target = true;
            } else {
                // The hold outlasts short gaps in the cover: with checks 0.05 apart, 0.12 falls to
                // 0.07, then 0.02, and the third miss in a row starts the fade back.
                prop->release_left = std::max(0.0, prop->release_left - interval);
                prop->ghost_target = prop->release_left > 0.0;
            }
        }
        prop->fade_step(delta_seconds);
    }
}
