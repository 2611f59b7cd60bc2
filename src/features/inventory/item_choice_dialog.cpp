/*
 * Runs one dialog through a sequence of pages. open() shows the first page at once and hands a
 * later one to the frame clock, and both ways end in _show(). close() and the dialog's own closed
 * event meet in _release(), which empties both pointers; from then on open() deletes the content
 * it is given.
 */
#include "features/inventory/item_choice_dialog.h"

#include "core/frame_clock.h"
#include "features/inventory/item_sub_dialog.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/kit/ink_panel_style.h"

#include <QVBoxLayout>

item_choice_dialog::item_choice_dialog(QWidget* card) : QObject(card)
{
    const item_sub_dialog::Parts parts = item_sub_dialog::make(card);
    _layer = parts.layer;
    _dialog = parts.dialog;
    connect(_dialog, &GameNoticeDialog::closed, this, &item_choice_dialog::close);
}

item_choice_dialog::~item_choice_dialog()
{
    // No closed event from here: the card that owns this is going away itself.
    _release();
}

QWidget* item_choice_dialog::new_page()
{
    auto* page = new QWidget;
    ink_panel_style::column(page, CONTENT_GAP);
    return page;
}

bool item_choice_dialog::is_open() const
{
    return !_dialog.isNull() && _dialog->shown();
}

void item_choice_dialog::open(const QString& title, QWidget* content, int width)
{
    if (_dialog.isNull()) {
        delete content;
        return;
    }
    if (!_dialog->shown()) {
        _show(title, content, width);
        return;
    }
    // Held by the layer meanwhile, so a close before the swap frees it too.
    content->setParent(_layer);
    content->hide();
    // Only the latest request wins: when pages 4 and 5 are asked for in one frame, the callback of
    // 4 finds the serial at 5 and frees its page.
    const quint64 serial = ++_page_serial;
    QPointer<item_choice_dialog> self(this);
    QPointer<QWidget> page(content);
    FrameClock::instance().defer_to_frame_end([self, page, title, width, serial] {
        if (page.isNull()) {
            return;
        }
        if (self.isNull() || serial != self->_page_serial || !self->is_open()) {
            page->deleteLater();
            return;
        }
        self->_show(title, page.data(), width);
    });
}

void item_choice_dialog::_show(const QString& title, QWidget* content, int width)
{
    _dialog->set_preferred_width(width);
    item_sub_dialog::reveal(_layer);
    _dialog->open_content(title, content);
}

void item_choice_dialog::close()
{
    // The nested call raised by the closing dialog finds both pointers empty and gets false, so
    // closed is emitted once.
    if (_release()) {
        Q_EMIT closed();
    }
}

bool item_choice_dialog::_release()
{
    QPointer<QWidget> layer = _layer;
    QPointer<GameNoticeDialog> dialog = _dialog;
    if (layer.isNull() && dialog.isNull()) {
        return false;
    }
    // Forgotten first: closing the dialog raises its closed event, which comes back here.
    _layer.clear();
    _dialog.clear();
    // Makes a swap that is still waiting out of date.
    ++_page_serial;
    item_sub_dialog::release(layer, dialog);
    return true;
}
