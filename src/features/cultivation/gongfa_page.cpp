/*
 * Renders a list of gongfa beside or above a detail card for the selected one, from the data
 * gathered in _projection. Presses on study and variant buttons become requests, and a press on a
 * list entry changes selected and asks for a rebuild. A study also leaves a _pending_study behind;
 * a later _render compares the new points with it in _detect_epiphany and keeps any message in
 * _epiphany for the detail card. That message lasts until another entry is chosen or a new study
 * starts.
 */
#include "features/cultivation/gongfa_page.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "data/game_skill_catalog.h"
#include "ui/kit/game_icon_library.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The tier from which a gongfa counts as perfect: it gets the refine chip, the perfect colour and
// the unlocked mastery line.
constexpr int TOP_TIER = 4;
constexpr int LIST_MIN_WIDTH = 300;
constexpr int ENTRY_HEIGHT = 76;
constexpr int ENTRY_PICTURE = 56;
constexpr int HEAD_PICTURE = 96;
constexpr int GRID_COLUMNS = 3;
constexpr int DEFAULT_BAR_TOP = 24;
const QColor PERFECT(0xf0c879);
const QColor LOCKED_GREY = QColor::fromRgbF(0.55f, 0.57f, 0.55f);

QJsonObject skill(const QString& id)
{
    return GameSkillCatalog::shared().find_skill(id);
}

QColor tier_colour(int tier)
{
    return QColor(tier >= 1 ? zhuji_page_base::GOOD : zhuji_page_base::MUTED);
}

}  // namespace

gongfa_page::gongfa_page(QWidget* parent) : zhuji_page_base(parent) {}

QJsonValue gongfa_page::_projection() const
{
    // _held reads the page count back from snapshot() under the key "pages", so the two must keep
    // the same key.
    return QJsonObject{{"zhuji", _zhuji()}, {"stage", _stage()}, {"pages", pages()}};
}

qint64 gongfa_page::_held() const
{
    return json::integer(snapshot().toObject(), "pages");
}

qint64 gongfa_page::_per_page() const
{
    return json::integer(_zhuji(), "page_points", 10);
}

// Judges the last study by the points it brought. The record is found by id; if it is not in the
// list, the study stays pending for a later render.
void gongfa_page::_detect_epiphany(const QJsonArray& gongfa)
{
    if (!_pending_study) {
        return;
    }
    for (const QJsonValue& entry : gongfa) {
        const QJsonObject record = entry.toObject();
        if (json::text(record, "id") != _pending_study->id) {
            continue;
        }
        const qint64 points = json::integer(record, "points");
        if (points == _pending_study->points) {
            // Unchanged points mean the result has not shown up yet, so the baseline is kept and
            // not reset.
            return;
        }
        const qint64 count = epiphanies(checked_number::sub(points, _pending_study->points), _pending_study->pages,
                                        _pending_study->per_page);
        // A gain that ends at the cap gives no message. Below it, a count of 2 with 10 points a
        // page reads "×2" and "+20".
        if (count > 0 && points < cap_of(record)) {
            _epiphany =
                QStringLiteral("顿悟×%1！参悟值额外 +%2")
                    .arg(QString::number(count), QString::number(checked_number::mul(count, _pending_study->per_page)));
        }
        // Reset with or without a message, so that one study is judged once and later gains are
        // not measured against an old baseline.
        _pending_study.reset();
        return;
    }
}

void gongfa_page::_render()
{
    const QJsonObject zhuji = _zhuji();
    const bool unlocked = _unlocked();
    const QJsonArray gongfa = listed(zhuji);
    // Must run before the detail card is drawn, which shows the message this may set.
    _detect_epiphany(gongfa);
    // The notice does not end the render: a locked player still sees the gongfa, and the unlocked
    // flag is handed on to the state checks of the variant and study buttons.
    if (!unlocked) {
        _locked_notice(body(), QStringLiteral("筑基后解锁功法参悟。当前尚未筑基，可先查看各功法、变式与圆满神通。"));
    }
    _render_overview(zhuji);
    if (gongfa.isEmpty()) {
        _text(body(), zhuji.isEmpty() ? QStringLiteral("正在读取功法数据…") : QStringLiteral("暂无可参悟的功法"), 20,
              QColor(MUTED))
            ->setObjectName("Empty");
        _text(body(), FOOTNOTE, 17, QColor(MUTED))->setObjectName("Footnote");
        return;
    }
    // The first gongfa is the fallback when selected is empty or no longer listed. Writing the id
    // back to selected afterwards makes the highlighted entry and the detail card agree.
    QJsonObject shown = gongfa.first().toObject();
    for (const QJsonValue& entry : gongfa) {
        if (json::text(entry.toObject(), "id") == selected) {
            shown = entry.toObject();
        }
    }
    selected = json::text(shown, "id");
    QWidget* main = zhuji_page_base::_box(body(), wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    main->setObjectName("GongfaMain");
    auto* list = new QWidget(main);
    list->setObjectName("GongfaList");
    // The layout type set here is what _render_entry looks at to place its button, so it has to be
    // in place before the entries are added.
    if (wide) {
        list->setMinimumWidth(LIST_MIN_WIDTH);
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->setAlignment(Qt::AlignTop);
    } else {
        auto* grid = new QGridLayout(list);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(8);
    }
    main->layout()->addWidget(list);
    for (const QJsonValue& entry : gongfa) {
        _render_entry(list, entry.toObject(), json::text(entry.toObject(), "id") == selected);
    }
    _render_detail(main, shown, unlocked);
    if (wide) {
        // Index 0 is the list and index 1 the detail card, which takes the spare width.
        static_cast<QBoxLayout*>(main->layout())->setStretch(1, 1);
    }
    _text(body(), FOOTNOTE, 17, QColor(MUTED))->setObjectName("Footnote");
}

void gongfa_page::_render_overview(const QJsonObject& zhuji)
{
    QWidget* card = _card(body(), true);
    card->setObjectName("Overview");
    _section_title(card, QStringLiteral("功法共鸣"), depth_icon("resonance"));
    const QJsonObject resonance = json::object(zhuji, "resonance");
    _text(card, resonance_text(resonance), 20, QColor(GOLD))->setObjectName("Resonance");
    // Without a next threshold the bar still needs a maximum above zero: a total of 9 fills 9 of
    // 12 when next is 12, and 9 of 24 when next is 0.
    const qint64 next = json::integer(resonance, "next");
    _bar(card, double(json::integer(resonance, "total")), double(next > 0 ? next : DEFAULT_BAR_TOP), QColor(GOOD))
        ->setObjectName("ResonanceBar");
    _text(card, summary_text(zhuji, _held()), 18, QColor(MUTED))->setObjectName("Summary");
    const QString place = at_library ? QStringLiteral("已在藏经阁，可直接参悟。")
                                     : QStringLiteral("参悟需在藏经阁进行，此处也可查看进度并参悟。");
    _text(card,
          QStringLiteral("顿悟：每张残页有 %1% 概率参悟值翻倍。%2")
              .arg(QString::number(json::integer(zhuji, "epiphany_rate", 8)), place),
          18, QColor(MUTED))
        ->setObjectName("PlaceHint");
}

void gongfa_page::_render_entry(QWidget* parent, const QJsonObject& gongfa, bool shown)
{
    const QString id = json::text(gongfa, "id");
    const QJsonObject definition = skill(id);
    auto* entry = new QPushButton(parent);
    entry->setObjectName("Entry_" + id);
    entry->setCheckable(true);
    entry->setChecked(shown);
    entry->setFocusPolicy(Qt::NoFocus);
    entry->setFixedHeight(ENTRY_HEIGHT);
    entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    entry->setStyleSheet(tab_style());
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);
    QWidget* picture = _image(nullptr, GameIconLibrary::texture("skills", id), ENTRY_PICTURE,
                              json::text(definition, "glyph", QStringLiteral("功")));
    picture->setParent(entry);
    row->addWidget(picture);
    auto* words = zhuji_page_base::_box(nullptr, QBoxLayout::TopToBottom, 2);
    words->setParent(entry);
    // The words lie on top of the button; letting the mouse through makes a press on them a press
    // on the entry.
    words->setAttribute(Qt::WA_TransparentForMouseEvents);
    _single(words, json::text(definition, "name", id), 19, QColor(GOLD))->setObjectName("EntryName");
    QString tier_line = tier_caption(gongfa);
    if (json::integer(gongfa, "refine") > 0) {
        tier_line += QStringLiteral(" · 精进%1").arg(json::integer(gongfa, "refine"));
    }
    _single(words, tier_line, 16, tier_colour(tier_of(gongfa)))->setObjectName("EntryTier");
    row->addWidget(words, 1);
    connect(entry, &QPushButton::clicked, this, [this, entry, id, shown] {
        // A checkable button has already toggled itself when clicked arrives. Putting the drawn
        // state back keeps the highlight tied to selected, so pressing the shown entry again does
        // not uncheck it.
        entry->setChecked(shown);
        if (shown) {
            return;
        }
        selected = id;
        // The message belongs to the gongfa that was shown until now.
        _epiphany.clear();
        _rebuild_later();
    });
    if (auto* grid = qobject_cast<QGridLayout*>(parent->layout())) {
        // The count before adding is the new entry's index: the fourth entry has index 3 and goes
        // to row 1, column 0.
        const int index = grid->count();
        grid->addWidget(entry, index / GRID_COLUMNS, index % GRID_COLUMNS);
    } else {
        parent->layout()->addWidget(entry);
    }
}

// Builds the card from top to bottom, so the order of the calls is the order on screen. Variants
// appear only when the record lists some, while the study buttons are drawn even when locked.
void gongfa_page::_render_detail(QWidget* parent, const QJsonObject& gongfa, bool unlocked)
{
    const QString id = json::text(gongfa, "id");
    const QJsonObject definition = skill(id);
    const int tier = tier_of(gongfa);
    const bool perfect = tier >= TOP_TIER;
    QWidget* card = _card(parent, perfect);
    card->setObjectName("Gongfa_" + id);
    QWidget* head = zhuji_page_base::_box(card, QBoxLayout::LeftToRight);
    _image(head, GameIconLibrary::texture("skills", id), HEAD_PICTURE,
           json::text(definition, "glyph", QStringLiteral("功")));
    QWidget* words = zhuji_page_base::_box(head, QBoxLayout::TopToBottom, 6);
    static_cast<QBoxLayout*>(head->layout())->setStretch(1, 1);
    _single(words, json::text(definition, "name", id), 26, QColor(GOLD))->setObjectName("Name");
    QWidget* chips = zhuji_page_base::_box(words, QBoxLayout::LeftToRight, 8);
    _chip(chips, tier_caption(gongfa), tier_colour(tier))->setObjectName("Tier");
    if (perfect) {
        _chip(chips,
              QStringLiteral("精进 %1/%2")
                  .arg(QString::number(json::integer(gongfa, "refine")),
                       QString::number(json::integer(gongfa, "refine_max", 10))),
              PERFECT)
            ->setObjectName("Refine");
    }
    // Takes up the free width so that the chips stay together at the left.
    static_cast<QBoxLayout*>(chips->layout())->addStretch(1);
    // The bar and the text below it come from the same result, so they cannot disagree.
    const Progress progress = progress_of(gongfa);
    _bar(card, double(progress.value), double(progress.maximum), perfect ? PERFECT : QColor(GOLD))
        ->setObjectName("Progress");
    _single(card, QStringLiteral("参悟值 ") + progress.text, 18)->setObjectName("ProgressText");
    if (!_epiphany.isEmpty()) {
        _text(card, _epiphany, 19, PERFECT)->setObjectName("Epiphany");
    }
    _text(card, json::text(definition, "description"), 18)->setObjectName("Description");
    _render_mastery(card, gongfa);
    // The bonus is a fraction per refine layer: 0.03 with 4 layers passes 0.03 and 0.12 to percent
    // for the two figures in the text.
    const double bonus = json::number(gongfa, "refine_bonus", 0.03);
    const qint64 refine = json::integer(gongfa, "refine");
    _text(card,
          QStringLiteral("精进：圆满后继续参悟，每 %1 参悟值精进一层，功法伤害 / 治疗 +%2%（当前 +%3%，最多 %4 层）。")
              .arg(QString::number(REFINE_STEP), QString::number(percent(bonus)),
                   QString::number(percent(bonus * double(refine))),
                   QString::number(json::integer(gongfa, "refine_max", 10))),
          17, QColor(MUTED))
        ->setObjectName("RefineText");
    if (!json::array(gongfa, "variants").isEmpty()) {
        _render_variants(card, gongfa, unlocked);
    }
    _render_study(card, gongfa, unlocked);
}

void gongfa_page::_render_mastery(QWidget* parent, const QJsonObject& gongfa)
{
    // A record that names no mastery uses its own id with "_m" appended; when the catalogue has no
    // such skill, the line is left out.
    const QString id = json::text(gongfa, "mastery", json::text(gongfa, "id") + QStringLiteral("_m"));
    const QJsonObject mastery = skill(id);
    if (mastery.isEmpty()) {
        return;
    }
    const QString name = json::text(mastery, "name");
    const QString description = json::text(mastery, "description");
    QLabel* line =
        tier_of(gongfa) >= TOP_TIER
            ? _text(parent, QStringLiteral("圆满神通「%1」：%2").arg(name, description), 18, QColor(GOOD))
            : _text(parent, QStringLiteral("圆满神通「%1」：圆满后解锁 · %2").arg(name, description), 18, LOCKED_GREY);
    line->setObjectName("Mastery");
}

void gongfa_page::_render_variants(QWidget* parent, const QJsonObject& gongfa, bool unlocked)
{
    QWidget* block = zhuji_page_base::_box(parent, QBoxLayout::TopToBottom, 8);
    block->setObjectName("Variants");
    _section_title(block,
                   QStringLiteral("变式 · 小成后二选一（首次免费，改换消耗残页×%1）")
                       .arg(json::integer(gongfa, "variant_switch", 5)),
                   depth_icon("variant"));
    QWidget* cards = zhuji_page_base::_box(block, wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, 8);
    const QString id = json::text(gongfa, "id");
    for (const QJsonValue& entry : json::array(gongfa, "variants")) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject variant = entry.toObject();
        const qint64 choice = json::integer(variant, "choice");
        // The highlighted card is the one whose choice equals the record's current variant.
        QWidget* card = _card(cards, choice == json::integer(gongfa, "variant"));
        card->setObjectName(QStringLiteral("Variant%1").arg(choice));
        _single(card, QStringLiteral("「%1」").arg(json::text(variant, "name")), 20, QColor(GOLD));
        _text(card, json::text(variant, "description"), 17, QColor(MUTED));
        const Action status = variant_state(gongfa, choice, unlocked, _held());
        QPushButton* pick = _button(card, status.text, status.enabled);
        pick->setObjectName(QStringLiteral("VariantPick%1").arg(choice));
        // id and choice are captured by value because the connection outlives this call. The
        // request carries the choice number in its quantity field.
        connect(pick, &QPushButton::clicked, this, [this, id, choice] {
            _request({{"kind", "gongfa_variant"}, {"id", id}, {"quantity", choice}});
        });
    }
}

// Each batch size is checked on its own, so a small batch can be open while a larger one is not.
// Every button has its status as a tooltip, but just the first refusal is written out below the
// row, which avoids a line per button.
void gongfa_page::_render_study(QWidget* parent, const QJsonObject& gongfa, bool unlocked)
{
    QWidget* row = zhuji_page_base::_box(parent, QBoxLayout::LeftToRight, 8);
    row->setObjectName("Actions");
    QString first_hint;
    for (const int batch : STUDY_BATCHES) {
        const Action status = study_state(gongfa, unlocked, _held(), batch, _per_page());
        QPushButton* button = _button(row, QStringLiteral("参悟×%1").arg(batch), status.enabled);
        button->setObjectName(QStringLiteral("Study%1").arg(batch));
        button->setToolTip(status.text);
        if (!status.enabled && first_hint.isEmpty()) {
            first_hint = status.text;
        }
        // The lambda holds a copy of the record as drawn, so the baseline _study stores is the
        // points value the player saw.
        connect(button, &QPushButton::clicked, this, [this, gongfa, batch] { _study(gongfa, batch); });
    }
    if (!first_hint.isEmpty()) {
        _text(parent, first_hint, 17, QColor(WARN))->setObjectName("StudyHint");
    }
}

// Notes the state before the request so that _detect_epiphany can compare later. A press does
// nothing while a request is pending, which also keeps an earlier baseline from being overwritten.
void gongfa_page::_study(const QJsonObject& gongfa, int batch)
{
    if (pending() || !state) {
        return;
    }
    const qint64 points = json::integer(gongfa, "points");
    // At least 1, since it divides just below.
    const qint64 per_page = std::max<qint64>(_per_page(), 1);
    // Pages needed to reach the cap, rounded up and at least 1. With a cap of 100, 85 points and
    // 10 a page this is (15 + 9) / 10 = 2.
    const qint64 needed =
        std::max<qint64>(checked_number::add(checked_number::sub(cap_of(gongfa), points), per_page - 1) / per_page, 1);
    const QString id = json::text(gongfa, "id");
    // The page count is the smallest of the batch, the need and the pages held: a batch of 5 with
    // 2 needed and 3 held is noted as 2. The request below still carries the batch of 5.
    _pending_study = PendingStudy{id, points, std::min({qint64(batch), needed, _held()}), _per_page()};
    _epiphany.clear();
    _request({{"kind", "gongfa_study"}, {"id", id}, {"quantity", batch}});
}
