#pragma once

#include <QFrame>
#include <QJsonObject>

// One entry of a leaderboard page: place (gold, silver, bronze for the first three), avatar,
// name with realm, and the value text with the server's ready text as its tooltip. The own
// row is tinted and marked " · 我". A tap on it (a press and release inside, not a scroll)
// raises chosen.
class leaderboard_row : public QFrame {
    Q_OBJECT
public:
    static constexpr int AVATAR = 46;
    static constexpr int COMPACT_AVATAR = 34;

    leaderboard_row(const QJsonObject& row, const QString& category, bool own, bool compact, QWidget* parent = nullptr);

    const QJsonObject& row() const { return _row; }
    bool own() const { return _own; }

Q_SIGNALS:
    void chosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QJsonObject _row;
    bool _own;
    bool _pressed = false;
};
