#pragma once

#include "data/game_frame_set.h"
#include "ui/kit/frame_tween.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QPolygonF>
#include <QWidget>
#include <array>

class FrameClock;

// The appearance prism of character creation: a broken mirror whose two large faces hold the
// male and the female figure, with three small shards beside them. The selected face lights
// up, its figure grows and its outline glows, while the other dims; a glint runs over the
// mirror. Taps on a face and the left, right and accept keys only ask for an appearance
// (appearance_selected): the screen decides and answers with set_selected.
class GameCharacterPrism : public QWidget {
    Q_OBJECT
public:
    static constexpr double SELECTED_SCALE = 1.12;
    static constexpr double UNSELECTED_SCALE = 0.9;
    static constexpr double SELECTION_SECONDS = 0.28;
    static constexpr double IDLE_WRAP_SECONDS = 120.0;
    static constexpr double GLINT_CYCLE_SECONDS = 4.2;
    static constexpr double PORTRAIT_HEIGHT_SHARE = 0.76;
    static constexpr double FEET_HEIGHT_SHARE = 730.0 / 768.0;
    static constexpr int CAPTION_SIZE = 28;
    static constexpr const char* MIRROR_FRAMES = "assets/characters/creation/mirror/frames";
    static const QColor LIGHT;
    static const QPolygonF MALE_FACE;
    static const QPolygonF FEMALE_FACE;

    enum Face { MALE = 0, FEMALE = 1 };

    explicit GameCharacterPrism(QWidget* parent = nullptr, FrameClock* clock = nullptr);

    void set_portraits(const QImage& male, const QImage& female);
    void set_animation_frames(const GameFrameSet& male, const GameFrameSet& female);
    void set_mirror_frames(const GameFrameSet& frames);
    void set_selected(const QString& appearance_id, bool animated = true);

    QString selected_id() const { return _selected; }
    double mix() const { return _mix.value(); }
    bool turning() const { return _mix.running(); }
    QImage portrait(Face face) const { return _portraits[face]; }
    QImage mirror_picture() const { return _mirror; }
    double idle_clock() const { return _idle_clock; }
    double glint_clock() const { return _glint_clock; }
    // Redraws asked for so far; tests read it to see that idle frames cost nothing.
    int redraw_count() const { return _redraws; }

    // The face under a point of the control, or -1 (the male face is tested first).
    int face_at(QPointF point) const;
    // The face's polygon in the control's coordinates.
    QPolygonF face_polygon(Face face) const;
    // Where the figure of a face with strength s is drawn, for a picture of `picture_size`.
    QRectF portrait_rect(Face face, double strength, QSizeF picture_size) const;

    // The glint drawn in code, for builds without the mirror's art.
    static GameFrameSet drawn_glint();

Q_SIGNALS:
    void appearance_selected(const QString& appearance_id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _frame(double dt_seconds);
    bool _take_frames();
    void _redraw();
    void _draw_face(QPainter& painter, Face face, double strength);
    void _draw_textured(QPainter& painter, const QPolygonF& outline, const QImage& picture, const QRectF& target,
                        const QColor& tint);
    void _draw_silhouette(QPainter& painter, Face face, double strength);
    void _draw_outline(QPainter& painter, const QPolygonF& outline, const QColor& edge, double strength);
    void _draw_caption(QPainter& painter, Face face, const QColor& colour);
    void _draw_shards(QPainter& painter);
    QPolygonF _scaled(const QPolygonF& fractions) const;
    QPointF _scaled(QPointF fraction) const;
    static QString _id_of(int face);

    FrameClock& _clock;
    std::array<QImage, 2> _stills;
    std::array<QImage, 2> _portraits;
    std::array<GameFrameSet, 2> _frames;
    GameFrameSet _mirror_frames;
    QImage _mirror;
    QString _selected;
    QString _pressed;
    frame_tween _mix{0.0, QEasingCurve::OutCubic};
    double _idle_clock = 0.0;
    double _glint_clock = 0.0;
    int _redraws = 0;
    QMetaObject::Connection _frame_connection;
};
