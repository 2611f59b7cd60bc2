#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class GameMailApi;
class GameMenuItemSlot;
class GamePlayerState;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class mail_row;

// The mailbox, content of the modal dialog "邮箱": the mail under three filters in pages, one
// mail with its body and its attachments in pages, an attachment's item card, and the five
// mail intents. With a client object that has a character it reads pages from the mail
// endpoints (remote mode) and reads again when the game snapshot's revision changes; else it
// filters, sorts and pages the snapshot's `mail` section itself (local mode). The server
// decides every rule; the mailbox shows what it is given.
//
// Set `state` (and `session` for remote mode) before it enters the screen.
class mail_panel : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "邮箱";
    static constexpr const char* CARD_TITLE = "邮件附件";
    static constexpr int PAGE_SIZE = 5;
    static constexpr int ATTACHMENT_PAGE_SIZE = 24;
    static constexpr int SLOT_SIDE = 96;
    static constexpr int SLOT_SPACING = 8;
    static constexpr const char* LOADING = "正在读取邮件…";
    static constexpr const char* LOAD_FAILED = "邮件读取失败，请点击刷新重试";
    static constexpr const char* NOTHING_TO_CLEAN = "暂无可清理的已读邮件；未读邮件和未领取附件会保留。";
    static constexpr const char* NOT_FOUND = "MAIL_NOT_FOUND";

    explicit mail_panel(QWidget* parent = nullptr);
    ~mail_panel() override;

    std::shared_ptr<GamePlayerState> state;
    GameMailApi* session = nullptr;
    QString selected;
    int filter = 0;
    int page = 0;

    // Dialog content protocol.
    void set_dialog_body_height(int height) override;
    std::optional<bool> dialog_input_blocked() const override;
    // The mailbox stays open after its intents (a claim, a read, a delete) complete.
    std::optional<bool> dialog_keep_open_after_action() const override { return true; }
    void dialog_dismissed() override;

    void render();
    void _open(const QString& id, bool read);
    void _turn_attachment_page(int delta);
    void _show_attachment(const QJsonObject& item);
    void _close_attachment();
    void _load_remote();

    // The controls, for the interaction benchmark, hosts and tests.
    QPushButton* _claim = nullptr;
    QPushButton* _delete = nullptr;
    QList<QPushButton*> filter_buttons() const { return _filters; }
    QPushButton* back_button() const { return _back; }
    QPushButton* refresh_button() const { return _refresh; }
    QPushButton* previous_button() const { return _previous; }
    QPushButton* next_button() const { return _next; }
    QPushButton* attachment_previous() const { return _attachment_previous; }
    QPushButton* attachment_next() const { return _attachment_next; }
    QList<mail_row*> rows() const;
    QList<GameMenuItemSlot*> attachment_slots() const;
    bool remote() const { return _remote_enabled; }
    bool entered() const { return _entered; }
    int attachment_page() const { return _attachment_page; }
    int load_generation() const { return _load_generation; }
    QString summary_text() const;
    QString page_text() const;
    QString hint_text() const;
    QString empty_text() const;
    QString attachment_page_text() const;
    // The texts of the open mail's detail, top to bottom; empty in list mode.
    QStringList detail_texts() const;
    GameNoticeDialog* attachment_dialog() const { return _card_dialog; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _enter();
    void _build();
    QWidget* _build_filter_row();
    QWidget* _build_info_row();
    QWidget* _build_paging_row();
    QWidget* _build_action_row();
    void _clear_content();
    QJsonObject _shown_mail() const;
    QJsonArray _list() const;
    void _render_detail(const QJsonObject& mail);
    void _render_list();
    void _add_detail_attachments(const QJsonObject& mail);
    void _add_attachment_paging(int pages);
    // One row of attachment slots: the items from first up to end, exclusive.
    QWidget* _attachment_row(const QJsonArray& items, qsizetype first, qsizetype end, QWidget* parent);
    void _add(QWidget* widget);
    QLabel* _content_label(const QString& text, int size, const QString& colour);
    void _set_filter(int value);
    void _back_to_list();
    void _turn_page(int delta);
    void _refresh_pressed();
    void _claim_pressed();
    void _delete_pressed();
    void _game_changed();
    void _top();
    bool _gone() const;
    QCoro::Task<void> _run_remote_load();
    bool _store_remote(const QJsonObject& list, const QJsonObject& detail);

    bool _entered = false;
    bool _left = false;
    int _attachment_page = 0;
    QJsonArray _last_mail;
    QJsonObject _remote_page;
    QJsonObject _remote_detail;
    bool _remote_enabled = false;
    int _load_generation = 0;
    bool _remote_loading = false;
    bool _remote_again = false;
    qint64 _last_revision = -1;
    QString _pending_delete;
    int _clean_before = -1;

    QList<QPushButton*> _filters;
    QPushButton* _back = nullptr;
    QLabel* _summary = nullptr;
    QPushButton* _refresh = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _content_rows = nullptr;
    QWidget* _paging = nullptr;
    QPushButton* _previous = nullptr;
    QLabel* _page_label = nullptr;
    QPushButton* _next = nullptr;
    QLabel* _hint = nullptr;
    QLabel* _empty = nullptr;
    QLabel* _attachment_label = nullptr;
    QPushButton* _attachment_previous = nullptr;
    QPushButton* _attachment_next = nullptr;
    QList<QLabel*> _detail_labels;
    QPointer<QWidget> _card_layer;
    QPointer<GameNoticeDialog> _card_dialog;
};
