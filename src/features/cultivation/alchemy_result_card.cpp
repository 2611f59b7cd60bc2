/*
 * Shows the outcome of a brew as a card laid over its parent: a title, a few result lines and a
 * button. It starts hidden; show_result() replaces the texts and brings it to the front, and
 * pressing the button only emits accepted, so hiding the card is left to the receiver. place()
 * sets the geometry by hand from the current contents, so it has to run again when new lines
 * change the height.
 */
#include "features/cultivation/alchemy_result_card.h"

#include "core/json_helpers.h"
#include "features/cultivation/alchemy_colours.h"
#include "features/cultivation/alchemy_recipe_texts.h"
#include "features/cultivation/realm_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

alchemy_result_card::alchemy_result_card(QWidget* stage) : QFrame(stage)
{
    setObjectName("ResultCard");
    setStyleSheet(
        QStringLiteral("#ResultCard { background-color: rgba(20, 24, 20, 240); border: 2px solid #e8c872;"
                       " border-radius: 14px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    _title = realm_panel::text_label(26, this, QColor("#ffd76a"));
    _title->setObjectName("ResultTitle");
    _title->setWordWrap(false);
    _title->setAlignment(Qt::AlignCenter);
    column->addWidget(_title);
    _body = new QWidget(this);
    _body_layout = new QVBoxLayout(_body);
    _body_layout->setContentsMargins(0, 0, 0, 0);
    _body_layout->setSpacing(4);
    column->addWidget(_body);
    _accept = new QPushButton(QStringLiteral("收下"), this);
    _accept->setObjectName("AcceptResult");
    _accept->setFocusPolicy(Qt::NoFocus);
    _accept->setMinimumHeight(56);
    QFont font = _accept->font();
    font.setPixelSize(20);
    _accept->setFont(font);
    realm_panel::_style_primary(_accept);
    connect(_accept, &QPushButton::clicked, this, &alchemy_result_card::accepted);
    column->addWidget(_accept);
    // An explicit hide keeps the card from appearing together with its parent when that is shown.
    hide();
}

// A count of 0 or less is a failed brew and names no product. Otherwise quality 上品, product 培元丹
// and count 3 give 上品 · 培元丹×3.
QString alchemy_result_card::title_for(const QJsonObject& result)
{
    const qint64 count = json::integer(result, "count");
    if (count <= 0) {
        return QStringLiteral("成了废丹，材料已消耗");
    }
    return QStringLiteral("%1×%2").arg(
        alchemy_recipe_texts::product_label(json::text(result, "quality_name"), json::text(result, "product_name")),
        QString::number(count));
}

// The bonus line needs a successful brew, the experience line is always there, and the promotion
// line appears only when the result carries a title. A count of 3 with 1 extra, 20 experience and
// no title gives two lines.
QStringList alchemy_result_card::lines_for(const QJsonObject& result)
{
    QStringList out;
    if (json::integer(result, "count") > 0 && json::integer(result, "extra") > 0) {
        out << QStringLiteral("+%1 颗（凝丹加成）").arg(json::integer(result, "extra"));
    }
    out << QStringLiteral("丹师经验 +%1").arg(json::integer(result, "xp"));
    const QString title = json::text(result, "title");
    if (!title.isEmpty()) {
        out << QStringLiteral("晋升%1").arg(title);
    }
    return out;
}

void alchemy_result_card::show_result(const QJsonObject& result)
{
    _title->setText(title_for(result));
    // Deleted at once, not later, so that lines() finds only the new labels. The search is limited
    // to the body's direct children, which leaves the title alone.
    qDeleteAll(_body->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    for (const QString& text : lines_for(result)) {
        QLabel* line = realm_panel::text_label(18, _body, alchemy_colours::LIGHT);
        line->setObjectName("ResultLine");
        line->setWordWrap(false);
        line->setAlignment(Qt::AlignCenter);
        line->setText(text);
        _body_layout->addWidget(line);
    }
    show();
    raise();
}

// The card takes the stage's width less 24, held between 200 and 400: a stage 360 wide gives 336
// with left at 12, and one 1000 wide gives 400.
void alchemy_result_card::place(QSize stage, double product_centre_y)
{
    const int card_width = std::clamp(stage.width() - 24, 200, 400);
    // heightForWidth() returns -1 when nothing in the layout depends on width; the layout's
    // minimum height then decides.
    const int card_height = std::max(layout()->minimumSize().height(), heightForWidth(card_width));
    const int left = static_cast<int>(std::round((stage.width() - card_width) / 2.0));
    // Centred on the product but kept 4 pixels inside the stage. On a stage 600 high, a card of
    // 200 centred at 90 would start at -10 and is moved to 4. The inner max keeps the upper bound
    // from falling below 4 when the card is taller than the stage, as std::clamp needs ordered
    // bounds.
    const int top = std::clamp(static_cast<int>(std::round(product_centre_y - card_height / 2.0)), 4,
                               std::max(4, stage.height() - card_height - 4));
    setGeometry(left, top, card_width, card_height);
}

QString alchemy_result_card::title() const
{
    return _title->text();
}

// Read back from the labels themselves, in the order show_result() made them.
QStringList alchemy_result_card::lines() const
{
    QStringList out;
    for (const QLabel* line : _body->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        out << line->text();
    }
    return out;
}
