#pragma once
// AnalysticEngine: the login beacon. After each privacy consent it sends the maker's server a
// multipart form of "uuid", "app_id", "version" and "channel", in that order. Nothing is sent
// before consent, without an endpoint, or with any value empty.
#include "engine/component.h"

#include <string>
#include <string_view>

class AnalysticEngine : public qx5::Component {
public:
    QX5_COMPONENT(AnalysticEngine)

    void OnFirstFrame() override;
    void OnDestroyed() override;

    // initUUID, then the login routine.
    void handlePrivacyConfirm();
    // Fills uuid: the field, else stored "User_ID", else a new random UUID stored there.
    void initUUID();
    void SendEvent(std::string_view key, std::string_view value) { }

    std::string appId;
    std::string appVersion;
    std::string appChannel;
    std::string uuid;

    // The login endpoint ("login/" on the configuration server); empty sends nothing.
    static inline std::string URL;
    static qx5::Ref<AnalysticEngine> sInstance;

private:
    qx5::Routine PostLogin();
};
