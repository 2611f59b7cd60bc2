/*
 * Shows either the tracked quest or the party's members under two tabs, in a body that can be
 * collapsed. The constructor makes every row once, and later updates only fill, show or hide them.
 * The chosen page and the member count are the state behind this: select_tracker changes the
 * first, update_party the second, and both end in _show_page, which derives each row's visibility
 * from the two. Clicks on rows leave as feature requests, while clicks on the tabs and the
 * collapse button are handled here.
 */
#include "hud/exploration/exploration_tracker.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "hud/exploration/exploration_colours.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/game_party_member_card.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/fading_backdrop.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/kit/hud_bar.h"
#include "world/actors/combat_identity.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int FONT_SMALL = 15;
constexpr int FONT_BODY = 17;
// The row's health bar: from 8 in from the left to 96 in from the right, 8 to 4 above the bottom.
constexpr int BAR_LEFT = 8;
// Wider than the left margin, so the bar stops well short of the row's right edge.
constexpr int BAR_RIGHT = 96;
constexpr int BAR_BOTTOM = 4;
constexpr int BAR_HEIGHT = 4;

}  // namespace

exploration_tracker::exploration_tracker(FrameClock& clock, QWidget* parent) : QWidget(parent), _clock(clock)
{
    setObjectName("Tracker");
    setFixedWidth(WIDTH);
    // Made before the tabs and the body, since Qt stacks later siblings above earlier ones.
    new fading_backdrop(false, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(_build_tabs());
    // Has to exist before the first _text_row call, which uses it as the parent.
    _body = new QWidget(this);
    _body->setObjectName("TrackerBody");
    auto* rows = new QVBoxLayout(_body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    _quest = _text_row(QUEST_HEIGHT, FONT_BODY, exploration_colours::TEXT,
                       QStringLiteral("主线 · 初入云垣\n前往青云郊野 ›"));
    _quest->setObjectName("TrackedQuest");
    connect(_quest, &QAbstractButton::clicked, this, [this] { Q_EMIT feature_requested(QStringLiteral("quest")); });
    rows->addWidget(_quest);
    for (int index = 0; index < PARTY_ROWS; ++index) {
        exploration_hud_button* row = _text_row(PARTY_ROW_HEIGHT, FONT_SMALL, exploration_colours::TEXT, QString());
        row->setObjectName(QStringLiteral("PartyRow%1").arg(index));
        auto* bar = new hud_bar(BAR_HEIGHT, QColor(combat_identity::PARTY_HEALTH), row);
        // Recomputes the bar from the row's size. In a row 40 high the bar's top is at 40 - 4 - 4
        // = 32 and its bottom at 36.
        GameResizeHook::attach(row, bar, [bar](QSize size) {
            bar->setGeometry(BAR_LEFT, size.height() - BAR_BOTTOM - BAR_HEIGHT, size.width() - BAR_LEFT - BAR_RIGHT,
                             BAR_HEIGHT);
        });
        _rows.append(row);
        _bars.append(bar);
        rows->addWidget(row);
    }
    _empty = _text_row(EMPTY_ROW_HEIGHT, FONT_BODY, exploration_colours::MUTED,
                       QStringLiteral("未组队 · 点击组队或加入招募 ›"));
    _empty->setObjectName("PartyEmptyRow");
    rows->addWidget(_empty);
    // Member rows and the empty row all ask for the same team feature; the request does not say
    // which member was clicked.
    for (exploration_hud_button* row : _rows + QList<exploration_hud_button*>{_empty}) {
        connect(row, &QAbstractButton::clicked, this, [this] { Q_EMIT feature_requested(QStringLiteral("team")); });
    }
    column->addWidget(_body);
    // Both calls need all rows and tabs in place. The first sets the count to 0 and the team tab's
    // plain caption, the second checks the quest tab and settles which rows show.
    update_party({});
    select_tracker(QStringLiteral("quest"));
}

QWidget* exploration_tracker::_build_tabs()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Captures by reference, which holds because the helper is used only inside this method. The
    // click handler outlives it and therefore copies id.
    const auto tab = [&](const QString& id, const QString& caption) {
        auto* button =
            new exploration_hud_button(_clock, exploration_hud_button::Look::Tab, caption, TAB_SIZE, FONT_BODY, row);
        button->setObjectName(QStringLiteral("TrackerTab_%1").arg(id));
        button->setCheckable(true);
        button->setFixedSize(TAB_SIZE);
        connect(button, &QAbstractButton::clicked, this, [this, id] { select_tracker(id); });
        layout->addWidget(button);
        _tabs.insert(id, button);
    };
    tab(QStringLiteral("quest"), QStringLiteral("任务"));
    tab(QStringLiteral("team"), QStringLiteral("队伍"));
    _collapse = new exploration_hud_button(_clock, exploration_hud_button::Look::Tab, QStringLiteral("‹"),
                                           QSize(COLLAPSE_SIDE, COLLAPSE_SIDE), FONT_BODY, row);
    _collapse->setObjectName("TrackerCollapse");
    _collapse->setFixedSize(COLLAPSE_SIDE, COLLAPSE_SIDE);
    _collapse->setToolTip(QStringLiteral("收起/展开追踪栏"));
    connect(_collapse, &QAbstractButton::clicked, this, &exploration_tracker::toggle_tracker);
    layout->addWidget(_collapse);
    // Takes up the spare width, so the tabs and the collapse button stay together at the left.
    layout->addStretch(1);
    return row;
}

exploration_hud_button* exploration_tracker::_text_row(int height, int font_size, const QColor& color,
                                                       const QString& caption)
{
    auto* row = new exploration_hud_button(_clock, exploration_hud_button::Look::Text, caption, QSize(WIDTH, height),
                                           font_size, _body);
    row->setFixedSize(WIDTH, height);
    // Both colours are the same, so the caption looks alike whichever of the two the button uses.
    row->set_text_colors(color, color);
    row->set_caption_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    return row;
}

QList<exploration_hud_button*> exploration_tracker::buttons() const
{
    // The keys must match the ids given in _build_tabs; a missing one would put a null in this
    // list.
    QList<exploration_hud_button*> list{_tabs.value("quest"), _tabs.value("team"), _collapse, _quest};
    return list + _rows + QList<exploration_hud_button*>{_empty};
}

void exploration_tracker::select_tracker(const QString& page)
{
    // Any id other than "team" selects the quest page.
    _team_page = page == QLatin1String("team");
    // A checkable button flips itself when clicked, so a click on the current tab unchecks it.
    // Setting both states here checks it again and keeps exactly one tab marked.
    _tabs.value("quest")->setChecked(!_team_page);
    _tabs.value("team")->setChecked(_team_page);
    _show_page();
    // Choosing a tab also opens a collapsed body, so the arrow is set back to match.
    _body->show();
    _collapse->setText(QStringLiteral("‹"));
}

void exploration_tracker::_show_page()
{
    _quest->setVisible(!_team_page);
    // Rows past the member count may still hold an earlier member's text; hiding them is what
    // keeps it off the screen.
    for (int index = 0; index < PARTY_ROWS; ++index) _rows[index]->setVisible(_team_page && index < _member_count);
    _empty->setVisible(_team_page && _member_count == 0);
}

void exploration_tracker::toggle_tracker()
{
    // isHidden reports the body's own setting, whereas isVisible would also be false while a
    // parent is hidden and the toggle would then misjudge the state. The page and its rows are
    // left as they were.
    _body->setHidden(!_body->isHidden());
    _collapse->setText(_body->isHidden() ? QStringLiteral("›") : QStringLiteral("‹"));
}

void exploration_tracker::update_party(const QJsonArray& members)
{
    // The full size is kept even when it exceeds PARTY_ROWS. Only the first PARTY_ROWS members get
    // a row, but the tab's caption counts them all.
    _member_count = int(members.size());
    for (int index = 0; index < std::min(PARTY_ROWS, _member_count); ++index) {
        _fill_row(index, members.at(index).toObject());
    }
    _show_page();
    _tabs.value("team")->setText(_member_count > 0 ? QStringLiteral("队伍(%1)").arg(_member_count)
                                                   : QStringLiteral("队伍"));
}

// The index must be below PARTY_ROWS, which update_party ensures. Missing fields fall back to
// defaults, so an incomplete member still gives a usable row.
void exploration_tracker::_fill_row(int index, const QJsonObject& member)
{
    exploration_hud_button* row = _rows[index];
    const QString name = json::text(member, "name", QStringLiteral("队友"));
    const QString leader = json::boolean(member, "leader", false) ? QStringLiteral("◆ ") : QString();
    row->setText(leader + name + QStringLiteral("   ") + GamePartyMemberCard::status_text(member));
    row->setToolTip(GamePartyMemberCard::describe_member(member));
    // A member without either field counts as present; being offline or in the background is
    // enough to get the away tint.
    const bool present = json::boolean(member, "online", true) && !json::boolean(member, "background", false);
    const QVector4D tint = present ? drawing_transform::NEUTRAL : AWAY_TINT;
    row->set_tint(tint);
    hud_bar* bar = _bars[index];
    // The bar is a widget of its own with its own fill colour, so the tint is worked into that
    // colour as well as set on the row.
    bar->set_fill(exploration_hud_button::tinted(QColor(combat_identity::PARTY_HEALTH), tint));
    // At least 1, so the bar keeps a real range when max_hp is missing or 0; a member with neither
    // field shows 0 of 1, an empty bar.
    bar->setMaximum(std::max(1, checked_number::to_int(json::integer(member, "max_hp", 0))));
    // Follows setMaximum because the clamp reads the new maximum: with a maximum of 120, an hp of
    // 130 becomes 120 and -5 becomes 0.
    bar->setValue(std::clamp(checked_number::to_int(json::integer(member, "hp", 0)), 0, bar->maximum()));
}
