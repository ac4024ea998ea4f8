#include "Assets/Scripts/GameDataJson.h"

#include "platform/core/Compat.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace {
using Json = nlohmann::ordered_json;

static_assert(std::numeric_limits<float>::is_iec559, "floats are read back through doubles");

// ---- The field tables ----
//
// Each saved record has one table of its fields, in the order the file writes them; the writer
// walks it and the reader looks keys up in it, so a new field is one line here. A field's kind
// follows from its type, so a table cannot read a number into a text.

enum class Kind : uint8_t {
    Int,    // int32_t
    Float,  // float
    Bool,   // bool
    Text,   // std::string
    Type,   // PrizeType, as its whole number
    Record, // another saved record
    Array,  // a std::vector of saved records
    // The reader's own: a key no record has, and the inside of its value.
    Unknown,
    Skip,
};

struct RecordType;
struct Field {
    std::string_view key;
    Kind kind = Kind::Unknown;
    void* (*at)(void* _record) = nullptr; // the field inside a record of the table's type
    const RecordType* record = nullptr;   // Record: its type; Array: its elements' type
};

/// A saved record's fields, and how to empty it or a vector of it.
struct RecordType {
    std::span<const Field> fields;
    void (*clear)(void* _record);
    void* (*append)(void* _vector); // a new record at the end, as a record made with no values
    void (*clearAll)(void* _vector);
    size_t (*count)(const void* _vector);
    const void* (*element)(const void* _vector, size_t _index);
};

/// Saved<T>::fields lists the fields of the record T; a type without one cannot be saved.
template <class T> struct Saved;

/// A record given twice in a file reads as the last one: the first is emptied.
template <class T> T Zero() {
    return T{};
}
template <> Vector3 Zero<Vector3>() {
    return Vector3(0);
}
template <> Quaternion Zero<Quaternion>() {
    return Quaternion(0, 0, 0, 0);
}

template <class T>
constexpr RecordType recordType{
    Saved<T>::fields,
    [](void* _r) { *static_cast<T*>(_r) = Zero<T>(); },
    [](void* _v) -> void* { return &static_cast<std::vector<T>*>(_v)->emplace_back(); },
    [](void* _v) { static_cast<std::vector<T>*>(_v)->clear(); },
    [](const void* _v) { return static_cast<const std::vector<T>*>(_v)->size(); },
    [](const void* _v, size_t _i) -> const void* { return &(*static_cast<const std::vector<T>*>(_v))[_i]; },
};

template <class T> struct KindOf { // any other type is a record of its own
    static constexpr Kind kind = Kind::Record;
    static constexpr const RecordType* record = &recordType<T>;
};
template <class T> struct KindOf<std::vector<T>> {
    static constexpr Kind kind = Kind::Array;
    static constexpr const RecordType* record = &recordType<T>;
};
template <Kind K> struct ScalarKind {
    static constexpr Kind kind = K;
    static constexpr const RecordType* record = nullptr;
};
template <> struct KindOf<int32_t> : ScalarKind<Kind::Int> {};
template <> struct KindOf<float> : ScalarKind<Kind::Float> {};
template <> struct KindOf<bool> : ScalarKind<Kind::Bool> {};
template <> struct KindOf<std::string> : ScalarKind<Kind::Text> {};
template <> struct KindOf<PrizeType> : ScalarKind<Kind::Type> {};

template <auto> struct MemberOf;
template <class R, class T, T R::*M> struct MemberOf<M> {
    using Record = R;
    using Type = T;
};

/// The field _key of the record that Member belongs to.
template <auto Member> constexpr Field F(std::string_view _key) {
    using M = MemberOf<Member>;
    return {_key, KindOf<typename M::Type>::kind,
            [](void* _r) -> void* { return &(static_cast<typename M::Record*>(_r)->*Member); },
            KindOf<typename M::Type>::record};
}

template <> struct Saved<Vector3> {
    static constexpr Field fields[] = {F<&Vector3::x>("x"), F<&Vector3::y>("y"), F<&Vector3::z>("z")};
};
template <> struct Saved<Quaternion> {
    static constexpr Field fields[] = {F<&Quaternion::x>("x"), F<&Quaternion::y>("y"), F<&Quaternion::z>("z"),
                                       F<&Quaternion::w>("w")};
};
template <> struct Saved<CoinData> {
    static constexpr Field fields[] = {
        F<&CoinData::coinPos>("coinPos"),
        F<&CoinData::coinRot>("coinRot"),
        F<&CoinData::isToken>("isToken"),
    };
};
template <> struct Saved<PrizeData> {
    static constexpr Field fields[] = {
        F<&PrizeData::prizeIndex>("prizeIndex"), F<&PrizeData::prizePos>("prizePos"),
        F<&PrizeData::prizeRot>("prizeRot"),     F<&PrizeData::isShiny>("isShiny"),
        F<&PrizeData::prizeType>("prizeType"),
    };
};
template <> struct Saved<PrizeCollectionData> {
    static constexpr Field fields[] = {
        F<&PrizeCollectionData::prizeIndex>("prizeIndex"),
        F<&PrizeCollectionData::prizeCount>("prizeCount"),
        F<&PrizeCollectionData::isShiny>("isShiny"),
        F<&PrizeCollectionData::prizeType>("prizeType"),
    };
};
template <> struct Saved<MovingPlatformData> {
    static constexpr Field fields[] = {
        F<&MovingPlatformData::position>("position"),
        F<&MovingPlatformData::pushingIn>("pushingIn"),
        F<&MovingPlatformData::changeDirectionTimer>("changeDirectionTimer"),
    };
};
template <> struct Saved<PinData> {
    static constexpr Field fields[] = {
        F<&PinData::rewardPinID>("rewardPinID"),
        F<&PinData::rewardTimer>("rewardTimer"),
    };
};
template <> struct Saved<Settings> {
    static constexpr Field fields[] = {
        F<&Settings::masterVolume>("masterVolume"),
        F<&Settings::machineColourIndex>("machineColourIndex"),
    };
};
template <> struct Saved<GameData> {
    static constexpr Field fields[] = {
        F<&GameData::lastDateTime>("lastDateTime"),
        F<&GameData::coinsData>("coinsData"),
        F<&GameData::prizesData>("prizesData"),
        F<&GameData::prizeCollectionData>("prizeCollectionData"),
        F<&GameData::movingPlatformsData>("movingPlatformsData"),
        F<&GameData::coinsRemaining>("coinsRemaining"),
        F<&GameData::adsRemaining>("adsRemaining"),
        F<&GameData::pinData>("pinData"),
        F<&GameData::tokens>("tokens"),
        F<&GameData::prizeSpawnTimer>("prizeSpawnTimer"),
        F<&GameData::lvl>("lvl"),
        F<&GameData::xp>("xp"),
        F<&GameData::prestige>("prestige"),
        F<&GameData::settings>("settings"),
        F<&GameData::tutorialLastSkip>("tutorialLastSkip"),
    };
};

// ---- Writing ----

class Writer {
public:
    Json Record(const RecordType& _type, const void* _record) {
        // An empty object with room for its fields, so that filling it never moves it.
        Json j(Json::value_t::object);
        j.get_ref<Json::object_t&>().reserve(_type.fields.size());
        for (const Field& f : _type.fields) // the writer only reads through the field's address
            j[std::string(f.key)] = Value(f, f.at(const_cast<void*>(_record)));
        return j;
    }

    // Adds up over the whole life of the Writer; ToJson uses a fresh one per record and reads the
    // count once the tree is complete.
    int nonFinite = 0;

private:
    Json Value(const Field& _field, const void* _at) {
        switch (_field.kind) {
        case Kind::Int:
            return *static_cast<const int32_t*>(_at);
        case Kind::Float:
            return Float(*static_cast<const float*>(_at));
        case Kind::Bool:
            return *static_cast<const bool*>(_at);
        case Kind::Text:
            return *static_cast<const std::string*>(_at);
        case Kind::Type:
            return static_cast<int32_t>(*static_cast<const PrizeType*>(_at));
        case Kind::Record:
            return Record(*_field.record, _at);
        case Kind::Array: {
            Json j(Json::value_t::array);
            auto& array = j.get_ref<Json::array_t&>();
            const size_t count = _field.record->count(_at);
            array.reserve(count);
            for (size_t i = 0; i < count; ++i)
                array.push_back(Record(*_field.record, _field.record->element(_at, i)));
            return j;
        }
        case Kind::Unknown:
        case Kind::Skip:
            break;
        }
        return nullptr;
    }
    Json Float(float _value) {
        if (!std::isfinite(_value)) {
            ++nonFinite;
            return nullptr;
        }
        // The shortest text of the float, read as a double, prints as that same short text.
        return compat::ShortestFloatAsDouble(_value);
    }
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

    bool start_object(std::size_t) override {
        if (frames.size() >= static_cast<size_t>(GameDataJson::MaxDepth)) return false;
        if (frames.empty()) return Push({Kind::Record, &recordType<GameData>, &data});
        const Slot into = pending;
        pending = {};
        if (Top().kind == Kind::Skip) return Push({Kind::Skip});
        if (Top().kind == Kind::Array) return Push({Kind::Record, Top().type, Top().type->append(Top().at)});
        if (into.kind == Kind::Unknown) return Push({Kind::Skip});
        if (into.kind != Kind::Record) return false; // an object where a number or text belongs
        into.type->clear(
            into.at); // a record given twice reads as the last one, as a parsed tree would hold it
        return Push(into);
    }
    bool key(string_t& _key) override {
        pending = Top().kind == Kind::Record ? Lookup(Top(), _key) : Slot{};
        return true;
    }
    bool end_object() override { return Pop(); }

    bool start_array(std::size_t) override {
        if (frames.size() >= static_cast<size_t>(GameDataJson::MaxDepth) || frames.empty()) return false;
        if (Top().kind == Kind::Skip) return Push({Kind::Skip});
        if (Top().kind == Kind::Array) return false; // record arrays hold records only
        if (pending.kind == Kind::Unknown) return Push({Kind::Skip});
        const Slot into = pending;
        pending = {};
        if (into.kind != Kind::Array) return false; // an array where something else belongs
        into.type->clearAll(into.at);
        return Push(into);
    }
    bool end_array() override { return Pop(); }

    // Returning false makes sax_parse return false, so broken or trailing text gives no record.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // What a frame fills (a record, an array of records, or a value being skipped), or what the
    // value after a key goes into.
    struct Slot {
        Kind kind = Kind::Unknown;
        const RecordType* type = nullptr; // Record, Array: the record's type
        void* at = nullptr;               // the field, record or array
        template <class T> T& As() const { return *static_cast<T*>(at); }
    };

    // The slot of _key in the record a frame fills.
    static Slot Lookup(const Slot& _frame, std::string_view _key) {
        for (const Field& f : _frame.type->fields)
            if (f.key == _key) return {f.kind, f.record, f.at(_frame.at)};
        return {};
    }

    // A number, text, boolean or null: right when the slot wants _kind, or when nobody wants it.
    bool Scalar(Kind _kind) {
        const Kind wanted = pending.kind;
        pending = {};
        if (frames.empty()) return false; // the text must be one object
        if (Top().kind == Kind::Skip) return true;
        if (Top().kind == Kind::Array) return false; // record arrays hold records only
        return wanted == _kind || wanted == Kind::Unknown;
    }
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
            return Scalar(Kind::Int);
        }
    }
    const Slot& Top() const { return frames.back(); }
    bool Push(const Slot& _frame) {
        frames.push_back(_frame);
        return true;
    }
    bool Pop() {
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
    const Json json = writer.Record(recordType<GameData>, &_data);
    if (writer.nonFinite > 0)
        Log::Warning("save: " + std::to_string(writer.nonFinite) +
                     " values that are not finite numbers written as null");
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
