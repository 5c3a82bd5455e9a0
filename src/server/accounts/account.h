#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace server {

/// The numbers are those of the requests' "index" field.
enum class Balance { BestScore, Gold, Diamonds, Trophies };
constexpr int kBalanceCount = 4;
constexpr int kHighestBalance = 999'999'999;

using AccountId = std::int64_t;

struct Account {
    AccountId id = 0;
    std::string name;
    std::string email;
    std::string passwordHash;
    std::array<int, kBalanceCount> balances{};

    int operator[](Balance balance) const { return balances.at(static_cast<std::size_t>(balance)); }
};

/// Who a request says it is from, as it was sent.
struct Credentials {
    std::string email;
    std::string password;
    std::string client;  ///< Where it came from.
};

/// The numbers are the codes of the reply.
enum class Registration { NameTaken, EmailTaken, Created, Refused };

}  // namespace server
