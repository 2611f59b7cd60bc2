#pragma once

#include <QJsonObject>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QProgressBar;
class QPushButton;

// One achievement of the collection's list: name and claim button, description, progress
// bar and line, rewards. It keeps the entry it shows, so an unchanged entry costs only the
// claim button's state.
class collection_achievement_row : public QWidget {
    Q_OBJECT
public:
    explicit collection_achievement_row(QWidget* parent = nullptr);

    // Shows the entry; only the button's state is refreshed when the entry is unchanged.
    void apply(const QJsonObject& entry, bool locked);
    const QJsonObject& entry() const { return _entry; }
    QString id() const;
    QPushButton* action() const { return _action; }

Q_SIGNALS:
    void claim_requested(const QString& id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void _refresh_action(bool locked);
    QString _standing() const;

    QJsonObject _entry;
    bool _filled = false;
    QLabel* _name = nullptr;
    QPushButton* _action = nullptr;
    QLabel* _description = nullptr;
    QProgressBar* _bar = nullptr;
    QLabel* _progress = nullptr;
    QLabel* _rewards = nullptr;
};
