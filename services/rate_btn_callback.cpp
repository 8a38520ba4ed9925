#include "rate_btn_callback.h"

#include "rate_engine.h"

#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/url_handler.h"
#include "ui/button.h"

void RateBtnCallback::OnCreated()
{
    std::vector<qx5::Button*> buttons = Owner().GetComponentsInChildren<qx5::Button>(qx5::IncludeInactive::Yes);
    qx5::Ref<RateBtnCallback> self(this);
    if (buttons.size() > 0)
        buttons[0]->onClick.Add([self] { if (self) self->OnOkBtnClick(); });
    if (buttons.size() > 1)
        buttons[1]->onClick.Add([self] { if (self) self->OnNoBtnClick(); });
}

void RateBtnCallback::OnOkBtnClick()
{
    if (!RateEngine::sInstance)
        return;
    qx5::UrlHandler::Current().Open(RateEngine::sInstance->googleUrl);
    qx5::Settings::SetInt("is_rated", 1);
    RateEngine::sInstance->dismissRateDlg();
}

void RateBtnCallback::OnNoBtnClick()
{
    if (RateEngine::sInstance)
        RateEngine::sInstance->dismissRateDlg();
}
