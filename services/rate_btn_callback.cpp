/*
 * Connects the rate dialog's buttons to the registered RateEngine, which owns the store URL and
 * closes the dialog.
 */
#include "rate_btn_callback.h"

#include "gated_store_link.h"

#include "rate_engine.h"

#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/url_handler.h"
#include "ui/button.h"

void RateBtnCallback::OnCreated()
{
    // Inactive buttons count too, so a dialog created hidden still gets its handlers. Roles go by
    // position in this list; buttons after the second stay unbound.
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
    // The store page leaves the game, so it waits behind the parental gate like every link.
    GatedStoreLink::Open(RateEngine::sInstance->googleUrl);
    // RateEngine::checkShowTime reads this flag and stops showing the dialog unless
    // showAgainAfterReview is set.
    qx5::Settings::SetInt("is_rated", 1);
    RateEngine::sInstance->dismissRateDlg();
}

void RateBtnCallback::OnNoBtnClick()
{
    if (RateEngine::sInstance)
        RateEngine::sInstance->dismissRateDlg();
}
