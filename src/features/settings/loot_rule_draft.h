#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The loot rules being edited: the ordered list, the master switch and which rule's form is
// open. It owns its own copy of the rules, so edits never touch the game snapshot. Each list
// operation answers whether it changed anything (the editor then re-renders).
class loot_rule_draft {
public:
    static constexpr int MAX_RULES = 12;
    static constexpr int NO_FORM = -1;

    const QJsonArray& rules() const { return _rules; }
    int size() const { return static_cast<int>(_rules.size()); }
    bool full() const { return size() >= MAX_RULES; }
    bool master() const { return _master; }
    void set_master(bool on) { _master = on; }
    int open_index() const { return _open; }
    // The open rule's form shows only while the index still names a rule.
    bool form_open() const { return _open >= 0 && _open < size(); }
    QJsonObject rule(int index) const { return _rules.at(index).toObject(); }
    void set_rule(int index, const QJsonObject& rule);
    int enabled_count() const;

    // Appends "规则 N"; the first rule also turns the master switch on.
    bool add();
    bool copy(int index);
    bool move(int index, int step);
    bool remove(int index);
    bool clear();
    // Opens this rule's form, or closes it when it is the one open.
    bool toggle_form(int index);
    void close_form() { _open = NO_FORM; }

    // From the record's server values; an older record's salvage keys become one rule.
    void load(const QJsonObject& values);
    // What the automation record carries for the loot rules.
    QJsonObject serialize() const;

private:
    bool _valid(int index) const { return index >= 0 && index < size(); }

    QJsonArray _rules;
    bool _master = false;
    int _open = NO_FORM;
};
