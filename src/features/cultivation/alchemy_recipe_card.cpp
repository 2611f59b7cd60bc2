/*
 * Builds a framed card once and then refills it from finished texts. The constructor makes the
 * scrolling body first, then the batch row and hint below it; after that apply() writes texts,
 * visibility and enabled states into the same widgets and rebuilds the need labels when their
 * number changes. Presses leave as signals, and the card changes nothing of its own on them. An
 * event filter on the body and the hint follows layout changes: the body's texts set the scroll
 * area's minimum height, and the hint is cut to its width from the full text kept in _hint_text.
 */
#include "features/cultivation/alchemy_recipe_card.h"

#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/alchemy_recipe_texts.h"
#include "features/cultivation/realm_panel.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/game_menu_item_slot.h"
#include "ui/kit/plain_button_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* line(QWidget* parent, const QString& name, int size, const QColor& value)
{
    QLabel* label = realm_panel::text_label(size, parent, value);
    label->setObjectName(name);
    return label;
}

// An empty text hides the label, so the column gives it no room, and a later text brings it back.
// shown_texts() reads this hidden state to tell which labels count.
void set_text(QLabel* label, const QString& text)
{
    if (label->text() != text) {
        label->setText(text);
    }
    label->setVisible(!text.isEmpty());
}

QPushButton* step_button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(64, 56);
    QFont font = button->font();
    font.setPixelSize(24);
    button->setFont(font);
    // The disabled rule is added to the shared face, so it changes a greyed button and leaves the
    // enabled look to the face.
    button->setStyleSheet(plain_button_style::face() +
                          QStringLiteral("QPushButton:disabled { color: #77746c; border-color: #55524a; }"));
    return button;
}

}  // namespace

alchemy_recipe_card::alchemy_recipe_card(QWidget* parent) : QFrame(parent)
{
    setObjectName("RecipeCard");
    setStyleSheet(
        QStringLiteral("#RecipeCard { background-color: rgba(22, 30, 27, 235); border: 1px solid #3c4a43;"
                       " border-radius: 10px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    // Made without a parent: setWidget() below hands it to the scroll area, which owns and deletes
    // it from then on.
    auto* body = new QWidget;
    body->setObjectName("RecipeBody");
    _build_body(body);
    _body = body;
    auto* scroll = new QScrollArea(this);
    _scroll = scroll;
    scroll->setObjectName("RecipeScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The body must have its layout by now, as QScrollArea expects a layout to be set before the
    // widget is given to it.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The texts ask their own height, so that no line is cut at the scroll's edge.
    body->installEventFilter(this);
    // Runs last because it appends to the column made above: the scroll area is already in it, so
    // the buttons and hint land below and do not scroll.
    _build_actions();
}

void alchemy_recipe_card::_build_body(QWidget* body)
{
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    _header_title = line(body, "HeaderTitle", 16, realm_panel::GOLD);
    _header_info = line(body, "HeaderInfo", 16, QColor("#c8c8c0"));
    _header_info->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(_header_title, 1);
    header->addWidget(_header_info, 1);
    column->addLayout(header);
    auto* product_row = new QHBoxLayout;
    product_row->setSpacing(12);
    _product = new GameMenuItemSlot(body);
    _product->setObjectName("ProductSlot");
    _product->set_minimum_side(PRODUCT_SIDE);
    _product->set_show_stack_count(false);
    _product->setCheckable(false);
    _product->setFixedSize(PRODUCT_SIDE, PRODUCT_SIDE);
    connect(_product, &QPushButton::clicked, this, &alchemy_recipe_card::product_pressed);
    product_row->addWidget(_product, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    _title = line(body, "RecipeTitle", 22, realm_panel::GOLD);
    _facts = line(body, "RecipeFacts", 16, realm_panel::MUTED);
    _quality = line(body, "RecipeQuality", 16, alchemy_colours::LIGHT);
    titles->addWidget(_title);
    titles->addWidget(_facts);
    titles->addWidget(_quality);
    product_row->addLayout(titles, 1);
    column->addLayout(product_row);
    _yield = line(body, "RecipeYield", 16, alchemy_colours::LIGHT);
    _rules = line(body, "RecipeRules", 15, realm_panel::MUTED);
    _needs_box = new QWidget(body);
    _needs_box->setObjectName("RecipeNeeds");
    // The layout is not kept in a member; _set_needs() reaches it through _needs_box->layout().
    new flow_layout(_needs_box, 8);
    _last = line(body, "LastBrew", 15, realm_panel::MUTED);
    column->addWidget(_yield);
    column->addWidget(_rules);
    column->addWidget(_needs_box);
    column->addWidget(_last);
    // Takes the spare height when the body is taller than its texts, so the rows stay together at
    // the top.
    column->addStretch(1);
}

void alchemy_recipe_card::_build_actions()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    _minus = step_button(QStringLiteral("−"), "BatchMinus", this);
    _plus = step_button(QStringLiteral("+"), "BatchPlus", this);
    _batch = line(this, "BatchLabel", 18, alchemy_colours::LIGHT);
    _batch->setWordWrap(false);
    _batch->setAlignment(Qt::AlignCenter);
    _batch->setMinimumWidth(90);
    _start = new QPushButton(QStringLiteral("开炉"), this);
    _start->setObjectName("StartButton");
    _start->setFocusPolicy(Qt::NoFocus);
    _start->setMinimumHeight(56);
    // The caption's length is ignored for the width, so a long product name cannot widen the card;
    // the stretch given below lets the button take what the batch controls leave.
    _start->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont font = _start->font();
    font.setPixelSize(20);
    _start->setFont(font);
    realm_panel::_style_primary(_start);
    row->addWidget(_minus);
    row->addWidget(_batch);
    row->addWidget(_plus);
    row->addWidget(_start, 1);
    // layout() returns a plain QLayout, which has no addLayout(). The cast holds because the
    // constructor installs a QVBoxLayout before calling this method.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    _hint = line(this, "StartHint", 16, realm_panel::LACKING);
    _hint->setWordWrap(false);
    _hint->setAlignment(Qt::AlignCenter);
    // The fixed height keeps the row's place when the hint is empty. Ignoring the text's width
    // matters for eliding: the label's width comes from the card alone, so cutting the text cannot
    // change the width it was cut to.
    _hint->setFixedHeight(HINT_HEIGHT);
    _hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _hint->installEventFilter(this);
    layout()->addWidget(_hint);
    // Only the step goes out. The batch label keeps its old number until apply() is called with
    // new texts.
    connect(_minus, &QPushButton::clicked, this, [this] { Q_EMIT batch_stepped(-1); });
    connect(_plus, &QPushButton::clicked, this, [this] { Q_EMIT batch_stepped(1); });
    connect(_start, &QPushButton::clicked, this, &alchemy_recipe_card::start_pressed);
}

void alchemy_recipe_card::apply(const alchemy_recipe_texts& texts, const QJsonObject& product)
{
    set_text(_header_title, texts.header_title);
    set_text(_header_info, texts.header_info);
    // The slot needs both a recipe and a product id. Otherwise it is hidden and not refilled, so
    // it still holds the former item until the next product is applied.
    const bool show_product = texts.has_recipe && !product.value("id").toString().isEmpty();
    _product->setVisible(show_product);
    if (show_product) {
        _product->apply_item(product);
        _product->setToolTip(QStringLiteral("%1（点击查看详情）").arg(product.value("name").toString()));
    }
    set_text(_title, texts.title);
    set_text(_facts, texts.facts);
    set_text(_quality, texts.quality);
    set_text(_yield, texts.yield);
    set_text(_rules, texts.rules);
    _set_needs(texts);
    // last_line can be filled while last_visible is false, so the flag is turned into an empty
    // text, which hides the label.
    set_text(_last, texts.last_visible ? texts.last_line : QString());
    // Set directly, not through set_text(): an empty label stays visible and keeps its minimum
    // width, so the buttons beside it do not shift.
    _batch->setText(texts.batch_label);
    _minus->setEnabled(texts.minus_enabled);
    _plus->setEnabled(texts.plus_enabled);
    _start->setText(texts.start_caption);
    _start->setEnabled(texts.start_enabled);
    _set_hint(texts.hint, texts.hint_ok);
}

// Reuses the row labels while their number stays the same. Going from three needs to four deletes
// all three and makes four new ones; without a recipe the count is 0, so the labels go and the box
// is hidden.
void alchemy_recipe_card::_set_needs(const alchemy_recipe_texts& texts)
{
    const qsizetype count = texts.has_recipe ? texts.needs.size() : 0;
    if (count != _need_labels.size()) {
        // Deleting a label also takes it out of the box and its layout. The list is cleared at
        // once, so no dangling pointer is left for the loops here or in shown_texts().
        qDeleteAll(_need_labels);
        _need_labels.clear();
        for (qsizetype index = 0; index < count; ++index) {
            QLabel* label = line(_needs_box, "NeedRow", 16, realm_panel::ENOUGH);
            label->setWordWrap(false);
            _needs_box->layout()->addWidget(label);
            _need_labels.append(label);
        }
    }
    // Written on each call even when no label was made, since a list of equal length may belong to
    // another recipe or other holdings.
    for (qsizetype index = 0; index < count; ++index) {
        _need_labels[index]->setText(texts.needs[index].text);
        alchemy_colours::set_text_colour(_need_labels[index],
                                         texts.needs[index].enough ? realm_panel::ENOUGH : realm_panel::LACKING);
    }
    _needs_box->setVisible(count > 0);
}

void alchemy_recipe_card::_set_hint(const QString& text, bool ok)
{
    _hint_text = text;
    _hint->setToolTip(text);
    const int kind = ok ? 1 : 0;
    // _hint_kind starts at -1, which matches neither 0 nor 1, so the first call always sets the
    // colour. Later calls set it only when the hint turns from refusal to plain or back.
    if (kind != _hint_kind) {
        _hint_kind = kind;
        alchemy_colours::set_text_colour(_hint, ok ? realm_panel::MUTED : realm_panel::LACKING);
    }
    _elide_hint();
}

void alchemy_recipe_card::_elide_hint()
{
    // Cuts from _hint_text, not from the label's own text, so words lost at a narrow width return
    // when the label widens.
    _hint->setText(_hint->fontMetrics().elidedText(_hint_text, Qt::ElideRight, std::max(0, _hint->width())));
}

bool alchemy_recipe_card::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _hint && event->type() == QEvent::Resize) {
        _elide_hint();
    }
    // A LayoutRequest comes when a child's text or visibility changes the layout, a Resize when a
    // new width may wrap the lines differently; both can change the height needed.
    if (watched == _body && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        _fit_body();
    }
    // The base result is passed on, so the watched widget still gets its event.
    return QFrame::eventFilter(watched, event);
}

void alchemy_recipe_card::_fit_body()
{
    // The viewport's width is used, not the scroll area's, because a vertical scroll bar takes its
    // share before the lines wrap.
    const int width = _scroll->viewport()->width();
    QLayout* layout = _body->layout();
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    // Texts needing 240 pixels set a minimum of 240; texts needing 500 set 360 and the rest is
    // reached by scrolling.
    const int height = std::min(needed, MOST_BODY_HEIGHT);
    // A new minimum lays out the card again and may resize the body, which leads back here; the
    // second pass finds the same height and stops.
    if (_scroll->minimumHeight() != height) {
        _scroll->setMinimumHeight(height);
    }
}

QStringList alchemy_recipe_card::shown_texts() const
{
    QStringList out;
    for (const QLabel* label : {_header_title, _header_info, _title, _facts, _quality, _yield, _rules}) {
        // isHidden() tells whether the label itself was hidden, so the texts are also reported
        // while the card or its parent is not on screen.
        if (!label->isHidden() && !label->text().isEmpty()) {
            out << label->text();
        }
    }
    if (!_needs_box->isHidden()) {
        for (const QLabel* label : _need_labels) {
            out << label->text();
        }
    }
    // The hint is given in full, not as elided on the label. Both entries are added even when
    // empty.
    out << _batch->text() << _hint_text;
    if (!_last->isHidden() && !_last->text().isEmpty()) {
        out << _last->text();
    }
    return out;
}
