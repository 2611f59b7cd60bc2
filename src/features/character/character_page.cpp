/*
 * Builds the character page on its first show and keeps it filled from the player state.
 * showEvent() runs _build() once, which creates the summary, the tabbed sections and the growth
 * row, then calls _refresh_context() if a state is already there. That refresh rewrites the texts,
 * portrait and slots and sets up the signal connections behind later partial refreshes. Attribute
 * values take their own path, from _bind_attribute_source() to _refresh_attribute_display(), and
 * the attribute rows wait until their tab is visible. Both read_only and landscape_layout are read
 * while building, so they must be set before the first show.
 */
#include "features/character/character_page.h"
#include "core/checked_number.h"
#include "core/code_points.h"
#include "features/character/character_growth_hooks.h"

#include "client/state/feature_unlocks.h"
#include "client/state/game_player_state.h"
#include "client/state/game_skill_loadout.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "data/game_attribute_rules.h"
#include "features/activities/reward_dots.h"
#include "features/character/attribute_panel.h"
#include "features/cultivation/game_unlock_mark.h"
#include "features/inventory/item_detail_view.h"
#include "features/inventory/owned_item_card.h"
#include "features/skills/skill_panel.h"
#include "features/skills/skill_section_host.h"
#include "ui/art/game_profession_art.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/text/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QStringList SECTIONS{"items",        "equipment",          "capacity",   "title",
                           "achievements", "cultivation",        "attributes", "loadouts",
                           "appearance",   "breakthrough_gifts", "unlocks"};
const QString SEPARATOR = QStringLiteral("  ·  ");
constexpr int BULK_FONT = 19;

}  // namespace

// Stands in for a missing picture: a soft gold disc with one glyph.
QPixmap character_page::placeholder_picture(QSize size, const QString& glyph)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is centred and 8 smaller than the shorter edge, which leaves room for its 3-wide
    // outline. A 240×360 picture gives side 232 at x 4, y 64, with a 116-pixel glyph. The shorter
    // edge has to be at least 10, or side / 2 is no longer a positive font size.
    const int side = std::min(size.width(), size.height()) - 8;
    const QRectF disc((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    painter.setPen(QPen(QColor(230, 198, 126), 3));
    painter.setBrush(QColor(230, 198, 126, 50));
    painter.drawEllipse(disc);
    QFont font = painter.font();
    font.setPixelSize(side / 2);
    painter.setFont(font);
    painter.drawText(disc, Qt::AlignCenter, glyph);
    return picture;
}

// Each entry serves as the rule id for the caption, the object name of its column and the key
// looked up in the attributes, so the spelling has to match in all three. The order here is the
// display order.
const QStringList character_page::STAT_ROWS{"health", "mana", "attack", "defense"};

// Creates no child widgets for the sections yet: the owner can still set read_only and the layout
// before the page is shown.
character_page::character_page(QWidget* parent) : GameMenuPage(parent), _pending_timer(this)
{
    setObjectName("CharacterPage");
}

QStringList character_page::snapshot_fields() const
{
    return SECTIONS;
}

void character_page::showEvent(QShowEvent* event)
{
    if (!_built) {
        // Set before _build(), because _build() ends in _refresh_context(), which returns at once
        // while the flag is false. The base handler runs afterwards, on a page whose widgets
        // exist.
        _built = true;
        _build();
    }
    GameMenuPage::showEvent(event);
}

void character_page::_build()
{
    if (read_only && catalog() != nullptr) {
        // The mirror's items must never reach the catalog the play screen shares.
        GameMenuCatalog copy = *catalog();
        copy.show_preview_samples = false;
        // Has to come before _build_equipment(), since _build_slots() reads its items through
        // catalog().
        set_catalog(copy);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    _preview = _make_label({}, FONT_SIZE, this);
    _preview->setObjectName("PreviewLabel");
    _set_preview_label(_preview);
    // Landscape: the sections beside a side column with the summary and the growth row.
    QWidget* main = this;
    // In portrait both pointers stay on the page itself, so the summary, tabs, sections and growth
    // row share one column in the order they are built below.
    QWidget* side = this;
    if (landscape_layout) {
        QWidget* row = ink_panel_style::row_in(this, 24, "LandscapeRow");
        main = ink_panel_style::column_in(row, 12, "MainColumn");
        side = ink_panel_style::column_in(row, 16, "SideColumn");
        // A strut, not a fixed minimum: the column also grows to what its growth row needs.
        static_cast<QVBoxLayout*>(side->layout())->addStrut(360);
        // The indices rely on the main column being created first. The width is shared 135 to 100,
        // about 57% for the main column, unless the side column's minimum asks for more.
        static_cast<QHBoxLayout*>(row->layout())->setStretch(0, 135);
        static_cast<QHBoxLayout*>(row->layout())->setStretch(1, 100);
    }
    _build_summary(side);
    _tab_bar = ink_panel_style::row_in(main, 12, "CharacterTabs");
    QList<QAbstractButton*> tabs;
    for (const auto& [name, caption] :
         {std::pair{"EquipmentTab", "装备"}, {"AttributesTab", "属性"}, {"SkillsTab", "功法"}}) {
        QPushButton* tab = _make_button(caption, QSize(0, BUTTON_HEIGHT), _tab_bar);
        tab->setObjectName(name);
        tabs.append(tab);
    }
    QWidget* equipment = _build_equipment(main);
    _attributes_page = ink_panel_style::column_in(main, 12, "AttributesPage");
    // The groups are taller than the view: the panel scrolls so every row keeps its height.
    auto* scroll = new QScrollArea(_attributes_page);
    scroll->setObjectName("AttributeScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
    // It has no rows until _ensure_visible_section() calls its setup().
    _attribute_panel = new attribute_panel;
    scroll->setWidget(_attribute_panel);
    _attributes_page->layout()->addWidget(scroll);
    // The column ends in a spacer of stretch 1, so a factor of 100 gives this section nearly all
    // the spare height while it is visible. When it is hidden it takes no space and the spacer
    // gets the rest.
    static_cast<QVBoxLayout*>(main->layout())->setStretchFactor(_attributes_page, 100);
    _skills_page = ink_panel_style::column_in(main, 12, "SkillsPage");
    _skill_host = new skill_section_host(this, read_only, _skills_page);
    _skills_page->layout()->addWidget(_skill_host);
    // The sections are listed in the order of the tabs above; tabs[1] and tabs[2] below depend on
    // that order too.
    _bind_sections(tabs, {equipment, _attributes_page, _skills_page});
    _tabs = tabs;
    // Connected after _bind_sections(), as Qt runs the slots of a signal in connection order and
    // _ensure_visible_section() tests whether the section is visible by then.
    for (QWidget* tab : {static_cast<QWidget*>(tabs[1]), static_cast<QWidget*>(tabs[2])}) {
        connect(static_cast<QAbstractButton*>(tab), &QAbstractButton::clicked, this,
                [this] { _ensure_visible_section(); });
    }
    _build_growth(side);
    static_cast<QVBoxLayout*>(side->layout())->addStretch(1);
    // In portrait the side column is the page itself and already got its spacer above; a second
    // one would only split the spare height.
    if (main != this) {
        static_cast<QVBoxLayout*>(main->layout())->addStretch(1);
    }
    // Comes after all the building, because it hides widgets made in several of the steps above.
    if (read_only) {
        _apply_read_only();
    }
    // A state that arrived before the first show was ignored by _refresh_context(), so its data is
    // filled in here.
    if (state()) {
        _refresh_context();
    }
}

// Lays out the summary with blank texts and dashes for the stats. The labels are kept in _summary,
// where _refresh_context(), _refresh_summary() and _refresh_attribute_display() write to them;
// only the stat captions are final here, taken from the attribute rules.
void character_page::_build_summary(QWidget* parent)
{
    QWidget* summary = ink_panel_style::column_in(parent, 6, "SummaryBlock");
    _summary.name = _elided_line(30, summary);
    _summary.name->setObjectName("RoleName");
    _summary.line = _elided_line(FONT_SIZE, summary);
    _summary.line->setObjectName("RoleSummary");
    _summary.power = _single_line({}, 26, summary);
    _summary.power->setObjectName("RolePower");
    QWidget* stats_row = ink_panel_style::row_in(summary, 12, "StatsRow");
    QWidget* stats = ink_panel_style::row_in(stats_row, 16, "Stats");
    const GameAttributeRules& rules = attribute_rules();
    for (const QString& stat : STAT_ROWS) {
        QWidget* row = ink_panel_style::column_in(stats, 2, stat);
        _single_line(json::text(rules.definition(stat), "label"), 18, row);
        QLabel* value = _single_line(attribute_panel::MISSING, 20, row);
        value->setObjectName("Value");
        _summary.stat_values.insert(stat, value);
    }
    _summary.appearance = _make_button("外观", QSize(0, 48), stats_row);
    _summary.appearance->setObjectName("AppearanceButton");
    connect(_summary.appearance, &QPushButton::clicked, this, [this] {
        // Read at click time, so the notice follows a changed appearance. Anything other than
        // "female", a missing state included, reads as 男修.
        const bool female = state() && state()->appearance_id == "female";
        _open_notice("角色外观", QStringLiteral("当前形象：%1。\n").arg(female ? "女修" : "男修") +
                                     "在背包使用变形丹（万宝阁灵石出售）可在男、女两种形象之间更换。");
    });
}

QWidget* character_page::_build_equipment(QWidget* parent)
{
    QWidget* section = ink_panel_style::column_in(parent, 12, "EquipmentPage");
    QWidget* area = ink_panel_style::row_in(section, 12, "EquipmentLayout");
    _left_equipment = ink_panel_style::column_in(area, 10, "LeftEquipment");
    QWidget* center = ink_panel_style::column_in(area, 12, "CharacterCenter");
    QWidget* frame = ink_panel_style::column_in(center, 12, "Portrait");
    frame->setMinimumHeight(landscape_layout ? 240 : 320);
    _portrait = new GamePictureView(frame);
    _portrait->setObjectName("PortraitImage");
    frame->layout()->addWidget(_portrait);
    // A mirror gets no loadout buttons at all, unlike the bulk buttons, which are built and then
    // hidden.
    if (!read_only) {
        _build_loadouts(center);
    }
    static_cast<QHBoxLayout*>(area->layout())->setStretchFactor(center, 1);
    _right_equipment = ink_panel_style::column_in(area, 10, "RightEquipment");
    // Comes last because _build_slots() fills both side columns. Without a catalog
    // _equipment_buttons stays empty, so the loop in _refresh_slots() never reaches for it.
    if (catalog() != nullptr) {
        _build_slots();
    }
    return section;
}

void character_page::_build_slots()
{
    for (const QJsonValue& entry : catalog()->equipment_slots) {
        const QJsonObject record = entry.toObject();
        const QString id = json::text(record, "id");
        const QString label = json::text(record, "label");
        // Only "left" selects the left column; any other or missing side goes to the right.
        QWidget* column = json::text(record, "side") == "left" ? _left_equipment : _right_equipment;
        auto* slot = new GameMenuItemSlot(column);
        slot->setObjectName(QStringLiteral("Slot_%1").arg(id));
        column->layout()->addWidget(slot);
        slot->apply_item(catalog()->equipment_for(id), label);
        _equipment_buttons.insert(id, slot);
        // The fallback text also marks a slot that has no caption of its own: _refresh_slots()
        // compares against it and turns it back into an empty label.
        _slot_labels.insert(id, label.isEmpty() ? QString(SLOT_FALLBACK) : label);
        slot->setEnabled(!label.isEmpty() || !catalog()->equipment_for(id).isEmpty());
        // The id is captured by value, since the loop variable is gone by the time of a click.
        connect(slot, &QPushButton::clicked, this, [this, id] { _show_slot_details(id); });
    }
    // Order matters: the first entry becomes _bulk_buttons[0], which equips, and the second
    // _bulk_buttons[1], which unequips. Both are added after the slots, so they sit below them.
    const std::pair<QWidget*, const char*> bulk[]{{_left_equipment, "一键穿戴"}, {_right_equipment, "一键脱下"}};
    for (const auto& [column, caption] : bulk) {
        QPushButton* button = _make_button(caption, QSize(96, 48), column);
        button->setObjectName("BulkEquipmentAction");
        // Landscape uses 80, or the button's own minimum width if that is larger; portrait is
        // fixed at 96. The padding rule below is appended to the existing style sheet, so the rest
        // of the button's look stays.
        button->setFixedSize(landscape_layout ? std::max(80, button->minimumWidth()) : 96, 48);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(button->styleSheet() + QStringLiteral("QPushButton { padding: 0; }"));
        QFont font = button->font();
        font.setPixelSize(landscape_layout ? 16 : BULK_FONT);
        button->setFont(font);
        _bulk_buttons.append(button);
    }
    _bulk_buttons[0]->setToolTip("按本职业装备评分，一键穿戴更高评分的装备；同评分保留当前装备");
    _bulk_buttons[1]->setToolTip("卸下全部装备，装备仍保留在背包");
    connect(_bulk_buttons[0], &QPushButton::clicked, this, [this] { _equip_best(); });
    connect(_bulk_buttons[1], &QPushButton::clicked, this, [this] { _unequip_all(); });
}

// Puts an icon and a caption in a layout inside an otherwise textless button. The returned struct
// only points at the parts; callers keep it when they need to change the icon or caption later.
character_page::GrowthButton character_page::_growth_button(QWidget* row, const QString& name, const QString& caption)
{
    GrowthButton growth;
    growth.button = _make_button({}, QSize(0, landscape_layout ? 88 : 96), row);
    growth.button->setObjectName(name);
    growth.button->setToolTip(caption);
    auto* fill = new QVBoxLayout(growth.button);
    fill->setContentsMargins(4, 4, 4, 4);
    QWidget* content = ink_panel_style::column_in(growth.button, landscape_layout ? 4 : 6, "Content");
    // Lets clicks on the icon or caption fall through to the button beneath, which would otherwise
    // miss them.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    growth.icon = new GamePictureView(content);
    growth.icon->setObjectName("Icon");
    // The start of the caption serves as a glyph until a caller sets real art, as the sect button
    // does.
    growth.icon->set_picture(placeholder_picture(QSize(96, 96), code_points::left(caption, 1)));
    growth.icon->setFixedSize(landscape_layout ? QSize(48, 48) : QSize(56, 56));
    content->layout()->addWidget(growth.icon);
    content->layout()->setAlignment(growth.icon, Qt::AlignHCenter);
    growth.caption = _single_line({}, landscape_layout ? 18 : 20, content);
    growth.caption->setObjectName("Caption");
    growth.caption->setAlignment(Qt::AlignCenter);
    // Called last because it measures: it needs the icon's fixed size and the margins of the
    // button's layout.
    _set_growth_caption(growth, caption);
    return growth;
}

// The row shares its width evenly, but no button gets less than its icon or caption with the
// margins: a count after 成就 widens its button, and the side column when the row is full,
// instead of being cut.
void character_page::_set_growth_caption(const GrowthButton& growth, const QString& caption)
{
    growth.caption->setText(caption);
    const QMargins margins = growth.button->layout()->contentsMargins();
    const int text =
        std::max(growth.caption->minimumSizeHint().width(), growth.caption->fontMetrics().horizontalAdvance(caption));
    // With margins of 4 on each side and a 48-wide icon, a 30-wide caption gives a minimum of 56
    // and a 60-wide one gives 68. Setting a shorter caption later lets the button shrink again.
    growth.button->setMinimumWidth(std::max(text, growth.icon->minimumWidth()) + margins.left() + margins.right());
}

void character_page::_build_growth(QWidget* parent)
{
    _growth_row = ink_panel_style::column_in(parent, 12, "GrowthRow");
    QWidget* row = ink_panel_style::row_in(_growth_row, 8, "GrowthFeatures");
    _realm_button = _growth_button(row, "RealmButton", "境界").button;
    connect(_realm_button, &QPushButton::clicked, this, [this] { _request_page("realm"); });
    _growth_button(row, "MeridiansButton", "经脉").button->hide();
    for (const bool titles : {false, true}) {
        const GrowthButton growth =
            _growth_button(row, titles ? "TitlesButton" : "AchievementsButton", titles ? "称号" : "成就");
        connect(growth.button, &QPushButton::clicked, this, [this, titles] {
            // The factory is looked up and run on each click, so one registered after this page
            // was built is still used, and each opening gets a newly made widget with the current
            // state.
            Q_EMIT content_requested(titles ? "称号" : "成就", character_growth_hooks::collection()(state(), titles),
                                     {});
        });
        if (!titles) {
            // Kept because _refresh_context() rewrites this caption with the number of claimable
            // rewards; the titles caption does not change.
            _achievements = growth;
        }
    }
    connect(_growth_button(row, "LeaderboardsButton", "排行").button, &QPushButton::clicked, this,
            [this] { _request_page("leaderboards"); });
    if (!read_only) {
        const GrowthButton sect = _growth_button(row, "SectButton", "宗门");
        _sect_button = sect.button;
        const QImage gate = ResourceFs::instance().read_image("assets/ui/sect/gate.png");
        // If the image cannot be read, the placeholder glyph from _growth_button() stays.
        if (!gate.isNull()) {
            sect.icon->set_picture(QPixmap::fromImage(gate));
        }
        connect(_sect_button, &QPushButton::clicked, this, [this] { _request_page("sect"); });
        _build_more_button(row);
    }
}

// Hides these widgets instead of leaving them unbuilt, so code shared with the player's own page
// can still write to them: _refresh_context() sets the achievements caption in a mirror too.
void character_page::_apply_read_only()
{
    _tab_bar->hide();
    _growth_row->hide();
    _summary.appearance->hide();
    for (QPushButton* button : _bulk_buttons) {
        button->hide();
    }
}

skill_panel* character_page::skills() const
{
    // The host is created in _build(), so a call before the first show gets null instead of a
    // crash.
    return _skill_host ? _skill_host->panel() : nullptr;
}

void character_page::select_tab_named(const QString& caption)
{
    _press_tab_named(_tabs, caption);
}

QMap<QString, QJsonObject> character_page::_slot_upgrades() const
{
    QMap<QString, QJsonObject> best;
    if (!state()) {
        return best;
    }
    const auto gain = [](const QJsonObject& item) {
        // An item that carries a gain is ranked by it, even a gain of 0; the score counts only
        // when the key is absent.
        return json::number(item, item.contains("gain") ? "gain" : "score");
    };
    for (const QJsonValue& entry : state()->game.array("items")) {
        const QJsonObject item = entry.toObject();
        if (json::text(item, "kind") != "equipment" || !json::boolean(item, "recommended")) {
            continue;
        }
        const QString slot = json::text(item, "slot");
        // The contains test admits a slot's first candidate whatever its gain. After that only a
        // strictly larger gain replaces it: gains of 5, 8 and 8 leave the second item in place.
        if (!best.contains(slot) || gain(item) > gain(best.value(slot))) {
            best.insert(slot, item);
        }
    }
    return best;
}

void character_page::_equip_best()
{
    // The upgrades only decide whether there is anything to ask for. The action names no items, so
    // the pieces are not chosen here.
    if (_slot_upgrades().isEmpty()) {
        _show_tip("暂无可提升的装备");
        return;
    }
    _game_action("equip_best");
}

void character_page::_unequip_all()
{
    _game_action("unequip_all");
}

void character_page::_show_slot_details(const QString& slot_id)
{
    // Needs a catalog; the slot buttons that lead here are created only when there is one.
    QJsonObject record = catalog()->equipment_for(slot_id);
    if (record.isEmpty()) {
        _open_notice(_slot_labels.value(slot_id, SLOT_FALLBACK),
                     "当前装备位为空。\n可在历练中获得装备，或前往坊市查看。");
        return;
    }
    // Marks the local copy, so the catalog's own record is left as it was.
    record.insert("equipped", true);
    if (!read_only) {
        owned_item_card::show(*this, record);
        return;
    }
    // Only the record: another player's piece is compared with nothing and offers nothing.
    auto* card = new item_detail_view;
    card->item = record;
    card->read_only = true;
    Q_EMIT content_requested("装备详情", card, {});
}

void character_page::_refresh_context()
{
    // State and widgets can arrive in either order. Whichever comes first, the refresh waits for
    // both, and _build() calls it again once the widgets exist.
    if (!state() || !_built) {
        return;
    }
    _summary.name->set_full_text(state()->character_name);
    _refresh_summary();
    const qint64 claimable = checked_number::whole_of(state()->game.object("achievements").value("claimable"));
    // The count is added only above zero: 3 gives 成就 · 3, while 0 gives the bare caption. Going
    // through _set_growth_caption() also adjusts the button's minimum width to the new text.
    _set_growth_caption(_achievements,
                        claimable > 0 ? QStringLiteral("成就 · %1").arg(claimable) : QStringLiteral("成就"));
    _refresh_portrait();
    // The stored connection serves as the flag, so repeated refreshes do not stack up handlers
    // that would each redraw the portrait.
    if (!_portrait_connection) {
        _portrait_connection =
            connect(&state()->skills(), &GameSkillLoadout::changed, this, [this] { _refresh_portrait(); });
        // Appearance decides both the portrait and the first word of the summary line, so both are
        // redone.
        _appearance_connection = connect(state().get(), &GamePlayerState::appearance_changed, this, [this] {
            _refresh_portrait();
            _refresh_summary();
        });
    }
    _bind_attribute_source();
    _ensure_visible_section();
    if (_skills_built) {
        _skill_host->refresh_context();
    }
    _preview->hide();
    _refresh_slots();
    _update_loadouts();
    // A mirror skips _build_loadouts() and the sect button, so _sect_button is null there and must
    // not be touched.
    if (!read_only) {
        const QJsonObject game = state()->game.to_json();
        reward_dots::set_dot(_realm_button, !state()->game.array("breakthrough_gifts").isEmpty());
        GameUnlockMark::set_lock(_loadout_bar, feature_unlocks::locked(game, feature_unlocks::LOADOUT));
        // Membership outweighs the lock: a player already in a sect sees no lock mark, even while
        // the feature counts as locked.
        GameUnlockMark::set_lock(_sect_button,
                                 feature_unlocks::locked(game, feature_unlocks::SECT) && !state()->in_sect());
    }
}

void character_page::_refresh_summary()
{
    // The three values are filled in a single pass, so a percent sign with a digit inside the
    // realm text is not taken for a placeholder.
    QString line =
        QStringLiteral("%1%2%3").arg(state()->appearance_id == "female" ? "女" : "男", SEPARATOR, state()->realm);
    // A missing title reads as an empty string and is skipped together with its separator, so the
    // line never ends in a dangling dot. The sect name follows the same pattern, but only on the
    // player's own page.
    const QString title = state()->game.value("title").toString();
    if (!title.isEmpty()) {
        line += SEPARATOR + title;
    }
    if (!read_only && state()->in_sect()) {
        line += SEPARATOR + json::text(state()->current_sect(), "name");
    }
    _summary.line->set_full_text(line);
}

void character_page::_refresh_portrait()
{
    const QPixmap picture = GameProfessionArt::portrait(state()->skills().profession(), state()->appearance_id);
    // The profession and appearance select the picture; when there is none, the disc shows 女 or 男
    // in its place.
    _portrait->set_picture(picture.isNull()
                               ? placeholder_picture(QSize(240, 360), state()->appearance_id == "female" ? "女" : "男")
                               : picture);
}

void character_page::_refresh_slots()
{
    // A mirror gets an empty map, which turns the upgrade hint off on each slot.
    const QMap<QString, QJsonObject> upgrades = read_only ? QMap<QString, QJsonObject>{} : _slot_upgrades();
    const int side = landscape_layout ? LANDSCAPE_SLOT_SIDE : SLOT_SIDE;
    for (auto slot = _equipment_buttons.begin(); slot != _equipment_buttons.end(); ++slot) {
        const QString label = _slot_labels.value(slot.key());
        // The fallback is turned back into an empty string here, so the slot gets the same label
        // it was given when it was built.
        slot.value()->apply_item(catalog()->equipment_for(slot.key()), label == SLOT_FALLBACK ? QString() : label);
        slot.value()->setFixedSize(side, side);
        slot.value()->set_upgrade_hint(upgrades.contains(slot.key()));
        // A slot without a caption is live only while something is worn there.
        slot.value()->setEnabled(label != SLOT_FALLBACK || !catalog()->equipment_for(slot.key()).isEmpty());
    }
}

void character_page::_bind_attribute_source()
{
    if (_attribute_source != state()) {
        // Cuts the old link first, so later changes in a replaced player state no longer trigger a
        // refresh. On the first call the connection is still empty and disconnecting it has no
        // effect.
        disconnect(_attribute_connection);
        _attribute_source = state();
        _attribute_connection = connect(_attribute_source.get(), &GamePlayerState::attributes_changed, this,
                                        [this] { _refresh_attribute_display(); });
    }
    // Runs even when the source is unchanged, as the caller may be refreshing after new data or
    // right after the build.
    _refresh_attribute_display();
}

void character_page::_refresh_attribute_display()
{
    if (!_attribute_source || !_built) {
        return;
    }
    _summary.power->setText(QStringLiteral("战力 %1").arg(_attribute_source->power));
    const QJsonObject attributes = _attribute_source->get_attributes();
    const GameAttributeRules& rules = attribute_rules();
    // The summary shows the four main stats whether or not the attributes tab was opened, so they
    // are written here apart from the panel's own labels.
    for (const QString& stat : STAT_ROWS) {
        QLabel* value = _summary.stat_values.value(stat);
        const QJsonValue number = attributes.value(stat);
        value->setText(number.isDouble() ? rules.format_value(stat, number.toDouble())
                                         : QString(attribute_panel::MISSING));
    }
    // Has no effect until the panel's setup() has made its labels.
    _attribute_panel->set_values(attributes);
}

void character_page::_ensure_visible_section()
{
    if (read_only || !state()) {
        return;
    }
    // isVisible() is true only when the section and its ancestors are shown, so the rows are not
    // built while another tab is open. The flag keeps later tab clicks from repeating the work.
    if (!_attributes_built && _attributes_page->isVisible()) {
        _attribute_panel->setup(this);
        _attributes_built = true;
        // Fills the new labels, which start as dashes: earlier refreshes found no labels in the
        // panel to write to.
        _refresh_attribute_display();
    }
    if (!_skills_built && _skills_page->isVisible()) {
        _skills_built = true;
    }
}
