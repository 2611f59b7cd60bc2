// The build-mode editor's controls: the title, the bottom bar with hint, kind strip and buttons.
#include "features/sect/sect_build_mode.h"

#include "core/json_helpers.h"
#include "ui/kit/ink_panel_style.h"
#include "ui/kit/plain_button_style.h"
#include "ui/text/widget_font.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SIDE_MARGIN = 12;
// The two top heights serve both as the title's fixed height and as the upper edge of the map area
// in _layout_map, so title and map stay apart only while both read the same constant.
constexpr int COMPACT_TOP = 44;
constexpr int TOP = 52;
constexpr int BAR_GAP = 8;
constexpr int BAR_PADDING = 10;
// The dynamic property that ties a strip button to its kind; _update_controls reads it back to
// decide which button is checked.
constexpr const char* KIND_PROPERTY = "sect_kind";

QString kind_style(const QColor& text)
{
    return QStringLiteral(
               "QToolButton { color: %1; background-color: #222a27; border: 1px solid #5c4a30; border-radius: 8px; }"
               "QToolButton:checked { background-color: #4a3c28; border: 2px solid #e6c67e; }"
               "QToolButton:disabled { color: #7c8078; background-color: #1b201e; }")
        .arg(text.name());
}

// Gives the second line of a strip button and, through enabled, whether it can be pressed. The
// order of the tests matters: a fixed kind stays disabled even when it stands, and a standing one
// stays enabled even when its unlock level is not met. An entry with unlock 3 that is neither
// fixed, standing nor unlocked reads "需大殿3级".
QString kind_status(const QJsonObject& base, const QJsonObject& entry, bool* enabled)
{
    const QString kind = json::text(entry, "id");
    const QJsonObject standing = sect_build_mode::building_of(base, kind);
    const qint64 level = json::integer(standing, "level", 1);
    *enabled = false;
    if (json::boolean(entry, "fixed")) {
        return standing.isEmpty() ? QStringLiteral("固定") : QStringLiteral("固定 Lv.%1").arg(level);
    }
    if (!standing.isEmpty()) {
        *enabled = true;
        return QStringLiteral("已建造 Lv.%1").arg(level);
    }
    if (!json::boolean(entry, "unlocked")) {
        return QStringLiteral("需大殿%1级").arg(json::integer(entry, "unlock"));
    }
    *enabled = true;
    return QStringLiteral("可建造");
}

}  // namespace

sect_build_mode::sect_build_mode(QWidget* parent) : QWidget(parent)
{
    setObjectName("SectBuildMode");
    // Without this attribute Qt sends the widget no touch events, and _handle_touch would have
    // nothing to work on.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

sect_build_mode::~sect_build_mode()
{
    // When the editor is destroyed while shown, the base class destructor can no longer reach this
    // class's hideEvent, so the filter is taken off here.
    if (_filtering) {
        qApp->removeEventFilter(this);
    }
}

void sect_build_mode::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The controls are built on the first show rather than in the constructor, because compact and
    // base are set between the two. Later shows reuse them.
    if (!_built) {
        _build();
    }
    if (!_filtering) {
        // The cancel keys reach the editor wherever the focus is, before the play screen's.
        qApp->installEventFilter(this);
        _filtering = true;
    }
}

void sect_build_mode::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden editor must not catch the cancel keys of other screens; the flag keeps installing
    // and removing in pairs.
    if (_filtering) {
        qApp->removeEventFilter(this);
        _filtering = false;
    }
}

void sect_build_mode::_build()
{
    // Set before the controls exist because the refresh at the end of this method returns early
    // while the flag is false, which would leave the title and the strip empty.
    _built = true;
    QVBoxLayout* layout = ink_panel_style::column(this, 0);
    _title = new QLabel(this);
    _title->setObjectName("BuildTitle");
    _title->setTextFormat(Qt::PlainText);
    _title->setFixedHeight(compact ? COMPACT_TOP : TOP);
    _title->setContentsMargins(SIDE_MARGIN, 0, SIDE_MARGIN, 0);
    // Presses on the title go through to the editor, which handles them like any other press
    // outside the map.
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    _title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(GOLD.name()));
    set_pixel_size(_title, compact ? 20 : 24);
    layout->addWidget(_title);
    layout->addStretch(1);
    layout->addWidget(_build_bar());
    refresh(base);
}

QWidget* sect_build_mode::_build_bar()
{
    _bar = new QFrame(this);
    _bar->setObjectName("BuildBar");
    _bar->setStyleSheet(
        QStringLiteral("QFrame#BuildBar { background-color: #161b1a; border: none;"
                       " border-top: 1px solid rgba(230, 198, 126, 71); }"));
    // The map's lower edge follows the bar, whose height changes when the hint wraps to more
    // lines; eventFilter hears of that through this filter.
    _bar->installEventFilter(this);
    auto* column = new QVBoxLayout(_bar);
    column->setContentsMargins(BAR_PADDING, BAR_PADDING, BAR_PADDING, BAR_PADDING);
    column->setSpacing(BAR_GAP);
    _hint = new QLabel(_bar);
    _hint->setObjectName("BuildHint");
    _hint->setTextFormat(Qt::PlainText);
    _hint->setWordWrap(true);
    set_pixel_size(_hint, compact ? 16 : 18);
    column->addWidget(_hint);

    auto* scroll = new QScrollArea(_bar);
    scroll->setObjectName("KindScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, #KindStrip { background: transparent; }"
                       " QScrollBar:horizontal { height: 6px; background: transparent; }"
                       " QScrollBar::handle:horizontal { background: #5c4a30; border-radius: 3px; }"
                       " QScrollBar::add-line, QScrollBar::sub-line { width: 0; }"));
    // Created without a parent because setWidget below takes ownership. The row layout has to be
    // in place before _rebuild_kinds runs, since that method fetches it from the strip.
    _strip = new QWidget;
    _strip->setObjectName("KindStrip");
    ink_panel_style::row(_strip, BAR_GAP);
    scroll->setWidget(_strip);
    // The first number is the button height from _kind_button; the extra 8 pixels leave room for
    // the 6 pixel scroll bar, so the compact strip is 84 + 8 = 92 high.
    scroll->setFixedHeight((compact ? 84 : 100) + 8);
    column->addWidget(scroll);

    auto* buttons = new QWidget(_bar);
    ink_panel_style::row(buttons, BAR_GAP);
    _clear = _bar_button(QStringLiteral("取消选择"), buttons);
    _clear->setObjectName("ClearSelection");
    connect(_clear, &QPushButton::clicked, this, &sect_build_mode::clear_selection);
    _confirm = _bar_button(QStringLiteral("确认摆放"), buttons);
    _confirm->setObjectName("ConfirmPlacement");
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm_placement(); });
    _exit = _bar_button(QStringLiteral("退出建筑模式"), buttons);
    _exit->setObjectName("ExitBuildMode");
    connect(_exit, &QPushButton::clicked, this, &sect_build_mode::close_editor);
    column->addWidget(buttons);
    return _bar;
}

QPushButton* sect_build_mode::_bar_button(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(plain_button_style::face() + plain_button_style::glow() + plain_button_style::disabled());
    button->setFixedHeight(compact ? 46 : 56);
    // Ignoring the width hint lets the layout share out the row without regard to caption length,
    // so the long exit caption does not squeeze the others.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    set_pixel_size(button, compact ? 18 : 20);
    // The parent must already have its layout, which is why _build_bar calls row on it before
    // asking for the first button.
    parent->layout()->addWidget(button);
    return button;
}

QList<QToolButton*> sect_build_mode::kind_buttons() const
{
    // Only direct children count, and the list is empty until the bar has been built.
    return _strip != nullptr ? _strip->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly) : QList<QToolButton*>();
}

void sect_build_mode::_rebuild_kinds()
{
    for (QToolButton* button : kind_buttons()) {
        // Deleted at once, not later: buttons waiting for deletion would still be children of the
        // strip and kind_buttons would return them beside the new ones. For the same reason a
        // button's own click handler must not lead to a refresh.
        delete button;
    }
    auto* layout = static_cast<QHBoxLayout*>(_strip->layout());
    // Deleting a widget also removes its layout item, so what is left is the stretch of the last
    // round. takeAt hands the item over to the caller; left in place, the stretches would pile up
    // with every refresh.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item;
    }
    for (const QJsonValue& value : json::array(base, "catalog")) {
        if (value.isObject()) {
            layout->addWidget(_kind_button(value.toObject()));
        }
    }
    layout->addStretch(1);
}

QToolButton* sect_build_mode::_kind_button(const QJsonObject& entry)
{
    const QString kind = json::text(entry, "id");
    bool enabled = false;
    const QString status = kind_status(base, entry, &enabled);
    const QString name = json::text(entry, "name");
    auto* button = new QToolButton(_strip);
    button->setObjectName(QStringLiteral("Kind_%1").arg(kind));
    button->setProperty(KIND_PROPERTY, kind);
    // A kind without a name shows its id, so the button never has an empty first line unless the
    // id is empty too.
    button->setText((name.isEmpty() ? kind : name) + QLatin1Char('\n') + status);
    button->setToolTip(json::text(entry, "description"));
    button->setCheckable(true);
    button->setEnabled(enabled);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(compact ? QSize(132, 84) : QSize(150, 100));
    set_pixel_size(button, compact ? 15 : 17);
    const QPixmap picture = building_texture(kind);
    // Without a picture the kind is told apart by its text colour, a lightened form of its map
    // colour; with one, all kinds share the same text colour.
    if (picture.isNull()) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setStyleSheet(kind_style(kind_color(kind).lighter(145)));
    } else {
        const int side = compact ? 40 : 48;
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(QIcon(picture));
        // The icon keeps the picture's proportions inside a square: a 96 by 64 picture with side
        // 48 gets an icon of 48 by 32.
        button->setIconSize(picture.size().scaled(side, side, Qt::KeepAspectRatio));
        button->setStyleSheet(kind_style(QColor(0xea, 0xdf, 0xc6)));
    }
    connect(button, &QToolButton::clicked, this, [this, kind] { _press_kind(kind); });
    return button;
}

// Pressing the selected kind again drops the selection.
void sect_build_mode::_press_kind(const QString& kind)
{
    if (kind == _selected) {
        clear_selection();
    } else {
        select(kind);
    }
    // A checkable button has already toggled itself by the time this runs. When select refuses, as
    // it does silently during a placement, this call puts the check marks back in line with
    // _selected.
    _update_controls();
}

void sect_build_mode::refresh(const QJsonObject& new_base)
{
    base = new_base;
    // The new record may have removed, fixed or locked the selected kind. During a running
    // placement clear_selection does nothing, so the selection stays until the placement ends.
    if (!_selected.isEmpty() && !_selectable(_selected)) {
        clear_selection();
    }
    if (!_built) {
        return;
    }
    _title->setText(QStringLiteral("建筑模式 · %1").arg(json::text(base, "template_name", QStringLiteral("宗门驻地"))));
    // The new buttons start unchecked, so _update_controls has to come after this. The redraw at
    // the end is needed as well, because _layout_map redraws only when the rectangle changes, not
    // when the buildings do.
    _rebuild_kinds();
    _layout_map();
    _update_controls();
    _redraw();
}

void sect_build_mode::show_message(const QString& text, bool ok)
{
    _set_message(text, ok);
    if (_placing) {
        // Tells confirm_placement that the caller has explained the outcome, so that it does not
        // replace this text with its general one.
        _message_handed = true;
    }
    _update_controls();
}

void sect_build_mode::_set_message(const QString& text, bool ok)
{
    _message = text;
    _message_ok = ok;
}

// Derives the hint, the buttons and the check marks from the current state, so it has to be called
// after each change to the selection, ghost, message or placing flag. The hint shows the first
// case that applies: a placement error therefore hides a message, and a message hides the advice
// on dragging.
void sect_build_mode::_update_controls()
{
    if (!_built) {
        return;
    }
    QString hint;
    QColor colour = MUTED;
    const QString name = display_name(base, _selected);
    const QString error = current_error();
    if (_placing) {
        hint = QStringLiteral("正在摆放…");
    } else if (!_selected.isEmpty() && !error.isEmpty()) {
        // Both texts go in with one call, so a "%1" or "%2" inside the name is not taken for a
        // place marker.
        hint = QStringLiteral("%1：%2").arg(name, error);
        colour = INVALID;
    } else if (!_message.isEmpty()) {
        hint = _message;
        colour = _message_ok ? VALID : INVALID;
    } else if (!_selected.isEmpty() && _unmoved()) {
        hint = QStringLiteral("%1：拖动到新位置后点“确认摆放”").arg(name);
    } else if (!_selected.isEmpty()) {
        hint = QStringLiteral("%1：可以摆放在这里，点“确认摆放”生效").arg(name);
        colour = VALID;
    } else {
        hint = QStringLiteral("在下方选择建筑后拖动摆放；点地图上已建的建筑可以移动它（门前一行需留作通道）");
    }
    _hint->setText(hint);
    _hint->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    // A building still on its own cell has no error but also nothing to send, so it needs its own
    // test here.
    _confirm->setEnabled(!_placing && !_selected.isEmpty() && error.isEmpty() && !_unmoved());
    _clear->setEnabled(!_placing && !_selected.isEmpty());
    for (QToolButton* button : kind_buttons()) {
        const QSignalBlocker quiet(button);
        button->setChecked(button->property(KIND_PROPERTY).toString() == _selected && !_selected.isEmpty());
    }
}

// The map area lies between the title and the bar; its square cells fit the whole grid.
void sect_build_mode::_layout_map()
{
    if (!_built) {
        return;
    }
    const Grid grid = grid_of(base);
    const int top = compact ? COMPACT_TOP : TOP;
    // Until the layout has placed the bar its geometry says nothing; its move lays out again.
    const int bar_top = _bar->geometry().top() > 0 ? _bar->geometry().top() : height();
    const QRectF area(SIDE_MARGIN, top, std::max(1, width() - 2 * SIDE_MARGIN), std::max(1, bar_top - BAR_GAP - top));
    // The tighter direction sets the cell size. With a width of 1280, the bar at 600 and 40 by 30
    // cells in the normal layout, the area is 1256 by 540, the side is min(31.4, 18) = 18 and the
    // map is 720 by 540, centred at x 280, y 52.
    const double side = std::min(area.width() / grid.cols, area.height() / grid.rows);
    const QSizeF size(side * grid.cols, side * grid.rows);
    const QRect rect = QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect();
    if (rect != _map_rect) {
        _map_rect = rect;
        _redraw();
    }
}

void sect_build_mode::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layout_map();
}

bool sect_build_mode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _bar && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        _layout_map();
        return false;
    }
    // This filter sees the events of the whole application. The widget test must come before the
    // cast, and the window test leaves keys in other windows alone.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isVisible() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Back) {
            close_editor();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void sect_build_mode::close_editor()
{
    // The flag is set before the signal goes out, so a listener that calls back into this method
    // does not raise it a second time.
    if (!std::exchange(_closing, true)) {
        Q_EMIT closed();
    }
}
