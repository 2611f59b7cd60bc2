#pragma once

#include "ui/dialogs/game_notice_dialog.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The choice dialog of an item card: one dialog on its own layer above the card's dialog
// that shows a sequence of pages (a hint, a choice, a confirmation). A page that replaces
// the one on screen waits until the press that asked for it has been handled, so the
// pressed control is never freed inside its own signal. Closing frees the layer; the object
// then stays closed.
class item_choice_dialog : public QObject {
    Q_OBJECT
public:
    static constexpr int CONTENT_GAP = 14;

    explicit item_choice_dialog(QWidget* card);
    ~item_choice_dialog() override;

    // A new page: the content (a column made by new_page) with its title at that width.
    void open(const QString& title, QWidget* content, int width);
    void close();
    bool is_open() const;
    GameNoticeDialog* dialog() const { return _dialog; }

    // An empty column with the page gap.
    static QWidget* new_page();

Q_SIGNALS:
    void closed();

private:
    void _show(const QString& title, QWidget* content, int width);
    // Frees the layer with the dialog; false when there was nothing to free.
    bool _release();

    QPointer<QWidget> _layer;
    QPointer<GameNoticeDialog> _dialog;
    quint64 _page_serial = 0;
};
