/*
 * Redraws a menu page when the player model changes, sends the player's actions back to that model
 * and builds the widgets the pages share. A game change enters through _sync, which copies the
 * snapshot into the page's catalog, compares the sections the page names with the last ones seen,
 * and calls _refresh_context only if they differ. Actions go the other way: _game_action packs an
 * intent, locks the pressed control and emits the request on the model. The builders style a
 * widget and hang it into a parent's layout, or hand it back parentless when no parent is given.
 */
#include "ui/pages/game_menu_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/game_attribute_rules.h"
#include "ui/kit/deferred_rebuild.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

const QStringList GameMenuPage::PLAYER_SNAPSHOT_SECTIONS{"items", "equipment", "capacity"};

namespace {

const QString PREVIEW_TOOLTIP = QStringLiteral("样例仅用于检查界面排版，不代表角色资产、进度或交易结果。");
const QString BUTTON_STYLE = plain_button_style::face(12) + plain_button_style::glow("pressed, QPushButton:checked") +
                             plain_button_style::disabled();
const QString CARD_STYLE = QStringLiteral(
    "QFrame#MenuCard { background-color: rgba(26, 30, 28, 225); border: 1px solid #6b5a3a; border-radius: 12px; }");
const char* const LOCK_SERIAL = "menu_action_lock";

// With a null parent the child stays parentless and belongs to the caller. A parent without a
// layout still takes ownership, but the child is then not positioned by anything.
void add_to(QWidget* parent, QWidget* child)
{
    if (parent == nullptr) {
        return;
    }
    child->setParent(parent);
    if (parent->layout() != nullptr) {
        parent->layout()->addWidget(child);
    }
}

}  // namespace

// The page starts with a copy of the shared catalog, because _sync writes the game snapshot and
// player data into it; those writes must not land in the shared object.
GameMenuPage::GameMenuPage(QWidget* parent)
    : QWidget(parent), _catalog(std::make_shared<GameMenuCatalog>(GameMenuCatalog::shared())), _lock_timers(this)
{
}

GameMenuPage::~GameMenuPage() = default;

// Nothing is redrawn here, and the cached projection stays valid. A following configure clears
// that cache, so its sync goes through to a redraw with the new catalog.
void GameMenuPage::set_catalog(const GameMenuCatalog& catalog)
{
    // A card still open keeps the catalog it was given.
    _catalog = std::make_shared<GameMenuCatalog>(catalog);
}

const GameAttributeRules& GameMenuPage::attribute_rules()
{
    return GameAttributeRules::shared();
}

// Passing the same model again keeps the one existing connection, so a game change is not handled
// twice. A null model is accepted: the old connection is cut and the page refreshes without player
// data.
void GameMenuPage::configure(std::shared_ptr<GamePlayerState> state)
{
    if (state != _state) {
        disconnect(_game_changed_connection);
        _state = std::move(state);
        if (_state) {
            _game_changed_connection =
                connect(_state.get(), &GamePlayerState::game_changed, this, &GameMenuPage::_sync);
        }
    }
    // Dropping the cached projection makes the sync below pass the unchanged check even if the new
    // model's sections equal the old ones. On a deactivated page that sync only sets the dirty
    // flag.
    _projection_initialized = false;
    _sync();
}

void GameMenuPage::activate()
{
    // Must be cleared before _sync, which would otherwise just mark the page dirty again and
    // return.
    _deactivated = false;
    show();
    if (_snapshot_dirty) {
        _sync();
    } else if (_state && !_state->enhancement_target_id.isEmpty()) {
        // The enhancement target lives on the model outside the snapshot sections, so the
        // projection check cannot notice it; a page opened with a target set is redrawn directly.
        _refresh_context();
    }
}

void GameMenuPage::deactivate()
{
    hide();
    _deactivated = true;
}

// A hashed entry never equals an unhashed one, so a section that gains or loses its hash counts as
// changed. Without hashes the shared pointers are compared first, which spares the full content
// comparison when both point to the same section.
bool GameMenuPage::Projected::operator==(const Projected& other) const
{
    if (hashed != other.hashed) {
        return false;
    }
    if (hashed) {
        return hash == other.hash;
    }
    if (section == other.section) {
        return true;  // the very same shared section, or absent in both
    }
    return section && other.section && *section == *other.section;
}

// Needs a non-null model; _sync checks that before it gets here.
GameMenuPage::Projection GameMenuPage::_project(const QStringList& fields) const
{
    Projection projection;
    for (const QString& name : fields) {
        Projected entry;
        if (_state->game_hashes.contains(name)) {
            entry.hashed = true;
            entry.hash = json::to_text(_state->game_hashes.value(name));
        } else {
            entry.section = _state->game.section(name);
        }
        projection.insert(name, entry);
    }
    return projection;
}

// This test also records: on a difference the new projection replaces the cache, so a second call
// with the same data returns true. The caller must therefore redraw after a false, or that change
// is lost to the page.
bool GameMenuPage::_projection_unchanged(const QStringList& fields)
{
    Projection projection = _project(fields);
    if (_projection_initialized && projection == _projection_cache) {
        return true;
    }
    // Sections are read-only and shared, so keeping them is keeping a copy.
    _projection_cache = std::move(projection);
    _projection_initialized = true;
    return false;
}

void GameMenuPage::_update_catalog_player_data()
{
    QJsonObject hashes;
    for (const QString& name : PLAYER_SNAPSHOT_SECTIONS) {
        if (!_state->game_hashes.contains(name)) {
            // The hashes go over complete or not at all. If "items" has one but "equipment" does
            // not, the hash already collected is thrown away and an empty object is passed.
            hashes = {};
            break;
        }
        hashes.insert(name, _state->game_hashes.value(name));
    }
    _catalog->set_player_snapshot(_state->inventory, _state->equipment, hashes);
}

void GameMenuPage::_sync()
{
    if (_deactivated) {
        _snapshot_dirty = true;
        return;
    }
    _snapshot_dirty = false;
    if (_catalog && _state) {
        // Done before the unchanged check, so the catalog holds the latest snapshot even when the
        // page is not redrawn.
        _catalog->game = _state->game;
        const QStringList fields = snapshot_fields();
        if (!fields.isEmpty() && _projection_unchanged(fields)) {
            return;
        }
        _update_catalog_player_data();
    }
    _refresh_context();
}

void GameMenuPage::_open_notice(const QString& title, const QString& body)
{
    Q_EMIT notice_requested(title, body);
}

void GameMenuPage::_show_tip(const QString& message)
{
    Q_EMIT tip_requested(message);
}

void GameMenuPage::_request_page(const QString& page_id)
{
    Q_EMIT navigation_requested(page_id);
}

void GameMenuPage::_game_action(const QString& kind, const QString& id, qint64 quantity, qint64 price,
                                const QJsonObject& extras, QWidget* control)
{
    if (!_state) {
        return;
    }
    QJsonObject intent = extras;
    // The fixed keys are written after the extras are copied, so an extra named "kind" or "price"
    // cannot replace the argument.
    intent.insert("kind", kind);
    intent.insert("id", id);
    intent.insert("quantity", quantity);
    intent.insert("price", price);
    // Locking comes before the emit because a directly connected receiver may reply during it; the
    // release must already be connected by then.
    _lock_until_reply(control);
    Q_EMIT _state->game_requested(intent);
}

// Disables the control and arms two releases, the reply and the timeout, whichever comes first.
// Example: lock 1 at 0 ms is answered at 500 ms, and a new press takes lock 2 at 1000 ms. Lock 1's
// timer still fires at 3000 ms, finds serial 2 on the control and does nothing, so lock 2 keeps
// its full time until 4000 ms.
void GameMenuPage::_lock_until_reply(QWidget* control)
{
    if (control == nullptr) {
        return;
    }
    // Only the latest lock of a control may release it.
    const quint64 serial = ++_lock_serial;
    control->setProperty(LOCK_SERIAL, serial);
    control->setEnabled(false);
    // The timer belongs to the page and can fire after the control was deleted by a redraw; the
    // guarded pointer is null then.
    QPointer<QWidget> guarded(control);
    const auto release = [guarded, serial] {
        if (guarded && guarded->property(LOCK_SERIAL).toULongLong() == serial) {
            guarded->setProperty(LOCK_SERIAL, QVariant());
            guarded->setEnabled(true);
        }
    };
    // With the control as context, Qt drops the connection when the control is destroyed.
    connect(_state.get(), &GamePlayerState::game_completed, control, release, Qt::SingleShotConnection);
    _lock_timers.after(ACTION_LOCK_MS, release);
}

QPushButton* GameMenuPage::_make_button(const QString& caption, QSize minimum, QWidget* parent) const
{
    auto* button = new QPushButton(caption);
    button->setMinimumSize(minimum);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(BUTTON_STYLE);
    set_pixel_size(button, FONT_SIZE);
    add_to(parent, button);
    return button;
}

QLabel* GameMenuPage::_make_label(const QString& caption, int font_size, QWidget* parent) const
{
    auto* label = new QLabel(caption);
    // Captions can carry item names and descriptions from data; plain text keeps any markup in
    // them from being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    set_pixel_size(label, font_size);
    add_to(parent, label);
    return label;
}

QLabel* GameMenuPage::_single_line(const QString& caption, int font_size, QWidget* parent) const
{
    QLabel* label = _make_label(caption, font_size, parent);
    label->setWordWrap(false);
    return label;
}

elided_label* GameMenuPage::_elided_line(int font_size, QWidget* parent) const
{
    auto* label = new elided_label;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: #eadfc6; background: transparent;"));
    set_pixel_size(label, font_size);
    add_to(parent, label);
    return label;
}

// Returns the inner column, not the frame, so callers can add rows straight to it. Hiding or
// deleting the returned widget leaves the framed card in place.
QWidget* GameMenuPage::_make_card(QWidget* parent) const
{
    auto* card = new QFrame;
    // The card style selects by this name. QLabel is itself a QFrame, so a selector without the
    // name would draw the border around the labels inside too.
    card->setObjectName("MenuCard");
    card->setStyleSheet(CARD_STYLE);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    auto* column = new QWidget(card);
    column->setObjectName("MenuCardColumn");
    ink_panel_style::column(column, CARD_SPACING);
    card_layout->addWidget(column);
    add_to(parent, card);
    return column;
}

QWidget* GameMenuPage::_detail_row(QWidget* parent, const QString& caption, const QString& value) const
{
    auto* row = new QWidget;
    QHBoxLayout* layout = ink_panel_style::row(row, ROW_SPACING);
    // Stretch 1 gives the caption the spare width and pushes the value to the far end of the row.
    layout->addWidget(_make_label(caption, FONT_SIZE, row), 1);
    layout->addWidget(_single_line(value, FONT_SIZE, row));
    add_to(parent, row);
    return row;
}

void GameMenuPage::_clear_children(QWidget* parent) const
{
    // findChildren returns a separate list, so releasing a child cannot disturb the loop. Deeper
    // widgets are left to go with their parents.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        deferred_rebuild::release(child);
    }
}

void GameMenuPage::_set_preview_label(QLabel* label) const
{
    const bool samples = _catalog && _catalog->show_preview_samples;
    label->setText(samples ? QStringLiteral("本地样例") : QStringLiteral("暂无数据"));
    label->setToolTip(PREVIEW_TOOLTIP);
}

// Buttons and sections are paired by position. Each handler keeps its own copy of both lists, but
// the widgets in them are plain pointers, so the sections must live as long as the buttons can be
// clicked.
void GameMenuPage::_bind_sections(const QList<QAbstractButton*>& buttons, const QList<QWidget*>& sections)
{
    for (int index = 0; index < buttons.size(); ++index) {
        buttons[index]->setCheckable(true);
        connect(buttons[index], &QAbstractButton::clicked, this,
                [this, index, buttons, sections] { _select_section(index, buttons, sections); });
    }
    if (!buttons.isEmpty()) {
        _select_section(0, buttons, sections);
    }
}

void GameMenuPage::_press_tab_named(const QList<QAbstractButton*>& tabs, const QString& caption)
{
    for (QAbstractButton* tab : tabs) {
        if (tab != nullptr && tab->text() == caption) {
            // A real click runs the handlers connected to the tab, such as those from
            // _bind_sections; setting the checked state alone would not emit clicked.
            tab->click();
            return;
        }
    }
}

void GameMenuPage::_select_section(int index, const QList<QAbstractButton*>& buttons, const QList<QWidget*>& sections)
{
    for (int i = 0; i < sections.size(); ++i) {
        sections[i]->setVisible(i == index);
    }
    for (int i = 0; i < buttons.size(); ++i) {
        // Blocks the toggled signals of setChecked. Clicking the tab that is already checked makes
        // Qt uncheck it first, and this loop checks it again.
        const QSignalBlocker quiet(buttons[i]);
        buttons[i]->setChecked(i == index);
    }
    Q_EMIT navigation_changed();
}

QWidget* GameMenuPage::_reward_strip(QWidget* parent, const QStringList& rewards)
{
    auto* strip = new QWidget;
    ink_panel_style::row(strip, REWARD_SPACING);
    for (const QString& reward : rewards) {
        QPushButton* button = _make_button(reward, QSize(0, REWARD_HEIGHT), strip);
        set_pixel_size(button, REWARD_FONT_SIZE);
        connect(button, &QPushButton::clicked, this, [this, reward] {
            _open_notice(QStringLiteral("奖励预览"),
                         reward + QStringLiteral("\n\n本地样例，仅展示奖励位置，不发放奖励。"));
        });
    }
    add_to(parent, strip);
    return strip;
}

void GameMenuPage::_sample_action()
{
    _show_tip(QStringLiteral("当前为展示样例，未执行物品操作"));
}

void GameMenuPage::_show_item_details(const QJsonObject& item)
{
    if (item.isEmpty()) {
        return;
    }
    // The content is built without a parent and the page keeps no pointer to it; it is handed over
    // with the signal.
    Q_EMIT content_requested(QStringLiteral("物品详情"), _item_content(item), QStringLiteral("关闭"));
}

QString GameMenuPage::_item_source(const QJsonObject& item)
{
    if (item.contains("source")) {
        return json::to_text(item.value("source"));
    }
    const QString id = json::text(item, "id");
    if (id == "coin_pouch") {
        return QStringLiteral("任务与活动");
    }
    if (id == "jade") {
        return QStringLiteral("材料炼制");
    }
    return QStringLiteral("野外历练 / 坊市");
}

void GameMenuPage::_add_item_stats(QWidget* column, const QJsonObject& item) const
{
    // The presence of the key decides, not its content: an item with an empty "modifiers" array
    // shows no "stats" rows either.
    if (item.contains("modifiers")) {
        for (const QJsonValue& modifier : json::array(item, "modifiers")) {
            _make_label(attribute_rules().modifier_text(modifier.toObject()), FONT_SIZE, column);
        }
    } else {
        for (const QJsonValue& entry : json::array(item, "stats")) {
            const QJsonObject stat = entry.toObject();
            _detail_row(column, json::to_text(stat.value("label")), json::to_text(stat.value("value"), "—"));
        }
    }
    for (const QJsonValue& entry : json::array(item, "affixes")) {
        const QJsonObject affix = entry.toObject();
        // All three texts go into one arg call, so a "%1" or "%2" inside a label is not taken for
        // a placeholder. An affix without a tier is shown as T3.
        _make_label(QStringLiteral("T%1 %2 · %3")
                        .arg(QString::number(json::integer(affix, "tier", 3)), json::to_text(affix.value("label")),
                             attribute_rules().modifier_text(affix)),
                    SINGLE_LINE_SIZE, column);
    }
}

// Missing fields fall back to defaults: level 1, count 1, a dash for quality and the tradable text
// when "bound" is absent. An upgrade of 5 appends " +5" to the name, while 0 or less appends
// nothing.
QWidget* GameMenuPage::_item_content(const QJsonObject& item) const
{
    auto* column = new QWidget;
    column->setObjectName("ItemContent");
    ink_panel_style::column(column, ROW_SPACING);
    if (_catalog && _catalog->show_preview_samples) {
        _make_label(QStringLiteral("本地展示样例"), 18, column);
    }
    QString name = json::to_text(item.value("name"), QStringLiteral("物品"));
    const qint64 upgrade = json::integer(item, "upgrade");
    if (upgrade > 0) {
        name += QStringLiteral(" +%1").arg(upgrade);
    }
    _make_label(name, 28, column);
    _detail_row(column, QStringLiteral("品质 / 等级"),
                QStringLiteral("%1 / Lv.%2")
                    .arg(json::to_text(item.value("quality"), QStringLiteral("—")),
                         QString::number(json::integer(item, "level", 1))));
    _detail_row(column, QStringLiteral("绑定状态"),
                json::boolean(item, "bound") ? QStringLiteral("已绑定") : QStringLiteral("可交易"));
    _detail_row(column, QStringLiteral("数量"), QString::number(json::integer(item, "count", 1)));
    _add_item_stats(column, item);
    _make_label(json::text(item, "description"), FONT_SIZE, column);
    _detail_row(column, QStringLiteral("获取途径"), _item_source(item));
    return column;
}

const QString& GameMenuPage::button_style()
{
    return BUTTON_STYLE;
}
