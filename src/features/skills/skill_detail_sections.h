#pragma once

#include <QStringList>

struct skill_detail_facts;
class QColor;
class QWidget;

// The parts of the skill detail card that only read the loadout and the catalog: the dark
// header and the scrolling details (description, fact chips, effects now and at the next
// level, trigger, how the skill is obtained or what learning it needs).
class skill_detail_sections {
public:
    static constexpr int HEADER_MARGIN = 14;
    static constexpr int ICON_FRAME = 96;
    static constexpr int DETAILS_SIDE = 16;
    static constexpr int DETAILS_TOP = 14;
    static constexpr int DETAILS_SPACING = 10;

    static QWidget* header(const skill_detail_facts& facts, QWidget* card);
    // The details column, filled; the caller puts it into the scroll area.
    static QWidget* details(const skill_detail_facts& facts);

    static QString kind_line(const skill_detail_facts& facts);
    static QString level_line(const skill_detail_facts& facts);
    // The non-empty effect lines of the skill at a level's rank scale.
    static QStringList effect_lines(const skill_detail_facts& facts, int level);
    // The texts of the fact chips of an active skill, in order.
    static QStringList chips(const skill_detail_facts& facts);
    // Whole numbers without a decimal point, others with one decimal.
    static QString number_text(double value);

    skill_detail_sections() = delete;

private:
    static void _icon(const skill_detail_facts& facts, QWidget* row);
    static void _effects(const skill_detail_facts& facts, QWidget* column);
    static void _stat_rows(const skill_detail_facts& facts, int level, const QColor& colour, QWidget* column);
    static void _trigger(const skill_detail_facts& facts, QWidget* column);
    static void _obtaining(const skill_detail_facts& facts, QWidget* column);
    static void _mastery(const skill_detail_facts& facts, QWidget* column);
    static void _requirements(const skill_detail_facts& facts, QWidget* column);
    static void _prerequisites(const skill_detail_facts& facts, QWidget* column);
    static QString _resource_name(const skill_detail_facts& facts);
};
