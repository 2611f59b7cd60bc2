/*
 * Draws a timed overlay whose look follows from one number, _time. play picks the texts and
 * duration from the result and connects the frame clock; each frame adds to _time and asks for a
 * repaint, until _stop disconnects the clock and hides the widget. paintEvent derives opacity,
 * growth and rotation from _time and paints the effects first, so that the text lies over them.
 */
#include "features/cultivation/breakthrough_banner.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/cultivation/realm_plan.h"
#include "ui/text/hud_font.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int TITLE_SUCCESS_SIZE = 46;
constexpr int TITLE_FAILURE_SIZE = 34;
constexpr int DETAIL_SIZE = 24;
constexpr double OUTLINE = 8.0;
// A fraction of the widget's height, while the offsets and heights below are pixels: in a 1000 px
// high banner the title box starts at 360 and the detail box at 434.
constexpr double TITLE_TOP = 0.36;
constexpr double TITLE_HEIGHT = 70.0;
constexpr double DETAIL_OFFSET = 74.0;
constexpr double DETAIL_HEIGHT = 72.0;
constexpr double EFFECT_BELOW_TITLE = 60.0;
constexpr double RAY_SPEED = 0.35;
constexpr int DISCS = 6;
constexpr int RAYS = 12;

const QColor TITLE_SUCCESS("#ffe08a");
const QColor TITLE_FAILURE("#ffb4a0");
const QColor DETAIL = QColor::fromRgbF(1.0f, 0.93f, 0.8f);
const QColor OUTLINE_COLOUR = QColor::fromRgbF(0.12f, 0.06f, 0.02f, 0.95f);

}  // namespace

breakthrough_banner::breakthrough_banner(QWidget* parent) : QWidget(parent)
{
    setObjectName("BreakthroughBanner");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    if (parent != nullptr) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

QString breakthrough_banner::success_text(const QJsonObject& data)
{
    QString text = QStringLiteral("突破成功 · ") + json::text(data, "name");
    const QString grade = json::text(data, "grade");
    if (!grade.isEmpty()) {
        text += QStringLiteral(" · ") + grade;
    }
    return text;
}

// The order of the tests decides the wording: a loss wins over an insight gain, and the next rate
// is named only together with a gain. No loss, a gain of 5 and a next rate of 60 give "+5%" and
// "60%" in one line.
QString breakthrough_banner::failure_text(const QJsonObject& data, qint64 insight_gain)
{
    const qint64 loss = json::integer(data, "loss");
    const qint64 next_rate = json::integer(data, "next_rate");
    if (loss > 0) {
        return QStringLiteral("渡劫失败 · 损失 %1 修为").arg(realm_plan::amount(loss));
    }
    if (insight_gain > 0 && next_rate > 0) {
        return QStringLiteral("冲关失败，道心 +%1%，下次成功率 %2%")
            .arg(QString::number(insight_gain), QString::number(next_rate));
    }
    if (insight_gain > 0) {
        return QStringLiteral("冲关失败，道心 +%1%，下次成功率提升").arg(insight_gain);
    }
    return QStringLiteral("冲关失败，下次再试");
}

void breakthrough_banner::play(const QJsonObject& result, qint64 insight_gain)
{
    _success = json::text(result, "status") == "success";
    if (_success) {
        _title = success_text(result);
        _detail = json::text(result, "grade").isEmpty() ? QString() : QStringLiteral("品质永久加成境界成长");
        _duration = SUCCESS_SECONDS;
    } else {
        _title = failure_text(result, insight_gain);
        const qint64 rate = json::integer(result, "rate");
        // The rate line belongs to a failure without loss; otherwise the detail stays empty and
        // _paint_text draws nothing for it.
        _detail = json::integer(result, "loss") <= 0 && rate > 0
                      ? QStringLiteral("本次成功率 %1% · 当前道心 %2%")
                            .arg(QString::number(rate), QString::number(json::integer(result, "insight")))
                      : QString();
        _duration = FAILURE_SECONDS;
    }
    _time = 0.0;
    // A second connection would add each frame's time twice, so a restart during a show keeps the
    // one it has and just rewinds _time.
    if (!_frames) {
        _frames = connect(&FrameClock::instance(), &FrameClock::frame, this, &breakthrough_banner::_on_frame);
    }
    if (parentWidget() != nullptr) {
        setGeometry(parentWidget()->rect());
    }
    show();
    raise();
    update();
}

bool breakthrough_banner::is_playing() const
{
    return isVisible() && _time < _duration;
}

double breakthrough_banner::opacity() const
{
    const double fade_in = _time / FADE_IN_SECONDS;
    const double fade_out = (_duration - _time) / FADE_OUT_SECONDS;
    // The nearer end of the show decides. On success 0.125 s gives 0.5 from the fade-in, and 1.95
    // s gives (2.2 - 1.95) / 0.5 = 0.5 from the fade-out.
    return std::clamp(std::min(fade_in, fade_out), 0.0, 1.0);
}

void breakthrough_banner::_on_frame(double dt_seconds)
{
    _time += dt_seconds;
    if (_time >= _duration) {
        _stop();
        return;
    }
    update();
}

void breakthrough_banner::_stop()
{
    disconnect(_frames);
    // play tests this handle, so it must be empty for the next show to connect again.
    _frames = {};
    hide();
}

bool breakthrough_banner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // Qt sends the resize event after the size has changed, so the parent's rect is already
        // the new one.
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void breakthrough_banner::_paint_effects(QPainter& painter, QPointF centre) const
{
    const double w = width();
    if (!_success) {
        painter.fillRect(QRectF(0, centre.y() - 60, w, 130), QColor::fromRgbF(0.18f, 0.04f, 0.04f, 0.55f));
        return;
    }
    const double reach = 0.55 * std::max(w, static_cast<double>(height()));
    const double growth = std::clamp(_time / 0.6, 0.0, 1.0);
    painter.setPen(Qt::NoPen);
    // The discs are nested and translucent, so their light adds up towards the centre. At full
    // growth, reached after 0.6 s, the first has radius 0.25 of reach and alpha 0.09, the last
    // 0.875 of reach and about 0.03.
    for (int i = 0; i < DISCS; ++i) {
        const double t = static_cast<double>(i) / DISCS;
        const double radius = reach * (0.25 + 0.75 * t) * (0.6 + 0.4 * growth);
        painter.setBrush(QColor::fromRgbF(1.0f, 0.82f, 0.35f, static_cast<float>(0.07 * (1.0 - t) + 0.02)));
        painter.drawEllipse(centre, radius, radius);
    }
    painter.setBrush(QColor::fromRgbF(1.0f, 0.9f, 0.55f, 0.12f));
    const double tip = reach * (0.7 + 0.3 * growth);
    for (int i = 0; i < RAYS; ++i) {
        const double angle = RAY_SPEED * _time + i * 2.0 * std::numbers::pi / RAYS;
        const auto at = [&](double radius, double a) {
            return centre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
        };
        // A thin triangle with two base points 0.1 rad apart near the centre and one far tip; the
        // 12 rays stand 30 degrees apart.
        const QPointF ray[3] = {at(0.15 * reach, angle - 0.05), at(0.15 * reach, angle + 0.05), at(tip, angle)};
        painter.drawPolygon(ray, 3);
    }
    painter.fillRect(QRectF(0, centre.y() - 70, w, 150), QColor::fromRgbF(0.25f, 0.15f, 0.02f, 0.35f));
}

void breakthrough_banner::_paint_text(QPainter& painter, const QString& text, const QRectF& box, int pixel_size,
                                      const QColor& fill)
{
    if (text.isEmpty()) {
        return;
    }
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0.0;
    QList<QTextLine> lines;
    // createLine returns an invalid line once the text is used up. After the loop y is the height
    // of the whole block, which centres it in the box.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines << line;
    }
    layout.endLayout();
    const double top = box.top() + (box.height() - y) / 2.0;
    QPainterPath path;
    for (const QTextLine& line : lines) {
        // A wrapped line can end in the space it broke at; trimming before measuring keeps the
        // visible text centred.
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        const double x = box.left() + (box.width() - QFontMetricsF(font).horizontalAdvance(part)) / 2.0;
        path.addText(x, top + line.y() + line.ascent(), font, part);
    }
    // Stroke before fill: the pen straddles the contour, so the fill covers the inner half of the
    // 8 px outline and leaves 4 px around the glyphs.
    painter.strokePath(path, QPen(OUTLINE_COLOUR, OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
}

void breakthrough_banner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    const double title_top = TITLE_TOP * height();
    _paint_effects(painter, QPointF(width() / 2.0, title_top + EFFECT_BELOW_TITLE));
    // 24 px of margin on each side, but at least 200 px of text: a 400 px banner gives 352 px
    // starting at x = 24.
    const double text_width = std::max(200.0, width() - 48.0);
    const double left = (width() - text_width) / 2.0;
    _paint_text(painter, _title, QRectF(left, title_top, text_width, TITLE_HEIGHT),
                _success ? TITLE_SUCCESS_SIZE : TITLE_FAILURE_SIZE, _success ? TITLE_SUCCESS : TITLE_FAILURE);
    _paint_text(painter, _detail, QRectF(left, title_top + DETAIL_OFFSET, text_width, DETAIL_HEIGHT), DETAIL_SIZE,
                DETAIL);
}
