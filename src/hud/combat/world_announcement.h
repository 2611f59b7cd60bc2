#pragma once

#include "core/recent_ids.h"
#include "ui/kit/floating_layer.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QWidget>
#include <deque>

class FrameClock;
class GameOutlinedLabel;
class GamePictureView;
class QGraphicsOpacityEffect;

// The announcement marquee over the battle view: server-wide announcements scroll right to
// left one after another. Ids already accepted are remembered, so an announcement the server
// repeats shows once. Time moves with the frame clock; expiry is read from the monotonic
// clock's wall time, so tests can step both.
class world_announcement : public QWidget, public floating_layer {
    Q_OBJECT
public:
    static constexpr int MAX_QUEUE = 20;
    static constexpr int MAX_SEEN = 256;
    static constexpr int TEXT_LIMIT = 160;
    static constexpr double SCROLL_SPEED = 78.0;
    static constexpr double FADE_IN = 0.18;
    static constexpr double GAP_SECONDS = 0.45;
    static constexpr int CLIP_LEFT = 50;
    static constexpr int CLIP_LEFT_LABELLED = 92;
    static constexpr int CLIP_RIGHT = 14;
    static const QString TAP_HINT;

    struct Category {
        QString label;
        QColor color;
        bool label_shown;
    };
    // Any unknown category looks like "system".
    static Category category(const QString& id);
    // Line breaks and tabs as spaces, trimmed, cut to its first 160 characters (code points).
    static QString clean_text(const QString& text);

    explicit world_announcement(FrameClock& clock, QWidget* parent = nullptr);

    bool enqueue(const QJsonObject& record);

    bool active() const { return _active; }
    int queued() const { return static_cast<int>(_queue.size()); }
    // The id of the announcement on screen; empty when none is.
    QString current_id() const;
    QString message_text() const;
    double message_x() const { return _position; }
    double gap_left() const { return _gap_left; }
    double opacity() const;
    bool label_visible() const;
    QRect clip_rect() const;
    bool takes_pointer() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

Q_SIGNALS:
    void active_changed(bool active);
    void item_clicked(const QJsonObject& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool _expired(const QJsonObject& entry) const;
    void _frame(double dt);
    void _show_next();
    void _end_current();
    void _set_active(bool active);
    void _set_working(bool working);
    void _place();
    bool _tap();

    FrameClock& _clock;
    QMetaObject::Connection _frame_connection;
    std::deque<QJsonObject> _queue;
    RecentIds _seen{MAX_SEEN};
    QJsonObject _current;
    double _gap_left = 0.0;
    double _age = 0.0;
    double _position = 0.0;
    bool _active = false;
    int _clip_left = CLIP_LEFT;
    GamePictureView* _icon;
    GameOutlinedLabel* _label;
    QWidget* _clip;
    GameOutlinedLabel* _message;
    QGraphicsOpacityEffect* _fade;
};
