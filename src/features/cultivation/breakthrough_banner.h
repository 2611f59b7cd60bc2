#pragma once

#include <QJsonObject>
#include <QMetaObject>
#include <QString>
#include <QWidget>

class QPainter;

// The full-screen announcement of a breakthrough result: gold with light rays on success,
// a dark red band on failure, fading in and out over about two seconds. It fills its parent,
// never takes the pointer, starts hidden and runs on the frame clock only while it shows.
class breakthrough_banner : public QWidget {
    Q_OBJECT
public:
    static constexpr double SUCCESS_SECONDS = 2.2;
    static constexpr double FAILURE_SECONDS = 2.0;
    static constexpr double FADE_IN_SECONDS = 0.25;
    static constexpr double FADE_OUT_SECONDS = 0.5;

    explicit breakthrough_banner(QWidget* parent);

    // Shows the result; insight_gain is the insight this attempt added, in percent. A call
    // while showing starts again with the new result.
    void play(const QJsonObject& result, qint64 insight_gain = 0);
    bool is_playing() const;
    QString title_text() const { return _title; }
    QString detail_text() const { return _detail; }
    bool shows_success() const { return _success; }
    double duration() const { return _duration; }
    // The opacity of the whole banner now, 0 to 1.
    double opacity() const;

    static QString success_text(const QJsonObject& data);
    static QString failure_text(const QJsonObject& data, qint64 insight_gain);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _on_frame(double dt_seconds);
    void _stop();
    void _paint_effects(QPainter& painter, QPointF centre) const;
    static void _paint_text(QPainter& painter, const QString& text, const QRectF& box, int pixel_size,
                            const QColor& fill);

    QString _title;
    QString _detail;
    bool _success = false;
    double _time = 0.0;
    double _duration = 0.0;
    QMetaObject::Connection _frames;
};
