/*
 * Draws the page for a player who belongs to no sect: search, paged list, own requests, the
 * creation dialog and a countdown of the joining cooldown. _build_outside() makes the widgets and
 * _render_outside() refills them from _detail and _listing. Searching and paging only change the
 * query or page index and call _fetch_list(), whose reply leads back to _render_outside(). The
 * countdown is a chain of one-second timers, kept single by _clock_running and _clock_serial.
 */
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/code_points.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/sect/sect_page.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/code_point_limit.h"
#include "ui/text/elided_label.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr double CLOCK_TICK_MS = 1000.0;
constexpr int EMBLEM_COLUMNS = 5;
constexpr int EMBLEM_SIDE = 88;

// Sets known to tell an absent list from an empty one, as both return no ids. An empty array means
// the player has no requests; a missing one means the detail says nothing, and sect_row_button()
// then trusts the flag in the row.
QStringList applied_ids(const QJsonObject& detail, bool* known)
{
    *known = detail.value("my_applications").isArray();
    QStringList ids;
    for (const QJsonValue& id : json::array(detail, "my_applications")) {
        ids.append(json::to_text(id));
    }
    return ids;
}

}  // namespace

void sect_page::_build_outside()
{
    _banner(_outside, _compact ? 120 : 190, QStringLiteral("宗门"));
    // Both status lines start empty and get their text in _render_outside().
    _cooldown_line = _text({}, 18, WARN, _outside);
    _cooldown_line->setObjectName("CooldownLine");
    _applications_line = _text({}, 18, MUTED, _outside);
    _applications_line->setObjectName("ApplicationsLine");
    QWidget* search_row = ink_panel_style::row_in(_outside, 8);
    _search_field = new QLineEdit(search_row);
    _search_field->setObjectName("SearchField");
    _search_field->setPlaceholderText(QStringLiteral("搜索宗门名"));
    code_point_limit::apply(_search_field, MAX_QUERY_LENGTH);
    _search_field->setFixedHeight(_compact ? 44 : 56);
    QFont font = _search_field->font();
    font.setPixelSize(_compact ? 18 : 20);
    _search_field->setFont(font);
    _style_field(_search_field);
    search_row->layout()->addWidget(_search_field);
    QPushButton* search_button = _button(QStringLiteral("搜索"));
    search_button->setFixedWidth(100);
    search_row->layout()->addWidget(search_button);
    _create_button = _button(QStringLiteral("创建宗门"));
    _create_button->setObjectName("CreateButton");
    _create_button->setFixedWidth(150);
    search_row->layout()->addWidget(_create_button);
    // Enter and the button pass on the raw text; search() flattens, trims and shortens it.
    connect(_search_field, &QLineEdit::returnPressed, this, [this] { search(_search_field->text()); });
    connect(search_button, &QPushButton::clicked, this, [this] { search(_search_field->text()); });
    connect(_create_button, &QPushButton::clicked, this, &sect_page::open_create);

    _list_scroll = new QScrollArea(_outside);
    _list_scroll->setObjectName("SectList");
    _list_scroll->setWidgetResizable(true);
    _list_scroll->setFrameShape(QFrame::NoFrame);
    _list_scroll->setMinimumHeight(120);
    _list_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    _list_rows = new QWidget;
    QVBoxLayout* rows_layout = ink_panel_style::column(_list_rows, 8);
    // Keeps a short list at the top instead of spreading its rows over the full height.
    rows_layout->setAlignment(Qt::AlignTop);
    _list_scroll->setWidget(_list_rows);
    _outside->layout()->addWidget(_list_scroll);
    // Gives the spare height to the list. The cast is unchecked, so the layout of _outside has to
    // be a QVBoxLayout.
    static_cast<QVBoxLayout*>(_outside->layout())->setStretchFactor(_list_scroll, 1);

    QWidget* paging = ink_panel_style::row_in(_outside, 8);
    _previous_button = _button(QStringLiteral("上一页"));
    _previous_button->setFixedWidth(140);
    _page_label = _line(QStringLiteral("1 / 1"), 20, QColor(0xea, 0xdf, 0xc6), nullptr);
    _page_label->setAlignment(Qt::AlignCenter);
    _next_button = _button(QStringLiteral("下一页"));
    _next_button->setFixedWidth(140);
    paging->layout()->addWidget(_previous_button);
    paging->layout()->addWidget(_page_label);
    paging->layout()->addWidget(_next_button);
    connect(_previous_button, &QPushButton::clicked, this, [this] { turn_page(-1); });
    connect(_next_button, &QPushButton::clicked, this, [this] { turn_page(1); });
}

// Never below 1, so the label has a total before the first listing arrives and the upper bound in
// turn_page() cannot fall below its lower bound of 0, which std::clamp does not allow.
int sect_page::_list_pages() const
{
    return checked_number::to_int(std::max<qint64>(1, json::integer(_listing, "pages", 1)));
}

void sect_page::turn_page(int step)
{
    // Pages count from 0. With 3 pages, a step of +1 from page 2 gives 3, is clamped back to 2 and
    // ends below without a request.
    const int target = std::clamp(_list_page + step, 0, _list_pages() - 1);
    if (target == _list_page) {
        return;
    }
    // Must be set before fetching: _fetch_list() sends this index and later compares it with the
    // reply's to drop outdated pages.
    _list_page = target;
    _fetch_list();
    // The scroll area may be destroyed before the frame ends, and the QPointer then turns the
    // callback into a no-op.
    QPointer<QScrollArea> scroll(_list_scroll);
    FrameClock::instance().defer_to_frame_end([scroll] {
        if (scroll) {
            scroll->verticalScrollBar()->setValue(0);
        }
    });
}

void sect_page::_update_paging()
{
    // Needed for the call from _fetch_list(), which does not check whether the widgets have been
    // built.
    if (_page_label == nullptr) {
        return;
    }
    _page_label->set_full_text(
        QStringLiteral("%1 / %2").arg(QString::number(_list_page + 1), QString::number(_list_pages())));
    // Both buttons stay locked while a list request is out, and each is also locked at its own end
    // of the list.
    _previous_button->setEnabled(!_loading_list && _list_page > 0);
    _next_button->setEnabled(!_loading_list && _list_page < _list_pages() - 1);
}

// Requests are known by id only, and names can be found just for sects on the list page now
// loaded. With three requests of which A and B are on the page, the caption ends in "A、B等 3 个宗门";
// with none on the page it ends in "3 个宗门".
QString sect_page::applications_caption() const
{
    bool known = false;
    const QStringList applied = applied_ids(_detail, &known);
    if (applied.isEmpty()) {
        return QStringLiteral("我的申请（0/%1）：暂无").arg(MAX_APPLICATIONS);
    }
    QStringList names;
    for (const QJsonValue& entry : json::array(_listing, "sects")) {
        if (applied.contains(json::to_text(entry.toObject().value("id")))) {
            names.append(json::text(entry.toObject(), "name"));
        }
    }
    QString caption = names.join(QStringLiteral("、"));
    if (names.size() < applied.size()) {
        caption +=
            (names.isEmpty() ? QString() : QStringLiteral("等 ")) + QStringLiteral("%1 个宗门").arg(applied.size());
    }
    return QStringLiteral("我的申请（%1/%2）：%3")
        .arg(QString::number(applied.size()), QString::number(MAX_APPLICATIONS), caption);
}

void sect_page::_render_outside()
{
    if (!_built || _cooldown_line == nullptr) {
        return;
    }
    // Read once, so the countdown line and the create button are based on the same second.
    const qint64 wait = cooldown_seconds();
    _cooldown_line->setVisible(wait > 0);
    _cooldown_line->setText(cooldown_text(wait));
    _applications_line->setText(applications_caption());
    _create_button->setEnabled(wait <= 0);
    _create_button->setToolTip(wait > 0 ? QStringLiteral("冷却中") : QString());
    // The rows are rebuilt from scratch on each call, so no state may be kept in them.
    _clear_children(_list_rows);
    const QJsonArray sects = json::array(_listing, "sects");
    if (sects.isEmpty()) {
        // The order matters. A running request or a listing that never arrived reads as loading,
        // even during a search; only a finished, empty reply is reported as no match or as no
        // sects at all.
        const QString empty = _loading_list || _listing.isEmpty() ? QStringLiteral("正在加载宗门列表…")
                              : !_query.isEmpty()                 ? QStringLiteral("没有找到相关宗门")
                                                  : QStringLiteral("暂无宗门，来创建第一个宗门吧");
        _text(empty, 20, MUTED, _list_rows);
    }
    for (const QJsonValue& entry : sects) {
        _sect_row(entry.toObject());
    }
    _update_paging();
}

// Plans a row's button without touching widgets. A pending request is tested first, so it can be
// withdrawn even during a cooldown or after the sect has stopped recruiting.
sect_page::RowButton sect_page::sect_row_button(const QJsonObject& row) const
{
    bool known = false;
    const QStringList applied = applied_ids(_detail, &known);
    const QString id = json::to_text(row.value("id"));
    // When the detail carries the list it wins over the row's own flag. act() renews the detail
    // but usually leaves _listing alone, so a row loaded before a cancellation would otherwise
    // still read as applied.
    if (known ? applied.contains(id) : json::boolean(row, "applied")) {
        return {QStringLiteral("已申请（取消）"), true, "cancel_apply"};
    }
    const int mode = join_mode(row);
    const qint64 stage = state() ? json::integer(state()->cultivation, "stage") : 0;
    QString caption = mode == 1 ? QStringLiteral("加入") : QStringLiteral("申请");
    // Only the first matching obstacle is shown. For example mode 0 with stage 5 and a minimum of
    // 7 gives "境界不足", even if the request limit is reached as well. That limit applies to mode 0
    // alone, since mode 1 admits without review.
    if (mode == 2) {
        caption = QStringLiteral("关闭招收");
    } else if (stage < json::integer(row, "min_realm")) {
        caption = QStringLiteral("境界不足");
    } else if (mode == 0 && applied.size() >= MAX_APPLICATIONS) {
        caption = QStringLiteral("申请已满");
    }
    // Two of the captions double as conditions here, so their wording must change in both places
    // together. A cooldown blocks the button but leaves its caption at "加入" or "申请".
    const bool blocked = mode == 2 || cooldown_seconds() > 0 || caption == QStringLiteral("境界不足") ||
                         caption == QStringLiteral("申请已满");
    return {caption, !blocked, "apply"};
}

void sect_page::_sect_row(const QJsonObject& row)
{
    auto* panel = new QFrame(_list_rows);
    panel->setObjectName("SectRow");
    panel->setStyleSheet(QStringLiteral("QFrame#SectRow { background-color: #1a201d; border-radius: 8px; }"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    const int side = _compact ? 56 : 68;
    QLabel* emblem = _emblem(checked_number::to_int(json::integer(row, "emblem")), side);
    layout->addWidget(emblem);
    auto* lines = new QWidget(panel);
    ink_panel_style::column(lines, 4);
    _line(QStringLiteral("%1  Lv.%2").arg(json::text(row, "name"), QString::number(json::integer(row, "level", 1))), 22,
          GOLD, lines);
    _line(QStringLiteral("成员 %1/%2 · 宗主 %3")
              .arg(QString::number(json::integer(row, "members")), QString::number(json::integer(row, "capacity")),
                   json::text(row, "leader")),
          17, QColor(0xea, 0xdf, 0xc6), lines);
    // Uses the mode as a list index, which relies on join_mode() returning 0 to 2.
    QString recruit = JOIN_MODES[join_mode(row)];
    // The minimum is mentioned only when it is above zero and has a name to show.
    if (json::integer(row, "min_realm") > 0 && !json::text(row, "min_realm_name").isEmpty()) {
        recruit += QStringLiteral(" · 最低 ") + json::text(row, "min_realm_name");
    }
    _line(recruit, 17, MUTED, lines);
    // Flattened to one line, so a notice with line breaks cannot stretch the row; an empty notice
    // adds no line.
    const QString notice = code_points::one_line(json::text(row, "notice"));
    if (!notice.isEmpty()) {
        _line(notice, 16, MUTED, lines);
    }
    layout->addWidget(lines, 1);
    const RowButton plan = sect_row_button(row);
    QPushButton* button = _button(plan.caption);
    button->setObjectName("SectRowButton");
    button->setFixedWidth(_compact ? 150 : 168);
    button->setEnabled(plan.enabled);
    layout->addWidget(button);
    // The payload is fixed when the row is drawn, so the press sends the kind that matches the
    // caption the player saw.
    const QJsonObject payload{{"kind", plan.kind}, {"target_id", json::to_text(row.value("id"))}};
    connect(button, &QPushButton::clicked, this, [this, payload] { act(payload); });
    _list_rows->layout()->addWidget(panel);
}

sect_page::CreateRequirements sect_page::create_requirements() const
{
    const QJsonObject rules = json::object(_detail, "rules");
    CreateRequirements needs;
    // The defaults stand in for rules the detail does not give. Without a player state, coins and
    // stage are 0, so against the defaults of 30000 and 7 both checks in _update_create() fail and
    // creation stays locked.
    needs.cost = json::integer(rules, "create_cost", 30000);
    needs.realm = checked_number::to_int(json::integer(rules, "create_realm", 7));
    needs.realm_name = json::text(rules, "create_realm_name");
    needs.coins = state() ? json::integer(state()->currencies, "coin") : 0;
    needs.stage = state() ? checked_number::to_int(json::integer(state()->cultivation, "stage")) : 0;
    return needs;
}

void sect_page::open_create()
{
    if (const qint64 wait = cooldown_seconds(); wait > 0) {
        _show_tip(cooldown_text(wait));
        return;
    }
    QWidget* body = _open_dialog(QStringLiteral("创建宗门"));
    // Has to agree with the button checked in the loop below, because idClicked reports only later
    // clicks.
    _create_emblem = 0;
    _create_name = new QLineEdit(body);
    _create_name->setObjectName("CreateName");
    _create_name->setPlaceholderText(QStringLiteral("宗门名（2～6 个字）"));
    code_point_limit::apply(_create_name, CREATE_NAME_MOST);
    _create_name->setFixedHeight(52);
    QFont font = _create_name->font();
    font.setPixelSize(20);
    _create_name->setFont(font);
    _style_field(_create_name);
    body->layout()->addWidget(_create_name);
    connect(_create_name, &QLineEdit::textChanged, this, &sect_page::_update_create);
    _line(QStringLiteral("选择宗门徽记"), 19, MUTED, body);
    auto* grid_holder = new QWidget(body);
    auto* grid = new QGridLayout(grid_holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // A button group is exclusive by default, so one emblem is checked at a time, and the id given
    // to each button is its emblem index.
    auto* group = new QButtonGroup(grid_holder);
    for (int index = 0; index < EMBLEM_COUNT; ++index) {
        auto* button = new QPushButton(grid_holder);
        button->setObjectName(QStringLiteral("Emblem%1").arg(index));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(EMBLEM_SIDE, EMBLEM_SIDE);
        button->setIcon(emblem_texture(index));
        button->setIconSize(QSize(EMBLEM_SIDE - 16, EMBLEM_SIDE - 16));
        // A missing picture is replaced by its number counted from 1, so the choice stays usable.
        button->setText(emblem_texture(index).isNull() ? QString::number(index + 1) : QString());
        _style_button(button);
        button->setChecked(index == 0);
        group->addButton(button, index);
        // Fills the grid row by row: with 5 columns, index 7 lands in row 1, column 2.
        grid->addWidget(button, index / EMBLEM_COLUMNS, index % EMBLEM_COLUMNS);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int index) { _create_emblem = index; });
    body->layout()->addWidget(grid_holder);
    _create_cost = _text({}, 19, QColor(Qt::white), body);
    _create_cost->setObjectName("CreateCost");
    _create_submit = _dialog_action_button(body, QStringLiteral("创建"));
    connect(_create_submit, &QPushButton::clicked, this, [this] {
        // Disabled before sending so that a double click submits the form once.
        _create_submit->setEnabled(false);
        _send_form({{"kind", "create"}, {"name", _create_name->text().trimmed()}, {"emblem", _create_emblem}});
    });
    // The name field has not changed yet, so this first call fills in the cost text and the button
    // state.
    _update_create();
}

void sect_page::_update_create()
{
    // Stops when the dialog's widgets are gone.
    if (_create_cost.isNull() || _create_name.isNull() || _create_submit.isNull()) {
        return;
    }
    const CreateRequirements needs = create_requirements();
    const bool coins_ok = needs.coins >= needs.cost;
    const bool realm_ok = needs.stage >= needs.realm;
    // Without a realm name the number is shown, so 7 becomes "第 7 重".
    const QString realm = needs.realm_name.isEmpty() ? QStringLiteral("第 %1 重").arg(needs.realm) : needs.realm_name;
    _create_cost->setText(QStringLiteral("花费 %1 银两（持有 %2）%3\n需要境界 %4 以上%5")
                              .arg(QString::number(needs.cost), QString::number(needs.coins),
                                   coins_ok ? QString() : QStringLiteral("\u3000银两不足"), realm,
                                   realm_ok ? QString() : QStringLiteral("\u3000境界不足")));
    _create_cost->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg((coins_ok && realm_ok ? QColor(Qt::white) : WARN).name()));
    // Counts code points of the trimmed name, the same text that is submitted. A rare character
    // stored as two UTF-16 units therefore counts once, and surrounding spaces do not help to
    // reach the minimum.
    const qsizetype length = code_points::count(_create_name->text().trimmed());
    _create_submit->setEnabled(length >= CREATE_NAME_LEAST && length <= CREATE_NAME_MOST && coins_ok && realm_ok);
}

// Starts or stops the countdown to match the page's state, and may be called repeatedly, since an
// unchanged answer returns early. The detail must have arrived, because in_sect() is also false
// before that.
void sect_page::_update_clock()
{
    const bool run = _on_screen() && _built && !_detail.isEmpty() && !in_sect() && cooldown_seconds() > 0;
    if (run == _clock_running) {
        return;
    }
    _clock_running = run;
    // Raised on every start and stop to cancel a timer still pending. If a chain with serial 4 is
    // stopped and restarted within one second, the serial is 6, the old timer finds a mismatch,
    // and only the new chain ticks.
    ++_clock_serial;
    if (run) {
        _schedule_tick();
    }
}

void sect_page::_schedule_tick()
{
    const quint64 serial = _clock_serial;
    _timers.after(CLOCK_TICK_MS, [this, serial] {
        if (serial == _clock_serial) {
            _tick();
        }
    });
}

void sect_page::_tick()
{
    // Off screen the label is left alone, but the chain goes on so the text catches up when the
    // page returns.
    if (!_on_screen()) {
        _schedule_tick();
        return;
    }
    if (const qint64 wait = cooldown_seconds(); wait > 0) {
        _cooldown_line->setText(cooldown_text(wait));
        _schedule_tick();
        return;
    }
    // No timer is pending at this point, so the flag must be cleared first. Were it left set and a
    // cooldown running again, _update_clock() would see no change and schedule nothing.
    _clock_running = false;
    // A full redraw is needed, as the end of the cooldown also unlocks the create button and the
    // row buttons.
    _render_outside();
    _update_clock();
}
