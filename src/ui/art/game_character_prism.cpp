/*
 * Paints a two-faced mirror from three moving values: the mix between the faces, the idle clock
 * and the glint clock. While the widget is shown, the frame signal drives _frame, which advances
 * them, lets _take_frames pick the current pictures and asks for a repaint when something changed;
 * paintEvent then just reads that state. Shapes are stored as fractions of the widget, and
 * face_polygon scales them for hit testing and painting alike, so the two agree at any size. Input
 * handlers change no selection: they emit a signal, and set_selected, called from outside, moves
 * the mix.
 */
#include "ui/art/game_character_prism.h"

#include "core/colour_shade.h"
#include "core/frame_clock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

const QColor GameCharacterPrism::LIGHT = QColor::fromRgbF(1.0f, 0.9f, 0.64f);
// Corners are fractions of width and height: on a 400 by 600 widget (0.2, 0.04) lands at (80, 24).
// The same polygon serves as click area, picture clip and outline, so moving a corner moves all
// three.
const QPolygonF GameCharacterPrism::MALE_FACE{{0.2, 0.04},  {0.67, 0.07}, {0.59, 0.25}, {0.57, 0.29}, {0.48, 0.48},
                                              {0.49, 0.53}, {0.33, 0.84}, {0.28, 0.94}, {0.1, 0.86},  {0.02, 0.42}};
const QPolygonF GameCharacterPrism::FEMALE_FACE{{0.71, 0.1},  {0.84, 0.14}, {0.98, 0.56}, {0.79, 0.94}, {0.32, 0.98},
                                                {0.37, 0.88}, {0.53, 0.55}, {0.52, 0.5},  {0.61, 0.32}, {0.62, 0.28}};

namespace {

// A small decorative splinter, with corners in the same fractions as the faces. It takes its
// brightness from the face in `follows` and is no part of face_at, so it cannot be clicked.
struct Shard {
    QPolygonF corners;
    GameCharacterPrism::Face follows;
};

const std::array<Shard, 3>& shards()
{
    static const std::array<Shard, 3> all{{
        {QPolygonF{{0.02, 0.84}, {0.08, 0.87}, {0.05, 0.96}}, GameCharacterPrism::MALE},
        {QPolygonF{{0.88, 0.04}, {0.97, 0.09}, {0.91, 0.18}}, GameCharacterPrism::FEMALE},
        {QPolygonF{{0.83, 0.98}, {0.94, 0.88}, {0.93, 0.99}}, GameCharacterPrism::FEMALE},
    }};
    return all;
}

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

// a → b by s, every component.
QColor blend(const QColor& a, const QColor& b, double s)
{
    // With s = 0.25 a component going from 0.2 to 0.6 gives 0.3; s = 0 returns a and s = 1 returns
    // b.
    const auto lerp = [s](float x, float y) { return static_cast<float>(x + (y - x) * s); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

// The picture multiplied by the tint, keeping its own transparency.
QImage tinted(const QImage& picture, const QColor& tint)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // A white tint leaves the picture's colours as they are, which is how a fully selected face
    // shows its art unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(result.rect(), tint);
    // Multiplying by an opaque tint also paints the wholly transparent pixels with the tint.
    // Keeping the result just where the original picture has alpha takes that colour away again;
    // without this step a figure would stand in a tinted box.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, picture);
    return result;
}

}  // namespace

GameCharacterPrism::GameCharacterPrism(QWidget* parent, FrameClock* clock)
    : QWidget(parent), _clock(clock ? *clock : FrameClock::instance()), _selected(QStringLiteral("male"))
{
    setFocusPolicy(Qt::StrongFocus);
    // The polygons leave gaps between and around them, so Qt must still paint what lies behind the
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Art without a "glint" animation counts as missing, and the coded frames take its place.
    // set_mirror_frames also asks for a redraw, so redraw_count is already 1 after construction.
    const GameFrameSet art = GameFrameSet::load(MIRROR_FRAMES);
    set_mirror_frames(art.has("glint") ? art : drawn_glint());
}

QString GameCharacterPrism::_id_of(int face)
{
    // Any other value, such as the -1 of face_at, gives a null string, which the release handler
    // treats as no face.
    return face == MALE ? QStringLiteral("male") : face == FEMALE ? QStringLiteral("female") : QString();
}

void GameCharacterPrism::set_portraits(const QImage& male, const QImage& female)
{
    _stills = {male, female};
    // The stills show at once, even when idle frames are set; the next _take_frames puts the idle
    // frame back where there is one.
    _portraits = _stills;
    _redraw();
}

void GameCharacterPrism::set_animation_frames(const GameFrameSet& male, const GameFrameSet& female)
{
    _frames = {male, female};
    _take_frames();
    _redraw();
}

void GameCharacterPrism::set_mirror_frames(const GameFrameSet& frames)
{
    _mirror_frames = frames;
    _take_frames();
    _redraw();
}

void GameCharacterPrism::set_selected(const QString& appearance_id, bool animated)
{
    // An unknown id leaves selection, clocks and pictures untouched. No signal is emitted from
    // here, so a screen may answer appearance_selected with this call without starting a loop.
    if (appearance_id != "male" && appearance_id != "female") {
        return;
    }
    _selected = appearance_id;
    _glint_clock = 0.0;
    const double target = appearance_id == "female" ? 1.0 : 0.0;
    const double from = _mix.value();
    _mix.set(from);
    // The distance is measured from the current mix, not from the old selection, so a change of
    // mind halfway turns back from there. An animated call with the mix already at its target
    // starts nothing.
    if (animated && std::abs(from - target) > 1e-6) {
        _mix.start(target, SELECTION_SECONDS);
    } else if (!animated) {
        _mix.set(target);
    }
    _take_frames();
    _redraw();
}

void GameCharacterPrism::_frame(double dt_seconds)
{
    if (!isVisible()) {
        return;
    }
    // Wrapping keeps the clock below 120 seconds however long the screen stays open: 119.99 plus
    // 0.02 becomes 0.01.
    _idle_clock = std::fmod(_idle_clock + dt_seconds, IDLE_WRAP_SECONDS);
    _glint_clock += dt_seconds;
    if (_glint_clock >= GLINT_CYCLE_SECONDS) {
        _glint_clock = 0.0;
    }
    // Taken before the condition on purpose: inside the || below, a running mix would
    // short-circuit the call and the pictures would stand still during a turn.
    const bool pictures_changed = _take_frames();
    if (_mix.advance(dt_seconds) || pictures_changed) {
        _redraw();
    }
}

// The figures' idle frames and the mirror's glint frame at the clocks; true when one changed.
bool GameCharacterPrism::_take_frames()
{
    bool changed = false;
    for (int face : {MALE, FEMALE}) {
        // A null idle frame means there is no animation to show for this face, and its still,
        // which may be null too, stands in.
        const QImage frame = _frames[face].looped_frame("idle", _idle_clock);
        const QImage shown = frame.isNull() ? _stills[face] : frame;
        // Cache keys compare the identity of the image data, not its pixels, so the check is cheap
        // enough for every tick. The short circuit skips the comparison alone; the assignment
        // below still runs for both faces.
        changed = changed || shown.cacheKey() != _portraits[face].cacheKey();
        _portraits[face] = shown;
    }
    const GameFrameSet::Animation glint = _mirror_frames.animation("glint");
    QImage mirror;
    if (!glint.frames.isEmpty()) {
        // Past the last frame the index falls back to 0, so the glint plays once per cycle and
        // then rests. With 12 frames at 14 per second, 0.5 s gives frame 7, while 1.0 s gives 14,
        // beyond the end, and so frame 0 until the clock restarts at 4.2 s.
        const auto index = static_cast<qsizetype>(std::floor(_glint_clock * glint.speed));
        mirror = glint.frames.at(index < glint.frames.size() ? index : 0);
    }
    changed = changed || mirror.cacheKey() != _mirror.cacheKey();
    _mirror = mirror;
    return changed;
}

void GameCharacterPrism::_redraw()
{
    // Counts requests, not paints: Qt may merge several update() calls into one paint event.
    ++_redraws;
    update();
}

void GameCharacterPrism::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can arrive again without a hide handled here in between; a second connection
    // would run _frame twice per tick and double the speed of the clocks.
    if (!_frame_connection) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &GameCharacterPrism::_frame);
    }
}

// Hidden, the prism does no work and its clocks stand still.
void GameCharacterPrism::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    disconnect(_frame_connection);
    _frame_connection = {};
}

// ---- input ----

int GameCharacterPrism::face_at(QPointF point) const
{
    for (Face face : {MALE, FEMALE}) {
        if (face_polygon(face).containsPoint(point, Qt::OddEvenFill)) {
            return face;
        }
    }
    return -1;
}

void GameCharacterPrism::mousePressEvent(QMouseEvent* event)
{
    const int face = face_at(event->position());
    if (event->button() != Qt::LeftButton || face < 0) {
        // Outside the faces (the shards included) the press belongs to what lies behind.
        event->ignore();
        return;
    }
    // Remembered until the left button is released, when the face under the pointer must be the
    // same one.
    _pressed = _id_of(face);
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void GameCharacterPrism::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QString under = _id_of(face_at(event->position()));
    // Cleared before the signal goes out, so a handler that re-enters the widget finds no press
    // pending. Pressing the male face and releasing on the female one, or outside both, emits
    // nothing.
    const QString pressed = std::exchange(_pressed, QString());
    event->accept();
    if (!pressed.isEmpty() && pressed == under) {
        Q_EMIT appearance_selected(pressed);
    }
}

void GameCharacterPrism::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second tap is a press like any other.
    mousePressEvent(event);
}

void GameCharacterPrism::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Left:
            // Asked for even when this face is already selected; the receiver has to cope with a
            // repeated choice.
            Q_EMIT appearance_selected(QStringLiteral("male"));
            break;
        case Qt::Key_Right:
            Q_EMIT appearance_selected(QStringLiteral("female"));
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The accept keys ask for the face that is not selected, so pressing them again and
            // again toggles once the receiver answers with set_selected.
            Q_EMIT appearance_selected(_selected == "female" ? QStringLiteral("male") : QStringLiteral("female"));
            break;
        default:
            // The base class ignores the event so that it can travel to the parent; returning here
            // keeps the accept() below from swallowing it.
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

// ---- geometry ----

QPointF GameCharacterPrism::_scaled(QPointF fraction) const
{
    return {fraction.x() * width(), fraction.y() * height()};
}

QPolygonF GameCharacterPrism::_scaled(const QPolygonF& fractions) const
{
    QPolygonF points;
    for (const QPointF& fraction : fractions) {
        points << _scaled(fraction);
    }
    return points;
}

QPolygonF GameCharacterPrism::face_polygon(Face face) const
{
    return _scaled(face == MALE ? MALE_FACE : FEMALE_FACE);
}

QRectF GameCharacterPrism::portrait_rect(Face face, double strength, QSizeF picture_size) const
{
    // Strength 0 gives scale 0.9, 0.5 gives 1.01 and 1 gives 1.12. On a 400 by 600 widget the
    // figure is therefore 273.6 high when dimmed and 340.48 when selected.
    const double scale = UNSELECTED_SCALE + (SELECTED_SCALE - UNSELECTED_SCALE) * strength;
    const double h = std::min(width(), height()) * PORTRAIT_HEIGHT_SHARE * scale;
    // The width follows the picture's own proportions; the lower bound of 1 avoids dividing by
    // zero for an empty size.
    const double w = h * picture_size.width() / std::max(1.0, picture_size.height());
    const QPointF feet = _scaled(face == MALE ? QPointF(0.27, 0.87) : QPointF(0.71, 0.9));
    return {feet - QPointF(w * 0.5, h * FEET_HEIGHT_SHARE), QSizeF(w, h)};
}

// ---- drawing ----

void GameCharacterPrism::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The two strengths add up to 1: at a mix of 0.25 the male face has 0.75 and the female 0.25,
    // so one dims exactly as the other lights up.
    _draw_face(painter, MALE, 1.0 - mix());
    _draw_face(painter, FEMALE, mix());
    _draw_shards(painter);
}

void GameCharacterPrism::_draw_face(QPainter& painter, Face face, double s)
{
    const QPolygonF outline = face_polygon(face);
    QPainterPath fill;
    fill.addPolygon(outline);
    fill.closeSubpath();
    painter.fillPath(fill, blend(rgb(0.12, 0.13, 0.15), rgb(0.28, 0.27, 0.23), s));
    if (!_mirror.isNull()) {
        // The mirror picture is stretched over the whole widget, not over this face, so both faces
        // show parts of one reflection and the glint passes from one to the other.
        _draw_textured(painter, outline, _mirror, rect(), blend(rgb(0.56, 0.59, 0.62), Qt::white, s));
    }
    const QImage& figure = _portraits[face];
    if (!figure.isNull()) {
        _draw_textured(painter, outline, figure, portrait_rect(face, s, figure.size()),
                       blend(rgb(0.52, 0.55, 0.59), Qt::white, s));
    } else {
        _draw_silhouette(painter, face, s);
    }
    const QColor edge = blend(rgb(0.34, 0.36, 0.39), LIGHT, s);
    _draw_outline(painter, outline, edge, s);
    _draw_caption(painter, face, edge);
}

// The picture laid over `target`, cut to the outline; nothing outside the picture repeats.
void GameCharacterPrism::_draw_textured(QPainter& painter, const QPolygonF& outline, const QImage& picture,
                                        const QRectF& target, const QColor& tint)
{
    QPainterPath clip;
    clip.addPolygon(outline);
    clip.closeSubpath();
    // The clip must end with this picture: the outline drawn later straddles the polygon's edge
    // and would lose its outer half.
    painter.save();
    painter.setClipPath(clip);
    // Crisp pixels: no smoothing of the pictures.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, tinted(picture, tint));
    painter.restore();
}

void GameCharacterPrism::_draw_silhouette(QPainter& painter, Face face, double s)
{
    const QColor colour = blend(rgb(0.24, 0.26, 0.29), rgb(0.73, 0.71, 0.65), s);
    const double radius = std::min(width(), height()) * 0.052;
    const QPointF head = _scaled(face == MALE ? QPointF(0.26, 0.29) : QPointF(0.75, 0.35));
    const QPolygonF body = face == MALE ? _scaled(QPolygonF{{0.21, 0.37}, {0.31, 0.37}, {0.38, 0.71}, {0.13, 0.71}})
                                        : _scaled(QPolygonF{{0.7, 0.43}, {0.8, 0.43}, {0.88, 0.74}, {0.62, 0.74}});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(head, radius, radius);
    painter.drawPolygon(body);
    // Without pictures the two figures still differ at a glance: a topknot and broad shoulders
    // for the man, a hair bun and a long flaring skirt for the woman.
    if (face == MALE) {
        painter.drawEllipse(head - QPointF(0, radius * 1.15), radius * 0.42, radius * 0.42);
        painter.drawPolygon(_scaled(QPolygonF{{0.15, 0.385}, {0.37, 0.385}, {0.34, 0.45}, {0.18, 0.45}}));
    } else {
        painter.drawEllipse(head + QPointF(radius * 0.95, -radius * 0.75), radius * 0.55, radius * 0.55);
        painter.drawPolygon(_scaled(QPolygonF{{0.7, 0.43}, {0.8, 0.43}, {0.885, 0.75}, {0.86, 0.79}, {0.56, 0.79}}));
    }
    painter.restore();
}

void GameCharacterPrism::_draw_outline(QPainter& painter, const QPolygonF& outline, const QColor& edge, double s)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const auto stroke = [&](const QColor& colour, double width) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolygon(outline);
    };
    // The wide faint stroke goes first and the narrower, stronger one over it, which builds a soft
    // glow. Near strength 0 both would be invisible and are skipped.
    if (s > 0.01) {
        stroke(colour_shade::with_alpha(LIGHT, 0.06 * s), 18.0);
        stroke(colour_shade::with_alpha(LIGHT, 0.13 * s), 8.0);
    }
    // The edge grows from 1 pixel when dimmed to 2.5 when fully selected.
    stroke(edge, 1.0 + 1.5 * s);
    painter.restore();
}

void GameCharacterPrism::_draw_caption(QPainter& painter, Face face, const QColor& colour)
{
    const QString caption = face == MALE ? QStringLiteral("男") : QStringLiteral("女");
    QFont font = this->font();
    font.setPixelSize(CAPTION_SIZE);
    const QFontMetricsF metrics(font);
    const QPointF centre = _scaled(face == MALE ? QPointF(0.23, 0.9) : QPointF(0.66, 0.93));
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    // drawText places the left end of the baseline, so the text moves left by half its width and
    // down by 0.3 of its height to sit roughly centred on the point.
    painter.drawText(centre + QPointF(-metrics.horizontalAdvance(caption) / 2.0, 0.3 * metrics.height()), caption);
    painter.restore();
}

void GameCharacterPrism::_draw_shards(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Shard& shard : shards()) {
        const double s = shard.follows == MALE ? 1.0 - mix() : mix();
        painter.setBrush(blend(rgb(0.15, 0.16, 0.18), rgb(0.47, 0.43, 0.31), s));
        painter.setPen(QPen(blend(rgb(0.3, 0.32, 0.35), LIGHT, s), 1.0));
        painter.drawPolygon(_scaled(shard.corners));
    }
    painter.restore();
}

// ---- the glint drawn in code ----

// A faint sheen with a band of light that sweeps once across the mirror; the first frame
// holds no band, so the mirror rests quietly between glints.
GameFrameSet GameCharacterPrism::drawn_glint()
{
    constexpr int FRAMES = 12;
    constexpr int W = 180;
    constexpr int H = 320;
    GameFrameSet::Animation glint;
    // At this speed the 12 frames last about 0.86 s of the 4.2 s cycle.
    glint.speed = 14.0;
    for (int i = 0; i < FRAMES; ++i) {
        QImage frame(W, H, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, and the translucent sheen would blend with
        // whatever was there.
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        QLinearGradient sheen(0, 0, W, H);
        sheen.setColorAt(0.0, QColor(210, 220, 235, 34));
        sheen.setColorAt(0.5, QColor(120, 130, 150, 10));
        sheen.setColorAt(1.0, QColor(200, 210, 225, 28));
        painter.fillRect(frame.rect(), sheen);
        if (i > 0) {
            // The band's centre, in widths, moves from about -0.15 at i = 1 to 1.3 at i = 11, so
            // it enters from beyond the left edge and its middle ends past the right.
            const double at = -0.3 + 1.6 * i / (FRAMES - 1);
            QLinearGradient band(QPointF(W * (at - 0.25), 0), QPointF(W * (at + 0.25), H * 0.5));
            // Both ends have zero alpha, and a gradient repeats its end colours outward, so
            // filling the whole frame changes just the slanted band.
            band.setColorAt(0.0, QColor(255, 240, 200, 0));
            band.setColorAt(0.5, QColor(255, 240, 200, 120));
            band.setColorAt(1.0, QColor(255, 240, 200, 0));
            painter.fillRect(frame.rect(), band);
        }
        glint.frames << frame;
    }
    GameFrameSet set;
    set.add(QStringLiteral("glint"), glint);
    return set;
}
