#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;
class MonotonicClock;
class QLabel;
class atlas_plaque;

// The picture of the world map dialog with its pins: the painted region atlas with one
// plaque per field, town and dungeon entrance, or the painted world with one per region. The
// picture is always fitted whole and centred; a tap on a plaque chooses it, a drag does not.
// Pictures come from the map art manifest's `atlas` entries and are kept for the whole run
// once loaded.
class atlas_canvas : public QWidget {
    Q_OBJECT
public:
    struct Pin {
        QString id;
        QString name;
        QString tier;
        QPointF position;  // fraction of the picture
    };
    struct Tile {
        QRectF rect;  // place on the picture, picture pixels
        QPixmap picture;
    };
    struct Art {
        QPixmap picture;  // null when tiled
        QList<Tile> tiles;
    };

    static const QList<Pin>& FIELDS();
    static const QList<Pin>& REGIONS();
    static constexpr const char* HOME_REGION = "qingzhou";
    static constexpr double DEFAULT_WIDTH = 2048;
    static constexpr double DEFAULT_HEIGHT = 1152;
    static constexpr double DRAG_LIMIT = 10;
    static constexpr double TOUCH_MOUSE_QUIET_MS = 500;
    static constexpr int CLEAR_GAP = 6;

    explicit atlas_canvas(QWidget* parent = nullptr, FrameClock* clock = nullptr, MonotonicClock* time = nullptr);

    QString current_id;
    QString selected_id;

    void set_mode(bool world_mode);
    // Lays the pins out again, as after a change of `current_id` or `selected_id`.
    void refresh() { _layout(); }
    // The corners that controls over the canvas take (the close button at the top right, the
    // world toggle at the bottom right): the field's title moves left of the top one and its
    // seal up above the bottom one, rather than under them.
    void keep_clear(const QRect& top, const QRect& bottom);
    bool world_mode() const { return _world_mode; }

    // Read by the panel and by tests.
    const QRectF& map_rect() const { return _map_rect; }
    QSizeF picture_size() const { return _picture_size; }
    const Art& art() const { return _art; }
    int art_revision() const { return _art_revision; }
    const QList<atlas_plaque*>& plaques() const { return _plaques; }
    atlas_plaque* plaque(const QString& pin_id) const;
    // The pin that carries the current-location marker, and where the marker stands.
    QString marker_pin() const;
    std::optional<QPointF> marker_point() const;
    double drag_distance() const { return _drag_distance; }

    // The art of both modes, kept for the run; tests forget it.
    static void forget_art();

    // Drag handling, shared with the plaques (points in the canvas' coordinates).
    void pointer_input(QEvent* event, QPointF canvas_point);
    // A plaque was pressed: chosen unless the finger or pointer dragged.
    void offer_choice(const QString& pin_id);
    // Whether mouse events count now (none derived from a touch just before).
    bool mouse_counts() const;

Q_SIGNALS:
    void location_chosen(const QString& pin_id);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _add_annotations();
    void _add_plaque(const Pin& pin);
    void _layout();
    void _layout_annotations(double scale);
    void _apply_art(const QString& key);
    void _move(QPointF point);
    static QCoro::Task<> _load_art(QPointer<atlas_canvas> canvas, QString key, QJsonObject entry, int revision);

    FrameClock& _clock;
    MonotonicClock& _time;
    bool _world_mode = false;
    QRectF _map_rect;
    QRect _clear_top;
    QRect _clear_bottom;
    QSizeF _picture_size{DEFAULT_WIDTH, DEFAULT_HEIGHT};
    Art _art;
    int _art_revision = 0;
    QList<atlas_plaque*> _plaques;
    QLabel* _title = nullptr;
    QLabel* _couplet = nullptr;
    QLabel* _seal = nullptr;
    bool _dragging = false;
    double _drag_distance = 0;
    QPointF _last_point;
    double _last_touch_ms = -1e9;
};
