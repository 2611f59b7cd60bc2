#pragma once

#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class GamePlayerState;
class GameProfileApi;
class QLabel;
class QPushButton;
class QVBoxLayout;
class character_page;

// Another player's character page, read-only, in the play screen's modal dialog. It loads the
// profile through the client object, reads the large portrait on a loader thread first so
// mounting does not stall a frame, and shows the character page on a mirror player model that
// is connected to nothing. What the page opens shows in a dialog of the profile's own.
//
// Set `session` and `target_id` before it enters the screen, or `profile` to mount a known
// record without any request.
class public_profile : public QWidget, public GameDialogContentProtocol {
    Q_OBJECT
public:
    static constexpr const char* TITLE = "玩家详情";
    static constexpr const char* LOADING = "正在读取玩家资料…";
    static constexpr const char* FAILED = "读取玩家资料失败，请重试";
    static constexpr const char* GONE = "该玩家信息已失效";
    static constexpr const char* RETRY = "重新加载";
    static constexpr int DETAIL_LAYER = 95;
    static constexpr double HEIGHT_SHARE = 0.76;

    explicit public_profile(QWidget* parent = nullptr);
    ~public_profile() override;

    GameProfileApi* session = nullptr;
    QString target_id;
    QJsonObject profile;

    std::optional<int> dialog_preferred_height(QSize view) const override;
    void set_dialog_body_height(int height) override;
    std::optional<bool> dialog_input_blocked() const override;
    void dialog_dismissed() override;

    // Starts a load unless cancelled, one is running, no client object is set or the profile
    // is mounted already.
    void load_profile();
    // The portrait a profile record wears, as the character page looks it up.
    static QString portrait_path(const QJsonObject& record);

    // Read by tests and hosts.
    bool cancelled() const { return _cancelled; }
    bool loading() const { return _loading; }
    QString status_text() const;
    QPushButton* retry_button() const { return _retry; }
    character_page* page() const { return _page; }
    GamePlayerState* mirror() const { return _mirror.get(); }
    GameNoticeDialog* detail_dialog() const { return _detail; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> _load_profile();
    QCoro::Task<bool> _warm_portrait(QJsonObject record);
    bool _gone() const;
    void _build_status();
    void _show_failure(const QString& text);
    void _mount_profile();
    GameNoticeDialog* _detail_dialog();

    bool _entered = false;
    bool _cancelled = false;
    bool _loading = false;
    QVBoxLayout* _column = nullptr;
    QLabel* _status = nullptr;
    QPushButton* _retry = nullptr;
    character_page* _page = nullptr;
    std::shared_ptr<GamePlayerState> _mirror;
    QPointer<GameNoticeDialog> _detail;
};
