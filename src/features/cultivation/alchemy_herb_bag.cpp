/*
 * Draws a list of bag cells into a pool of reusable slot widgets and reports presses by signals. A
 * new list comes in through show_list, which drops repeats, and goes on to show_cells, which keeps
 * a copy in _contents, fills one pooled cell per entry, hides the rest and lays out the grid. A
 * resize of the scroll area reaches fit through the event filter and changes _columns and _side,
 * which filling and layout both read. A press carries only the cell's index, so it is looked up in
 * _contents at that time.
 */
#include "features/cultivation/alchemy_herb_bag.h"

#include "core/json_helpers.h"
#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/realm_panel.h"
#include "ui/kit/game_menu_item_slot.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

// The widgets hang below _grid_host in Qt's parent tree, which deletes them; the unique_ptr in the
// pool frees just this struct of pointers. The highlight is kept as a flag because it otherwise
// exists only as style sheet text.
struct alchemy_herb_bag::PooledCell {
    QWidget* frame = nullptr;
    GameMenuItemSlot* slot = nullptr;
    QLabel* caption = nullptr;
    QLabel* lock = nullptr;
    QGraphicsOpacityEffect* dim = nullptr;
    bool highlighted = false;
};

namespace {

// The craftable frame of a recipe cell is drawn in this margin around the slot.
constexpr int FRAME = 3;

const QString TAB_STYLE = QStringLiteral(
    "QPushButton { color: #d8cfb8; background-color: #22302b; border: 1px solid #3f5a50; border-radius: 8px;"
    " padding: 0 14px; } QPushButton:checked { color: #1a1408; background-color: #e8c872; border-color: #e8c872; }");

// Mouse events pass through these labels to the slot they cover, so a press on a caption or lock
// still counts as a press on the cell.
QLabel* strip_label(QWidget* parent, const QString& name, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(style);
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

}  // namespace

alchemy_herb_bag::alchemy_herb_bag(QWidget* parent) : QFrame(parent)
{
    setObjectName("HerbBag");
    setStyleSheet(
        QStringLiteral("#HerbBag { background-color: rgba(22, 30, 27, 235); border: 1px solid #3c4a43;"
                       " border-radius: 10px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    _search = new QLineEdit(this);
    _search->setObjectName("BagSearch");
    _search->setPlaceholderText(QStringLiteral("搜索丹方 / 药材"));
    _search->setClearButtonEnabled(true);
    _search->setMinimumHeight(48);
    _search->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: #121a17;"
                                          " border: 1px solid #3f5a50; border-radius: 8px; padding: 0 10px; }")
                               .arg(alchemy_colours::LIGHT.name()));
    connect(_search, &QLineEdit::textChanged, this, &alchemy_herb_bag::search_changed);
    connect(_search, &QLineEdit::returnPressed, _search, [this] { _search->clearFocus(); });
    toolbar->addWidget(_search, 1);
    for (int filter = 0; filter < alchemy_bag_list::FILTERS.size(); ++filter) {
        auto* tab = new QPushButton(alchemy_bag_list::FILTERS[filter], this);
        tab->setObjectName(QStringLiteral("BagTab%1").arg(filter));
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setMinimumHeight(48);
        tab->setStyleSheet(TAB_STYLE);
        // Qt toggles a checkable button before it emits clicked, so the tab's own state says
        // nothing about the chosen filter. The checked look is settled by set_filter, which writes
        // the state of every tab.
        connect(tab, &QPushButton::clicked, this, [this, filter] { Q_EMIT tab_pressed(filter); });
        toolbar->addWidget(tab);
        _tabs.append(tab);
    }
    column->addLayout(toolbar);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    _grid_host = new QWidget;
    _grid_host->setObjectName("BagGrid");
    _grid = new QGridLayout(_grid_host);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(BAG_GAP);
    _grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName("BagScroll");
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setMinimumHeight(96);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _scroll->setWidget(_grid_host);
    // The columns must follow the scroll area's width, not the bag's, so its resize events are
    // watched here.
    _scroll->installEventFilter(this);
    column->addWidget(_scroll, 1);
    // Shares the column's stretch with the scroll area; show_cells shows just one of the two, so
    // the message takes the grid's place.
    _empty = realm_panel::text_label(18, this, QColor::fromRgbF(0.72f, 0.72f, 0.7f));
    _empty->setObjectName("BagEmpty");
    _empty->setAlignment(Qt::AlignCenter);
    _empty->hide();
    column->addWidget(_empty, 1);
}

// Defined here, where PooledCell is complete, since the vector of unique_ptr cannot destroy a type
// that is only declared.
alchemy_herb_bag::~alchemy_herb_bag() = default;

QString alchemy_herb_bag::search_text() const
{
    return _search->text();
}

void alchemy_herb_bag::set_filter(int filter)
{
    for (int index = 0; index < _tabs.size(); ++index) {
        _tabs[index]->setChecked(index == filter);
    }
}

// Grows the pool until the index exists. Each cell lives in its own allocation, so a returned
// reference stays good when the vector grows later. The index must not be negative.
alchemy_herb_bag::PooledCell& alchemy_herb_bag::_cell_at(int index)
{
    while (static_cast<int>(_cells.size()) <= index) {
        auto cell = std::make_unique<PooledCell>();
        // The lambda below keeps this number for good. That works because pooled cells never
        // change their position in _cells, and grid order is the same as pool order.
        const int number = static_cast<int>(_cells.size());
        cell->frame = new QWidget(_grid_host);
        cell->frame->setObjectName("BagCell");
        cell->frame->setAttribute(Qt::WA_StyledBackground);
        cell->slot = new GameMenuItemSlot(cell->frame);
        cell->slot->setCheckable(false);
        cell->slot->set_minimum_side(_side);
        connect(cell->slot, &QPushButton::clicked, this, [this, number] { _press(number); });
        cell->caption =
            strip_label(cell->frame, "CellCaption",
                        QStringLiteral("color: %1; background-color: rgba(8, 16, 14, 0.78); border-radius: 4px;")
                            .arg(alchemy_colours::LIGHT.name()));
        cell->lock = strip_label(cell->frame, "CellLock",
                                 "color: #ffd9a0; background-color: rgba(90, 40, 20, 0.85); border-radius: 4px;");
        cell->dim = new QGraphicsOpacityEffect(cell->frame);
        cell->dim->setOpacity(DIM_ALPHA);
        cell->frame->setGraphicsEffect(cell->dim);
        _cells.push_back(std::move(cell));
    }
    return *_cells[static_cast<size_t>(index)];
}

// Sets everything that can differ between two contents, as the cell may still carry the look of an
// earlier one. A cell counts as a recipe by its id or by a "recipe" key in its record.
void alchemy_herb_bag::_fill(PooledCell& cell, const alchemy_bag_list::Cell& content)
{
    const bool recipe = !content.recipe.isEmpty() || content.record.contains("recipe");
    cell.slot->set_minimum_side(_side - 2 * FRAME);
    cell.slot->set_show_stack_count(!recipe);
    cell.slot->apply_item(content.record);
    cell.frame->setFixedSize(_side, _side);
    // Leaves the frame's margin free on every side: with a side of 84 the slot is 78 wide and
    // starts at 3, so the 3 pixel border is not covered.
    cell.slot->setGeometry(FRAME, FRAME, _side - 2 * FRAME, _side - 2 * FRAME);
    // The opacity effect stays installed and is switched on only for cells that are not bright;
    // cell_dimmed reads this same switch.
    cell.dim->setEnabled(!content.bright);
    cell.highlighted = recipe && content.bright;
    // The selector names the frame, so the slot and labels inside do not inherit the border.
    cell.frame->setStyleSheet(
        cell.highlighted ? QStringLiteral("#BagCell { border: 3px solid #e8c872; border-radius: 8px; }") : QString());
    cell.caption->setVisible(recipe);
    cell.caption->setText(json::text(content.record, "name"));
    cell.caption->setGeometry(2, _side - 22, _side - 4, 20);
    cell.lock->setVisible(!content.lock.isEmpty());
    cell.lock->setText(content.lock);
    cell.lock->setGeometry(2, 2, _side - 4, 20);
    if (recipe) {
        cell.slot->setToolTip(content.tooltip);
    }
    // A pooled frame may have been hidden by a shorter list before.
    cell.frame->show();
}

void alchemy_herb_bag::show_list(const alchemy_bag_list& list)
{
    // The _drawn flag lets the first list through even when its signature is empty and so equals
    // the initial _signature; without it the empty text would not appear.
    if (_drawn && list.signature == _signature) {
        return;
    }
    _drawn = true;
    _signature = list.signature;
    show_cells(list.cells, list.empty_text);
}

void alchemy_herb_bag::show_cells(const QList<alchemy_bag_list::Cell>& cells, const QString& empty_text)
{
    _shown = cells.size();
    _contents = cells;
    for (int index = 0; index < cells.size(); ++index) {
        _fill(_cell_at(index), cells[index]);
    }
    // Surplus cells are hidden, not deleted, and wait for a longer list.
    for (size_t index = static_cast<size_t>(cells.size()); index < _cells.size(); ++index) {
        _cells[index]->frame->hide();
    }
    _relayout();
    _empty->setText(empty_text);
    _empty->setVisible(cells.isEmpty());
    _scroll->setVisible(!cells.isEmpty());
}

// Takes all frames out of the grid before placing the shown ones, so none keeps a position from
// another column count. Cell 7 sits in row 1, column 2 with five columns, but in row 2, column 1
// with three.
void alchemy_herb_bag::_relayout()
{
    for (const auto& cell : _cells) {
        _grid->removeWidget(cell->frame);
    }
    for (int index = 0; index < _shown; ++index) {
        _grid->addWidget(_cells[static_cast<size_t>(index)]->frame, index / _columns, index % _columns);
    }
}

// Picks as many columns of BAG_SIDE as fit, at least three, then widens or shrinks the cells to
// fill the width. A width of 500 leaves 498: (498 + 6) / 90 gives 5 columns and (498 - 24) / 5 a
// side of 94. A width of 200 would give 2 columns, so 3 are used with a side of 62.
void alchemy_herb_bag::fit(int width)
{
    const int usable = width - 2;
    if (usable <= 0) {
        return;
    }
    const int columns = std::max(3, (usable + BAG_GAP) / (BAG_SIDE + BAG_GAP));
    const int side = (usable - BAG_GAP * (columns - 1)) / columns;
    if (columns == _columns && side == _side) {
        return;
    }
    _columns = columns;
    _side = side;
    // Hidden pool cells are resized too, and the geometry must match what _fill sets for the same
    // side.
    for (const auto& cell : _cells) {
        cell->frame->setFixedSize(side, side);
        cell->slot->set_minimum_side(side - 2 * FRAME);
        cell->slot->setGeometry(FRAME, FRAME, side - 2 * FRAME, side - 2 * FRAME);
        cell->caption->setGeometry(2, side - 22, side - 4, 20);
        cell->lock->setGeometry(2, 2, side - 4, 20);
    }
    _relayout();
}

bool alchemy_herb_bag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _scroll && event->type() == QEvent::Resize) {
        fit(_scroll->width());
    }
    // The resize is only observed; passing it on lets the scroll area handle it as usual.
    return QFrame::eventFilter(watched, event);
}

void alchemy_herb_bag::_press(int index)
{
    Q_EMIT cell_pressed(index);
    // Tested after the signal, because a slot connected to cell_pressed may already have shown a
    // shorter list.
    if (index >= _contents.size()) {
        return;
    }
    const alchemy_bag_list::Cell& pressed = _contents[index];
    if (!pressed.recipe.isEmpty()) {
        // A cell whose record has a "recipe" key but whose recipe id is empty opens neither a
        // recipe nor a herb; only cell_pressed tells of it.
        Q_EMIT recipe_opened(pressed.recipe);
    } else if (!pressed.record.contains("recipe")) {
        Q_EMIT herb_opened(pressed.record);
    }
}

// Pool cells past _shown still exist but hold old content, so this and the queries below treat
// them as absent.
QWidget* alchemy_herb_bag::cell(int index) const
{
    return index >= 0 && index < _shown ? _cells[static_cast<size_t>(index)]->frame : nullptr;
}

bool alchemy_herb_bag::cell_dimmed(int index) const
{
    return index >= 0 && index < _shown && _cells[static_cast<size_t>(index)]->dim->isEnabled();
}

QString alchemy_herb_bag::cell_lock(int index) const
{
    const PooledCell* found = index >= 0 && index < _shown ? _cells[static_cast<size_t>(index)].get() : nullptr;
    // isHidden asks whether the label itself was hidden, so the answer is right even while the
    // whole bag is off screen.
    return found != nullptr && !found->lock->isHidden() ? found->lock->text() : QString();
}

bool alchemy_herb_bag::cell_highlighted(int index) const
{
    return index >= 0 && index < _shown && _cells[static_cast<size_t>(index)]->highlighted;
}
