/*
 * Builds a shaded cover with a centred card and turns its button clicks into signals, leaving
 * their meaning to the listener. The card sits in no layout of the cover: the resize handler works
 * out its size and place by hand, and a change of message runs the same handler. Inside the card,
 * ordinary layouts stack the message and the buttons.
 */
#include "bootstrap/full_client_prompt.h"

#include "ui/dialogs/game_dialog_content.h"
#include "ui/text/hud_font.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The selector matches the object name given to the card in the constructor, which keeps the
// border and background off the card's children.
const QString CARD_STYLE =
    QStringLiteral("#FullClientCard { background-color: #1d1915; border: 1px solid #a8874f; border-radius: %1px; }");

}  // namespace

FullClientPrompt::FullClientPrompt(QWidget* parent) : QWidget(parent)
{
    setObjectName("FullClientPrompt");
    // The shade swallows every press: the prompt closes only through its own answer.
    setAttribute(Qt::WA_NoMousePropagation);
    _card = new QWidget(this);
    _card->setObjectName("FullClientCard");
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setStyleSheet(CARD_STYLE.arg(CARD_RADIUS));
    auto* card_layout = new QVBoxLayout(_card);
    card_layout->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    _column = new QWidget(_card);
    card_layout->addWidget(_column);
    auto* column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    _message = new QLabel(_column);
    _message->setObjectName("FullClientMessage");
    // The message can carry a version name from the release record; as plain text, any markup in
    // it is shown literally.
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    _message->setAlignment(Qt::AlignCenter);
    _message->setStyleSheet(QStringLiteral("color: #eadfc6; font-size: %1px;").arg(MESSAGE_SIZE));
    hud_font::apply(_message);
    column->addWidget(_message);
    _download = _add_button("FullClientDownload", QStringLiteral("下载新版"));
    _copy = _add_button("FullClientCopy", QStringLiteral("复制下载地址"));
    _later = _add_button("FullClientLater", QStringLiteral("稍后提醒"));
    connect(_download, &QPushButton::clicked, this, &FullClientPrompt::download_clicked);
    connect(_copy, &QPushButton::clicked, this, &FullClientPrompt::copy_clicked);
    connect(_later, &QPushButton::clicked, this, &FullClientPrompt::later_clicked);
}

// Appends to the column's layout, so that layout must already exist, and the order of calls is the
// order of the buttons from top to bottom.
QPushButton* FullClientPrompt::_add_button(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, _column);
    button->setObjectName(name);
    button->setFixedHeight(BUTTON_HEIGHT);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(GameDialogContent::action_style());
    QFont font = hud_font::bold();
    font.setPixelSize(BUTTON_TEXT_SIZE);
    button->setFont(font);
    _column->layout()->addWidget(button);
    return button;
}

void FullClientPrompt::set_message(const QString& message)
{
    _message->setText(message);
    // New text may wrap to another number of lines without any resize event, so the card is
    // measured again here. The handler ignores its argument, which makes null acceptable.
    resizeEvent(nullptr);
}

QString FullClientPrompt::message() const
{
    return _message->text();
}

void FullClientPrompt::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.0F, 0.0F, 0.0F, static_cast<float>(SHADE_OPACITY)));
}

void FullClientPrompt::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    // A view 1280 wide gives the full 400 column and a 448 card; one 360 wide gives 264 and a 312
    // card, leaving 24 on each side. Below 96 the column stops at 0.
    const int column_width = std::max(0, std::min(COLUMN_WIDTH, width() - VIEW_SIDE_ROOM));
    _column->setMinimumWidth(column_width);
    const int card_width = column_width + 2 * CARD_MARGIN;
    // The wrapped label makes height depend on width; a layout with no such dependency answers -1,
    // and the size hint is used instead.
    const int card_height = _card->layout()->heightForWidth(card_width) > 0
                                ? _card->layout()->heightForWidth(card_width)
                                : _card->sizeHint().height();
    _card->setGeometry((width() - card_width) / 2, (height() - card_height) / 2, card_width, card_height);
}
