#pragma once
// The reply of the "/v2/" routes and the "/v3/" batches: the envelope text,
// read by the callers.
#include "backend/http/APIOutput.h"

namespace tarvolen::Network {

class CheckInOutput : public APIOutput {};

}  // namespace tarvolen::Network
