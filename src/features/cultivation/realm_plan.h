#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The rules of the breakthrough plan, without widgets: what the realm panel previews from the
// game snapshot's cultivation section, the bag and the spirit stones held. Every number is a
// preview; the server decides every attempt. Server numbers are 64-bit and the sums saturate.
class realm_plan {
public:
    // The player's choice for one target stage.
    struct Choice {
        qint64 invest = 0;  // tenths of the need condensed
        qint64 boost = 0;   // boost portions
        qint64 aid = 0;     // trial pills carried
        bool operator==(const Choice&) const = default;
    };
    // One item the plan hands in.
    struct Cost {
        QString id;
        qint64 count = 0;
        bool operator==(const Cost&) const = default;
    };
    // Pills of one family variant carried into a trial.
    struct Carry {
        QString id;
        qint64 taken = 0;
        qint64 purity = 0;  // purity of one pill
        bool operator==(const Carry&) const = default;
    };

    static constexpr qint64 DEFAULT_PURITY = 8;
    static constexpr qint64 SUPERIOR_PURITY = 12;
    static constexpr qint64 PLAIN_PURITY = 8;
    static constexpr qint64 THUNDER_STRIKES_PER_WAVE = 9;
    static constexpr int FOUNDATION_ORBS = 36;
    static constexpr int FOUNDATION_WAVES = 14;
    static constexpr int GUARD_RANGE = 300;

    // section: the game snapshot's `cultivation`; bag: its `items`; state_names: the
    // `item_names` of the player model's own cultivation copy; spirit: stones held.
    realm_plan(const QJsonObject& section, const QJsonArray& bag, const QJsonObject& state_names, qint64 spirit);

    // Whole numbers with a comma in front of every group of three digits.
    static QString amount(qint64 value);
    static bool is_minor(const QJsonObject& next);
    static QString trial_mode(const QJsonObject& next);
    static qint64 preview_rate(const QJsonObject& next, qint64 insight, qint64 invest, qint64 boost, qint64 guards = 0,
                               qint64 guard_percent = 3, qint64 max_guard = 3);
    static qint64 invest_amount(qint64 need, qint64 invest);
    static QStringList grade_names_for(qint64 major, const QString& stage_name = {});
    // The nearest whole number when the value is that close to it, else one decimal.
    static QString percent_text(double value);
    static QString major_name(const QString& major);

    const QJsonObject& section() const { return _section; }
    const QJsonObject& next() const { return _next; }
    bool has_next() const { return !_next.isEmpty(); }
    qint64 value() const;
    qint64 need() const;
    qint64 spirit() const { return _spirit; }
    qint64 target() const;
    bool minor() const { return is_minor(_next); }
    QString mode() const { return trial_mode(_next); }
    bool has_family() const { return !_family.isEmpty(); }
    qint64 insight() const;
    qint64 guard_percent() const;
    qint64 max_guard() const;
    qint64 max_invest() const;
    qint64 max_boost() const;
    qint64 aid_max() const;
    QString boost_item() const;
    QString aid_item() const;
    QString aid_plus_item() const;

    // Counts over the bag: with its bound stacks, the id alone, and as the server counts it.
    qint64 bag_count(const QString& id) const;
    qint64 exact_count(const QString& id) const;
    qint64 held_count(const QString& id) const;
    QString item_name(const QString& id) const;

    qint64 condense_limit() const;
    qint64 boost_limit() const;
    qint64 aid_limit() const;
    // The choice held within the limits of this kind of breakthrough.
    Choice trimmed(Choice choice) const;
    qint64 condensed(const Choice& choice) const { return invest_amount(need(), choice.invest); }
    // The superior and plain pills of `aid` without a family.
    QPair<qint64, qint64> split(qint64 aid) const;
    QList<Cost> costs(const Choice& choice) const;
    QList<Carry> aid_carry(qint64 count) const;
    QString aid_carry_text(qint64 count) const;
    bool affordable(const Choice& choice) const;
    qint64 rate(const Choice& choice, qint64 guards) const;

private:
    qint64 _next_integer(const QString& key, qint64 fallback = 0) const;
    qint64 _integer(const QString& key, qint64 fallback) const;
    qint64 _bag_sum(const QString& id, bool with_bound) const;
    static void _add_cost(QList<Cost>& costs, const QString& id, qint64 count);

    QJsonObject _section;
    QJsonObject _next;
    QJsonArray _bag;
    QJsonObject _state_names;
    QStringList _family;
    qint64 _spirit = 0;
};
