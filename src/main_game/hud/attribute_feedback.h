#pragma once

#include "ui/parts/stat_change_overlay.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

class FrameClock;
class GameAttributeRules;
class GameOutlinedLabel;
class QGraphicsOpacityEffect;
class QGridLayout;

// The stat-change overlay: one batch of lines ("战力" and the attributes, each with a signed
// change and its unit) that floats up the middle of the screen after world frames report a
// change of the character's permanent attributes or combat power. A new batch replaces the one
// on screen at once; an equipment change clears it. It lets the pointer through.
class attribute_feedback : public stat_change_overlay {
    Q_OBJECT
public:
    static constexpr QColor POWER_GAIN{0xff, 0xe0, 0xa0};
    static constexpr QColor POSITIVE{0xa5, 0xef, 0xb2};
    static constexpr QColor NEGATIVE{0xff, 0x93, 0x87};
    static constexpr double SMALLEST = 0.005;
    static constexpr double RISE = 58.0;
    static constexpr double SHORT_TIME = 2.65;
    static constexpr double LONG_TIME = 4.2;
    static constexpr double FADE_TIME = 0.4;
    static constexpr int ONE_COLUMN_LINES = 8;
    static const QStringList LEADING_STATS;
    static const QStringList FONT_FAMILIES;

    struct Line {
        QString text;
        QColor colour;
        bool power = false;
    };

    // rules: the attribute rules; the shared ones when none.
    explicit attribute_feedback(QWidget* parent = nullptr, FrameClock* clock = nullptr,
                                const GameAttributeRules* rules = nullptr);

    void enqueue(const QJsonObject& changes) override;
    void clear() override;

    // The changes worth showing, and the lines of a batch in stat order.
    QJsonObject kept_changes(const QJsonObject& changes) const;
    QList<Line> batch_lines(const QJsonObject& changes) const;
    // "+" or the minus sign, the size, and the unit's suffix.
    QString change_text(const QString& stat, double change) const;
    static int columns(int lines, bool landscape);
    static int font_size(int view_height, int rows, bool landscape);
    static double duration(int lines) { return lines > ONE_COLUMN_LINES ? LONG_TIME : SHORT_TIME; }

    QWidget* batch() const { return _batch; }
    QList<GameOutlinedLabel*> line_labels() const { return _labels; }
    double rise() const { return _rise; }
    double batch_opacity() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _show_batch(const QJsonObject& changes);
    // Fonts and grid for the view's shape, then the batch's place.
    void _layout_batch();
    void _place();
    void _step(double seconds);
    QString _caption(const QString& stat) const;

    FrameClock& _clock;
    const GameAttributeRules& _rules;
    QWidget* _batch = nullptr;
    QGridLayout* _grid = nullptr;
    QGraphicsOpacityEffect* _fade = nullptr;
    QList<GameOutlinedLabel*> _labels;
    QList<Line> _lines;
    QMetaObject::Connection _frames;
    double _age = 0.0;
    double _rise = 0.0;
};
