#include "ui/kit/lazy_row_list.h"

#include "core/checked_number.h"
#include "ui/kit/deferred_rebuild.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <algorithm>

namespace {

// A window's height of rows is made before the column has its place, so a list that was
// just filled shows its top rows at once.
constexpr int UNPLACED_REACH = 1280;
// Rows measured one after another settle the places in a few rounds.
constexpr int SETTLE_ROUNDS = 4;

}  // namespace

lazy_row_list::lazy_row_list(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void lazy_row_list::set_rows(int count, Make make)
{
    for (QWidget* row : std::as_const(_spares)) {
        _release(row);
    }
    _spares.clear();
    for (const auto& [index, row] : _made) {
        _release(row);
    }
    _made.clear();
    _key = {};
    _update = {};
    _reset(count, std::move(make));
}

void lazy_row_list::set_keyed_rows(int count, Make make, Key key, Update update)
{
    // Rows made before wait, hidden, for the entry they showed; those not asked for again
    // go once the rows in reach are all made.
    for (const auto& [index, row] : _made) {
        const QString old = _key ? _key(index) : QString();
        if (_key && !_spares.contains(old)) {
            row->hide();
            _spares.insert(old, row);
        } else {
            _release(row);
        }
    }
    _made.clear();
    _key = std::move(key);
    _update = std::move(update);
    _reset(count, std::move(make));
}

void lazy_row_list::_reset(int count, Make make)
{
    if (_empty) {
        _release(_empty);
        _empty = nullptr;
    }
    _placed = false;
    _count = std::max(0, count);
    _make = std::move(make);
    _heights.assign(size_t(_count), _estimate);
    _measured.assign(size_t(_count), false);
    _retop();
    _pending = 0;
    updateGeometry();
    fill();
}

void lazy_row_list::set_spacing(int spacing)
{
    _spacing = std::max(0, spacing);
    _retop();
    _place_all();
    updateGeometry();
}

void lazy_row_list::set_empty_widget(QWidget* widget)
{
    if (_empty && _empty != widget) {
        _release(_empty);
    }
    _empty = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        _empty_height = _measure(widget);
        widget->setGeometry(0, 0, width(), _empty_height);
        widget->show();
    }
    updateGeometry();
}

void lazy_row_list::set_build_limit(int rows, int budget_us)
{
    _limit_rows = std::max(0, rows);
    _limit_us = std::max(0, budget_us);
}

QList<QWidget*> lazy_row_list::rows() const
{
    QList<QWidget*> shown;
    for (const auto& [index, row] : _made) {
        shown.append(row);
    }
    return shown;
}

QSize lazy_row_list::sizeHint() const
{
    return {_min_width, _total()};
}

QSize lazy_row_list::minimumSizeHint() const
{
    return sizeHint();
}

int lazy_row_list::_total() const
{
    if (_count == 0) {
        return _empty ? _empty_height : 0;
    }
    return _tops.back() - _spacing;
}

void lazy_row_list::_retop()
{
    _tops.resize(size_t(_count) + 1);
    int top = 0;
    for (int index = 0; index < _count; ++index) {
        _tops[size_t(index)] = top;
        top =
            checked_number::to_int(std::min<qint64>(qint64(top) + _heights[size_t(index)] + _spacing, QWIDGETSIZE_MAX));
    }
    _tops[size_t(_count)] = top;
}

int lazy_row_list::_index_at(int y) const
{
    const auto found = std::upper_bound(_tops.begin(), _tops.begin() + _count, y);
    return std::clamp(int(found - _tops.begin()) - 1, 0, std::max(0, _count - 1));
}

// --- where the view is -------------------------------------------------------------------

void lazy_row_list::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _follow_scroll_areas();
    fill();
}

void lazy_row_list::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _note_placed();
    if (width() != _laid_width) {
        // Rows that wrap their text are as high as the new width makes them.
        _laid_width = width();
        std::fill(_measured.begin(), _measured.end(), false);
        for (const auto& [index, row] : _made) {
            _heights[size_t(index)] = _measure(row);
            _measured[size_t(index)] = true;
        }
        // Rows not made yet count as high as the first made one now is.
        if (!_made.empty()) {
            _estimate = std::max(1, _heights[size_t(_made.begin()->first)]);
            for (size_t index = 0; index < _heights.size(); ++index) {
                if (!_measured[index]) {
                    _heights[index] = _estimate;
                }
            }
        }
        _retop();
        updateGeometry();
        _place_all();
        if (_empty) {
            _empty_height = _measure(_empty);
            _empty->setGeometry(0, 0, width(), _empty_height);
            updateGeometry();
        }
    }
    fill();
}

void lazy_row_list::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    _note_placed();
    fill();
}

// A move or resize while shown, or to the full height, comes from the layout: from then on the
// view alone tells which rows are in reach.
void lazy_row_list::_note_placed()
{
    _placed = _placed || isVisible() || height() >= _total();
}

bool lazy_row_list::eventFilter(QObject* watched, QEvent* event)
{
    // The column watches its rows and the viewports of the scroll areas above it.
    const bool row = static_cast<QWidget*>(watched)->parentWidget() == this;
    if (row && event->type() == QEvent::LayoutRequest) {
        _remeasure(watched);
    } else if (!row && event->type() == QEvent::Resize) {
        fill();
    }
    return QWidget::eventFilter(watched, event);
}

// A made row whose content changed its size (a text laid out anew, a picture come in) takes
// its new height, and the rows below it move.
void lazy_row_list::_remeasure(QObject* watched)
{
    for (const auto& [index, row] : _made) {
        if (row != watched) {
            continue;
        }
        const int height = _measure(row);
        if (height != _heights[size_t(index)]) {
            _heights[size_t(index)] = height;
            _retop();
            updateGeometry();
            _place_all();
        }
        return;
    }
}

void lazy_row_list::_follow_scroll_areas()
{
    for (QWidget* above = parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above);
        if (area == nullptr || _areas.contains(area)) {
            continue;
        }
        _areas.append(area);
        connect(area->verticalScrollBar(), &QAbstractSlider::valueChanged, this, &lazy_row_list::fill);
        area->viewport()->installEventFilter(this);
    }
}

// The part of the column that its parents do not clip, in its own coordinates.
QRect lazy_row_list::_visible_rect() const
{
    if (!isVisible()) {
        return {};
    }
    QRect shown = rect();
    QPoint origin(0, 0);
    for (const QWidget* at = this; !at->isWindow() && at->parentWidget() != nullptr; at = at->parentWidget()) {
        origin -= at->pos();
        shown &= QRect(origin, at->parentWidget()->size());
        if (shown.isEmpty()) {
            return {};
        }
    }
    return shown;
}

lazy_row_list::Reach lazy_row_list::_reach() const
{
    if (_count == 0) {
        return {};
    }
    if (_estimate == 0) {
        return {0, 0};  // the first row tells how high the others count
    }
    const QRect shown = _visible_rect();
    int top = INT_MAX;
    int bottom = INT_MIN;
    if (!shown.isEmpty()) {
        top = shown.top() - shown.height();
        bottom = shown.bottom() + 1 + shown.height();
    }
    if (!_placed) {
        // Its layout has not placed it since the rows changed.
        top = std::min(top, 0);
        bottom = std::max(bottom, UNPLACED_REACH);
    }
    if (top >= bottom || bottom <= 0 || top >= _total()) {
        return {};
    }
    return {_index_at(std::max(0, top)), _index_at(bottom - 1)};
}

// --- making and letting go ---------------------------------------------------------------

void lazy_row_list::fill()
{
    if (_filling || _count == 0 || !_make) {
        return;
    }
    _filling = true;
    Budget budget;
    budget.elapsed.start();
    for (int round = 0; round < SETTLE_ROUNDS; ++round) {
        const Reach reach = _reach();
        if (reach.last < reach.first) {
            break;  // nothing in view: what is made stays as it is
        }
        _release_far(reach);
        if (!_make_rows(reach, budget)) {
            break;
        }
        // Measured rows moved the ones below them: place them and look again.
        _retop();
        updateGeometry();
        _place_all();
    }
    if (_pending == 0) {
        for (QWidget* row : std::as_const(_spares)) {
            _release(row);
        }
        _spares.clear();
    }
    _filling = false;
}

// Answers whether a measured height differed from the one the row was counted with.
bool lazy_row_list::_make_rows(const Reach& reach, Budget& budget)
{
    bool moved = false;
    _pending = 0;
    for (int index = reach.first; index <= reach.last; ++index) {
        if (_made.count(index) != 0) {
            continue;
        }
        QWidget* row = _take_spare(index);
        if (row == nullptr) {
            const bool limited = (_limit_rows > 0 && budget.built >= _limit_rows) ||
                                 (_limit_us > 0 && budget.elapsed.nsecsElapsed() / 1000 >= _limit_us);
            if (limited && budget.built > 0) {
                ++_pending;
                continue;
            }
            row = _make(index, this);
            ++budget.built;
        }
        if (row->parentWidget() != this) {
            row->setParent(this);
        }
        row->installEventFilter(this);
        row->show();
        _made.emplace(index, row);
        const int height = _measure(row);
        if (_estimate == 0) {
            _estimate = std::max(1, height);
            std::replace(_heights.begin(), _heights.end(), 0, _estimate);
            moved = true;
        }
        if (!_measured[size_t(index)] || _heights[size_t(index)] != height) {
            moved = moved || _heights[size_t(index)] != height;
            _heights[size_t(index)] = height;
            _measured[size_t(index)] = true;
        }
        _min_width = std::max(_min_width, row->minimumSizeHint().width());
        _place(index, row);
    }
    return moved;
}

QWidget* lazy_row_list::_take_spare(int index)
{
    if (!_key || _spares.isEmpty()) {
        return nullptr;
    }
    QWidget* row = _spares.take(_key(index));
    if (row != nullptr && _update) {
        _update(row, index);
    }
    return row;
}

// A row is measured laid out at the column's width: texts that end in an ellipsis, and so
// their heights, depend on the width they get.
int lazy_row_list::_measure(QWidget* row) const
{
    // A style sheet's fonts and margins count once the row is polished, as it is on screen.
    row->ensurePolished();
    row->resize(width(), std::max(1, row->height()));
    if (row->layout() != nullptr) {
        row->layout()->activate();
    }
    int height = row->hasHeightForWidth() ? row->heightForWidth(width()) : -1;
    if (height < 0) {
        height = row->sizeHint().height();
    }
    return std::clamp(height, row->minimumHeight(), row->maximumHeight());
}

void lazy_row_list::_place(int index, QWidget* row) const
{
    row->setGeometry(0, _tops[size_t(index)], width(), _heights[size_t(index)]);
}

void lazy_row_list::_place_all() const
{
    for (const auto& [index, row] : _made) {
        _place(index, row);
    }
}

void lazy_row_list::_release_far(const Reach& reach)
{
    for (auto it = _made.begin(); it != _made.end();) {
        if (it->first < reach.first || it->first > reach.last) {
            _release(it->second);
            it = _made.erase(it);
        } else {
            ++it;
        }
    }
}

// A row may be let go from inside its own press (a tap that changed the list): it leaves the
// column at once and is deleted once that press has returned.
void lazy_row_list::_release(QWidget* row)
{
    row->removeEventFilter(this);
    deferred_rebuild::release(row);
}
