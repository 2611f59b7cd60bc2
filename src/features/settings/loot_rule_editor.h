#pragma once

#include "features/settings/loot_rule.h"
#include "features/settings/loot_rule_draft.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The editor of the loot rules on the loot page of the settings dialog: the master switch,
// one card per rule with its order and copy buttons, the form of the open rule and the add
// and clear row. It sends nothing; the page loads it from the server record and reads it
// back with serialize() when it saves.
class loot_rule_editor : public QWidget {
    Q_OBJECT
public:
    static constexpr int MAX_RULES = loot_rule_draft::MAX_RULES;

    explicit loot_rule_editor(QWidget* parent = nullptr);

    const QJsonArray& rules() const { return _draft.rules(); }
    const loot_rule_draft& draft() const { return _draft; }
    bool master() const { return _draft.master(); }
    // Raises draft_changed when the switch really changes.
    void set_master(bool on);
    void load_settings(const QJsonObject& values);
    QJsonObject serialize() const { return _draft.serialize(); }
    static QJsonObject new_rule() { return loot_rule::new_rule(); }

    // What the buttons of the list do.
    void add_rule();
    void copy_rule(int index);
    void move_rule(int index, int step);
    void remove_rule(int index);
    void clear_rules();
    void edit_rule(int index);
    // A choice in a list of the open form; reshaping choices re-render after the event.
    void choose(const QString& field, const QJsonValue& value);

    QCheckBox* master_switch() const { return _master; }
    QPushButton* add_button() const { return _add; }
    QWidget* form() const { return _form; }
    // The cards of the last render; earlier ones are still being deleted.
    QWidget* cards() const { return _cards; }

Q_SIGNALS:
    void draft_changed();

private:
    void _render();
    void _render_soon();
    QWidget* _card(int index);
    QWidget* _build_form(int index);
    void _add_list(QVBoxLayout* column, const QString& caption, const QString& field,
                   const loot_rule::Choices& choices);
    void _add_input(QVBoxLayout* column, const QString& caption, const QString& field, int limit);

    loot_rule_draft _draft;
    QCheckBox* _master = nullptr;
    QLabel* _count = nullptr;
    QVBoxLayout* _list = nullptr;
    QWidget* _cards = nullptr;
    QWidget* _form = nullptr;
    QPushButton* _add = nullptr;
    bool _render_queued = false;
};
