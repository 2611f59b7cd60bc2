#include "ui/kit/ink_particle_emitter.h"

#include "core/frame_clock.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct RampStop {
    double at;
    QColor colour;
};

const std::array<RampStop, 4>& ramp_stops()
{
    static const std::array<RampStop, 4> stops{{
        {0.0, QColor::fromRgbF(1.0f, 0.86f, 0.58f, 0.0f)},
        {0.16, QColor::fromRgbF(1.0f, 0.86f, 0.58f, 0.8f)},
        {0.65, QColor::fromRgbF(0.78f, 0.7f, 0.51f, 0.45f)},
        {1.0, QColor::fromRgbF(0.45f, 0.43f, 0.36f, 0.0f)},
    }};
    return stops;
}

float mix(float a, float b, double s)
{
    return static_cast<float>(a + (b - a) * s);
}

}  // namespace

ink_particle_emitter::ink_particle_emitter(const Settings& settings, QWidget* parent, FrameClock* clock)
    : QWidget(parent),
      _settings(settings),
      _clock(clock ? *clock : FrameClock::instance()),
      _random(QRandomGenerator::global()->generate()),
      _particles(static_cast<size_t>(std::max(0, settings.amount)))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QColor ink_particle_emitter::ramp(double share)
{
    const auto& stops = ramp_stops();
    const double at = std::clamp(share, 0.0, 1.0);
    for (size_t i = 1; i < stops.size(); ++i) {
        if (at <= stops[i].at) {
            const RampStop& a = stops[i - 1];
            const RampStop& b = stops[i];
            const double s = (at - a.at) / (b.at - a.at);
            return QColor::fromRgbF(
                mix(a.colour.redF(), b.colour.redF(), s), mix(a.colour.greenF(), b.colour.greenF(), s),
                mix(a.colour.blueF(), b.colour.blueF(), s), mix(a.colour.alphaF(), b.colour.alphaF(), s));
        }
    }
    return stops.back().colour;
}

void ink_particle_emitter::set_emitting(bool on)
{
    if (_emitting == on) {
        return;
    }
    _emitting = on;
    if (on) {
        _cycle_time = 0.0;
        _emit_between(-1.0, 0.0);
        // A pre-run starts the emitter as if it had been running for that long.
        if (_settings.preprocess > 0.0) {
            simulate(_settings.preprocess);
        }
    }
    _sync_frames();
    update();
}

void ink_particle_emitter::restart()
{
    for (Particle& particle : _particles) {
        particle.alive = false;
    }
    _cycle_time = 0.0;
    _pending = 0.0;
    _emitting = true;
    // The particles due at the very start of the cycle leave now.
    _emit_between(-1.0, 0.0);
    _sync_frames();
    update();
}

void ink_particle_emitter::simulate(double seconds)
{
    const double step = 1.0 / STEPS_PER_SECOND;
    for (double left = seconds; left > 1e-9; left -= step) {
        _step(step);
    }
}

int ink_particle_emitter::alive_count() const
{
    return static_cast<int>(
        std::count_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.alive; }));
}

void ink_particle_emitter::_frame(double dt_seconds)
{
    const double step = 1.0 / STEPS_PER_SECOND;
    _pending += dt_seconds;
    bool stepped = false;
    while (_pending + 1e-9 >= step) {
        _pending -= step;
        _step(step);
        stepped = true;
    }
    if (stepped) {
        update();
    }
    _sync_frames();
}

void ink_particle_emitter::_step(double dt)
{
    for (Particle& particle : _particles) {
        if (!particle.alive) {
            continue;
        }
        particle.age += dt;
        if (particle.age >= _settings.lifetime) {
            particle.alive = false;
            continue;
        }
        particle.velocity += _settings.gravity * dt;
        particle.position += particle.velocity * dt;
        particle.angle += particle.spin * dt;
    }
    if (!_emitting) {
        return;
    }
    const double from = _cycle_time;
    _cycle_time += dt;
    _emit_between(from, std::min(_cycle_time, _settings.lifetime));
    if (_cycle_time >= _settings.lifetime) {
        _cycle_time -= _settings.lifetime;
        if (_settings.one_shot) {
            _emitting = false;
            return;
        }
        _emit_between(-1.0, _cycle_time);
    }
}

// Particle i leaves at its share of the cycle, (1 - explosiveness) × i ÷ amount × lifetime,
// when that moment lies in (from, to].
void ink_particle_emitter::_emit_between(double from, double to)
{
    const auto amount = static_cast<double>(_particles.size());
    for (size_t i = 0; i < _particles.size(); ++i) {
        const double due = (1.0 - _settings.explosiveness) * static_cast<double>(i) / amount * _settings.lifetime;
        if (due > from && due <= to) {
            _spawn(_particles[i]);
        }
    }
}

void ink_particle_emitter::_spawn(Particle& particle)
{
    const double spread = _uniform(-_settings.spread_degrees, _settings.spread_degrees) * std::numbers::pi / 180.0;
    const double speed = _uniform(_settings.speed_min, _settings.speed_max);
    particle.alive = true;
    particle.age = 0.0;
    particle.position = _origin + QPointF(_uniform(-1.0, 1.0) * _settings.extents.width(),
                                          _uniform(-1.0, 1.0) * _settings.extents.height());
    // Straight up is −y on screen; the spread turns it either way.
    particle.velocity = QPointF(std::sin(spread), -std::cos(spread)) * speed;
    particle.angle = _uniform(-45.0, 45.0);
    particle.spin = _uniform(-30.0, 30.0);
    particle.size = _uniform(_settings.size_min, _settings.size_max);
    const double tone = _uniform(0.0, 1.0);
    particle.colour = QColor::fromRgbF(mix(0.18f, 1.0f, tone), mix(0.19f, 1.0f, tone), mix(0.18f, 1.0f, tone));
}

double ink_particle_emitter::_uniform(double low, double high)
{
    return low + (high - low) * _random.generateDouble();
}

void ink_particle_emitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Particle& particle : _particles) {
        if (!particle.alive) {
            continue;
        }
        const QColor shade = ramp(particle.age / _settings.lifetime);
        QColor colour =
            QColor::fromRgbF(shade.redF() * particle.colour.redF(), shade.greenF() * particle.colour.greenF(),
                             shade.blueF() * particle.colour.blueF(), shade.alphaF());
        const double side = BASE_SIZE * particle.size;
        painter.save();
        painter.translate(particle.position);
        painter.rotate(particle.angle);
        painter.fillRect(QRectF(-side / 2.0, -side / 2.0, side, side), colour);
        painter.restore();
    }
}

void ink_particle_emitter::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _sync_frames();
}

void ink_particle_emitter::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    _sync_frames();
}

// Frames are processed only while something moves on screen.
void ink_particle_emitter::_sync_frames()
{
    const bool wanted = isVisible() && (_emitting || alive_count() > 0);
    if (wanted && !_frame_connection) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &ink_particle_emitter::_frame);
    } else if (!wanted && _frame_connection) {
        disconnect(_frame_connection);
        _frame_connection = {};
        _pending = 0.0;
    }
}
