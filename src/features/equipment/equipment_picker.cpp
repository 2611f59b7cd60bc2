/*
 * Shows a JSON list of equipment page by page as a grid of reused slot buttons. show_items and
 * turn both end in _render, which clamps the page number, loads that page's pieces into pooled
 * slots and hides the spare ones, while set_selection touches only the checked look. Column count
 * and slot side live in _fit, which _fit_slots works out again after a render and on a resize of
 * the scroll area. A click leaves as item_pressed with the piece's id; _selection changes only
 * when the owner hands in a new set.
 */
#include "features/equipment/equipment_picker.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/text/widget_font.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QString equipment_picker::EMPTY_TEXT = QStringLiteral("暂无符合条件的装备");

namespace {

const QString TEXT_STYLE = QStringLiteral("color: #eadfc6; background: transparent;");
const QString PAGE_BUTTON_STYLE = QStringLiteral(
    "QPushButton { color: #f3e3bd; background-color: #3b3024; border: 1px solid #a8874f; border-radius: 8px;"
    " padding: 0 14px; }"
    "QPushButton:disabled { color: #8c8272; border-color: #5c4a30; }");
const QString SCROLL_STYLE = QStringLiteral(
    "QScrollArea { background: transparent; }"
    "QScrollBar:vertical { background: #2c2620; width: 10px; border-radius: 5px; }"
    "QScrollBar::handle:vertical { background: #8a6f43; border-radius: 5px; min-height: 32px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
constexpr int TEXT_SIZE = 20;
constexpr int PAGE_BUTTON_HEIGHT = 48;

QPushButton* page_button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(PAGE_BUTTON_HEIGHT);
    button->setStyleSheet(PAGE_BUTTON_STYLE);
    set_pixel_size(button, TEXT_SIZE);
    return button;
}

QString slot_tooltip(const QJsonObject& item)
{
    // One substitution, so a name holding "%3" stays as it is.
    return QStringLiteral("%1 · %2 · +%3%4")
        .arg(json::text(item, "name"), json::to_text(item.value("quality")),
             QString::number(json::integer(item, "upgrade")),
             json::boolean(item, "equipped") ? QStringLiteral(" · 已穿戴") : QString());
}

}  // namespace

// The added GAP makes up for the last column having no gap after it. Width 606 gives 612 / 102 = 6
// columns and a side of (606 - 30) / 6 = 96; width 600 gives 5 columns and a side of (600 - 24) /
// 5 = 115. Below one pitch a single column takes the whole width, and both values stay at 1 or
// more.
equipment_picker::Fit equipment_picker::fit_for(int width)
{
    Fit fit;
    fit.columns = std::clamp((width + GAP) / SLOT_PITCH, 1, MAX_COLUMNS);
    fit.side = std::max(1, (width - GAP * (fit.columns - 1)) / fit.columns);
    return fit;
}

equipment_picker::equipment_picker(QWidget* parent) : QWidget(parent)
{
    setObjectName("EquipmentPicker");
    // A stand-by size for slots made before the first real fit, since Fit itself starts with side
    // 0.
    _fit.side = GameMenuItemSlot::DEFAULT_MINIMUM_SIDE;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(GAP);

    _scroll = new QScrollArea(this);
    _scroll->setObjectName("PickerScroll");
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar stays on for short pages too, so the usable width does not depend on how many rows a
    // page has.
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->setMinimumHeight(MIN_SCROLL_HEIGHT);
    _scroll->setStyleSheet(SCROLL_STYLE);
    _grid_host = new QWidget;
    _grid_host->setObjectName("PickerGrid");
    _grid = new QGridLayout(_grid_host);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(GAP);
    _grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scroll->setWidget(_grid_host);
    // The scroll area turns the fill on; off, the page shows through the free cells (a
    // translucent fill would draw them black in grabs).
    _grid_host->setAutoFillBackground(false);
    _scroll->viewport()->setAutoFillBackground(false);
    _scroll->installEventFilter(this);
    column->addWidget(_scroll, 1);

    _empty = new QLabel(EMPTY_TEXT, this);
    _empty->setObjectName("PickerEmpty");
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setStyleSheet(TEXT_STYLE);
    set_pixel_size(_empty, TEXT_SIZE);
    column->addWidget(_empty);
    _build_paging();
    column->addWidget(_paging);
    // Needs the empty label and the paging row, so it comes after both are built.
    _render(true);
}

void equipment_picker::_build_paging()
{
    _paging = new QWidget(this);
    _paging->setObjectName("PickerPaging");
    auto* row = new QHBoxLayout(_paging);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(GAP * 2);
    _previous = page_button(QStringLiteral("上一页"), "PickerPrevious", _paging);
    _page_caption = new QLabel(_paging);
    _page_caption->setObjectName("PickerPage");
    _page_caption->setAlignment(Qt::AlignCenter);
    _page_caption->setStyleSheet(TEXT_STYLE);
    set_pixel_size(_page_caption, TEXT_SIZE);
    _next = page_button(QStringLiteral("下一页"), "PickerNext", _paging);
    row->addWidget(_previous);
    row->addWidget(_page_caption, 1);
    row->addWidget(_next);
    connect(_previous, &QPushButton::clicked, this, [this] { turn(-1); });
    connect(_next, &QPushButton::clicked, this, [this] { turn(1); });
}

void equipment_picker::show_items(const QJsonArray& items, const QSet<QString>& selection)
{
    _selection = selection;
    // With an equal list only slots holding another piece are filled again. The page number is
    // kept either way, and _render pulls it back if the list became shorter.
    const bool changed = items != _items;
    if (changed) {
        _items = items;
    }
    _render(changed);
}

void equipment_picker::set_selection(const QSet<QString>& selection)
{
    _selection = selection;
    for (int index = 0; index < _shown; ++index) {
        GameMenuItemSlot* slot = _pool.at(index);
        const QSignalBlocker quiet(slot);
        slot->setChecked(_selection.contains(slot->item_id()));
    }
}

int equipment_picker::paging_extra_height() const
{
    // isHidden tells only whether the row itself was hidden, so the answer is right even before
    // the window is on the screen, when isVisible would still be false.
    return _paging != nullptr && !_paging->isHidden() ? _paging->sizeHint().height() + GAP : 0;
}

void equipment_picker::turn(int step)
{
    // May step out of range here; _render clamps it before it is used.
    _page_index += step;
    _scroll->verticalScrollBar()->setValue(0);
    _render(true);
}

QList<GameMenuItemSlot*> equipment_picker::visible_slots() const
{
    return _pool.mid(0, _shown);
}

void equipment_picker::_render(bool apply_all)
{
    const int count = static_cast<int>(_items.size());
    const int total = page_count(count);
    // page_count gives at least 1, so the clamp bounds hold for an empty list as well. With 130
    // pieces there are 3 pages; index 2 starts at 120 and shows 10 slots, and the rest of the pool
    // is hidden.
    _page_index = std::clamp(_page_index, 0, total - 1);
    const int start = _page_index * PAGE_SIZE;
    _shown = std::clamp(count - start, 0, PAGE_SIZE);
    _slot_by_id.clear();
    for (int index = 0; index < _shown; ++index) {
        GameMenuItemSlot* slot = _pooled(index);
        const QJsonObject item = _items.at(start + index).toObject();
        _show_slot(slot, item, apply_all || slot->item_id() != json::text(item, "id"));
        // Comes after _show_slot, because the key is the id the slot holds once the piece is
        // applied.
        _slot_by_id.insert(slot->item_id(), slot);
    }
    for (int index = _shown; index < _pool.size(); ++index) {
        _pool.at(index)->hide();
    }
    _empty->setVisible(count == 0);
    _paging->setVisible(total > 1);
    _page_caption->setText(QStringLiteral("%1 / %2").arg(QString::number(_page_index + 1), QString::number(total)));
    _previous->setEnabled(_page_index > 0);
    _next->setEnabled(_page_index < total - 1);
    _fit_later();
}

void equipment_picker::_show_slot(GameMenuItemSlot* slot, const QJsonObject& item, bool apply)
{
    if (apply) {
        slot->apply_item(item);
        slot->setFixedSize(_fit.side, _fit.side);
        // Converted from plain text so that markup characters in a name are shown as they are.
        slot->setToolTip(Qt::convertFromPlainText(slot_tooltip(item)));
    }
    // setChecked would raise toggled; blocked, a redraw cannot pass for a player's action.
    const QSignalBlocker quiet(slot);
    slot->setChecked(_selection.contains(slot->item_id()));
    slot->show();
}

GameMenuItemSlot* equipment_picker::_pooled(int index)
{
    while (_pool.size() <= index) {
        auto* slot = new GameMenuItemSlot(_grid_host);
        slot->setFocusPolicy(Qt::NoFocus);
        slot->set_minimum_side(_fit.side);
        slot->setFixedSize(_fit.side, _fit.side);
        const int position = static_cast<int>(_pool.size());
        _grid->addWidget(slot, position / _fit.columns, position % _fit.columns);
        // The id is read at the click, not captured, because the same slot shows other pieces
        // after a page turn.
        connect(slot, &QPushButton::clicked, this, [this, slot] { Q_EMIT item_pressed(slot->item_id()); });
        _pool.append(slot);
    }
    return _pool.at(index);
}

bool equipment_picker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _scroll && event->type() == QEvent::Resize) {
        _fit_slots();
    }
    return QWidget::eventFilter(watched, event);
}

void equipment_picker::_fit_later()
{
    // The callback may run after the picker is deleted; the guarded pointer is null by then and
    // the call does nothing.
    QPointer<equipment_picker> guarded(this);
    FrameClock::instance().defer_to_frame_end([guarded] {
        if (guarded) {
            guarded->_fit_slots();
        }
    });
}

void equipment_picker::_fit_slots()
{
    // Worked out from the outer width, because the event filter runs before the scroll area
    // handles its own resize and the viewport may still have its old size. A width of 0 or less
    // keeps the last fit.
    const int width = _scroll->width() - _scroll->verticalScrollBar()->sizeHint().width();
    if (width <= 0) {
        return;
    }
    const Fit fit = fit_for(width);
    const bool columns_changed = fit.columns != _fit.columns;
    // Stored before _place_slots, which reads the new column count from it.
    _fit = fit;
    if (columns_changed) {
        _place_slots();
    }
    // Hidden slots are sized too, so they fit when a longer page brings them back.
    for (GameMenuItemSlot* slot : std::as_const(_pool)) {
        slot->set_minimum_side(_fit.side);
        slot->setFixedSize(_fit.side, _fit.side);
    }
}

void equipment_picker::_place_slots()
{
    // removeWidget only takes a slot out of the layout; the widget lives on and goes back in
    // below. Slot 7 moves from row 1, column 2 to row 0, column 7 when 5 columns become 8.
    for (GameMenuItemSlot* slot : std::as_const(_pool)) {
        _grid->removeWidget(slot);
    }
    for (int index = 0; index < _pool.size(); ++index) {
        _grid->addWidget(_pool.at(index), index / _fit.columns, index % _fit.columns);
    }
}
