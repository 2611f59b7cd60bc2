#include "world/actors/actor_vector_body_cache.h"

#include "world/device_scale.h"

#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

// Phases per stride: fine enough that the walk looks as smooth as drawn each frame.
constexpr int PHASE_STEPS = 32;
// Every body lies inside this box around its feet, strokes included.
const QRectF BODY_BOX(-44, -76, 88, 86);
// More poses than a crowded map shows; past it the cache starts over.
constexpr int MOST_POSES = 4096;

QHash<QString, QPixmap>& poses()
{
    static QHash<QString, QPixmap> held;
    return held;
}

int phase_step(double phase)
{
    const double turn = phase / (2.0 * M_PI);
    const int step = int(std::lround((turn - std::floor(turn)) * PHASE_STEPS));
    return step % PHASE_STEPS;
}

QPixmap rendered(ActorVectorBody::Look look, int step, double scale)
{
    look.phase = 2.0 * M_PI * step / PHASE_STEPS;
    QImage image((BODY_BOX.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.translate(-BODY_BOX.topLeft());
    ActorVectorBody::paint(&painter, look);
    painter.end();
    return device_scale::picture_of(image, scale);
}

}  // namespace

void ActorVectorBodyCache::paint(QPainter* painter, const ActorVectorBody::Look& look)
{
    const double scale = device_scale::stepped(device_scale::of(painter));
    const int step = phase_step(look.phase);
    const QString key = QString("%1|%2|%3|%4|%5|%6|%7")
                            .arg(look.appearance, QString::number(look.player), QString::number(look.tint.rgba()),
                                 QString::number(step), QString::number(look.moving), QString::number(look.facing_left),
                                 QString::number(scale, 'g', QLocale::FloatingPointShortest));
    auto& held = poses();
    auto found = held.find(key);
    if (found == held.end()) {
        if (held.size() >= MOST_POSES) {
            held.clear();
        }
        found = held.insert(key, rendered(look, step, scale));
    }
    device_scale::draw(painter, BODY_BOX.topLeft(), *found);
}
