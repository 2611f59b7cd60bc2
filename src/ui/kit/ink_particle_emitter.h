#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPointF>
#include <QRandomGenerator>
#include <QSizeF>
#include <QWidget>
#include <vector>

class FrameClock;

// Ink particles computed on the processor and drawn over the parent control in its own
// coordinates: a fixed 30 steps a second, particles emitted from a rectangle and sent upward
// within a spread, a weak gravity, spin, and a colour ramp over their life. The generator can
// be seeded, so a test sees the same particles on every run.
class ink_particle_emitter : public QWidget {
    Q_OBJECT
public:
    static constexpr double STEPS_PER_SECOND = 30.0;
    // Side of a particle at size factor 1: the plain default shape is a small square.
    static constexpr double BASE_SIZE = 3.0;

    struct Settings {
        int amount = 24;
        double lifetime = 2.4;
        double explosiveness = 0.0;  // 0: spread evenly over the lifetime, 1: all at once
        bool one_shot = false;
        double preprocess = 0.0;  // seconds simulated before the first frame
        double spread_degrees = 36.0;
        double speed_min = 8.0;
        double speed_max = 18.0;
        double size_min = 1.0;
        double size_max = 2.3;
        QSizeF extents;  // half-extents of the emission rectangle
        QPointF gravity{0.0, -3.0};
    };

    struct Particle {
        bool alive = false;
        double age = 0.0;
        QPointF position;
        QPointF velocity;
        double angle = 0.0;
        double spin = 0.0;
        double size = 1.0;
        QColor colour;
    };

    explicit ink_particle_emitter(const Settings& settings, QWidget* parent = nullptr, FrameClock* clock = nullptr);

    const Settings& settings() const { return _settings; }
    void set_extents(QSizeF extents) { _settings.extents = extents; }
    // Where particles start, in the parent's coordinates.
    void set_origin(QPointF origin) { _origin = origin; }
    QPointF origin() const { return _origin; }
    void set_seed(quint32 seed) { _random.seed(seed); }

    bool emitting() const { return _emitting; }
    void set_emitting(bool on);
    // A new cycle from its start (all particles at once when explosive).
    void restart();
    // Runs the simulation for `seconds` at the fixed step, as the frames would.
    void simulate(double seconds);

    const std::vector<Particle>& particles() const { return _particles; }
    int alive_count() const;
    // The ramp colour at a share of the life, before the particle's own colour.
    static QColor ramp(double share);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _frame(double dt_seconds);
    void _step(double dt);
    void _emit_between(double from, double to);
    void _spawn(Particle& particle);
    double _uniform(double low, double high);
    void _sync_frames();

    Settings _settings;
    FrameClock& _clock;
    QRandomGenerator _random;
    std::vector<Particle> _particles;
    QPointF _origin;
    double _cycle_time = 0.0;
    double _pending = 0.0;
    bool _emitting = false;
    QMetaObject::Connection _frame_connection;
};
