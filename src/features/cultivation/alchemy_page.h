#pragma once

#include "features/cultivation/cultivation_page.h"

class alchemy_panel;

// The menu page `alchemy`: an optional back header (back to `world` unless the host says
// otherwise) over the alchemy panel. The play screen
// hands it the brewing status of every world frame, sends its slide commands on the world
// stream and confirms its abort requests; the back action while a run is going asks for the
// abort instead of leaving.
class alchemy_page : public cultivation_page {
    Q_OBJECT
public:
    explicit alchemy_page(QWidget* parent = nullptr);

    alchemy_panel* panel() const;

    void activate() override;
    void update_brewing(const QJsonObject& alchemy, qint64 server_tick);
    bool brewing() const;
    // Leaving while a brew runs abandons it.
    bool busy() const override { return brewing(); }
    void request_close();
    // The host's world stream dropped the last command of alchemy_command_requested.
    void command_dropped();

Q_SIGNALS:
    void alchemy_command_requested(const QJsonObject& command);
    void alchemy_abort_requested();

protected:
    cultivation_panel* _make_panel() override;
    void _wire_panel() override;
    void _back() override { request_close(); }

private:
    void _show_item(const QJsonObject& item, bool owned);
};
