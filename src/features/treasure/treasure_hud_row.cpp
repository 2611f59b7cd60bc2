/*
 * Builds one panel of the treasure HUD and turns clicks on its three buttons into signals that
 * carry the row's item. The row decides nothing about spots or digs: its owner passes the current
 * state to refresh and the dig's share to set_progress. The widgets are created once in the
 * constructor, and later calls change only their text, style, value, enabled state and visibility.
 * The getters read straight from the widgets, so they report what the row currently holds.
 */
#include "features/treasure/treasure_hud_row.h"

#include "core/checked_number.h"
#include "core/resource_fs.h"
#include "ui/kit/page_controls.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/elided_label.h"
#include "ui/text/widget_font.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <cmath>

// The three seconds in this text match treasure_hud::DIG_MS (3000); a change to one needs the
// other changed too.
const QString treasure_hud_row::DIG_TOOLTIP = QStringLiteral("原地挖掘3秒，移动会打断");

namespace {

// The width is fixed, so a long title or hint wraps and makes the row taller instead of wider.
constexpr int WIDTH = 340;
constexpr int BUTTON_HEIGHT = 40;

// The bronze button on the HUD's dark row: a paler caption, tighter corners, and a darker
// face when disabled.
const QString BUTTON_STYLE = plain_button_style::sheet({
    .caption = QStringLiteral("#ece4cf"),
    .radius = 8,
    .padding = QStringLiteral("0 10px"),
    .disabled_background = QStringLiteral("#2a241c"),
});

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    QPushButton* made =
        page_controls::button(parent, caption, {.sheet = BUTTON_STYLE, .height = BUTTON_HEIGHT, .pixel_size = 19});
    made->setObjectName(name);
    return made;
}

QString color_style(QRgb color)
{
    return QStringLiteral("color: %1; background: transparent;").arg(QColor(color).name());
}

// The icon is loaded on the first call rather than at program start, because a QPixmap needs a
// running GUI application. The result is kept, even an empty icon from a failed read, so the file
// is read once.
QIcon dig_icon()
{
    static const QIcon icon = [] {
        const QImage image = ResourceFs::instance().read_image(treasure_hud_row::DIG_ICON_PATH);
        return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    }();
    return icon;
}

}  // namespace

treasure_hud_row::treasure_hud_row(const QString& item, QWidget* parent) : QFrame(parent), _item(item)
{
    setObjectName("TreasureRow");
    setFixedWidth(WIDTH);
    // The #TreasureRow selector keeps the background and border on the frame itself. Without it
    // the rule would also reach the child widgets, and the labels would get boxes of their own.
    setStyleSheet(
        QStringLiteral("#TreasureRow { background: rgba(23, 25, 28, 215); border: 1px solid #6b5a3a;"
                       " border-radius: 10px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 8, 10);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    // The title names the spot by map and place: it wraps rather than lose its coordinates.
    _title = new QLabel(this);
    _title->setObjectName("TreasureTitle");
    _title->setTextFormat(Qt::PlainText);
    _title->setWordWrap(true);
    elided_label::ignore_text_width(_title);
    _title->setStyleSheet(color_style(GOLD));
    set_pixel_size(_title, 19);
    head->addWidget(_title, 1);
    _close = button(QStringLiteral("×"), "TreasureClose", this);
    // Overrides the shared button height: 40 - 8 gives a 32 px square.
    _close->setFixedSize(BUTTON_HEIGHT - 8, BUTTON_HEIGHT - 8);
    _close->setToolTip(QStringLiteral("隐藏面板（藏宝点保留，重新寻宝可再次显示）"));
    head->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(head);
    auto* actions = new QHBoxLayout;
    _go = button(QStringLiteral("前往"), "TreasureGo", this);
    _go->setToolTip(QStringLiteral("传送到藏宝点附近"));
    _dig = button(QStringLiteral("挖宝"), "TreasureDig", this);
    _dig->setIcon(dig_icon());
    actions->addWidget(_go);
    actions->addWidget(_dig);
    column->addLayout(actions);
    _hint = new QLabel(this);
    _hint->setObjectName("TreasureHint");
    _hint->setTextFormat(Qt::PlainText);
    _hint->setWordWrap(true);
    set_pixel_size(_hint, 16);
    // Hint and progress bar start hidden, and hidden widgets take no room in the layout, so the
    // row stays compact until refresh shows them.
    _hint->hide();
    column->addWidget(_hint);
    _progress = new QProgressBar(this);
    _progress->setObjectName("TreasureProgress");
    _progress->setRange(0, 100);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(6);
    _progress->setStyleSheet(
        QStringLiteral("QProgressBar { background: #2a2620; border: none; border-radius: 3px; }"
                       "QProgressBar::chunk { background: #f4d27a; border-radius: 3px; }"));
    _progress->hide();
    column->addWidget(_progress);
    connect(_go, &QPushButton::clicked, this, [this] { Q_EMIT go_requested(_item); });
    connect(_dig, &QPushButton::clicked, this, [this] { Q_EMIT dig_requested(_item); });
    connect(_close, &QPushButton::clicked, this, [this] { Q_EMIT dismiss_requested(_item); });
}

void treasure_hud_row::set_title(const QString& title)
{
    _title->setText(title);
}

QString treasure_hud_row::title() const
{
    return _title->text();
}
QString treasure_hud_row::hint() const
{
    return _hint->text();
}
// Asks isHidden rather than isVisible, which is also false whenever a parent is hidden. The answer
// therefore holds while the whole HUD is out of sight; progress_shown does the same.
bool treasure_hud_row::hint_shown() const
{
    return !_hint->isHidden();
}
bool treasure_hud_row::progress_shown() const
{
    return !_progress->isHidden();
}
int treasure_hud_row::progress() const
{
    return _progress->value();
}

// Idle and far from the spot, "前往" works and "挖宝" is disabled. Idle and near, both work. While
// busy both are disabled and the bar shows, whatever near says. The bar's value is not touched
// here; set_progress alone changes it.
void treasure_hud_row::refresh(bool busy, bool near, const QString& hint, bool warning)
{
    _go->setEnabled(!busy);
    _dig->setText(busy ? QStringLiteral("挖掘中…") : QStringLiteral("挖宝"));
    _dig->setEnabled(!busy && near);
    // A disabled dig button explains itself with the hint when the character is too far away.
    _dig->setToolTip(near ? DIG_TOOLTIP : hint);
    _progress->setVisible(busy);
    _hint->setText(hint);
    _hint->setStyleSheet(color_style(warning ? ORANGE : MUTED));
    _hint->setVisible(!hint.isEmpty());
}

void treasure_hud_row::set_progress(double share)
{
    // Clamping comes before scaling, so a share past the end stays in the bar's range: 0.456 gives
    // 46, and 1.2 gives 100.
    _progress->setValue(checked_number::rounded<int>(std::clamp(share, 0.0, 1.0) * 100.0));
}
