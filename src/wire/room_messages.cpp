/*
 * Turns room messages into packets and back. Each type has one field list, a `Walk` template, that
 * runs with a `Writer` to append bytes or with a `Reader` to consume them, so the order of the
 * calls in it is the wire format. `EncodeAny` and `DecodeAny` put a type byte in front, the
 * message's index in its variant. Faults while reading are not thrown but remembered in the
 * `Reader`, and `DecodeAny` looks at them once the whole list has run.
 */
#include "wire/room_messages.h"

#include <utf8.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace wire {
namespace {

using namespace limits;

/// Puts fields into a packet. It shares the field lists below with `Reader`, so the two cannot disagree.
class Writer {
public:
    // Lets a field list choose its branch at compile time, where reading and writing differ.
    static constexpr bool kReading = false;

    /// What is written is checked by reading it back, where that matters.
    void Fail() {}
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    // Seven bits to a byte, lowest first, with the top bit set on all but the last. 300 becomes
    // 0xAC 0x02: the low seven bits 0x2C with the top bit, then 300 >> 7 = 2.
    void Unsigned(std::uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }

    void operator()(bool& value) { Byte(value ? 1 : 0); }
    void operator()(std::uint8_t& value) { Byte(value); }
    void operator()(std::uint16_t& value) { Unsigned(value); }
    void operator()(std::uint32_t& value) { Unsigned(value); }
    // Zigzag keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The right shift
    // yields all ones for a negative value and zero otherwise, and the XOR flips the bits
    // accordingly.
    void operator()(std::int32_t& value) {
        const auto bits = static_cast<std::uint32_t>(value);
        Unsigned((bits << 1) ^ static_cast<std::uint32_t>(value >> 31));
    }
    void operator()(float& value) { Raw(std::bit_cast<std::uint32_t>(value)); }
    void operator()(double& value) { Raw(std::bit_cast<std::uint64_t>(value)); }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E& value) { Byte(static_cast<std::uint8_t>(value)); }
    // The limit is not applied when writing. A longer text is sent as it is, and the reader at the
    // other end refuses the packet.
    void Text(std::string& text, std::size_t /*most*/) {
        Unsigned(text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    template <class T, class Each>
    void List(std::vector<T>& items, std::size_t /*most*/, Each each) {
        Unsigned(items.size());
        for (T& item : items) each(item);
    }
    template <class Each>
    void Map(Properties& properties, std::size_t /*most*/, Each each) {
        Unsigned(properties.size());
        for (auto& [key, value] : properties) {
            // Map keys are const, while `Text` takes a mutable reference for the reader's sake, so
            // a copy is handed over.
            std::string name = key;
            Text(name, kKeyBytes);
            each(value);
        }
    }

    Bytes bytes;

private:
    template <class U>
    void Raw(U bits) {
        // Lowest byte first by shifting, which gives the same bytes whatever the byte order of the
        // machine.
        for (std::size_t i = 0; i < sizeof(U); ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
};

/// Takes fields out of a packet. After the first fault it only fails, and the packet is refused.
class Reader {
public:
    static constexpr bool kReading = true;

    explicit Reader(std::span<const std::uint8_t> packet) : rest(packet) {}

    bool Ok() const { return ok; }
    bool AtEnd() const { return rest.empty(); }
    void Fail() { ok = false; }

    // Returns 0 past the end, so callers may go on without a check; the fault stays in `ok`.
    std::uint8_t Byte() {
        if (rest.empty()) {
            Fail();
            return 0;
        }
        const std::uint8_t value = rest.front();
        rest = rest.subspan(1);
        return value;
    }
    /// At most `bits` significant bits, in the shortest form only.
    std::uint64_t Unsigned(int bits) {
        std::uint64_t value = 0;
        // The width bounds the number of bytes: 16 bits allow three (shifts 0, 7, 14), 32 bits
        // allow five.
        for (int shift = 0; ok && shift < bits; shift += 7) {
            const std::uint8_t byte = Byte();
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                // A last byte of 0 after others adds nothing, so 0x80 0x00 is refused as a longer
                // form of 0. The second test catches spare bits in the last byte: 0x80 0x80 0x04
                // is 65536, too much for 16 bits. It skips a width of 64, as a shift by the full
                // width is undefined.
                if ((byte == 0 && shift > 0) || (bits < 64 && value >> bits != 0)) Fail();
                return value;
            }
        }
        // Reached when the last byte allowed still announces another, or when an earlier fault
        // kept the loop from running.
        Fail();
        return 0;
    }
    // Gives 0 after any fault, so that loops over the count do nothing.
    std::size_t Count(std::size_t most) {
        const std::uint64_t count = Unsigned(32);
        if (count > most) Fail();
        return ok ? static_cast<std::size_t>(count) : 0;
    }

    void operator()(bool& value) {
        const std::uint8_t byte = Byte();
        // Only 0 and 1 are accepted, so a flag has a single encoding.
        if (byte > 1) Fail();
        value = byte == 1;
    }
    void operator()(std::uint8_t& value) { value = Byte(); }
    void operator()(std::uint16_t& value) { value = static_cast<std::uint16_t>(Unsigned(16)); }
    void operator()(std::uint32_t& value) { value = static_cast<std::uint32_t>(Unsigned(32)); }
    void operator()(std::int32_t& value) {
        const auto bits = static_cast<std::uint32_t>(Unsigned(32));
        // Undoes the zigzag: 3 gives 1 ^ 0xFFFFFFFF = 0xFFFFFFFE, which is -2.
        value = static_cast<std::int32_t>((bits >> 1) ^ (0u - (bits & 1)));
    }
    void operator()(float& value) {
        value = std::bit_cast<float>(Raw<std::uint32_t>());
        if (!std::isfinite(value)) Fail();
    }
    void operator()(double& value) {
        value = std::bit_cast<double>(Raw<std::uint64_t>());
        if (!std::isfinite(value)) Fail();
    }
    // Takes any byte, even one without an enumerator. The field list must compare the value with
    // the last enumerator right after, as `JoinRoom`, `Call` and `Refused` do.
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E& value) { value = static_cast<E>(Byte()); }
    void Text(std::string& text, std::size_t most) {
        const std::size_t size = Count(most);
        // The size is checked against what is left before anything is copied, since `rest` is only
        // a view.
        if (!ok || size > rest.size()) return Fail();
        text.assign(reinterpret_cast<const char*>(rest.data()), size);
        rest = rest.subspan(size);
        if (!utf8::is_valid(text.begin(), text.end())) Fail();
    }
    template <class T, class Each>
    void List(std::vector<T>& items, std::size_t most, Each each) {
        const std::size_t count = Count(most);
        // Every item takes a byte at least, so a count beyond what is left is a lie worth no allocation.
        if (count > rest.size()) return Fail();
        items.resize(count);
        for (T& item : items) {
            // Items after a fault stay default-made; the packet is refused anyway.
            if (!ok) return;
            each(item);
        }
    }
    template <class Each>
    void Map(Properties& properties, std::size_t most, Each each) {
        const std::size_t count = Count(most);
        // Entries are inserted one by one, so nothing is allocated ahead for a large count, and
        // the loop ends at the first fault. Keys may arrive in any order.
        for (std::size_t i = 0; ok && i < count; ++i) {
            std::string key;
            Text(key, kKeyBytes);
            Value value;
            each(value);
            // A key twice is no map.
            if (ok && !properties.emplace(std::move(key), std::move(value)).second) Fail();
        }
    }

private:
    template <class U>
    U Raw() {
        if (rest.size() < sizeof(U)) {
            Fail();
            return 0;
        }
        U bits = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(rest[i]) << (8 * i);
        rest = rest.subspan(sizeof(U));
        return bits;
    }

    // What is not yet consumed of the caller's packet. It owns nothing, so the packet must outlive
    // the reader.
    std::span<const std::uint8_t> rest;
    bool ok = true;
};

// The fields of every type, in the order they travel. Each list serves both directions.

template <class Io>
void Walk(Io& io, Vec3& v) {
    // The declared type of a field picks the overload and thereby its form on the wire. Changing a
    // type in the header, say from `int32_t` to `uint32_t`, changes the packets too.
    io(v.x), io(v.y), io(v.z);
}

template <class Io>
void Walk(Io& io, Quat& q) {
    io(q.w), io(q.x), io(q.y), io(q.z);
}

template <class Io>
void Walk(Io& io, Value& value) {
    if constexpr (Io::kReading) {
        const std::uint8_t tag = io.Byte();
        // The tags are the indices of the alternatives in `Value`, which the writer sends below. A
        // reordered or added alternative must be matched here. Assigning an empty value selects
        // the alternative that the visit then fills.
        switch (tag) {
            case 0: value = false; break;
            case 1: value = std::int32_t{}; break;
            case 2: value = 0.0f; break;
            case 3: value = 0.0; break;
            case 4: value = std::string(); break;
            case 5: value = Vec3{}; break;
            case 6: value = Quat{}; break;
            default: return io.Fail();
        }
    } else {
        io.Byte(static_cast<std::uint8_t>(value.index()));
    }
    // Text needs its limit and the two structs have lists of their own; the numbers and the flag
    // go straight to `io`.
    std::visit(
        [&io]<class T>(T& held) {
            if constexpr (std::is_same_v<T, std::string>) {
                io.Text(held, kTextBytes);
            } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Quat>) {
                Walk(io, held);
            } else {
                io(held);
            }
        },
        value);
}

template <class Io>
void WalkProperties(Io& io, Properties& properties, std::size_t most) {
    io.Map(properties, most, [&io](Value& value) { Walk(io, value); });
}

template <class Io>
void WalkArguments(Io& io, Arguments& arguments) {
    io.List(arguments, kArguments, [&io](Value& value) { Walk(io, value); });
}

template <class Io>
void Walk(Io& io, RoomSettings& s) {
    io(s.maxPlayers), io(s.isVisible), io(s.isOpen);
    WalkProperties(io, s.properties, kRoomProperties);
    // Keys of listed properties obey the same bounds as the properties themselves, in number and
    // in length.
    io.List(s.listedKeys, kRoomProperties, [&io](std::string& key) { io.Text(key, kKeyBytes); });
}

template <class Io>
void Walk(Io& io, RoomListing& r) {
    io.Text(r.name, kRoomNameBytes);
    io(r.playerCount), io(r.maxPlayers), io(r.isOpen), io(r.isVisible), io(r.removed);
    WalkProperties(io, r.listed, kRoomProperties);
}

template <class Io>
void Walk(Io& io, Player& p) {
    io(p.actor);
    io.Text(p.nickname, kNicknameBytes);
    io.Text(p.userId, kUserIdBytes);
    WalkProperties(io, p.properties, kPlayerProperties);
    io(p.isInactive);
}

template <class Io>
void Walk(Io& io, Object& o) {
    io(o.viewId), io(o.owner);
    io.Text(o.prefab, kNameBytes);
    Walk(io, o.position);
    Walk(io, o.rotation);
    io(o.group);
}

// Client messages.
template <class Io>
void Walk(Io& io, Hello& m) {
    io(m.version);
    io.Text(m.nickname, kNicknameBytes);
    io.Text(m.rejoinToken, kUserIdBytes);
}
template <class Io>
void Walk(Io& io, SetNickname& m) {
    io.Text(m.nickname, kNicknameBytes);
}
template <class Io>
void Walk(Io& /*io*/, JoinLobby& /*m*/) {}
template <class Io>
void Walk(Io& /*io*/, LeaveLobby& /*m*/) {}
template <class Io>
void Walk(Io& io, JoinRoom& m) {
    io(m.mode);
    // A byte above 2 is no mode. An enumerator added after `JoinOrCreate` has to be named here, or
    // the reader refuses it.
    if (m.mode > JoinMode::JoinOrCreate) return io.Fail();
    io.Text(m.name, kRoomNameBytes);
    Walk(io, m.settings);
    WalkProperties(io, m.playerProperties, kPlayerProperties);
}
template <class Io>
void Walk(Io& io, JoinRandom& m) {
    WalkProperties(io, m.expected, kRoomProperties);
    io(m.maxPlayers);
    WalkProperties(io, m.playerProperties, kPlayerProperties);
}
template <class Io>
void Walk(Io& io, LeaveRoom& m) {
    io(m.becomeInactive);
}
template <class Io>
void Walk(Io& io, SetRoomProperties& m) {
    WalkProperties(io, m.changed, kRoomProperties);
}
template <class Io>
void Walk(Io& io, SetPlayerProperties& m) {
    WalkProperties(io, m.changed, kPlayerProperties);
}
template <class Io>
void Walk(Io& io, CloseConnection& m) {
    io(m.actor);
}
template <class Io>
void Walk(Io& io, LoadLevel& m) {
    io.Text(m.scene, kNameBytes);
}
template <class Io>
void Walk(Io& io, Instantiate& m) {
    Walk(io, m.object);
}
template <class Io>
void Walk(Io& io, Call& m) {
    io(m.sender), io(m.viewId);
    io.Text(m.method, kNameBytes);
    io(m.target);
    // `Others` is the last enumerator, so a byte of 2 or more ends the reading before the
    // arguments.
    if (m.target > Target::Others) return io.Fail();
    WalkArguments(io, m.arguments);
}
template <class Io>
void Walk(Io& io, Stream& m) {
    io(m.sender), io(m.viewId), io(m.sequence);
    WalkArguments(io, m.values);
}
template <class Io>
void Walk(Io& io, Ping& m) {
    io(m.clientTime);
}

// Server messages.
template <class Io>
void Walk(Io& io, Welcome& m) {
    io(m.version);
    io.Text(m.userId, kUserIdBytes);
    io(m.serverTime);
}
template <class Io>
void Walk(Io& io, Farewell& m) {
    io.Text(m.reason, kMessageBytes);
}
template <class Io>
void Walk(Io& /*io*/, LobbyJoined& /*m*/) {}
template <class Io>
void Walk(Io& /*io*/, LobbyLeft& /*m*/) {}
template <class Io>
void Walk(Io& io, RoomList& m) {
    io.List(m.rooms, kRoomsPerReport, [&io](RoomListing& room) { Walk(io, room); });
}
template <class Io>
void Walk(Io& io, Refused& m) {
    io(m.request);
    // `JoinRandom` is the last enumerator here, with the same duty when one is added.
    if (m.request > Failure::JoinRandom) return io.Fail();
    io.Text(m.message, kMessageBytes);
}
template <class Io>
void Walk(Io& io, RoomJoined& m) {
    io(m.created);
    io.Text(m.name, kRoomNameBytes);
    Walk(io, m.settings);
    io(m.localActor), io(m.host);
    io.Text(m.scene, kNameBytes);
    // Counts are bounded one by one, but the whole must also stay within `kPacketBytes`, which is
    // tested on decoding and not on encoding.
    io.List(m.players, kPlayersPerRoom, [&io](Player& player) { Walk(io, player); });
    io.List(m.objects, kObjectsPerRoom, [&io](Object& object) { Walk(io, object); });
}
template <class Io>
void Walk(Io& /*io*/, RoomLeft& /*m*/) {}
template <class Io>
void Walk(Io& io, PlayerEntered& m) {
    Walk(io, m.player);
}
template <class Io>
void Walk(Io& io, PlayerLeft& m) {
    io(m.actor), io(m.isInactive);
}
template <class Io>
void Walk(Io& io, PlayerChanged& m) {
    io(m.actor);
    WalkProperties(io, m.changed, kPlayerProperties);
}
template <class Io>
void Walk(Io& io, RoomChanged& m) {
    WalkProperties(io, m.changed, kRoomProperties);
}
template <class Io>
void Walk(Io& io, HostChanged& m) {
    io(m.host);
}
template <class Io>
void Walk(Io& io, Instantiated& m) {
    Walk(io, m.object);
}
template <class Io>
void Walk(Io& io, LevelLoaded& m) {
    io.Text(m.scene, kNameBytes);
}
template <class Io>
void Walk(Io& io, CallEvent& m) {
    io(m.sender), io(m.sentTime), io(m.viewId);
    io.Text(m.method, kNameBytes);
    WalkArguments(io, m.arguments);
}
template <class Io>
void Walk(Io& io, StreamEvent& m) {
    io(m.sender), io(m.sentTime), io(m.viewId), io(m.sequence);
    WalkArguments(io, m.values);
}
template <class Io>
void Walk(Io& io, Pong& m) {
    io(m.clientTime), io(m.serverTime);
}

template <class Message>
Bytes EncodeAny(const Message& message) {
    Writer writer;
    // The index is the message's type on the wire, so the order of the alternatives in
    // `ClientMessage` and `ServerMessage` is part of the protocol. A new message keeps the other
    // numbers only if it goes at the end.
    writer.Byte(static_cast<std::uint8_t>(message.index()));
    // The writer only reads what the field lists hand it; they take references so that the reader can fill
    // the same lists.
    std::visit(
        [&writer](const auto& held) { Walk(writer, const_cast<std::remove_cvref_t<decltype(held)>&>(held)); },
        message);
    // A member of a local is not moved by itself on return; without `std::move` the buffer would
    // be copied.
    return std::move(writer.bytes);
}

/// The alternative of `Message` at `index`, default-made, or nothing past the last.
template <class Message, std::size_t... I>
std::optional<Message> Alternative(std::size_t index, std::index_sequence<I...>) {
    // `in_place_index` needs a constant, while the index is known only at run time. The fold
    // therefore compares it with every `I` and makes the one that matches; an index past the last
    // matches none and leaves this empty.
    std::optional<Message> made;
    ((index == I ? (made.emplace(std::in_place_index<I>), 0) : 0), ...);
    return made;
}

template <class Message>
std::optional<Message> DecodeAny(std::span<const std::uint8_t> packet) {
    // An oversized packet is turned away before any of it is parsed.
    if (packet.empty() || packet.size() > kPacketBytes) return std::nullopt;
    Reader reader(packet);
    std::optional<Message> message =
        Alternative<Message>(reader.Byte(), std::make_index_sequence<std::variant_size_v<Message>>());
    if (!message) return std::nullopt;
    std::visit([&reader](auto& held) { Walk(reader, held); }, *message);
    // Both tests are needed: a field list can succeed and still leave bytes over. A `JoinLobby`
    // has no fields, so its packet is the type byte alone and one more byte refuses it.
    if (!reader.Ok() || !reader.AtEnd()) return std::nullopt;
    return message;
}

}  // namespace

// An estimate that leaves out the length prefixes. "hp" with an integer counts 2 + 17 = 19, though
// the integer takes less, and "map" with the text "arena" counts 3 + 5 + 1 = 9.
std::size_t PropertyBytes(const Properties& properties) {
    constexpr std::size_t kValueBytes = 17;  // A type and a quaternion, the largest of fixed size.
    std::size_t bytes = 0;
    for (const auto& [key, value] : properties) {
        const auto* text = std::get_if<std::string>(&value);
        bytes += key.size() + (text ? text->size() + 1 : kValueBytes);
    }
    return bytes;
}

Bytes Encode(const ClientMessage& message) { return EncodeAny(message); }
Bytes Encode(const ServerMessage& message) { return EncodeAny(message); }

// The numbering starts at 0 in each direction: a first byte of 0 is a `Hello` here and a `Welcome`
// in `DecodeServerMessage`. The packet does not tell which, so the caller must pick the decoder by
// who sent it.
std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> packet) {
    return DecodeAny<ClientMessage>(packet);
}

std::optional<ServerMessage> DecodeServerMessage(std::span<const std::uint8_t> packet) {
    return DecodeAny<ServerMessage>(packet);
}

}  // namespace wire
