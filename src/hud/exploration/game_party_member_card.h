#pragma once

#include <QColor>
#include <QJsonObject>
#include <QPixmap>
#include <QPushButton>

class GamePictureView;
class QLabel;
class QProgressBar;
class tint_effect;

// One party member as a pressable row: portrait, leader mark, name and realm, a status line
// with the health percentage (full form only) and a health bar; the hover text describes the
// member in full. The static texts serve every other view of a member, so all speak alike.
class GamePartyMemberCard : public QPushButton {
    Q_OBJECT
public:
    static constexpr int FULL_HEIGHT = 66;
    static constexpr int COMPACT_HEIGHT = 44;
    static constexpr int MIN_WIDTH = 128;

    explicit GamePartyMemberCard(bool compact = false, QWidget* parent = nullptr);

    // The portrait is the record's own `portrait` picture when it has one that loads; without
    // it the profession avatar of the record shows, and without that the placeholder.
    void apply_member(const QJsonObject& member);
    static QString status_text(const QJsonObject& member);
    static QString describe_member(const QJsonObject& member);
    // "%d%%" of the health, or "—" without a maximum.
    static QString health_percent(const QJsonObject& member);
    static QColor tint_for(const QJsonObject& member);

    const QString& member_id() const { return _member_id; }
    bool compact() const { return _compact; }
    QString name_text() const { return _name_text; }
    QString status_line() const { return _status_text; }
    bool status_shown() const;
    bool placeholder_shown() const;
    int health_value() const;
    QColor tint() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build();
    void _elide();

    bool _compact;
    QString _member_id;
    QString _name_text;
    QString _status_text;
    GamePictureView* _avatar = nullptr;
    QLabel* _placeholder = nullptr;
    QLabel* _name = nullptr;
    QLabel* _status = nullptr;
    QProgressBar* _health = nullptr;
    tint_effect* _tint = nullptr;
};
