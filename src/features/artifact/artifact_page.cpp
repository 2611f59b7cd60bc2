/*
 * Draws the page from the zhuji record, top to bottom: a notice while locked, the current artifact
 * as hero card and tabs, a brief card for each other artifact record, and a footnote. _projection
 * gathers the record, the stage and the held amounts, and _held_of reads those amounts back from
 * the snapshot. The open tab and _engrave_pick are view state kept on the page itself; _select_tab
 * changes them and asks for a rebuild. Action buttons turn into small intent records that go to
 * _request.
 */
#include "features/artifact/artifact_page.h"

#include "client/state/game_player_state.h"
#include "core/json_helpers.h"
#include "data/game_skill_catalog.h"
#include "features/artifact/artifact_showcase.h"
#include "ui/kit/game_icon_library.h"
#include "ui/text/elided_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int BRIEF_PICTURE = 96;
// Stretch factors of the wide layout: the hero gets about two fifths of the width and the tabs
// three fifths.
constexpr int HERO_SHARE = 2;
constexpr int TABS_SHARE = 3;
const QColor PERFECT(0xf0c879);

// A one-line label in a row asks for its text's width (up to a limit): a cut label asks for
// almost nothing on its own and would vanish beside a stretch.
QLabel* natural(QLabel* label, int limit = 420)
{
    // An elided label may be showing a shortened text, so the full one is measured instead.
    const auto* elided = qobject_cast<elided_label*>(label);
    const QString text = elided != nullptr ? elided->full_text() : label->text();
    // A text 100 wide asks for 104, while one 500 wide is held at 420 and may still be cut. The
    // width is taken from the font the label has now, so the font must be set before this call.
    label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(text) + 4, limit));
    return label;
}

// The display name beside its grade chip; centred rows start with a stretch too.
void name_row(QWidget* parent, const QJsonObject& artifact, int size, bool centred = false)
{
    QWidget* row = zhuji_page_base::_box(parent, QBoxLayout::LeftToRight, 10);
    if (centred) {
        static_cast<QBoxLayout*>(row->layout())->addStretch(1);
    }
    natural(zhuji_page_base::_single(row, artifact_page::display_name(artifact), size, QColor(zhuji_page_base::GOLD)))
        ->setObjectName("Name");
    zhuji_page_base::_chip(row, artifact_page::grade_caption(artifact), artifact_page::grade_colour(artifact))
        ->setObjectName("Grade");
    // This trailing stretch alone packs name and chip to the left; together with the leading one
    // of a centred row it holds them in the middle.
    static_cast<QBoxLayout*>(row->layout())->addStretch(1);
}

}  // namespace

artifact_page::artifact_page(QWidget* parent) : zhuji_page_base(parent) {}

// Writes an entry for each id in COST_ORDER, so a cost id has to be listed there for its amount to
// reach the page.
QJsonObject artifact_page::_held() const
{
    QJsonObject held;
    for (const QString& id : COST_ORDER) {
        // These two are read from the state's currencies, and count as 0 while there is no state;
        // the other ids are counted in the bag.
        const bool wallet = id == QLatin1String("coin") || id == QLatin1String("spirit");
        held.insert(id, wallet ? (state ? json::integer(state->currencies, id) : 0) : _bag_count(id));
    }
    return held;
}

// The open tab is not part of this value, which is why _select_tab has to ask for a rebuild
// itself.
QJsonValue artifact_page::_projection() const
{
    return QJsonObject{{"zhuji", _zhuji()}, {"stage", _stage()}, {"held", _held()}};
}

// Reads under the "held" key that _projection writes, from the snapshot and not from the live
// wallet or bag. The two methods must keep using the same key.
qint64 artifact_page::_held_of(const QString& id) const
{
    return json::integer(json::object(snapshot().toObject(), "held"), id);
}

void artifact_page::_render()
{
    const QJsonObject zhuji = _zhuji();
    // The notice does not end the drawing: the artifacts below it are still shown for a look
    // ahead.
    if (!_unlocked()) {
        _locked_notice(body(), QStringLiteral("筑基后解锁本命法宝。当前尚未筑基，可先查看法宝属性与神通。"));
    }
    const QJsonArray artifacts = json::array(zhuji, "artifacts");
    // An empty record means the data has not arrived yet, while a filled record without artifacts
    // means the profession has none. Both loops below then do nothing and the footnote still
    // follows.
    if (artifacts.isEmpty()) {
        _text(body(),
              zhuji.isEmpty() ? QStringLiteral("正在读取法宝数据…") : QStringLiteral("当前职业暂无可认主的本命法宝"),
              20, QColor(MUTED))
            ->setObjectName("Empty");
    }
    int owned = 0;
    int current = -1;
    // This pass must finish before any card is drawn, because actions_for receives the total of
    // owned artifacts, including those later in the list.
    for (int index = 0; index < artifacts.size(); ++index) {
        const QJsonObject record = artifacts.at(index).toObject();
        owned += json::boolean(record, "owned") ? 1 : 0;
        // The first artifact that is both owned and current wins. A second one flagged the same
        // way is drawn as a brief card, and a current flag without ownership is ignored.
        if (current < 0 && json::boolean(record, "owned") && json::boolean(record, "current")) {
            current = index;
        }
    }
    // With nothing current there is no main view, and index -1 matches no artifact below, so each
    // record gets a brief card.
    if (current >= 0) {
        _render_main(artifacts.at(current).toObject(), zhuji);
    }
    for (int index = 0; index < artifacts.size(); ++index) {
        if (index != current && artifacts.at(index).isObject()) {
            _render_brief(artifacts.at(index).toObject(), zhuji, owned);
        }
    }
    _text(body(),
          QStringLiteral(
              "认主后开启第6技能槽放法宝神通。温养升级、祭炼升阶、器纹加属性、器灵与觉醒同时提升属性和神通威力。"
              "星陨铁、星辰砂产自坠星秘境。"),
          17, QColor(MUTED))
        ->setObjectName("Footnote");
}

void artifact_page::_render_main(const QJsonObject& artifact, const QJsonObject& zhuji)
{
    QWidget* main = zhuji_page_base::_box(body(), wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    main->setObjectName("MainView");
    _render_hero(main, artifact);
    _render_tabs(main, artifact, zhuji);
    if (wide) {
        // The shares go by position, so the hero must be added before the tabs. In the narrow
        // layout the two are stacked and need no shares.
        auto* row = static_cast<QBoxLayout*>(main->layout());
        row->setStretch(0, HERO_SHARE);
        row->setStretch(1, TABS_SHARE);
    }
}

void artifact_page::_render_hero(QWidget* parent, const QJsonObject& artifact)
{
    QWidget* card = _card(parent, true);
    card->setObjectName("Hero");
    card->layout()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* showcase = new artifact_showcase(GameIconLibrary::texture("items", icon_id(artifact)), grade_colour(artifact),
                                           wide ? artifact_showcase::WIDE_SIDE : artifact_showcase::SIDE, card);
    card->layout()->addWidget(showcase);
    card->layout()->setAlignment(showcase, Qt::AlignHCenter);
    name_row(card, artifact, 28, true);
    // Grade 3 still shows the muted hint that awakening opens later; from grade 4 on the gold
    // caption takes its place.
    const bool treasure = json::integer(artifact, "grade") >= TREASURE_GRADE;
    QWidget* stars = zhuji_page_base::_box(card, QBoxLayout::LeftToRight, 0);
    // The stretches at both ends keep stars and caption together in the middle of the card.
    static_cast<QBoxLayout*>(stars->layout())->addStretch(1);
    natural(_single(stars,
                    stars_text(json::integer(artifact, "stars"), json::integer(artifact, "star_max", 5)) +
                        QStringLiteral("  "),
                    22, PERFECT))
        ->setObjectName("Stars");
    natural(_single(stars, treasure ? QStringLiteral("觉醒") : QStringLiteral("法宝后开启觉醒"), 22,
                    treasure ? PERFECT : QColor(MUTED)));
    static_cast<QBoxLayout*>(stars->layout())->addStretch(1);
    const qint64 level = json::integer(artifact, "level");
    const qint64 cap = json::integer(artifact, "cap");
    QLabel* level_line =
        _single(card, QStringLiteral("等级 %1 / %2").arg(QString::number(level), QString::number(cap)), 20);
    level_line->setObjectName("Level");
    _bar(card, double(level), double(cap), grade_colour(artifact))->setObjectName("LevelBar");
    QLabel* spirit_line = _text(card,
                                QStringLiteral("器灵 %1 Lv.%2 · 神通威力 ×%3")
                                    .arg(json::text(artifact, "spirit_name", QStringLiteral("未生灵智")),
                                         QString::number(json::integer(artifact, "spirit")), power_text(artifact)),
                                18, QColor(MUTED));
    spirit_line->setObjectName("SpiritLine");
    // Without any bonus the line reads 无, so the caption is not left with nothing after it.
    const QString bonus = stats_text(artifact.value("bonus"));
    QLabel* bonus_line =
        _text(card, QStringLiteral("属性加成：") + (bonus.isEmpty() ? QStringLiteral("无") : bonus), 18);
    bonus_line->setObjectName("Bonus");
    for (QLabel* line : {level_line, spirit_line, bonus_line}) {
        line->setAlignment(Qt::AlignHCenter);
    }
}

void artifact_page::_render_tabs(QWidget* parent, const QJsonObject& artifact, const QJsonObject& zhuji)
{
    QWidget* column = zhuji_page_base::_box(parent, QBoxLayout::TopToBottom, 10);
    column->setObjectName("TabColumn");
    QWidget* bar = zhuji_page_base::_box(column, QBoxLayout::LeftToRight, 6);
    bar->setObjectName("TabBar");
    const QString skill = json::text(artifact, "skill");
    for (const auto& [id, caption] : TABS) {
        // The skill tab shows the picture of this artifact's own skill; the other tabs have a
        // fixed icon by tab id.
        const QPixmap picture =
            id == QLatin1String("skill") ? GameIconLibrary::texture("skills", skill) : depth_icon(id);
        // Before C++20 a lambda may not capture a structured binding, so the id is copied into a
        // plain variable first.
        const QString tab_id = id;
        _tab_button(bar, id, caption, picture, tab == id, [this, tab_id] { _select_tab(tab_id); });
    }
    QWidget* card = _card(column, true);
    card->setObjectName("TabCard");
    if (tab == QLatin1String("engrave")) {
        _tab_engrave(card, artifact);
    } else if (tab == QLatin1String("spirit")) {
        _tab_spirit(card, artifact);
    } else if (tab == QLatin1String("awaken")) {
        _tab_awaken(card, artifact, zhuji);
    } else if (tab == QLatin1String("skill")) {
        _tab_skill(card, artifact);
    } else {
        // Also takes any tab id not matched above, so an unknown id shows the nurture tab and not
        // an empty card.
        _tab_nurture(card, artifact, zhuji);
    }
    // Beside a taller hero card the tabs keep to the top.
    static_cast<QBoxLayout*>(column->layout())->addStretch(1);
}

void artifact_page::_select_tab(const QString& id)
{
    // Pressing the open tab again changes nothing, so the current engrave pick survives.
    if (id == tab) {
        return;
    }
    tab = id;
    // Back to its starting value, so a pick made earlier does not reappear when the player returns
    // to the tab. Both fields are set before the rebuild is requested, so that it draws the new
    // choice.
    _engrave_pick = -1;
    _rebuild_later();
}

void artifact_page::_render_brief(const QJsonObject& artifact, const QJsonObject& zhuji, int owned)
{
    QWidget* card = _card(body());
    card->setObjectName("Brief_" + json::text(artifact, "id"));
    QWidget* head = zhuji_page_base::_box(card, QBoxLayout::LeftToRight);
    _image(head, GameIconLibrary::texture("items", icon_id(artifact)), BRIEF_PICTURE,
           json::text(artifact, "glyph", QStringLiteral("宝")));
    QWidget* words = zhuji_page_base::_box(head, QBoxLayout::TopToBottom, 6);
    // Index 1 is the column of words, added after the picture; it takes the spare width.
    static_cast<QBoxLayout*>(head->layout())->setStretch(1, 1);
    name_row(words, artifact, 26);
    // An owned artifact shows its level and the bonus it gives now; one not owned shows what each
    // level would add.
    const bool is_owned = json::boolean(artifact, "owned");
    if (is_owned) {
        _single(words,
                QStringLiteral("等级 %1 / %2")
                    .arg(QString::number(json::integer(artifact, "level")),
                         QString::number(json::integer(artifact, "cap"))),
                19);
        _text(words, QStringLiteral("属性加成：") + stats_text(artifact.value("bonus")), 18);
    } else {
        _single(words, QStringLiteral("未认主"), 19, QColor(MUTED));
        _text(words, QStringLiteral("每级属性：") + stats_text(artifact.value("stats")), 18);
    }
    // A skill id the catalogue does not know gives an empty record, and the whole skill line is
    // then left out.
    const QJsonObject skill = GameSkillCatalog::shared().find_skill(json::text(artifact, "skill"));
    if (!skill.isEmpty()) {
        _text(card,
              QStringLiteral("神通「%1」 · 神通等级 %2：%3")
                  .arg(json::text(skill, "name"), QString::number(json::integer(artifact, "skill_level", 1)),
                       json::text(skill, "description")),
              18, QColor(MUTED));
    }
    if (!is_owned && !json::text(artifact, "description").isEmpty()) {
        _text(card, json::text(artifact, "description"), 17, QColor(MUTED));
    }
    // The owned total from _render goes in here, so the actions can depend on the other artifacts
    // as well as on this one.
    const QList<Action> actions = actions_for(artifact, zhuji, owned);
    if (!actions.isEmpty()) {
        _render_actions(card, actions);
    }
}

void artifact_page::_render_actions(QWidget* parent, const QList<Action>& actions)
{
    QWidget* row = zhuji_page_base::_box(parent, QBoxLayout::LeftToRight, 8);
    row->setObjectName("Actions");
    QStringList warnings;
    for (const Action& action : actions) {
        // An action without a kind is a mere caption: its button stays disabled even if the action
        // says enabled, and it gets no click handler below.
        QPushButton* button = _button(row, action.text, action.enabled && !action.kind.isEmpty());
        button->setObjectName(action.kind.isEmpty() ? QStringLiteral("Caption") : action.kind);
        button->setToolTip(action.hint);
        // The reason for a disabled action is also written out under the row; the hint of an
        // enabled one stays a tooltip. Captions with a hint take part too, and two actions with
        // the same hint give two lines.
        if (!action.enabled && !action.hint.isEmpty()) {
            warnings << action.hint;
        }
        if (action.kind.isEmpty()) {
            continue;
        }
        QJsonObject intent{{"kind", action.kind}};
        // The id is added only when there is one, so an intent that needs none carries its kind
        // alone.
        if (!action.id.isEmpty()) {
            intent.insert("id", action.id);
        }
        // The intent is captured by value, because the list of actions belongs to the caller and
        // may be gone when the button is pressed.
        connect(button, &QPushButton::clicked, this, [this, intent] { _request(intent); });
    }
    for (const QString& warning : warnings) {
        _warn(parent, warning);
    }
}

void artifact_page::_warn(QWidget* parent, const QString& text)
{
    _text(parent, text, 17, QColor(WARN))->setObjectName("Warn");
}
