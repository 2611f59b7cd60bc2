/*
 * Shows the current effects as a scrolling list of cards between a header with the resource and a
 * footer button. setup() builds the frame once and forces a refresh; from then on the frame clock
 * repeats refresh() at a fixed interval. Each refresh asks source for a record and compares the
 * effect ids with those of the last build: a changed list rebuilds the cards, an unchanged one
 * updates them in place by index. The static helpers choose colours and texts from an entry and
 * its definition, and the cards call them too.
 */
#include "features/skills/buff_detail_view.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/skills/buff_detail_card.h"
#include "features/skills/skill_panel.h"
#include "ui/kit/popup_style.h"
#include "ui/text/card_font.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

const QColor buff_detail_view::INK(0x20, 0x22, 0x21);
const QColor buff_detail_view::MUTED(0x6f, 0x70, 0x72);
// This colour and the next two also serve as kind marks: accent_for() returns one of them and
// chip_for() tells them apart by equality, so they must stay different from one another.
const QColor buff_detail_view::GOOD(0x2f, 0x7a, 0x52);
const QColor buff_detail_view::BAD(0xb0, 0x46, 0x3e);
const QColor buff_detail_view::CONTROL(0x7a, 0x4f, 0xa8);
const QColor buff_detail_view::HEAD_TEXT(0xf1, 0xea, 0xdc);
const QColor buff_detail_view::HEAD_MUTED(0xa3, 0xa3, 0x9e);

const QHash<QString, QString> buff_detail_view::CONTROLS{
    {"stun", "无法移动、攻击与施法"},
    {"root", "无法移动，仍可攻击与施法"},
    {"silence", "无法施放技能，仍可普攻"},
    {"immune", "免疫控制效果"},
};

// Looked up by effect id ahead of any definition, so these texts replace whatever the definition
// would yield.
const QHash<QString, QString> buff_detail_view::ELIXIR_EFFECTS{
    {"elixir_attack", "丹药增益：攻击与法力提升（幅度随丹药品质）；换图与倒下不会消失，下线后照常计时"},
    {"elixir_defense", "丹药增益：防御与法防提升（幅度随丹药品质）；换图与倒下不会消失，下线后照常计时"},
    {"elixir_cultivation", "丹药增益：打怪获得的修为提升（幅度随丹药品质）；换图与倒下不会消失，下线后照常计时"},
};

namespace {

const QString NO_EFFECT_TEXT = QStringLiteral("状态效果以实际战斗为准。");
// What the control phrase in front already says.
const QStringList CONTROL_PIECES{"无法行动", "无法移动", "无法施法", "免疫控制"};

// Order and duplicates are kept, so the joined ids change when effects swap places as well as when
// one comes or goes.
QStringList ids_of(const QJsonArray& entries)
{
    QStringList ids;
    for (const QJsonValue& entry : entries) ids << json::text(entry.toObject(), "id");
    return ids;
}

}  // namespace

buff_detail_view::buff_detail_view(QWidget* parent) : QWidget(parent)
{
    // Frames arrive from construction on; _on_frame() ignores them until setup() has built the
    // widgets.
    connect(&FrameClock::instance(), &FrameClock::frame, this, &buff_detail_view::_on_frame);
}

void buff_detail_view::setup()
{
    if (_card == nullptr) _build();
    // Forced because selected_id is not part of the signature: a new selection over the same
    // effects would otherwise leave the old card marked.
    refresh(true);
}

// Control comes before good or bad, except "immune", which is judged by the debuff flag. The
// entry's own flag overrides the definition's.
QColor buff_detail_view::accent_for(const QJsonObject& entry, const QJsonObject& definition)
{
    const QString control = json::text(definition, "control");
    if (!control.isEmpty() && control != "immune") return CONTROL;
    const bool debuff = entry.contains("debuff") ? json::boolean(entry, "debuff") : json::boolean(definition, "debuff");
    return debuff ? BAD : GOOD;
}

QString buff_detail_view::chip_for(const QColor& accent)
{
    if (accent == CONTROL) return QStringLiteral("控制");
    return accent == BAD ? QStringLiteral("减益") : QStringLiteral("增益");
}

// Joins the control phrase, the summary's remaining pieces and the stack limit. With control
// "root", the summary "无法移动、持续掉血，" and a limit of 3, the result is "无法移动，仍可攻击与施法、持续掉血、可叠加 3 层".
QString buff_detail_view::effect_text_for(const QString& id, const QJsonObject& definition)
{
    if (ELIXIR_EFFECTS.contains(id)) return ELIXIR_EFFECTS.value(id);
    if (definition.isEmpty()) return NO_EFFECT_TEXT;
    QStringList pieces;
    const QString control = CONTROLS.value(json::text(definition, "control"));
    if (!control.isEmpty()) pieces << control;
    QString summary = skill_panel::buff_summary(definition);
    // A trailing comma would cling to the last piece and defeat the exact match against
    // CONTROL_PIECES.
    if (summary.endsWith(QStringLiteral("，"))) summary.chop(1);
    for (const QString& piece : summary.split(QStringLiteral("、"), Qt::SkipEmptyParts))
        if (!CONTROL_PIECES.contains(piece)) pieces << piece;
    const qint64 max_stacks = json::integer(definition, "max_stacks", 1);
    if (max_stacks > 1) pieces << QStringLiteral("可叠加 %1 层").arg(max_stacks);
    return pieces.isEmpty() ? NO_EFFECT_TEXT : pieces.join(QStringLiteral("、"));
}

// From one minute up the seconds are padded to two digits: 125 gives "剩余 2分05秒". Below that one
// decimal is shown, as in "剩余 9.5 秒". Zero or less reads as lasting.
QString buff_detail_view::time_text_for(double remaining)
{
    if (remaining >= 60.0) {
        const qint64 whole = checked_number::whole(remaining);
        return QStringLiteral("剩余 %1分%2秒")
            .arg(QString::number(whole / 60), QString::number(whole % 60).rightJustified(2, QLatin1Char('0')));
    }
    if (remaining > 0.0) return QStringLiteral("剩余 %1 秒").arg(remaining, 0, 'f', 1);
    return QStringLiteral("持续生效");
}

// An entry without a count is taken as one stack, so a limit of 3 gives "1 / 3 层". An effect that
// cannot stack returns an empty text, on which the card hides its label.
QString buff_detail_view::stacks_text_for(const QJsonObject& entry, const QJsonObject& definition)
{
    const qint64 max_stacks = json::integer(definition, "max_stacks", 1);
    if (max_stacks <= 1) return {};
    return QStringLiteral("%1 / %2 层")
        .arg(QString::number(json::integer(entry, "stacks", 1)), QString::number(max_stacks));
}

// Needs the widgets of _build(). Without a source the record is empty, which leads to the fallback
// resource name, a resource of 0 and no effects.
void buff_detail_view::refresh(bool forced)
{
    const QJsonValue answer = source ? source() : QJsonValue();
    const QJsonObject record = answer.toObject();
    const QJsonObject own = json::object(record, "own");
    const QString profession = profession_name.isEmpty() ? QStringLiteral("未选择职业") : profession_name;
    const qint64 resource = checked_number::rounded(json::number(own, "resource"));
    _resource->setText(
        QStringLiteral("%1 · %2 %3 / 100")
            .arg(profession, json::text(record, "resource_name", QStringLiteral("能量")), QString::number(resource)));
    const QJsonArray entries = json::array(own, "buffs");
    // Only ids count here, so a change of stacks or time keeps the cards and the scroll position.
    // Going from "a,b" to "b,a" does rebuild, as it must: the loop below pairs cards with entries
    // by index.
    const QString signature = ids_of(entries).join(',');
    if (forced || signature != _signature) {
        _signature = signature;
        _rebuild(entries);
    }
    const qint64 tick = json::integer(record, "tick");
    // Also runs straight after a rebuild, which fills the new cards' time and stacks.
    for (qsizetype index = 0; index < _cards.size() && index < entries.size(); ++index)
        _cards.at(index)->refresh(entries.at(index).toObject(), tick);
}

void buff_detail_view::_on_frame(double dt)
{
    if (_card == nullptr) return;
    _since_refresh += dt;
    // The small slack accepts a sum of frame times that rounding left a hair short of the
    // interval, instead of waiting one more frame.
    if (_since_refresh + 1e-9 < REFRESH_SECONDS) return;
    _since_refresh = 0.0;
    refresh();
}

// Creates _card first, since the header and footer are made as its children, and leaves _resource,
// _scroll, _list and _rows ready for refresh().
void buff_detail_view::_build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _card = new QWidget(this);
    _card->setObjectName("BuffDetailCard");
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setStyleSheet("#BuffDetailCard { background: #e1e2e7; }");
    popup_style::apply(_card);
    outer->addWidget(_card);
    auto* column = new QVBoxLayout(_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_build_header());
    _scroll = new QScrollArea(_card);
    _scroll->setObjectName("BuffDetailScroll");
    // The list follows the viewport's width, so long effect texts wrap instead of needing the
    // horizontal bar that is switched off.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setStyleSheet("QScrollArea { background: transparent; } #BuffDetailList { background: transparent; }");
    _list = new QWidget;
    _list->setObjectName("BuffDetailList");
    _rows = new QVBoxLayout(_list);
    _rows->setContentsMargins(14, 12, 14, 12);
    _rows->setSpacing(10);
    // The scroll area takes ownership of the list here, which was made without a parent.
    _scroll->setWidget(_list);
    column->addWidget(_scroll, 1);
    column->addWidget(_build_footer());
}

QWidget* buff_detail_view::_build_header()
{
    auto* band = new QWidget(_card);
    band->setObjectName("BuffDetailHeader");
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet("#BuffDetailHeader { background: #2b2f33; }");
    auto* lines = new QVBoxLayout(band);
    lines->setContentsMargins(14, 14, 14, 14);
    lines->setSpacing(2);
    auto* title = new QLabel(TITLE, band);
    title->setObjectName("BuffDetailTitle");
    title->setFont(card_font::of(26));
    title->setStyleSheet(card_font::colour_style(HEAD_TEXT));
    lines->addWidget(title);
    _resource = new QLabel(band);
    _resource->setObjectName("BuffDetailResource");
    _resource->setTextFormat(Qt::PlainText);
    _resource->setFont(card_font::of(18));
    _resource->setStyleSheet(card_font::colour_style(HEAD_MUTED));
    lines->addWidget(_resource);
    return band;
}

QWidget* buff_detail_view::_build_footer()
{
    auto* footer = new QWidget(_card);
    footer->setObjectName("BuffDetailFooter");
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet("#BuffDetailFooter { background: #d6d7dd; }");
    auto* line = new QVBoxLayout(footer);
    line->setContentsMargins(12, 12, 12, 12);
    auto* button = new QPushButton(QStringLiteral("技能与传承"), footer);
    button->setObjectName("BuffDetailSkills");
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(52);
    button->setFont(card_font::of(22));
    const QString text = HEAD_TEXT.name();
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: #2b2f33; border: none; border-radius: 4px; }"
                       "QPushButton:hover { color: %1; background: #3a3f45; }"
                       "QPushButton:pressed { color: %1; background: #1d2024; }")
            .arg(text));
    connect(button, &QPushButton::clicked, this, &buff_detail_view::skills_requested);
    line->addWidget(button);
    return footer;
}

// Deleting a layout item does not delete its widget. The old widgets are hidden at once because
// their deletion waits for the event loop and they would otherwise show among the new cards. The
// card pointers are dropped here too, before they can dangle.
void buff_detail_view::_clear_list()
{
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    _cards.clear();
    _marked = nullptr;
}

void buff_detail_view::_rebuild(const QJsonArray& entries)
{
    _clear_list();
    ++_rebuilds;
    if (entries.isEmpty()) {
        auto* empty = new QLabel(EMPTY_TEXT, _list);
        empty->setObjectName("BuffDetailEmpty");
        empty->setTextFormat(Qt::PlainText);
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setMinimumHeight(120);
        empty->setFont(card_font::of(20));
        empty->setStyleSheet(card_font::colour_style(MUTED));
        _rows->addWidget(empty);
        empty->show();
    }
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        // Only the first match is marked, even if an id occurs twice. An empty selection marks
        // nothing, not even an entry without an id.
        const bool marked = !selected_id.isEmpty() && _marked == nullptr && json::text(entry, "id") == selected_id;
        auto* card = new buff_detail_card(entry, marked, _list);
        if (marked) _marked = card;
        _cards << card;
        _rows->addWidget(card);
        // Shown now rather than by the layout's queued show, so the scroll to the marked
        // card below finds it placed.
        card->show();
    }
    // The stretch takes up the spare height, so a few cards stay at the top. The signal goes out
    // once every row is in place, so listeners can measure the new list.
    _rows->addStretch(1);
    Q_EMIT dialog_layout_changed();
    _scroll_to_marked();
}

// Waits for the end of the frame, by when the view may be gone or the list rebuilt; hence the
// guarded pointer and the fresh look at _marked. Activating the layout first gives the cards their
// final positions, and 12 pixels are kept clear above and below.
void buff_detail_view::_scroll_to_marked()
{
    QPointer<buff_detail_view> self(this);
    FrameClock::instance().defer_to_frame_end([self] {
        if (!self || !self->_marked) return;
        self->_list->layout()->activate();
        self->_scroll->ensureWidgetVisible(self->_marked, 0, 12);
    });
}

// Caps the height at 860 in portrait and 700 otherwise, and at four fifths of the view: 1080 x
// 1920 gives 860, 1280 x 720 gives 576.
std::optional<int> buff_detail_view::dialog_preferred_height(QSize view_size) const
{
    const int cap = view_size.height() > view_size.width() ? 860 : 700;
    return std::min(cap, int(view_size.height() * 0.8));
}

// A scroll area's own size hint does not follow its full content, so it is taken out of the card's
// hint and the list's real height put in: 400 - 200 + 500 gives 700. Wrapped texts make that
// height depend on the width, for which PREFERRED_WIDTH stands in while the viewport has none.
std::optional<int> buff_detail_view::dialog_measure_height() const
{
    if (_card == nullptr) return MINIMUM_MEASURE;
    const int width = _scroll->viewport()->width() > 0 ? _scroll->viewport()->width() : PREFERRED_WIDTH;
    const int list = _rows->hasHeightForWidth() ? _rows->totalHeightForWidth(width) : _rows->sizeHint().height();
    const int rest = _card->sizeHint().height() - _scroll->sizeHint().height();
    return std::max(MINIMUM_MEASURE, rest + list);
}

std::optional<bool> buff_detail_view::dialog_contains_point(QPoint window_point) const
{
    if (_card == nullptr || !_card->isVisible()) return false;
    // The card's rectangle is moved into window coordinates, the same ones the point is given in.
    const QPoint origin = _card->mapTo(_card->window(), QPoint(0, 0));
    return QRect(origin, _card->size()).contains(window_point);
}
