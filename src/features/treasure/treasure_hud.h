#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class FrameClock;
class GamePlayerState;
class GameWorldPresenter;
class GameWorldStream;
class QVBoxLayout;
class circular_minimap;
class treasure_hud_row;
class treasure_marker;
struct WorldFrame;

// The treasure-map hunt on the play screen's combat layer: one row per map item that has a
// spot (from the `treasure` social payload), with "前往" and "挖宝" (usable only within the
// spot's radius), hints and the dig's progress; a pulsing marker on the world view under
// the actors and a point on the minimap while on the spot's map. The server times the dig
// (`treasure_dig`) and reports its outcome (`treasure_result`), which becomes a result view
// for the play screen's modal dialog. The whole HUD hides during a trial, in a dungeon and on
// arena maps. Its timers run on the frame clock against MonotonicClock, and per-frame work
// runs only while a dig or a note exists.
class treasure_hud : public QWidget {
    Q_OBJECT
public:
    static constexpr double DEFAULT_RADIUS = 140.0;
    static constexpr double DIG_MS = 3000.0;
    static constexpr double DIG_SLACK_MS = 500.0;
    static constexpr double RESULT_WAIT_MS = 8000.0;
    static constexpr double NOTE_MS = 3000.0;
    static constexpr double MS_PER_TICK = 50.0;
    static constexpr int INFO_OFFSET = 44;
    static constexpr QPoint DEFAULT_PLACE{12, 94};
    static constexpr const char* ALREADY_THERE = "已在藏宝点附近，可直接挖宝";

    struct Spot {
        QString map_id;
        QString map_name;
        QPointF position;
        double radius = DEFAULT_RADIUS;
    };
    struct Dig {
        double start_ms = 0.0;
        double duration_ms = DIG_MS;
    };
    struct Note {
        QString text;
        double end_ms = 0.0;
    };

    // clock: the frame heartbeat; the global one when none is given.
    explicit treasure_hud(QWidget* parent = nullptr, FrameClock* clock = nullptr);
    ~treasure_hud() override;

    void configure(std::shared_ptr<GamePlayerState> player, GameWorldStream* world_stream,
                   GameWorldPresenter* world_view = nullptr, circular_minimap* map = nullptr);
    // The screen point under which the HUD stands (44 below it); (12, 94) without one.
    std::function<QPoint()> info_position;

    void receive_social(const QJsonObject& payload);
    static QString result_title(const QJsonObject& result);
    static QString headline(const QString& outcome);
    QWidget* build_result_view(const QJsonObject& result);
    static QString item_name(const QString& item);

    // What the HUD holds, for its tests.
    const QMap<QString, Spot>& spots() const { return _spots; }
    const QMap<QString, Dig>& digging() const { return _digging; }
    const QMap<QString, Note>& notes() const { return _notes; }
    treasure_hud_row* row(const QString& item) const { return _rows.value(item); }
    treasure_marker* marker(const QString& item) const;
    bool suppressed() const { return _suppressed; }
    bool frame_work_running() const { return bool(_frame_connection); }
    bool near(const QString& item) const;
    // How often the minimap's points were written.
    int minimap_writes() const { return _minimap_writes; }
    circular_minimap* minimap() const;

Q_SIGNALS:
    void result_ready(const QString& title, QWidget* content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _go(const QString& item);
    void _receive_spot(const QJsonObject& spot);
    void _receive_dig(const QJsonObject& dig);
    void _receive_result(const QJsonObject& result);
    void _note(const QString& item, const QString& text);
    void _on_world_frame(const WorldFrame& frame);
    void _sync();
    void _sync_rows();
    void _sync_markers();
    void _refresh_rows();
    void _fit();
    void _refit_mask();
    void _place();
    void _set_frame_work(bool on);
    void _on_frame();
    void _send(const QString& type, const QJsonObject& fields);
    void _dismiss(const QString& item);
    void _drop_markers();

    FrameClock& _clock;
    std::shared_ptr<GamePlayerState> _state;
    QPointer<GameWorldStream> _stream;
    QPointer<GameWorldPresenter> _world;
    QPointer<circular_minimap> _minimap;
    QString _map_id;
    bool _suppressed = false;
    QMap<QString, Spot> _spots;
    QMap<QString, Dig> _digging;
    QMap<QString, Note> _notes;
    QMap<QString, bool> _dismissed;
    QMap<QString, treasure_hud_row*> _rows;
    QMap<QString, QPointer<treasure_marker>> _markers;
    QVBoxLayout* _column = nullptr;
    QList<QMetaObject::Connection> _connections;
    QMetaObject::Connection _frame_connection;
    int _minimap_writes = 0;
};
