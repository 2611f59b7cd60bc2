#pragma once

#include <QFrame>
#include <QJsonObject>
#include <QMetaObject>
#include <QStringList>

class QLabel;
class QPushButton;

// The small card after a realm rise: how the main attributes changed, the skill points
// gained and, for a stage that carries one, the button that claims its breakthrough gift.
// It takes the pointer over its own area, starts hidden and runs on the frame clock only
// while open; it closes after SECONDS, on a tap and after its gift button.
class breakthrough_compare : public QFrame {
    Q_OBJECT
public:
    static constexpr double SECONDS = 4.0;
    static constexpr double TOP_FRACTION = 0.52;
    // The attribute rows in order: key and label.
    static const QList<QPair<QString, QString>> ROWS;
    // The realm stages that carry a breakthrough gift.
    static constexpr int FIRST_GIFT_STAGE = 2;
    static constexpr int LAST_GIFT_STAGE = 15;
    static bool has_gift_stage(qint64 stage) { return stage >= FIRST_GIFT_STAGE && stage <= LAST_GIFT_STAGE; }

    explicit breakthrough_compare(QWidget* parent = nullptr);

    void present(const QString& stage_name, qint64 stage, const QJsonObject& before, const QJsonObject& after,
                 qint64 points, bool has_gift);
    void close();
    bool is_open() const { return isVisible(); }
    QString title_text() const;
    QString body_text() const;
    bool gift_visible() const;
    QPushButton* gift_button() const { return _gift; }

    // One line per changed row (values rounded, halves away from zero), then the skill points.
    static QStringList compare_lines(const QJsonObject& before, const QJsonObject& after, qint64 points);

Q_SIGNALS:
    void gift_requested(qint64 stage);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _on_frame(double dt_seconds);
    void _place();

    QLabel* _title = nullptr;
    QLabel* _body = nullptr;
    QPushButton* _gift = nullptr;
    qint64 _stage = 0;
    double _time = 0.0;
    QMetaObject::Connection _frames;
};
