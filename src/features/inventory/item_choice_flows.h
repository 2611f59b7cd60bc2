#pragma once

#include "features/inventory/item_tables.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class GamePlayerState;
class item_choice_dialog;
class QWidget;

// The two pills that ask before they are taken, in the item card's choice dialog: the
// transform pill (choose the other appearance, then confirm) and the profession-change pill
// (a hint when it cannot be used here, else choose a school, then confirm). Every step checks
// again that the dialog is open and the record still exists; the confirmations are raised as
// events for the card to send.
class item_choice_flows : public QObject {
    Q_OBJECT
public:
    static constexpr int TRANSFORM_WIDTH = 520;
    static constexpr int TRANSFORM_CONFIRM_WIDTH = 460;
    static constexpr int HINT_WIDTH = 440;
    static constexpr int PROFESSION_WIDTH = 640;
    static constexpr int PROFESSION_CONFIRM_WIDTH = 560;
    static constexpr int EMBLEM_SIDE = 52;
    static constexpr const char* PROFESSION_PILL = "pill_zhuanzhi";
    static const QList<item_tables::Entry> APPEARANCE_NAMES;  // male, female
    static const QList<std::pair<QString, QColor>> SCHOOL_COLORS;

    // record_exists: whether the card still shows its record.
    item_choice_flows(QWidget* card, std::function<bool()> record_exists);

    void set_state(std::shared_ptr<GamePlayerState> state) { _state = std::move(state); }
    void start_transform();
    void start_profession();
    bool is_open() const;
    void close();

    // h = the view height x 0.3 (portrait) or x 0.36 (landscape), held to 150..300.
    static int portrait_height(QSize view);
    // The skill catalog's name, else the school caption, else "未选择职业".
    static QString profession_name(const QString& id);
    static QString appearance_name(const QString& id);
    // The text before the first "。" that is not empty.
    static QString first_sentence(const QString& text);
    // Why the pill cannot be used now, in the order the player should fix it; empty when it can.
    static QString profession_hint(const GamePlayerState& state);

Q_SIGNALS:
    void appearance_confirmed(const QString& target);
    void profession_confirmed(const QString& profession);

private:
    bool _may_continue() const;
    item_choice_dialog* _dialog();
    QSize _view() const;
    void _show_appearances();
    QWidget* _appearance_option(const QString& appearance, const QString& current, int height);
    void _pick_appearance(const QString& appearance);
    void _show_professions();
    QWidget* _profession_option(const QJsonObject& record);
    void _pick_profession(const QString& profession);
    QWidget* _actions_row(QWidget* page, const QString& confirm_caption, std::function<void()> back,
                          std::function<void()> confirm);

    QWidget* _card;
    std::function<bool()> _record_exists;
    std::shared_ptr<GamePlayerState> _state;
    QPointer<item_choice_dialog> _choice;
};
