#include "native_review_request.h"

#include "engine/native_bridge.h"

void NativeReviewRequest::RequestReview()
{
    qx5::NativeBridge& bridge = qx5::NativeBridge::Current();
    bridge.CallStatic(kClass, kMethod, { bridge.CurrentActivity() });
}
