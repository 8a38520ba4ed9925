/*
 * Waits for the privacy confirmation, then settles the uuid and posts one login form. The uuid has
 * to be settled first, because PostLogin copies it into the form and an empty value cancels the
 * send. The routine polls the request once a frame, and the outcome is only logged.
 */
#include "analystic_engine.h"

#include "uuid_text.h"

#include "engine/http.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "shell/privacy_engine.h"

#include <array>

qx5::Ref<AnalysticEngine> AnalysticEngine::sInstance;

void AnalysticEngine::OnFirstFrame()
{
    sInstance = this;
    // The handler keeps a Ref and tests it, so a confirmation that comes after this component is
    // destroyed does nothing.
    qx5::Ref<AnalysticEngine> self(this);
    PrivacyEngine::onPrivacyConfirm.Subscribe(this, [self] {
        if (self)
            self->handlePrivacyConfirm();
    });
}

void AnalysticEngine::OnDestroyed() { PrivacyEngine::onPrivacyConfirm.Unsubscribe(this); }

void AnalysticEngine::handlePrivacyConfirm()
{
    initUUID();
    StartRoutine(PostLogin());
}

void AnalysticEngine::initUUID()
{
    if (uuid.empty())
        uuid = qx5::Settings::GetString("User_ID");
    if (uuid.empty()) {
        uuid = NewUuidText();
        qx5::Settings::SetString("User_ID", uuid);
    }
    qx5::Log::Message("uuid is " + uuid);
}

qx5::Routine AnalysticEngine::PostLogin()
{
    if (URL.empty()) {
        qx5::Log::Message("Post Login: no login endpoint set, nothing sent");
        co_return;
    }
    const std::array<qx5::FormPart, 4> form { {
        { "uuid", uuid },
        { "app_id", appId },
        { "version", appVersion },
        { "channel", appChannel },
    } };
    // One empty value drops the whole form, so the server gets four filled parts or no request.
    for (const qx5::FormPart& part : form) {
        if (part.value.empty()) {
            qx5::Log::Error("Post Login: expected a value for \"" + part.name + "\", got none; nothing sent");
            co_return;
        }
    }
    std::shared_ptr<qx5::HttpRequest> request = qx5::Http::PostForm(URL, form);
    while (!request->IsDone())
        co_await qx5::EndOfFrame {};
    if (request->Succeeded())
        qx5::Log::Message("Post Login Success");
    else
        qx5::Log::Error(request->Error());
}
