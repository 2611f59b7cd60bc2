#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

class GameMenuPage;
class GameSkillIcon;
class GameSkillLoadout;
class QLabel;

// The 功法 tab of the skill panel: a heading and one card for each active gongfa of the
// catalog. Cards are made lazily, a few per frame, and kept for the life of the column;
// later visits only update them.
class skill_gongfa_column : public QWidget {
    Q_OBJECT
public:
    static constexpr int CARDS_PER_SLICE = 2;
    static constexpr qint64 SLICE_MICROSECONDS = 3000;
    static const QColor TIER_COLOR;
    static const QColor UNREAD_COLOR;

    skill_gongfa_column(GameMenuPage* page, QWidget* parent = nullptr);

    // Updates the cards that exist and queues the missing ones.
    void update_cards(GameSkillLoadout* model);
    // Builds cards from the queue's front until CARDS_PER_SLICE are made or the time budget
    // is spent (at least one); answers how many were made.
    int work_queue();
    void clear_queue() { _queue.clear(); }
    bool queue_empty() const { return _queue.isEmpty(); }
    int card_count() const { return int(_cards.size()); }
    GameSkillIcon* cell(const QString& skill_id) const { return _cards.value(skill_id).cell; }
    QString status_text(const QString& skill_id) const;
    QString hint_text(const QString& skill_id) const;

Q_SIGNALS:
    void details_requested(const QString& skill_id);

private:
    struct card {
        GameSkillIcon* cell = nullptr;
        QLabel* status = nullptr;
        QLabel* hint = nullptr;
    };

    void _build_card(const QJsonObject& skill);
    QWidget* _card_text(QWidget* parent, const QJsonObject& skill, card& made);
    void _update(const QString& skill_id, card& shown);

    GameMenuPage* _page;
    QPointer<GameSkillLoadout> _model;
    QHash<QString, card> _cards;
    QList<QJsonObject> _queue;
};
