/*
 * Shows the sect screen as one of two views, one for players outside a sect and a tabbed one for
 * members, chosen from _detail and in_sect(). The widgets are built once, on the first show; after
 * that _render() switches the views and refills only the open tab. Rendering before the build does
 * nothing, so _build() ends with a render to catch up with data that came earlier. Activation
 * reloads the data, and configure() ties social messages to the current player state.
 */
#include "features/sect/sect_page.h"

#include "client/state/game_player_state.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/cultivation/cultivation_page.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_panel_style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int LANDSCAPE_MARGIN = 18;
constexpr int PORTRAIT_MARGIN = 14;
constexpr int COLUMN_SPACING = 10;
constexpr int RETRY_WIDTH = 140;
constexpr int REFRESH_WIDTH = 64;
constexpr int STATUS_SIZE = 18;

}  // namespace

sect_page::sect_page(QWidget* parent) : GameMenuPage(parent), _timers(this)
{
    setObjectName("SectPage");
    // A QWidget subclass does not paint a style sheet background without this attribute. The id
    // selector below keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SectPage { background-color: #141a17; }"));
    set_return_page(QStringLiteral("character"));
}

// The dialog and the editor stand over the screen, not inside the page: they go with it.
sect_page::~sect_page()
{
    // If the screen has already destroyed these, the guarded pointers are null, and deleting null
    // does nothing.
    delete _build_mode.data();
    delete _dialog.data();
}

QStringList sect_page::snapshot_fields() const
{
    return {QStringLiteral("coins"), QStringLiteral("spirit"), QStringLiteral("cultivation")};
}

void sect_page::configure(std::shared_ptr<GamePlayerState> state)
{
    // Compared before the call below, which moves the argument away and replaces the state it is
    // compared with.
    const bool changed = state != this->state();
    GameMenuPage::configure(std::move(state));
    if (changed) {
        // Messages of the former state must no longer reach this page. When the same state is
        // configured again the connection is left alone, so a message is not handled twice.
        disconnect(_social_connection);
        if (this->state()) {
            _social_connection =
                connect(this->state().get(), &GamePlayerState::social_received, this, &sect_page::_on_social);
        }
    }
}

void sect_page::activate()
{
    GameMenuPage::activate();
    reload();
    _update_clock();
}

void sect_page::deactivate()
{
    // These two stand over the screen and would stay up if only the page went away.
    close_dialog();
    close_build_mode();
    GameMenuPage::deactivate();
    _update_clock();
}

void sect_page::showEvent(QShowEvent* event)
{
    GameMenuPage::showEvent(event);
    // Later shows keep the existing widgets, since building again would add a second set to the
    // same layout.
    if (!_built) {
        _build();
    }
}

bool sect_page::_on_screen() const
{
    return isVisible() && !deactivated();
}

void sect_page::_build()
{
    // Set first, because the _render() at the end returns at once while it is false.
    _built = true;
    // Fixed at build time: the margin below follows the orientation of the first show.
    _compact = landscape_layout;
    auto* layout = ink_panel_style::column(this, COLUMN_SPACING, _compact ? LANDSCAPE_MARGIN : PORTRAIT_MARGIN);
    if (header_visible()) {
        connect(cultivation_page::build_header(this, QStringLiteral("宗门")), &QPushButton::clicked, this,
                [this] { _request_page(return_page()); });
    }
    _build_status(this);
    _outside = new QWidget(this);
    _outside->setObjectName("OutsideView");
    ink_panel_style::column(_outside, COLUMN_SPACING);
    _build_outside();
    // The outside and inside views have the same stretch, so whichever is visible fills the space
    // below the status line.
    layout->addWidget(_outside, 1);
    _build_inside(this);
    _render();
}

void sect_page::_build_status(QWidget* column)
{
    auto* row = new QWidget(column);
    row->setObjectName("StatusLine");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    _status = _text({}, STATUS_SIZE, MUTED, row);
    layout->addWidget(_status, 1);
    _status_retry = _button(QStringLiteral("重新加载"), row);
    _status_retry->setFixedWidth(RETRY_WIDTH);
    layout->addWidget(_status_retry);
    connect(_status_retry, &QPushButton::clicked, this, &sect_page::reload);
    // Hidden until _set_status() has a message, so an idle status line takes no space.
    row->hide();
    column->layout()->addWidget(row);
}

void sect_page::_build_inside(QWidget* column)
{
    _inside = new QWidget(column);
    _inside->setObjectName("InsideView");
    auto* layout = ink_panel_style::column(_inside, COLUMN_SPACING);
    auto* strip = new QWidget(_inside);
    strip->setObjectName("TabStrip");
    QHBoxLayout* strip_layout = ink_panel_style::row(strip, 6);
    _tab_group = new QButtonGroup(strip);
    _tab_group->setExclusive(true);
    for (int index = 0; index < TAB_COUNT; ++index) {
        QPushButton* button = _button(TAB_NAMES[index], strip);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("Tab%1").arg(index));
        strip_layout->addWidget(button);
        // The button's id is its tab index, which idClicked hands straight to select_tab(). That
        // signal comes from clicks and not from setChecked(), so rendering cannot select a tab
        // again.
        _tab_group->addButton(button, index);
    }
    connect(_tab_group, &QButtonGroup::idClicked, this, &sect_page::select_tab);
    QPushButton* refresh = _button(QStringLiteral("刷新"), strip);
    refresh->setObjectName("RefreshButton");
    refresh->setFixedWidth(REFRESH_WIDTH);
    strip_layout->addWidget(refresh);
    connect(refresh, &QPushButton::clicked, this, &sect_page::reload);
    layout->addWidget(strip);

    _tab_scroll = new QScrollArea(_inside);
    _tab_scroll->setObjectName("TabScroll");
    _tab_scroll->setWidgetResizable(true);
    _tab_scroll->setFrameShape(QFrame::NoFrame);
    _tab_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tab_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* holder = new QWidget;
    auto* holder_layout = ink_panel_style::column(holder, COLUMN_SPACING);
    // Sections are found by position, so PAGE_NAMES must follow the tab order and have at least
    // TAB_COUNT entries: _render_inside() indexes the list without a bounds check.
    for (const QString& name : PAGE_NAMES) {
        auto* section = new QWidget(holder);
        section->setObjectName(name);
        ink_panel_style::column(section, COLUMN_SPACING);
        holder_layout->addWidget(section);
        _sections.append(section);
    }
    // Takes up the spare height, so a short tab stays at the top and is not spread out.
    holder_layout->addStretch(1);
    _tab_scroll->setWidget(holder);
    layout->addWidget(_tab_scroll, 1);
    column->layout()->addWidget(_inside);
    // The cast relies on the page's layout being the vertical one made at the start of _build().
    static_cast<QVBoxLayout*>(column->layout())->setStretchFactor(_inside, 1);
}

QAbstractButton* sect_page::tab_button(int index) const
{
    // Null before the first show, when there is no tab group yet.
    return _tab_group != nullptr ? _tab_group->button(index) : nullptr;
}

QWidget* sect_page::tab_section(int index) const
{
    return index >= 0 && index < _sections.size() ? _sections[index] : nullptr;
}

void sect_page::_set_status(const QString& message, bool failure)
{
    if (_status == nullptr) {
        return;
    }
    _status->setText(message);
    // Hides the whole row, retry button included, when the message is empty, so a failure needs a
    // text for the retry to be seen.
    _status->parentWidget()->setVisible(!message.isEmpty());
    _status_retry->setVisible(failure);
}

void sect_page::_render()
{
    if (!_built) {
        return;
    }
    // Until a detail is held, the outside view stays hidden, so a member is not shown it while the
    // first answer is pending.
    const bool held = !_detail.isEmpty();
    _outside->setVisible(held && !in_sect());
    _inside->setVisible(in_sect());
    if (in_sect()) {
        _render_inside();
    } else if (held) {
        _render_outside();
    }
    _update_clock();
}

void sect_page::_render_inside()
{
    if (!_built || !in_sect()) {
        return;
    }
    _donation_buttons.clear();
    const int waiting = int(json::array(_detail, "applications").size());
    for (int index = 0; index < TAB_COUNT; ++index) {
        QAbstractButton* button = tab_button(index);
        // Keeps these updates from sending signals. In an exclusive group the checked button
        // ignores setChecked(false): going from tab 1 to 3, button 1 stays checked until the loop
        // reaches 3, and checking that one releases it.
        const QSignalBlocker quiet(button);
        button->setChecked(index == _tab);
        QString caption = TAB_NAMES[index];
        // Only a role that may review sees the number of open applications: 3 waiting adds " · 3",
        // and 0 adds nothing.
        if (index == TAB_MEMBERS && can_review(my_role()) && waiting > 0) {
            caption += QStringLiteral(" · %1").arg(waiting);
        }
        button->setText(caption);
    }
    for (int index = 0; index < TAB_COUNT; ++index) {
        QWidget* section = _sections[index];
        // Each section is emptied but only the open one is filled again, so a closed tab holds no
        // widgets and the open tab's widgets are replaced on every render. Pointers to them must
        // not be kept across this call.
        _clear_children(section);
        section->setVisible(index == _tab);
        if (index == _tab) {
            _build_tab(index, section);
        }
    }
}

void sect_page::_build_tab(int index, QWidget* section)
{
    if (index == TAB_INFO) {
        _render_info(section);
        return;
    }
    if (index == TAB_MEMBERS) {
        _render_members(section);
        return;
    }
    if (index == TAB_SHOP) {
        _render_shop(section);
        return;
    }
    if (index == TAB_TASKS) {
        _render_tasks(section);
        return;
    }
    if (index == TAB_BASE) {
        _render_base(section);
        return;
    }
    // Whatever index matched none of the branches above ends here, so a new tab needs its own
    // branch before this line.
    _render_logs(section);
}

void sect_page::select_tab(int index)
{
    // An index outside the range goes to the nearest tab: -1 opens the first, a too large one the
    // last.
    _tab = std::clamp(index, 0, TAB_COUNT - 1);
    _render_inside();
    // The tabs share one scroll area, so the previous tab's offset would carry over. The reset
    // runs at the end of the frame, when the page may be gone, hence the guarded pointer; it also
    // covers a call before the build.
    QPointer<QScrollArea> scroll(_tab_scroll);
    FrameClock::instance().defer_to_frame_end([scroll] {
        if (scroll) {
            scroll->verticalScrollBar()->setValue(0);
        }
    });
    Q_EMIT navigation_changed();
}

void sect_page::select_tab_named(const QString& caption)
{
    // Compared with the plain names and not the button texts, which may carry a count. An unknown
    // caption changes nothing.
    const int index = TAB_NAMES.indexOf(caption);
    if (index < 0) {
        return;
    }
    if (!_built || _detail.isEmpty() || !in_sect()) {
        // The tabs cannot be shown yet, so the wish is kept for later; a second call before then
        // replaces the first.
        _pending_tab = caption;
        return;
    }
    select_tab(index);
}
