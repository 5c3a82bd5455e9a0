#pragma once

#include <vector>

#include "server/accounts/accounts.h"
#include "server/http/route.h"

namespace server {

/// The game's account protocol. A reply is one code, or a status and fields with a TAB between them. The
/// routes refer to `accounts` and `store`.
std::vector<Route> AccountRoutes(Accounts& accounts, AccountStore& store, const Clock& clock);

}  // namespace server
