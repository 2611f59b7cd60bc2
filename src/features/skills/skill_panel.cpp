/*
 * Shows the equipped skills as an active and a passive bar above three tabs: the profession's
 * skill tree, the gongfa cards and the learned skills. Changes in the bound loadout go through
 * _queue_refresh, which merges them into one _refresh at the end of the frame, or leaves them for
 * the next show while the panel is hidden. An equip command is displayed at once through _pending,
 * until it is cleared or expires. _refresh redraws bars and content separately, and each reuses
 * its widgets when their structure is unchanged. setup comes before bind_model, since drawing
 * needs the page and the containers it creates.
 */
#include "features/skills/skill_panel.h"

#include "client/state/game_player_state.h"
#include "client/state/game_skill_loadout.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "features/skills/game_skill_icon.h"
#include "features/skills/game_skill_tree.h"
#include "features/skills/skill_detail_screens.h"
#include "features/skills/skill_gongfa_column.h"
#include "ui/art/game_profession_art.h"
#include "ui/kit/deferred_rebuild.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/pages/game_menu_page.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString ACTIVE = QStringLiteral("active");
const QString PASSIVE = QStringLiteral("passive");
const QString MUTED_STYLE = QStringLiteral("color: #9c978a; background: transparent;");
const QString HINT = QStringLiteral(
    "点技能查看详情并学习/装配 · 绿色“可学/可升”表示现在就能修习 · 突破小境界 +1、跨大境界 +3、修习心得每个 +1 技能点");
constexpr int EMPTY_MIN_HEIGHT = 180;

}  // namespace

skill_panel::skill_panel(QWidget* parent) : QWidget(parent), _timers(this)
{
    setObjectName("SkillPanel");
}

skill_panel::~skill_panel()
{
    // Qt ignores the removal of a filter that was never installed, so this also holds for a panel
    // that was not set up.
    qApp->removeEventFilter(this);
}

// Runs once; a later call returns at the first line, so the page and the orientation chosen here
// stay for the panel's life. _select_tab comes last because it uses the tab buttons, the scroll
// area and the content widget.
void skill_panel::setup(GameMenuPage* page)
{
    if (_page != nullptr) return;
    _page = page;
    setProperty(GUIDE_MARK, QString::fromLatin1(GUIDE_TAG));
    GameViewGroups::join(GUIDE_MARK, this);  // the guide looks among the group's members
    QVBoxLayout* layout = ink_panel_style::column(this, SPACING);
    _slot_area = new QWidget(this);
    if (_page->landscape_layout) {
        new QHBoxLayout(_slot_area);
    } else {
        new QVBoxLayout(_slot_area);
    }
    _slot_area->layout()->setContentsMargins(0, 0, 0, 0);
    _slot_area->layout()->setSpacing(BAR_SPACING);
    layout->addWidget(_slot_area);
    _build_tab_row(this);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Created without a parent because setWidget below hands its ownership to the scroll area.
    _content = new QWidget;
    // Elements stand above a trailing stretch, so a short content stays at the top.
    ink_panel_style::column(_content, SPACING)->addStretch(1);
    _scroll->setWidget(_content);
    layout->addWidget(_scroll, 1);
    // focusChanged reports the whole application, and the new widget is null when focus leaves it.
    // The ancestor test limits scrolling to widgets inside the tab content, so moving focus by
    // keyboard brings them into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && _content->isAncestorOf(now)) _scroll->ensureWidgetVisible(now);
    });
    // Connected for the panel's whole life; the slot returns early on frames where no gongfa card
    // can be built.
    connect(&FrameClock::instance(), &FrameClock::frame, this, &skill_panel::_work_gongfa_queue);
    _watch_drags();
    _select_tab(0);
}

void skill_panel::_build_tab_row(QWidget* column)
{
    auto* row = new QWidget(column);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The position of a caption is the value stored in _section: 0 profession, 1 gongfa, 2
    // learned. _build_content and guide_configuration rely on this order.
    const QStringList captions{QStringLiteral("职业技能"), QStringLiteral("功法"), QStringLiteral("已学技能")};
    for (int index = 0; index < captions.size(); ++index) {
        QPushButton* tab = _page->_make_button(captions.at(index), QSize(0, TAB_HEIGHT), row);
        tab->setCheckable(true);
        connect(tab, &QPushButton::clicked, this, [this, index] { _select_tab(index); });
        _tab_buttons.append(tab);
    }
    column->layout()->addWidget(row);
}

// Binding the same model again changes nothing. For another model the old connections are cut
// first, so its signals can no longer reach this panel, and a pending equip meant for it is
// forgotten.
void skill_panel::bind_model(GameSkillLoadout* model)
{
    if (model == _model) return;
    disconnect(_changed_connection);
    disconnect(_command_connection);
    _model = model;
    if (model != nullptr) {
        _changed_connection = connect(model, &GameSkillLoadout::changed, this, &skill_panel::_queue_refresh);
        _command_connection = connect(model, &GameSkillLoadout::command_requested, this, &skill_panel::_on_command);
    }
    _pending.clear();
    // Two models with equal slots give equal signatures. Clearing the stored one forces new bars,
    // whose cells are set up with the new model instead of keeping the old.
    _slot_signature.clear();
    _refresh();
}

void skill_panel::guide_configuration()
{
    _select_tab(2);
}

// Also runs for a click on the current tab, which then returns to the top and has its content
// built again.
void skill_panel::_select_tab(int index)
{
    _section = index;
    for (int tab = 0; tab < _tab_buttons.size(); ++tab) {
        const QSignalBlocker quiet(_tab_buttons.at(tab));
        // A click toggles a checkable button, so clicking the current tab would leave it
        // unchecked; setting each state from the index restores it. The blocker keeps these
        // corrections from emitting toggled.
        _tab_buttons.at(tab)->setChecked(tab == index);
    }
    _scroll->verticalScrollBar()->setValue(0);
    _build_content();
}

void skill_panel::_show_details(const QString& skill_id)
{
    if (_model == nullptr) return;
    const QJsonObject skill = _model->catalog().find_skill(skill_id);
    if (skill.isEmpty()) return;
    QWidget* view = skill_detail_screens::detail_view(_model, skill_id);
    Q_EMIT _page->content_requested(json::text(skill, "name", QStringLiteral("技能详情")), view, QString());
}

// An unknown kind gives an empty list and so null, as does an index out of range. A returned cell
// belongs to its bar and is replaced at the next _rebuild_bars, so callers should not hold on to
// it.
GameSkillIcon* skill_panel::slot_cell(const QString& kind, int index) const
{
    const QList<GameSkillIcon*> cells = _slot_cells.value(kind);
    return index >= 0 && index < cells.size() ? cells.at(index) : nullptr;
}

// ---- optimistic equip display

void skill_panel::_on_command(const QJsonObject& command)
{
    // A command that start turns down leaves the display alone. An accepted one is drawn at the
    // end of the frame, and the timer below makes sure it is looked at again even if the model
    // never reports a change.
    if (!_pending.start(command, MonotonicClock::instance().now_ms())) return;
    _timers.after(EXPIRY_TEST_MS, [this] { _expiry_test(); });
    _queue_refresh();
}

// An older command's test never ends a newer pending equip early.
void skill_panel::_expiry_test()
{
    if (!_pending.active() || MonotonicClock::instance().now_ms() < _pending.until_ms()) return;
    _pending.clear();
    _queue_refresh();
}

// ---- refresh

void skill_panel::_queue_refresh()
{
    if (!isVisible()) {
        _hidden_dirty = true;
        return;
    }
    if (_refresh_scheduled) return;
    _refresh_scheduled = true;
    QPointer<skill_panel> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        // The panel may be destroyed between scheduling and the end of the frame, hence the
        // guarded pointer.
        if (self == nullptr) return;
        // Reset before _refresh, so that a change signalled during the refresh can schedule
        // another one instead of being dropped.
        self->_refresh_scheduled = false;
        if (self->isVisible()) {
            self->_refresh();
        } else {
            // The panel was hidden after scheduling, so the work is carried over to the next show.
            self->_hidden_dirty = true;
        }
    });
}

void skill_panel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _watch_drags();
    // Qt already counts the widget as visible during its show event, so _queue_refresh schedules
    // here instead of setting the flag again.
    if (std::exchange(_hidden_dirty, false)) _queue_refresh();
}

void skill_panel::_refresh()
{
    if (_model == nullptr || _page == nullptr) return;
    _refresh_slots();
    _refresh_content();
}

void skill_panel::_refresh_slots()
{
    const QStringList active = _pending.displayed(*_model, ACTIVE);
    const QStringList passive = _pending.displayed(*_model, PASSIVE);
    // The pending record is part of the signature because the ids alone can miss a change. When a
    // pending equip ends with the same ids in the slots, the lists are equal but the bars must
    // still be rebuilt to lose the pending mark.
    const QJsonArray layout{QJsonArray::fromStringList(active), QJsonArray::fromStringList(passive), _pending.record()};
    const QString signature = QString::fromUtf8(QJsonDocument(layout).toJson(QJsonDocument::Compact));
    if (signature == _slot_signature && _bars.size() == 2) {
        for (const QList<GameSkillIcon*>& cells : std::as_const(_slot_cells)) {
            for (GameSkillIcon* cell : cells) cell->refresh_state();
        }
        return;
    }
    _slot_signature = signature;
    _rebuild_bars(active, passive);
}

// The cells are children of the bars being released, so _slot_cells is emptied along with them to
// leave no pointers to old cells.
void skill_panel::_rebuild_bars(const QStringList& active, const QStringList& passive)
{
    for (QWidget* bar : std::as_const(_bars)) deferred_rebuild::release(bar);
    _bars.clear();
    _slot_cells.clear();
    _bars.append(_make_bar(ACTIVE, active));
    _bars.append(_make_bar(PASSIVE, passive));
}

QWidget* skill_panel::_make_bar(const QString& kind, const QStringList& ids)
{
    auto* bar = new QWidget(_slot_area);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(BAR_SPACING);
    for (int index = 0; index < ids.size(); ++index) {
        auto* cell = new GameSkillIcon(bar);
        cell->setup(_model, ids.at(index), kind, index);
        // Marks a slot where the displayed id differs from the model's. If the model holds A in
        // slot 0 and the pending equip shows B there, slot 0 is marked, while a slot equal in both
        // is not.
        cell->set_pending_mark(_pending.active() && ids.at(index) != _model->slot(kind, index));
        connect(cell, &GameSkillIcon::selected, this, &skill_panel::_show_details);
        row->addWidget(cell);
        _slot_cells[kind].append(cell);
    }
    _slot_area->layout()->addWidget(bar);
    return bar;
}

// With the right tree on screen, states and summary are updated in place, which keeps the scroll
// position and the tree's widgets. Any other tab, a changed profession or a hidden tree goes
// through a full _build_content.
void skill_panel::_refresh_content()
{
    const bool tree_current = _section == 0 && _tree != nullptr && _tree_profession == _model->profession();
    if (tree_current && _tree->isVisible()) {
        _tree->refresh_states();
        _summary->setText(_summary_text());
        return;
    }
    _build_content();
}

// ---- content

void skill_panel::_build_content()
{
    // Stops the frame slot from building cards left over from an earlier visit; _build_gongfa_tab
    // queues the missing ones again.
    if (_gongfa != nullptr) _gongfa->clear_queue();
    // A tree is kept just while tab 0 stays selected for the same profession. Moving to another
    // tab releases it, and coming back builds a new one.
    const bool keep_tree =
        _section == 0 && _model != nullptr && _tree != nullptr && _tree_profession == _model->profession();
    _clear_content(keep_tree);
    if (_model == nullptr) return;
    if (_section == 0) {
        _build_profession_tab();
    } else if (_section == 1) {
        _build_gongfa_tab();
    } else {
        _build_learned_tab();
    }
    Q_EMIT _page->navigation_changed();
}

void skill_panel::_clear_content(bool keep_tree)
{
    if (_gongfa != nullptr) _gongfa->hide();
    // Direct children alone are handled, since nested widgets go with their parent. The gongfa
    // column is hidden rather than released, because its cards are reused on later visits.
    const QList<QWidget*> children = _content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const bool tree_part = std::any_of(_tree_elements.cbegin(), _tree_elements.cend(),
                                           [child](const QPointer<QWidget>& part) { return part == child; });
        if (child == _gongfa || (keep_tree && tree_part)) {
            child->hide();
        } else {
            deferred_rebuild::release(child);
        }
    }
    auto* layout = static_cast<QVBoxLayout*>(_content->layout());
    // _empty_message may have set the trailing stretch to 0, so it is restored for content that
    // should stay at the top.
    layout->setStretch(layout->count() - 1, 1);
    if (!keep_tree) {
        _tree = nullptr;
        _tree_elements.clear();
        _summary = nullptr;
        _tree_profession.clear();
    }
}

// Inserts before the last layout item, which must remain the trailing stretch. With two elements
// and the stretch, the count is 3, the new element goes to index 2 and the stretch moves to 3.
void skill_panel::_add_content(QWidget* element, int stretch)
{
    element->setParent(_content);
    auto* layout = static_cast<QVBoxLayout*>(_content->layout());
    layout->insertWidget(layout->count() - 1, element, stretch);
}

void skill_panel::_empty_message(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    QFont font = label->font();
    font.setPixelSize(22);
    label->setFont(font);
    label->setMinimumHeight(EMPTY_MIN_HEIGHT);
    _add_content(label, 1);
    // The message takes the whole height instead of the trailing stretch.
    auto* layout = static_cast<QVBoxLayout*>(_content->layout());
    layout->setStretch(layout->count() - 1, 0);
}

// Without a profession the tab offers the list to choose from. none_of is also true for an empty
// array, so a profession with no skills at all gets the same message as one whose skills are all
// unlisted.
void skill_panel::_build_profession_tab()
{
    const QString profession = _model->profession();
    if (profession.isEmpty()) {
        _build_profession_list();
        return;
    }
    const QJsonArray skills = _model->catalog().profession_skills(profession);
    if (std::none_of(skills.begin(), skills.end(),
                     [](const QJsonValue& skill) { return GameSkillLoadout::listed(skill.toObject()); })) {
        _empty_message(QStringLiteral("该职业的技能资料暂未开放"));
        return;
    }
    // _clear_content has already dropped a tree of another profession, so one that remains here
    // fits and can be shown again.
    if (_tree != nullptr) {
        _show_kept_tree();
    } else {
        _build_tree();
    }
}

void skill_panel::_build_profession_list()
{
    auto* column = new QWidget;
    ink_panel_style::column(column, SPACING);
    _page->_make_label(QStringLiteral("选择后获得初始技能，职业暂不可更换。"), 20, column);
    for (const QJsonValue& entry : _model->catalog().professions()) {
        const QJsonObject profession = entry.toObject();
        const QString name = json::text(profession, "name");
        QWidget* card = _page->_make_card(column);
        auto* head = new QWidget(card);
        auto* head_row = new QHBoxLayout(head);
        head_row->setContentsMargins(0, 0, 0, 0);
        head_row->setSpacing(12);
        head_row->addWidget(
            GameProfessionArt::image(GameProfessionArt::emblem(json::text(profession, "id")), {48, 48}));
        head_row->addWidget(_page->_single_line(name, 24, head), 1);
        card->layout()->addWidget(head);
        _page->_make_label(json::text(profession, "description"), 20, card);
        QPushButton* learn = _page->_make_button(QStringLiteral("了解") + name, QSize(0, 56), card);
        // The profession is captured by value because the loop's object is gone by the time the
        // button is clicked.
        connect(learn, &QPushButton::clicked, this, [this, profession] { _open_chooser(profession); });
    }
    _add_content(column);
}

void skill_panel::_open_chooser(const QJsonObject& profession)
{
    if (_model == nullptr) return;
    const QString appearance = _page->state() != nullptr ? _page->state()->appearance_id : QString();
    QWidget* chooser = skill_detail_screens::profession_chooser(profession, _model, appearance);
    Q_EMIT _page->content_requested(QStringLiteral("选择传承"), chooser, QString());
}

void skill_panel::_build_tree()
{
    const QString profession = _model->profession();
    auto* heading = new QWidget;
    auto* heading_row = new QHBoxLayout(heading);
    heading_row->setContentsMargins(0, 0, 0, 0);
    heading_row->setSpacing(12);
    heading_row->addWidget(GameProfessionArt::image(GameProfessionArt::emblem(profession), {40, 40}));
    _summary = _page->_single_line(_summary_text(), 20, heading);
    heading_row->addWidget(_summary, 1);
    QLabel* hint = _page->_make_label(HINT, 16);
    hint->setStyleSheet(MUTED_STYLE);
    _tree = new GameSkillTree;
    _tree->setup(_model);
    connect(_tree, &GameSkillTree::skill_selected, this, &skill_panel::_show_details);
    _tree_profession = profession;
    _tree_elements = {heading, hint, _tree.data()};
    auto* layout = static_cast<QVBoxLayout*>(_content->layout());
    // Places 0, 1 and 2 put the tree's parts ahead of a hidden gongfa column that may still sit in
    // the layout, and leave the stretch last.
    for (int place = 0; place < _tree_elements.size(); ++place) {
        _tree_elements.at(place)->setParent(_content);
        layout->insertWidget(place, _tree_elements.at(place));
    }
}

void skill_panel::_show_kept_tree()
{
    for (const QPointer<QWidget>& part : std::as_const(_tree_elements)) {
        // _clear_content hid these parts explicitly, and Qt keeps such widgets hidden until show
        // is called on them.
        if (part != nullptr) part->show();
    }
    _tree->refresh_states();
    _summary->setText(_summary_text());
}

// Callers make sure a model is bound. With 3 points, 120 mastery and 2 learnable skills the line
// ends in "技能点 3 · 历练 120 · 2个可学/可升"; with none learnable the last part is left out.
QString skill_panel::_summary_text() const
{
    const QString profession = _model->profession();
    const QJsonObject& progress = _model->progress();
    int learnable = 0;
    for (const QJsonValue& entry : _model->catalog().profession_skills(profession)) {
        const QJsonObject skill = entry.toObject();
        if (GameSkillLoadout::listed(skill) && _model->can_learn(json::text(skill, "id"))) ++learnable;
    }
    const QString ending = learnable > 0 ? QStringLiteral(" · %1个可学/可升").arg(learnable) : QString();
    return QStringLiteral("%1 · 技能点 %2 · 历练 %3%4")
        .arg(_model->catalog().profession_name(profession), QString::number(json::integer(progress, "points", 0)),
             QString::number(json::integer(progress, "mastery", 0)), ending);
}

void skill_panel::_build_gongfa_tab()
{
    if (_gongfa == nullptr) {
        _gongfa = new skill_gongfa_column(_page);
        connect(_gongfa, &skill_gongfa_column::details_requested, this, &skill_panel::_show_details);
        _add_content(_gongfa);
    }
    _gongfa->show();
    _gongfa->update_cards(_model);
    // The first slice is built right away, so the tab opens with cards, and _work_gongfa_queue
    // continues on later frames.
    if (_gongfa->work_queue() > 0 && _gongfa->queue_empty()) Q_EMIT _page->navigation_changed();
}

// Works just while the gongfa tab is selected and the panel is visible. With seven missing cards
// and enough time, the tab builds two and the next frames two, two and one; navigation_changed
// follows the last, when the set is complete.
void skill_panel::_work_gongfa_queue()
{
    if (_gongfa == nullptr || _gongfa->queue_empty() || _section != 1 || !isVisible()) return;
    if (_gongfa->work_queue() > 0 && _gongfa->queue_empty()) Q_EMIT _page->navigation_changed();
}

void skill_panel::_build_learned_tab()
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(20);
    int placed = 0;
    for (const QJsonValue& entry : _model->catalog().skills()) {
        const QJsonObject skill = entry.toObject();
        const QString id = json::text(skill, "id");
        if (_model->level(id) <= 0 || !GameSkillLoadout::listed(skill)) continue;
        auto* cell = new GameSkillIcon(grid);
        cell->setup(_model, id);
        connect(cell, &GameSkillIcon::selected, this, &skill_panel::_show_details);
        // Fills row by row, counting placed skills rather than catalog entries, so skipped ones
        // leave no gaps. If GRID_COLUMNS were 4, the sixth skill (placed 5) would go to row 1,
        // column 1.
        layout->addWidget(cell, placed / GRID_COLUMNS, placed % GRID_COLUMNS);
        ++placed;
    }
    if (placed == 0) {
        // The grid has no parent and was never shown, so nothing else would free it and it can be
        // deleted directly.
        delete grid;
        _empty_message(QStringLiteral("尚未学会技能"));
        return;
    }
    _add_content(grid);
}
