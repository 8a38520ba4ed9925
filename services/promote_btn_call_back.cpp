#include "promote_btn_call_back.h"

#include "promote_engine.h"

void PromoteBtnCallBack::OnPromoteImageClick()
{
    if (PromoteEngine::sInstance)
        PromoteEngine::sInstance->openAppStoreUrl();
}
