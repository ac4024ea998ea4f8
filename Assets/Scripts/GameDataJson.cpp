/*
 * Turns a GameData record into compact JSON text and back. Writer builds a JSON tree in a fixed
 * field order; Reader takes the parser's callbacks and stores each value straight into the record.
 * The two halves share no table of fields: the key names in Writer and in Reader::Field must
 * agree, or a value is written and then dropped on reading. Reading is all or nothing: unknown
 * keys are skipped and missing ones keep their defaults, but a value of the wrong type or a syntax
 * error yields no record.
 */
#include "Assets/Scripts/GameDataJson.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
using Json = nlohmann::ordered_json;

static_assert(std::numeric_limits<float>::is_iec559, "floats are read back through doubles");

// ---- Writing ----

class Writer {
public:
    // An empty object with room for its fields, so that filling it never moves it.
    static Json Object(size_t _fields) {
        Json j(Json::value_t::object);
        // ordered_json keeps its members in a vector in order of insertion, which is why reserve
        // exists here and why the assignments in the callers set the order of the text. The count
        // is only a capacity: a wrong one costs memory or a reallocation, not a field.
        j.get_ref<Json::object_t&>().reserve(_fields);
        return j;
    }
    // Picks the double that prints as briefly as the float does. Widened directly, 0.1f would
    // print as 0.10000000149011612; its shortest text "0.1", read as a double, prints as 0.1 and
    // still rounds back to the same float. JSON has no form for NaN or infinity, so these become
    // null and are counted.
    Json Float(float _value) {
        if (!std::isfinite(_value)) {
            ++nonFinite;
            return nullptr;
        }
        // The shortest text of the float, read as a double, prints as that same short text.
        char text[32];
        // Without a precision, to_chars writes the fewest digits that still identify the float.
        // That takes about 15 characters at most, as in "-1.17549435e-38", so the buffer cannot
        // run out and the error code needs no check.
        const auto written = std::to_chars(text, text + sizeof text, _value);
        double shortest = 0;
        std::from_chars(text, written.ptr, shortest);
        // Two roundings (text to double to float) could in principle miss; the exact value cannot.
        if (std::bit_cast<uint32_t>(static_cast<float>(shortest)) != std::bit_cast<uint32_t>(_value))
            shortest = _value;
        return shortest;
    }
    Json Vector(const Vector3& _v) {
        Json j = Object(3);
        j["x"] = Float(_v.x);
        j["y"] = Float(_v.y);
        j["z"] = Float(_v.z);
        return j;
    }
    Json Rotation(const Quaternion& _q) {
        Json j = Object(4);
        j["x"] = Float(_q.x);
        j["y"] = Float(_q.y);
        j["z"] = Float(_q.z);
        j["w"] = Float(_q.w);
        return j;
    }
    // The enumerator's number is what gets saved, so renumbering PrizeType would change the
    // meaning of existing save files.
    static Json Enum(PrizeType _type) { return static_cast<int32_t>(_type); }

    Json Coin(const CoinData& _c) {
        Json j = Object(3);
        j["coinPos"] = Vector(_c.coinPos);
        j["coinRot"] = Rotation(_c.coinRot);
        j["isToken"] = _c.isToken;
        return j;
    }
    Json Prize(const PrizeData& _p) {
        Json j = Object(5);
        j["prizeIndex"] = _p.prizeIndex;
        j["prizePos"] = Vector(_p.prizePos);
        j["prizeRot"] = Rotation(_p.prizeRot);
        j["isShiny"] = _p.isShiny;
        j["prizeType"] = Enum(_p.prizeType);
        return j;
    }
    Json CollectionEntry(const PrizeCollectionData& _e) {
        Json j = Object(4);
        j["prizeIndex"] = _e.prizeIndex;
        j["prizeCount"] = _e.prizeCount;
        j["isShiny"] = _e.isShiny;
        j["prizeType"] = Enum(_e.prizeType);
        return j;
    }
    Json Platform(const MovingPlatformData& _m) {
        Json j = Object(3);
        j["position"] = Vector(_m.position);
        j["pushingIn"] = _m.pushingIn;
        j["changeDirectionTimer"] = Float(_m.changeDirectionTimer);
        return j;
    }
    // _each is a member function called on this Writer, so that values which are not finite inside
    // the items add to the same count. An empty list is still written, as an empty array.
    template <class T, class F> Json Array(const std::vector<T>& _items, F _each) {
        Json j(Json::value_t::array);
        auto& array = j.get_ref<Json::array_t&>();
        array.reserve(_items.size());
        for (const T& item : _items)
            array.push_back((this->*_each)(item));
        return j;
    }

    // Each key here needs its twin in Reader::Field, and a new field also raises the capacity
    // passed to Object.
    Json Root(const GameData& _d) {
        Json j = Object(15);
        j["lastDateTime"] = _d.lastDateTime;
        j["coinsData"] = Array(_d.coinsData, &Writer::Coin);
        j["prizesData"] = Array(_d.prizesData, &Writer::Prize);
        j["prizeCollectionData"] = Array(_d.prizeCollectionData, &Writer::CollectionEntry);
        j["movingPlatformsData"] = Array(_d.movingPlatformsData, &Writer::Platform);
        j["coinsRemaining"] = _d.coinsRemaining;
        j["adsRemaining"] = _d.adsRemaining;
        Json pin = Object(2);
        pin["rewardPinID"] = _d.pinData.rewardPinID;
        pin["rewardTimer"] = Float(_d.pinData.rewardTimer);
        j["pinData"] = std::move(pin);
        j["tokens"] = _d.tokens;
        j["prizeSpawnTimer"] = Float(_d.prizeSpawnTimer);
        j["lvl"] = _d.lvl;
        j["xp"] = Float(_d.xp);
        j["prestige"] = _d.prestige;
        Json settings = Object(2);
        settings["masterVolume"] = Float(_d.settings.masterVolume);
        settings["machineColourIndex"] = _d.settings.machineColourIndex;
        j["settings"] = std::move(settings);
        j["tutorialLastSkip"] = _d.tutorialLastSkip;
        return j;
    }

    // Adds up over the whole life of the Writer; ToJson uses a fresh one per record and reads the
    // count once the tree is complete.
    int nonFinite = 0;
};

// ---- Reading ----

// Fills the record while nlohmann's parser walks the text: no tree of the whole file is built, and
// nesting beyond MaxDepth stops the parse at its first bracket too many. Each open object or array
// is a frame that knows what it fills; a key names the slot its value goes to.
class Reader final : public nlohmann::json_sax<Json> {
public:
    // start_object and start_array refuse to go beyond MaxDepth frames, so this one reservation
    // lasts for the whole parse. The record is held by reference and must outlive the Reader.
    explicit Reader(GameData& _data) : data(_data) { frames.reserve(GameDataJson::MaxDepth); }

    // The counterpart of Writer::Float: null in a float field reads as NaN, which the owner of the
    // value must deal with. Null for any other known field is refused by Scalar.
    bool null() override {
        if (pending.kind == Kind::Float) pending.As<float>() = std::numeric_limits<float>::quiet_NaN();
        return Scalar(Kind::Float);
    }
    bool boolean(bool _value) override {
        if (pending.kind == Kind::Bool) pending.As<bool>() = _value;
        return Scalar(Kind::Bool);
    }
    bool number_integer(number_integer_t _value) override { return Whole(_value); }
    // The parser reports whole numbers without a minus sign here and negative ones to
    // number_integer. A float field takes the full unsigned value. For the others the value is
    // capped at INT64_MAX first, since a plain cast would turn 18446744073709551615 into -1.
    bool number_unsigned(number_unsigned_t _value) override {
        if (pending.kind == Kind::Float) {
            pending.As<float>() = static_cast<float>(_value);
            return Scalar(Kind::Float);
        }
        return Whole(static_cast<int64_t>(std::min<uint64_t>(_value, INT64_MAX)));
    }
    bool number_float(number_float_t _value, const string_t&) override {
        // Beyond the float range this gives infinity, for the owner to refuse.
        if (pending.kind == Kind::Float) pending.As<float>() = static_cast<float>(_value);
        // A number written with a fraction or an exponent counts as a float even when it is whole,
        // so 3.0 in an integer field such as tokens is refused.
        return Scalar(Kind::Float);
    }
    bool string(string_t& _value) override {
        // The parser lets the callback take its string, so the text is moved rather than copied.
        if (pending.kind == Kind::Text) pending.As<std::string>() = std::move(_value);
        return Scalar(Kind::Text);
    }
    // JSON text has no binary values, so this only completes the interface.
    bool binary(binary_t&) override { return false; }

    // Decides what the new object fills. The outermost one is the root; inside a record array it
    // is a freshly appended element; inside a record it is the slot named by the last key.
    // Returning false from here, as from every callback, ends the parse.
    bool start_object(std::size_t) override {
        if (frames.size() >= static_cast<size_t>(GameDataJson::MaxDepth)) return false;
        if (frames.empty()) return Push({Kind::Root, &data});
        // The slot is taken and cleared at once, so that it cannot serve a second value.
        Slot into = pending;
        pending = {};
        switch (Top().kind) {
        case Kind::Skip:
            // Everything nested in an unknown value is skipped too, yet still gets a frame, so
            // that the closing brackets match up and the depth limit holds there as well.
            return Push({Kind::Skip, nullptr});
        case Kind::Coins:
            // The frame keeps the address of the new element. No sibling can be appended until
            // that frame is popped, so growth of the vector never moves an element that is still
            // being filled. The same holds for the other three arrays.
            into = {Kind::Coin, &Top().As<std::vector<CoinData>>().emplace_back()};
            break;
        case Kind::Prizes:
            into = {Kind::Prize, &Top().As<std::vector<PrizeData>>().emplace_back()};
            break;
        case Kind::Collection:
            into = {Kind::Entry, &Top().As<std::vector<PrizeCollectionData>>().emplace_back()};
            break;
        case Kind::Platforms:
            into = {Kind::Platform, &Top().As<std::vector<MovingPlatformData>>().emplace_back()};
            break;
        default:
            break;
        }
        switch (into.kind) {
        case Kind::Unknown:
            return Push({Kind::Skip, nullptr});
        // A record given twice reads as the last one, as a parsed tree would hold it.
        case Kind::Vector:
            into.As<Vector3>() = Vector3(0);
            break;
        case Kind::Rotation:
            into.As<Quaternion>() = Quaternion(0, 0, 0, 0);
            break;
        case Kind::Pin:
            into.As<PinData>() = {};
            break;
        case Kind::Settings:
            into.As<Settings>() = {};
            break;
        // These were appended just above and already hold their defaults.
        case Kind::Coin:
        case Kind::Prize:
        case Kind::Entry:
        case Kind::Platform:
            break;
        default:
            return false; // an object where a number, text or array belongs
        }
        return Push(into);
    }
    // Only notes where the next value goes. Inside a skipped object Field finds nothing, so the
    // slot stays Unknown and the value is dropped.
    bool key(string_t& _key) override {
        pending = Field(Top(), _key);
        return true;
    }
    bool end_object() override { return Pop(); }

    bool start_array(std::size_t) override {
        // The empty test refuses a text whose outermost value is an array.
        if (frames.size() >= static_cast<size_t>(GameDataJson::MaxDepth) || frames.empty()) return false;
        if (Top().kind == Kind::Skip) return Push({Kind::Skip, nullptr});
        if (IsArray(Top().kind)) return false; // record arrays hold records only
        if (pending.kind == Kind::Unknown) return Push({Kind::Skip, nullptr});
        const Slot into = pending;
        pending = {};
        // Clearing makes an array given twice read as the last one, instead of joining the two
        // lists.
        switch (into.kind) {
        case Kind::Coins:
            into.As<std::vector<CoinData>>().clear();
            break;
        case Kind::Prizes:
            into.As<std::vector<PrizeData>>().clear();
            break;
        case Kind::Collection:
            into.As<std::vector<PrizeCollectionData>>().clear();
            break;
        case Kind::Platforms:
            into.As<std::vector<MovingPlatformData>>().clear();
            break;
        default:
            return false; // an array where something else belongs, or inside a record array
        }
        return Push(into);
    }
    bool end_array() override { return Pop(); }

    // Returning false makes sax_parse return false, so broken or trailing text gives no record.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // What a frame fills, or what the value after a key goes into.
    enum class Kind : uint8_t {
        Unknown, // a key the record does not have: its value is read and dropped
        Skip,    // inside such a value
        Int,
        Float,
        Bool,
        Text,
        // Kept apart from Int because PrizeType is a type of its own and must be written through a
        // pointer to that type.
        Type,
        Vector,
        Rotation,
        Pin,
        Settings,
        Coins,
        Prizes,
        Collection,
        Platforms, // arrays
        Coin,
        Prize,
        Entry,
        Platform,
        Root, // records
    };
    // A typed address with its type erased. As casts without checking, so the kind and the address
    // paired in Field and start_object must agree: Int with an int32_t, Float with a float. A
    // mismatch would compile and write through the wrong type.
    struct Slot {
        Kind kind = Kind::Unknown;
        void* at = nullptr; // the field, record or array; its type follows from kind
        template <class T> T& As() const { return *static_cast<T*>(at); }
    };

    // The slot of _key in the record a frame fills.
    static Slot Field(const Slot& _frame, std::string_view _key) {
        // Names are compared exactly, case included, and only against the fields of the record
        // this frame fills: "x" means something in a Vector or Rotation frame and nothing in the
        // root.
        switch (_frame.kind) {
        case Kind::Root: {
            auto& d = _frame.As<GameData>();
            if (_key == "lastDateTime") return {Kind::Text, &d.lastDateTime};
            if (_key == "coinsData") return {Kind::Coins, &d.coinsData};
            if (_key == "prizesData") return {Kind::Prizes, &d.prizesData};
            if (_key == "prizeCollectionData") return {Kind::Collection, &d.prizeCollectionData};
            if (_key == "movingPlatformsData") return {Kind::Platforms, &d.movingPlatformsData};
            if (_key == "coinsRemaining") return {Kind::Int, &d.coinsRemaining};
            if (_key == "adsRemaining") return {Kind::Int, &d.adsRemaining};
            if (_key == "pinData") return {Kind::Pin, &d.pinData};
            if (_key == "tokens") return {Kind::Int, &d.tokens};
            if (_key == "prizeSpawnTimer") return {Kind::Float, &d.prizeSpawnTimer};
            if (_key == "lvl") return {Kind::Int, &d.lvl};
            if (_key == "xp") return {Kind::Float, &d.xp};
            if (_key == "prestige") return {Kind::Int, &d.prestige};
            if (_key == "settings") return {Kind::Settings, &d.settings};
            if (_key == "tutorialLastSkip") return {Kind::Int, &d.tutorialLastSkip};
            break;
        }
        case Kind::Coin: {
            auto& c = _frame.As<CoinData>();
            if (_key == "coinPos") return {Kind::Vector, &c.coinPos};
            if (_key == "coinRot") return {Kind::Rotation, &c.coinRot};
            if (_key == "isToken") return {Kind::Bool, &c.isToken};
            break;
        }
        case Kind::Prize: {
            auto& p = _frame.As<PrizeData>();
            if (_key == "prizeIndex") return {Kind::Int, &p.prizeIndex};
            if (_key == "prizePos") return {Kind::Vector, &p.prizePos};
            if (_key == "prizeRot") return {Kind::Rotation, &p.prizeRot};
            if (_key == "isShiny") return {Kind::Bool, &p.isShiny};
            if (_key == "prizeType") return {Kind::Type, &p.prizeType};
            break;
        }
        case Kind::Entry: {
            auto& e = _frame.As<PrizeCollectionData>();
            if (_key == "prizeIndex") return {Kind::Int, &e.prizeIndex};
            if (_key == "prizeCount") return {Kind::Int, &e.prizeCount};
            if (_key == "isShiny") return {Kind::Bool, &e.isShiny};
            if (_key == "prizeType") return {Kind::Type, &e.prizeType};
            break;
        }
        case Kind::Platform: {
            auto& m = _frame.As<MovingPlatformData>();
            if (_key == "position") return {Kind::Vector, &m.position};
            if (_key == "pushingIn") return {Kind::Bool, &m.pushingIn};
            if (_key == "changeDirectionTimer") return {Kind::Float, &m.changeDirectionTimer};
            break;
        }
        case Kind::Pin: {
            auto& p = _frame.As<PinData>();
            if (_key == "rewardPinID") return {Kind::Int, &p.rewardPinID};
            if (_key == "rewardTimer") return {Kind::Float, &p.rewardTimer};
            break;
        }
        case Kind::Settings: {
            auto& s = _frame.As<Settings>();
            if (_key == "masterVolume") return {Kind::Float, &s.masterVolume};
            if (_key == "machineColourIndex") return {Kind::Int, &s.machineColourIndex};
            break;
        }
        case Kind::Vector: {
            auto& v = _frame.As<Vector3>();
            if (_key == "x") return {Kind::Float, &v.x};
            if (_key == "y") return {Kind::Float, &v.y};
            if (_key == "z") return {Kind::Float, &v.z};
            break;
        }
        case Kind::Rotation: {
            auto& q = _frame.As<Quaternion>();
            if (_key == "x") return {Kind::Float, &q.x};
            if (_key == "y") return {Kind::Float, &q.y};
            if (_key == "z") return {Kind::Float, &q.z};
            if (_key == "w") return {Kind::Float, &q.w};
            break;
        }
        default:
            break;
        }
        // An unknown key, or a frame without named fields, gives an Unknown slot with no address.
        return {};
    }

    // A number, text, boolean or null: right when the slot wants _kind, or when nobody wants it.
    bool Scalar(Kind _kind) {
        // The callers store the value before this check. That does no harm to a refused text,
        // because false ends the parse and FromJson then drops the whole record. The slot is
        // cleared here so that it serves one value only.
        const Kind wanted = pending.kind;
        pending = {};
        if (frames.empty()) return false; // the text must be one object
        if (Top().kind == Kind::Skip) return true;
        if (IsArray(Top().kind)) return false; // record arrays hold records only
        return wanted == _kind || wanted == Kind::Unknown;
    }
    // Stores a whole number according to the slot. An integer field saturates: 3000000000 becomes
    // 2147483647. A float field takes the unclamped value, so the same number stays about 3e9
    // there.
    bool Whole(int64_t _value) {
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        const auto clamped = static_cast<int32_t>(std::clamp(_value, lo, hi)); // beyond 32 bits: saturated
        switch (pending.kind) {
        case Kind::Int:
            pending.As<int32_t>() = clamped;
            return Scalar(Kind::Int);
        case Kind::Type:
            pending.As<PrizeType>() = static_cast<PrizeType>(clamped);
            return Scalar(Kind::Type);
        case Kind::Float:
            pending.As<float>() = static_cast<float>(_value);
            return Scalar(Kind::Float);
        default:
            // Nothing is stored. Scalar accepts the number if it belongs to an unknown key or a
            // skipped value, and refuses it for a text, boolean, record or array field.
            return Scalar(Kind::Int);
        }
    }
    // A new kind of record array must be added here as well as in start_object, start_array and
    // Field; otherwise bare values inside it would be accepted as unknown ones.
    static bool IsArray(Kind _kind) {
        return _kind == Kind::Coins || _kind == Kind::Prizes || _kind == Kind::Collection ||
               _kind == Kind::Platforms;
    }
    // Needs at least one open frame; the callbacks that can run before the first bracket test for
    // that themselves.
    const Slot& Top() const { return frames.back(); }
    bool Push(const Slot& _frame) {
        frames.push_back(_frame);
        return true;
    }
    bool Pop() {
        // The parser reports a closing bracket only after its opening one was accepted, so there
        // is a frame to remove.
        frames.pop_back();
        pending = {};
        return true;
    }

    GameData& data;
    // The open brackets, outermost first; the last frame is the one being filled.
    std::vector<Slot> frames;
    // Where the next value goes: set by key, cleared as soon as a value arrives, and Unknown
    // between the elements of an array.
    Slot pending;
};
} // namespace

std::string GameDataJson::ToJson(const GameData& _data) {
    Writer writer;
    const Json json = writer.Root(_data);
    if (writer.nonFinite > 0)
        Log::Warning("save: " + std::to_string(writer.nonFinite) +
                     " values that are not finite numbers written as null");
    // The -1 gives one line without indentation, and false leaves non-ASCII characters as they
    // are. With replace, bytes that are not valid UTF-8 turn into the replacement character, where
    // the default handler would throw and the save would be lost.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<GameData> GameDataJson::FromJson(std::string_view _text) {
    try {
        GameData data;
        Reader reader(data);
        // The reader fills a local record, so a parse that stops halfway leaves nothing behind for
        // the caller. Empty text fails here too.
        if (!Json::sax_parse(_text.begin(), _text.end(), &reader)) return std::nullopt;
        return data;
    } catch (const std::exception&) {
        return std::nullopt; // out of memory on a huge text: no record rather than a crash
    }
}
