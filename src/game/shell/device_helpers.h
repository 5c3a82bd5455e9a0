#pragma once

#include <string>
#include <string_view>

namespace game::Helper {

/// A request that the account server answers.
struct Endpoint {
    /// The configured server's address followed by the path.
    std::string Url() const;

    std::string_view path;
};

inline constexpr Endpoint URL_LOGIN{"/project/zentrova/login.php"};
inline constexpr Endpoint URL_REGISTER{"/project/zentrova/register.php"};
inline constexpr Endpoint URL_FORGET_PASSWORD{"/project/zentrova/forget_password.php"};
inline constexpr Endpoint URL_RESET_PASSWORD{"/project/zentrova/reset_password.php"};
inline constexpr Endpoint URL_GET_USER_DATA{"/project/zentrova/get_user_data.php"};
inline constexpr Endpoint URL_UPDATE_USER_DATA{"/project/zentrova/update_user_data.php"};
inline constexpr Endpoint URL_GET_RANK_DATA{"/project/zentrova/get_rank_data.php"};
inline constexpr Endpoint URL_SERVER_TIME{"/project/zentrova/server_time.php"};

/// False when the device has no network. It contacts no server.
bool CheckConnection();

/// Ends the application after this frame.
void Quit();

}  // namespace game::Helper
