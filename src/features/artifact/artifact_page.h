#pragma once

#include "features/cultivation/zhuji_page_base.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// The natal artifact page: the current artifact large with its five tabs (nurture and refine,
// engravings, spirit, awakening, skill) and every other artifact as a brief card. The page
// turns presses into the nine artifact intents; every cost, cap and counter is the server's,
// and the page only compares held amounts with costs to enable some of its buttons.
class artifact_page : public zhuji_page_base {
    Q_OBJECT
public:
    static constexpr int TREASURE_GRADE = 4;
    static constexpr int ENGRAVE_SLOT_MAX = 4;
    static const QList<int> FEED_BATCHES;
    static const QStringList GRADE_NAMES;
    static const QList<QRgb> GRADE_COLORS;
    static const QStringList COST_ORDER;
    static const QHash<QString, QString> COST_NAMES;
    // The tabs in order: id and caption.
    static const QList<std::pair<QString, QString>> TABS;

    // One button the page may show for an artifact; an empty kind is a caption without intent.
    struct Action {
        QString text;
        QString kind;
        QString id;
        bool enabled = false;
        QString hint;
    };
    struct Slot {
        int slot = 0;
        QString state;  // "locked", "engraved", "empty" or "waiting"
        QJsonObject engraving;
        QString unlock;
    };

    explicit artifact_page(QWidget* parent = nullptr);

    QString tab = QStringLiteral("nurture");

    static QString display_name(const QJsonObject& artifact);
    static QString icon_id(const QJsonObject& artifact);
    static QString stats_text(const QJsonValue& stats);
    static QString power_text(const QJsonObject& artifact);
    // held: cost id -> amount; an empty record writes no held amounts.
    static QString cost_text(const QJsonValue& cost, const QJsonObject& held = {});
    static bool affordable(const QJsonValue& cost, const QJsonObject& held);
    static QString stars_text(qint64 stars, qint64 maximum = 5);
    static QList<Action> actions_for(const QJsonObject& artifact, const QJsonObject& zhuji, int owned);
    static QList<Slot> engrave_slots(const QJsonObject& artifact);
    static qint64 feed_need(const QJsonObject& artifact);
    static int grade_of(const QJsonObject& artifact);
    static QString grade_caption(const QJsonObject& artifact);
    static QColor grade_colour(const QJsonObject& artifact);

protected:
    QJsonValue _projection() const override;
    void _render() override;

private:
    QJsonObject _held() const;
    qint64 _held_of(const QString& id) const;
    void _render_main(const QJsonObject& artifact, const QJsonObject& zhuji);
    void _render_hero(QWidget* parent, const QJsonObject& artifact);
    void _render_tabs(QWidget* parent, const QJsonObject& artifact, const QJsonObject& zhuji);
    void _render_brief(const QJsonObject& artifact, const QJsonObject& zhuji, int owned);
    // A row of action buttons and the warn lines of their hints.
    void _render_actions(QWidget* parent, const QList<Action>& actions);
    void _warn(QWidget* parent, const QString& text);
    void _select_tab(const QString& id);

    void _tab_nurture(QWidget* card, const QJsonObject& artifact, const QJsonObject& zhuji);
    void _tab_engrave(QWidget* card, const QJsonObject& artifact);
    void _engrave_slot(QWidget* card, const QJsonObject& artifact, const Slot& slot);
    void _kind_picker(QWidget* parent, const QJsonObject& artifact, int slot, const QString& current);
    void _tab_spirit(QWidget* card, const QJsonObject& artifact);
    void _tab_awaken(QWidget* card, const QJsonObject& artifact, const QJsonObject& zhuji);
    void _tab_skill(QWidget* card, const QJsonObject& artifact);

    int _engrave_pick = -1;
};
