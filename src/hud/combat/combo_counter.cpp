/*
 * Shows a streak as outlined text that swells and fades with the frame clock. sync takes the new
 * streak, sets texts, pulse and opacity, and connects the clock. _step then lowers the pulse and,
 * once the streak is below 2, the opacity, until it hides the widget and disconnects. paintEvent
 * only reads the state these two leave.
 */
#include "hud/combat/combo_counter.h"

#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "platform/sound_voice.h"
#include "ui/text/hud_font.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

constexpr QColor GOLD{0xff, 0xd4, 0x5a};
constexpr QColor WARM_WHITE{0xff, 0xf5, 0xe6};
const QColor OUTLINE = QColor::fromRgbF(0x1a / 255.0F, 0x0d / 255.0F, 0x05 / 255.0F, 0.95F);
constexpr QRectF NUMBER_BOX{0, 0, 180, 50};
constexpr QRectF BONUS_BOX{0, 52, 180, 50};

void outlined(QPainter& painter, const QRectF& box, const QString& text, int pixel_size, const QColor& fill)
{
    QFont font = hud_font::bold();
    font.setPixelSize(pixel_size);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    // addText expects the baseline, not the top of the text: with an ascent of 30 and a descent of
    // 10 it lies 10 below the middle of the box.
    const QPointF baseline(box.center().x() - metrics.horizontalAdvance(text) / 2,
                           box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    path.addText(baseline, font, text);
    // Stroked before filling, so the fill covers the inner half of the 6 pixel line and 3 pixels
    // remain outside the glyphs.
    painter.strokePath(path, QPen(OUTLINE, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, fill);
}

}  // namespace

combo_counter::combo_counter(QWidget* parent, FrameClock* clock)
    : QWidget(parent), _clock(clock ? *clock : FrameClock::instance())
{
    setObjectName("ComboCounter");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(180, 90);
    hide();
}

combo_counter::~combo_counter() = default;

int combo_counter::bonus_percent(int streak)
{
    // The first match wins, so TIERS must stay sorted from the highest streak down: 60 fails 100,
    // meets 50 and gives 15.
    for (const Tier& tier : TIERS) {
        if (streak >= tier.streak) {
            return tier.bonus;
        }
    }
    return 0;
}

void combo_counter::sync(int streak)
{
    if (streak == _count) {
        return;
    }
    const int previous = _count;
    _count = streak;
    // The texts keep the last streak so that it can still be read while it fades out.
    if (streak < 2) {
        if (isVisible()) {
            _run();
        }
        return;
    }
    _number = QString("%1 连斩").arg(streak);
    _colour = streak >= GOLD_FROM ? GOLD : WARM_WHITE;
    const int bonus = bonus_percent(streak);
    _bonus = bonus > 0 ? QString("修为 +%1%").arg(bonus) : QString();
    if (streak > previous) {
        // Going from 9 to 10 raises the bonus from 0 to 5 and gives a full pulse and the chime; 10
        // to 11 gives only the small pulse. A streak that drops but stays at 2 or more gives
        // neither.
        const bool new_tier = bonus > bonus_percent(previous);
        _pulse = new_tier ? 1.0 : 0.35;
        if (new_tier) {
            _ring();
        }
    }
    _fade = 1.0;
    show();
    _run();
    update();
}

void combo_counter::_run()
{
    // The stored connection doubles as the running mark. Without this check each sync would add a
    // connection and _step would run several times per frame.
    if (!_frames) {
        _frames = connect(&_clock, &FrameClock::frame, this, &combo_counter::_step);
    }
}

void combo_counter::_stop()
{
    disconnect(_frames);
    _frames = {};
}

void combo_counter::_step(double seconds)
{
    _pulse = std::max(0.0, _pulse - PULSE_FALL * seconds);
    if (_count < 2) {
        _fade = std::max(0.0, _fade - seconds / FADE_TIME);
        if (_fade <= 0.0) {
            hide();
            _stop();
        }
    }
    update();
}

void combo_counter::_ring()
{
    if (!GameSettings::effects_audible()) {
        return;
    }
    if (!_voice) {
        _voice = std::make_unique<sound_voice>("Effects", CHIME_DB);
        _chime = chime();
    }
    _voice->play(_chime, CHIME_DB);
}

synth_sound combo_counter::chime()
{
    return synth_sound::from_wave(synth_sound::sample_count(0.45), [](int i) {
        const double t = double(i) / synth_sound::RATE;
        // The factor 300 t rises to 1 within 1/300 s, which avoids a click at the start, and the
        // exponential lets the tone die away. The two sines add up to at most 1.5, so the result
        // stays within 0.525.
        const double envelope = std::exp(-7.0 * t) * std::min(1.0, 300.0 * t);
        const double tau = 2.0 * std::numbers::pi;
        return (std::sin(tau * 784.0 * t) + 0.5 * std::sin(tau * 1174.7 * t)) * envelope * 0.35;
    });
}

void combo_counter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(_fade);
    const double scale = 1.0 + 0.35 * _pulse;
    painter.save();
    // Moving the centre of the box to the origin before scaling makes the number grow around its
    // middle instead of away from the top left corner.
    painter.translate(NUMBER_BOX.center());
    painter.scale(scale, scale);
    painter.translate(-NUMBER_BOX.center());
    outlined(painter, NUMBER_BOX, _number, 40, number_colour());
    painter.restore();
    if (!_bonus.isEmpty()) {
        outlined(painter, BONUS_BOX, _bonus, 18, WARM_WHITE);
    }
}
