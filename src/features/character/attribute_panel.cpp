/*
 * Builds a grid of stat captions with value labels and later rewrites only the values. The
 * constructor makes an empty column; setup() then asks the rules for the group names and
 * _add_group() adds one section for each. The labels made there are stored in _value_labels by
 * stat id, and set_values() walks that map. Called before setup(), set_values() finds no labels
 * and does nothing.
 */
#include "features/character/attribute_panel.h"

#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "ui/pages/game_menu_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int PANEL_SPACING = 16;
constexpr int SECTION_SPACING = 8;
constexpr int HEADING_FONT = 24;
constexpr int ROW_FONT = 20;
constexpr int ROW_HEIGHT = 40;
constexpr int COLUMN_GAP = 24;
constexpr int ROW_GAP = 8;
constexpr int ROW_SPACING = 12;
}  // namespace

attribute_panel::attribute_panel(QWidget* parent) : QWidget(parent)
{
    setObjectName("AttributePanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PANEL_SPACING);
}

void attribute_panel::setup(GameMenuPage* page)
{
    // _rules doubles as the built flag, so the column count is also fixed by the first call.
    if (_rules != nullptr) {
        return;
    }
    _rules = &GameMenuPage::attribute_rules();
    _columns = page->landscape_layout ? 3 : 2;
    for (const QString& caption : _rules->groups()) {
        _add_group(page, caption);
    }
    // Takes the spare height, so the sections stay packed at the top. The cast holds because the
    // constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

void attribute_panel::_add_group(GameMenuPage* page, const QString& caption)
{
    auto* section = new QWidget(this);
    auto* section_column = new QVBoxLayout(section);
    section_column->setContentsMargins(0, 0, 0, 0);
    section_column->setSpacing(SECTION_SPACING);
    page->_make_label(caption, HEADING_FONT, section);
    QWidget* card = page->_make_card(section);
    card->layout()->setSpacing(SECTION_SPACING);
    auto* grid_host = new QWidget(card);
    card->layout()->addWidget(grid_host);
    auto* grid = new QGridLayout(grid_host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(COLUMN_GAP);
    grid->setVerticalSpacing(ROW_GAP);
    int cell = 0;
    for (const QJsonValue& entry : _rules->definitions()) {
        const QJsonObject definition = entry.toObject();
        if (json::text(definition, "group") != caption) {
            continue;
        }
        auto* row = new QWidget(grid_host);
        row->setMinimumHeight(ROW_HEIGHT);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(ROW_SPACING);
        QLabel* label = page->_make_label(json::text(definition, "label"), ROW_FONT, row);
        line->setStretchFactor(label, 1);
        // Ids must be unique across all groups: inserting a repeated one would replace the earlier
        // label in the map.
        _value_labels.insert(json::text(definition, "id"), page->_single_line(MISSING, ROW_FONT, row));
        // Fills row by row: with 3 columns, cell 4 lands in row 1, column 1.
        grid->addWidget(row, cell / _columns, cell % _columns);
        ++cell;
    }
    layout()->addWidget(section);
}

void attribute_panel::set_values(const QJsonObject& snapshot)
{
    for (auto label = _value_labels.begin(); label != _value_labels.end(); ++label) {
        const QJsonValue value = snapshot.value(label.key());
        // An absent or non-numeric value puts the dash back, so no number from an earlier snapshot
        // lingers.
        label.value()->setText(value.isDouble() ? _rules->format_value(label.key(), value.toDouble())
                                                : QString(MISSING));
    }
}
