#include "ui/art/login_backdrop.h"

#include "ui/text/hud_font.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// One mountain range: a ridge made of a few sine waves, filled down to the bottom.
struct Range {
    double base;    // share of the height where the ridge sits
    double height;  // share of the height the peaks rise
    double phase;
    QColor top;
    QColor bottom;
};

QPainterPath ridge(const QRect& area, const Range& range)
{
    if (area.isEmpty()) {
        return {};
    }
    const double w = area.width();
    const double h = area.height();
    const auto crest = [&](int x) {
        const double t = x / w;
        const double wave = 0.55 * std::sin(t * 7.1 + range.phase) + 0.3 * std::sin(t * 13.7 + range.phase * 2.3) +
                            0.15 * std::sin(t * 29.3 + range.phase * 0.7);
        return QPointF(x, h * range.base - h * range.height * (0.5 + 0.5 * wave));
    };
    QPainterPath path(QPointF(0, h));
    for (int x = 0; x < area.width(); x += 6) {
        path.lineTo(crest(x));
    }
    // The right edge itself, whatever the width: a ridge ending short of it would cut down to
    // the corner from its last step.
    path.lineTo(crest(area.width()));
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

}  // namespace

void login_backdrop::paint(QPainter& painter, const QRect& area, int anchor_top)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const QImage* picture = _prepared_for(painter, area)) {
        painter.drawImage(area.topLeft(), *picture);
    } else {
        _scenery(painter, area);
    }
    _title(painter, area, anchor_top);
    painter.restore();
}

void login_backdrop::prepare(QSize size, qreal ratio)
{
    if (size.isEmpty() || ratio <= 0.0) {
        return;
    }
    // The application's end ends the workers while its fonts are still there: post routines
    // run first in its destructor. One entry, however often this runs.
    qRemovePostRoutine(&login_backdrop::release);
    qAddPostRoutine(&login_backdrop::release);
    Scenery& prepared = _prepared();
    prepared.size = size;
    prepared.ratio = ratio;
    prepared.picture = std::async(std::launch::async, [size, ratio] {
                           QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
                           picture.setDevicePixelRatio(ratio);
                           picture.fill(Qt::transparent);
                           QPainter painter(&picture);
                           painter.setRenderHint(QPainter::Antialiasing);
                           _scenery(painter, QRect(QPoint(0, 0), size));
                           return picture;
                       }).share();
    prepared.title =
        std::async(std::launch::async, &login_backdrop::_title_picture, size.width(), TITLE_SIZE, ratio).share();
}

void login_backdrop::release()
{
    Scenery& prepared = _prepared();
    for (std::shared_future<QImage>* picture : {&prepared.picture, &prepared.title}) {
        if (picture->valid()) {
            picture->wait();
        }
    }
    prepared = {};
}

bool login_backdrop::holds(QSize size, qreal ratio)
{
    const Scenery& prepared = _prepared();
    return prepared.picture.valid() && prepared.size == size && prepared.ratio == ratio;
}

login_backdrop::Scenery& login_backdrop::_prepared()
{
    static Scenery prepared;
    return prepared;
}

const QImage* login_backdrop::_prepared_for(const QPainter& painter, const QRect& area)
{
    // A copy stands in for the drawing only pixel for pixel: same size, same device pixels,
    // and no transform of the painter's own.
    if (painter.device() == nullptr || !painter.transform().isIdentity() ||
        !holds(area.size(), painter.device()->devicePixelRatioF())) {
        return nullptr;
    }
    return &_prepared().picture.get();
}

void login_backdrop::_scenery(QPainter& painter, const QRect& area)
{
    _sky(painter, area);
    _moon(painter, area);
    _mountains(painter, area);
}

void login_backdrop::_sky(QPainter& painter, const QRect& area)
{
    QLinearGradient sky(0, 0, 0, area.height());
    sky.setColorAt(0.0, QColor(10, 14, 30));
    sky.setColorAt(0.45, QColor(30, 34, 62));
    sky.setColorAt(0.75, QColor(58, 46, 70));
    sky.setColorAt(1.0, QColor(24, 20, 28));
    painter.fillRect(area, sky);
    // Stars from a fixed sequence, so every frame draws the same sky.
    quint32 seed = 20260101U;
    const auto next = [&seed] {
        seed = seed * 1664525U + 1013904223U;
        return (seed >> 8) / double(1U << 24);
    };
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const QPointF point(next() * area.width(), next() * area.height() * 0.5);
        const double size = 0.8 + next() * 1.8;
        painter.setBrush(QColor(255, 248, 225, 60 + static_cast<int>(next() * 150)));
        painter.drawEllipse(point, size, size);
    }
}

void login_backdrop::_moon(QPainter& painter, const QRect& area)
{
    const QPointF centre(area.width() * 0.78, area.height() * 0.11);
    // Sized by the shorter side: in a wide landscape view a moon sized by the width would
    // reach past the top edge.
    const double radius = std::min(area.width(), area.height()) * 0.085;
    QRadialGradient glow(centre, radius * 3.2);
    glow.setColorAt(0.0, QColor(255, 236, 190, 90));
    glow.setColorAt(1.0, QColor(255, 236, 190, 0));
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 3.2, radius * 3.2);
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    disc.setColorAt(0.0, QColor(255, 250, 232));
    disc.setColorAt(1.0, QColor(236, 214, 160));
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
}

void login_backdrop::_mountains(QPainter& painter, const QRect& area)
{
    const Range ranges[] = {
        {0.52, 0.16, 0.4, QColor(58, 64, 98, 200), QColor(40, 40, 66, 230)},
        {0.66, 0.17, 2.1, QColor(40, 46, 72, 235), QColor(26, 28, 44, 245)},
        {0.84, 0.15, 4.2, QColor(24, 26, 40), QColor(14, 14, 22)},
    };
    for (const Range& range : ranges) {
        QLinearGradient fill(0, area.height() * (range.base - range.height), 0, area.height());
        fill.setColorAt(0.0, range.top);
        fill.setColorAt(1.0, range.bottom);
        painter.setBrush(fill);
        painter.drawPath(ridge(area, range));
        // A band of mist at the foot of each range.
        QLinearGradient mist(0, area.height() * (range.base - 0.05), 0, area.height() * (range.base + 0.04));
        mist.setColorAt(0.0, QColor(220, 224, 240, 0));
        mist.setColorAt(0.5, QColor(220, 224, 240, 34));
        mist.setColorAt(1.0, QColor(220, 224, 240, 0));
        painter.fillRect(QRectF(0, area.height() * (range.base - 0.05), area.width(), area.height() * 0.09), mist);
    }
}

void login_backdrop::_title(QPainter& painter, const QRect& area, int anchor_top)
{
    // A short window leaves less room above the card: the title shrinks, and gives way at last.
    const int size = std::min(TITLE_SIZE, anchor_top - TITLE_ROOM);
    if (size < MIN_TITLE_SIZE) {
        return;
    }
    const QRect title(area.left(), anchor_top - 70 - size - 40, area.width(), size + 30);
    // Laid over the scenery as a picture of its own, the way the prepared one is, wherever the
    // picture lands on whole device pixels; elsewhere drawn straight.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 0.0;
    const qreal device_top = (title.top() - TITLE_MARGIN) * ratio;
    if (!painter.transform().isIdentity() || ratio <= 0.0 || device_top != std::floor(device_top)) {
        _title_text(painter, title, area.width(), size);
        return;
    }
    painter.drawImage(QPoint(area.left(), title.top() - TITLE_MARGIN), _title_for(area.width(), size, ratio));
}

const QImage& login_backdrop::_title_for(int width, int size, qreal ratio)
{
    Scenery& prepared = _prepared();
    if (size == TITLE_SIZE && prepared.title.valid() && prepared.ratio == ratio && prepared.size.width() == width) {
        return prepared.title.get();
    }
    Title& made = prepared.made_title;
    if (made.width != width || made.size != size || made.picture.devicePixelRatio() != ratio) {
        made = {width, size, _title_picture(width, size, ratio)};
    }
    return made.picture;
}

void login_backdrop::_title_text(QPainter& painter, const QRect& title, int width, int size)
{
    QFont font = hud_font::bold();
    font.setPixelSize(size);
    font.setLetterSpacing(QFont::AbsoluteSpacing, size / 9);
    const QString text = QStringLiteral("问道长生");
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawText(title.translated(3, 4), Qt::AlignCenter, text);
    QLinearGradient gold(0, title.top(), 0, title.bottom());
    gold.setColorAt(0.0, QColor(255, 240, 196));
    gold.setColorAt(0.55, QColor(232, 190, 104));
    gold.setColorAt(1.0, QColor(176, 128, 56));
    painter.setPen(QPen(QBrush(gold), 1));
    painter.drawText(title, Qt::AlignCenter, text);
    QFont small = hud_font::bold();
    small.setPixelSize(SUBTITLE_SIZE);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(small);
    painter.setPen(QColor(226, 214, 186, 210));
    painter.drawText(QRect(title.left(), title.bottom() + 2, width, SUBTITLE_SIZE + 12), Qt::AlignCenter,
                     QStringLiteral("— 一念问道 · 踏破仙途 —"));
}

QImage login_backdrop::_title_picture(int width, int size, qreal ratio)
{
    const int height = TITLE_MARGIN + size + 30 + 2 + SUBTITLE_SIZE + 12 + TITLE_MARGIN;
    QImage picture(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Letters a thread draws for the first time come out a shade apart from the same letters
    // drawn again from its glyph cache: the second drawing is the one every paint matches.
    for (int pass = 0; pass < 2; ++pass) {
        picture.fill(Qt::transparent);
        _title_text(painter, QRect(0, TITLE_MARGIN, width, size + 30), width, size);
    }
    return picture;
}
