/*
 * Lays out the filter lists and keeps the player's choices as the selected rows of its combo
 * boxes. _make_list registers each list under its key in _lists, which selection later walks to
 * collect the rows together with the offered realm stages. A change by the player raises changed,
 * whereas sync_realms and clear work with signals blocked, so their caller must reread the
 * selection itself. The match count comes from outside through show_summary.
 */
#include "features/inventory/inventory_filter_panel.h"

#include "ui/pages/game_menu_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The selector names the object, so the border and background stay on this frame and do not spread
// to child widgets; it depends on the object name set in the constructor.
const QString PANEL_STYLE = QStringLiteral(
    "QFrame#FilterPanel { background-color: rgba(26, 30, 28, 235); border: 1px solid #6b5a3a;"
    " border-radius: 12px; }");
const QString LIST_STYLE = QStringLiteral(
    "QComboBox { color: #f3e3bd; background-color: #2c2620; border: 1px solid #8a6f43; border-radius: 8px;"
    " padding: 0 10px; }"
    "QComboBox::drop-down { border: none; width: 24px; }"
    "QComboBox QAbstractItemView { color: #f3e3bd; background-color: #2c2620;"
    " selection-background-color: #6a5234; }");
constexpr int PANEL_MARGIN = 12;
constexpr int PANEL_SPACING = 10;
constexpr int SUMMARY_SIZE = 18;
constexpr int RESET_HEIGHT = 52;

}  // namespace

void inventory_filter_panel::dress_list(QComboBox* list)
{
    list->setStyleSheet(LIST_STYLE);
    list->setMinimumHeight(LIST_HEIGHT);
    list->setFocusPolicy(Qt::NoFocus);
    QFont font = list->font();
    font.setPixelSize(LIST_FONT_SIZE);
    list->setFont(font);
}

inventory_filter_panel::inventory_filter_panel(GameMenuPage* page, QWidget* parent) : QFrame(parent)
{
    setObjectName("FilterPanel");
    setStyleSheet(PANEL_STYLE);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN, PANEL_MARGIN);
    column->setSpacing(PANEL_SPACING);
    auto* grid = new QGridLayout;
    grid->setSpacing(PANEL_SPACING);
    for (int index = 0; index < inventory_filters::KEYS.size(); ++index) {
        // Lists fill the grid row by row in KEYS order: index 4 lands in row 1, column 1.
        grid->addWidget(_make_list(inventory_filters::KEYS.at(index)), index / COLUMNS, index % COLUMNS);
    }
    for (int each = 0; each < COLUMNS; ++each) {
        // Equal stretch, together with the ignored width hint of the lists, keeps the columns
        // equally wide however long a caption is.
        grid->setColumnStretch(each, 1);
    }
    column->addLayout(grid);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(PANEL_SPACING);
    _summary = page->_make_label(QString(), SUMMARY_SIZE);
    _summary->setObjectName("FilterSummary");
    // The stretch gives the summary the spare width and keeps the button at the far end.
    footer->addWidget(_summary, 1);
    _reset = page->_make_button(QStringLiteral("重置筛选"), QSize(0, RESET_HEIGHT));
    _reset->setObjectName("ResetFilters");
    _reset->setFocusPolicy(Qt::NoFocus);
    _reset->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    footer->addWidget(_reset);
    column->addLayout(footer);
    connect(_reset, &QPushButton::clicked, this, &inventory_filter_panel::reset_requested);
}

QComboBox* inventory_filter_panel::_make_list(const QString& key)
{
    auto* list = new QComboBox(this);
    list->setObjectName("Filter_" + key);
    dress_list(list);
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    list->addItems(inventory_filters::captions(key));
    list->setCurrentIndex(0);
    // Connected only after the rows are filled, so building the list does not raise changed.
    connect(list, &QComboBox::currentIndexChanged, this, &inventory_filter_panel::changed);
    _lists.insert(key, list);
    return list;
}

inventory_filters::Selection inventory_filter_panel::selection(const QString& profession) const
{
    inventory_filters::Selection chosen;
    for (auto entry = _lists.cbegin(); entry != _lists.cend(); ++entry) {
        // A combo box without a selection reports -1, which is turned into row 0, meaning no
        // filter.
        chosen.rows.insert(entry.key(), std::max(0, entry.value()->currentIndex()));
    }
    // A realm row has meaning only beside the stages it was built from: row 2 stands for the
    // second stage.
    chosen.realms = _realm_values;
    chosen.profession = profession;
    return chosen;
}

int inventory_filter_panel::active_count() const
{
    // The profession does not affect how many filters are set, so an empty one will do.
    return inventory_filters::active_count(selection({}));
}

void inventory_filter_panel::sync_realms(const QList<qint64>& stages)
{
    if (stages == _realm_values) {
        return;
    }
    QComboBox* list = _lists.value("realm");
    const int row = list->currentIndex();
    // Row 0 is the entry for all realms, so a stage sits at its index plus one. With stages 0, 13,
    // 16 and row 2 chosen, the stage is 13; if the new stages are 13, 16 the selection moves to
    // row 1, and if 13 is gone it returns to row 0.
    const bool stage_chosen = row > 0 && row <= _realm_values.size();
    // Must be read before _realm_values is replaced, since the row refers to the old stages.
    const qint64 chosen_stage = stage_chosen ? _realm_values.at(row - 1) : 0;
    _realm_values = stages;
    // Emptying and refilling the list moves its current index, which would otherwise raise changed
    // in the middle of the rebuild.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(inventory_filters::realm_captions(stages));
    const qsizetype kept = stage_chosen ? stages.indexOf(chosen_stage) : -1;
    list->setCurrentIndex(kept >= 0 ? static_cast<int>(kept) + 1 : 0);
}

void inventory_filter_panel::clear()
{
    for (QComboBox* list : std::as_const(_lists)) {
        // The blocker lives for one pass of the loop, so each list gets its signals back right
        // after its reset.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(0);
    }
}

void inventory_filter_panel::show_summary(int active, int matches)
{
    // With every list on its first row there is nothing to reset: the button says so.
    _reset->setEnabled(active > 0);
    _reset->setToolTip(active > 0 ? QString() : QStringLiteral("未设置筛选条件，无需重置"));
    _summary->setText(
        active > 0
            ? QStringLiteral("已启用 %1 项筛选 · 匹配 %2 件").arg(QString::number(active), QString::number(matches))
            : QStringLiteral("未设置筛选条件，可组合多项"));
}
