#ifndef DUNMARK_JSON_UNIVALUE_H
#define DUNMARK_JSON_UNIVALUE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One JSON value: null, object, array, string, number or bool.
//
// The value is a plain tree. Its four members are public and are the whole
// state; what they hold depends on the kind:
//
//   kind   text                          keys                 items
//   Null   empty                         empty                empty
//   Bool   "1" for true, empty for false empty                empty
//   Number the JSON number text          empty                empty
//   String the raw bytes (any bytes)     empty                empty
//   Object empty                         member names         member values
//   Array  empty                         empty                elements
//
// An object's keys[i] names items[i], so both always have the same length; a
// name may occur more than once and every search by name finds the first.
// Children are held by value: copies are deep, moves take the containers.
//
// Errors are reported by exceptions (`UniValue::type_error` for a kind
// mismatch, std::runtime_error for a bad number text); absence is reported by
// returning `NullValue`. A value is used by one thread at a time.
class UniValue {
  public:
    // The six kinds; the numeric values are fixed.
    enum class Kind : std::uint32_t {
        Null = 0,
        Object = 1,
        Array = 2,
        String = 3,
        Number = 4,
        Bool = 5,
    };

    // Thrown by `RequireKind` (and so by every operation that needs a value of
    // one particular kind) when the kinds differ. The message is
    // "JSON value of type <actual> is not of expected type <expected>".
    class type_error : public std::runtime_error {
      public:
        explicit type_error(const std::string& message);
        ~type_error() override;
    };

    // A Null value.
    UniValue() = default;
    // Stores `kind` and `text` unchanged; nothing checks that the text suits
    // the kind. UniValue(Kind::Object) is an empty object.
    UniValue(Kind kind, std::string text = {});
    // A Bool. A bool argument always selects this constructor.
    UniValue(bool value);
    // A String holding the bytes of `value`; the argument is unchanged.
    UniValue(const std::string& value);
    // A String taking over the bytes of `value`; the caller's string is left
    // empty.
    UniValue(std::string&& value);
    // A String holding the bytes up to the terminating zero. Without this a
    // string literal would silently convert to a Bool.
    UniValue(const char* value);
    // Numbers: unsigned types go through `AssignUnsigned`, signed types
    // through `AssignSigned`, a double through `AssignReal`.
    // WARNING: the double constructor throws std::runtime_error for a NaN or
    // an infinity, and no value is constructed.
    UniValue(unsigned int value);
    UniValue(unsigned long value);
    UniValue(unsigned long long value);
    UniValue(int value);
    UniValue(long value);
    UniValue(long long value);
    UniValue(double value);

    // Copies are deep: the whole subtree is duplicated. A copy that fails part
    // way (allocation) leaves the source unchanged, and the target too for an
    // assignment.
    UniValue(const UniValue& other) = default;
    UniValue& operator=(const UniValue& other);
    // Moves take over text, keys and items without allocating; the source
    // keeps its kind and is left with empty text, keys and items. A move
    // assignment also releases the target's old tree. Without assertions
    // (NDEBUG) a move costs the same whatever the tree moved holds; a build
    // with assertions checks the precondition below by walking the whole
    // tree moved in, so each move assignment there costs in proportion to
    // that tree's size.
    //
    // Assignments between a value and a part of its own tree:
    //   v = v, v = std::move(v)          no change
    //   v = v.items[0]                   v becomes a copy of that part, made
    //                                    before v's old tree is released
    //   v = std::move(v.items[0])        v takes that part over (moved) before
    //                                    its old tree, the emptied part
    //                                    included, is released
    //   v.items[0] = v                   the part becomes a copy of the whole
    //                                    tree as it was, its old self included
    // Precondition of the move assignment: the moved value must not hold the
    // target at any depth (not v.items[0] = std::move(v)); a build with
    // assertions stops there.
    // The move constructor is defined here so that growing a vector of
    // values moves them inline.
    UniValue(UniValue&& other) noexcept;
    UniValue& operator=(UniValue&& other) noexcept;
    ~UniValue() = default;

    // --- Giving a value a new kind. Each starts by `ResetToNull`, so the
    // storage of text, keys and items is kept for reuse.

    // Kind Null; text, keys and items emptied (children destroyed) but their
    // storage kept.
    void ResetToNull();
    // Same as `ResetToNull`.
    void AssignNull();
    // Kind Bool; text "1" for true, empty for false.
    void AssignBool(bool value);
    // Kind String; the bytes are taken as they are, without validation.
    void AssignString(std::string value);
    // Kind Array with no elements.
    void AssignEmptyArray();
    // Kind Object with no members.
    void AssignEmptyObject();

    // --- Numbers. A Number keeps its JSON text only; it is never stored as
    // an integer or a double. Each assignment below either stores its number
    // or throws with the value exactly as it was (kind, text and members),
    // also when it runs out of memory (std::bad_alloc).

    // Stores `text` as a Number when the whole text is exactly one JSON number
    // (no whitespace around it). Otherwise throws std::runtime_error with the
    // message "The string '<text>' is not a valid JSON number" and the value
    // keeps its previous kind and contents.
    void AssignNumberText(std::string text);
    // Decimal digits, no leading zeros, no sign. Never throws for a value.
    void AssignUnsigned(std::uint64_t value);
    // Decimal digits with a leading '-' for a negative value. Never throws for
    // a value.
    void AssignSigned(std::int64_t value);
    // printf "%.16g" text in the classic locale, whatever C locale the
    // program has set with setlocale (the decimal point is always '.'):
    // 0.1 -> "0.1", 1e16 -> "1e+16", -0.0 -> "-0", 1e-5 -> "1e-05".
    // WARNING: 16 digits do not identify every double (0.1 + 0.2 is stored
    // as "0.3"). Throws std::runtime_error for a NaN or an infinity (message
    // as for `AssignNumberText`, holding "nan", "-nan", "inf" or "-inf"), and
    // the value is left unchanged.
    void AssignReal(double value);

    // --- Kind names and checks.

    // "null", "object", "array", "string", "number" or "bool"; a null pointer
    // for a value outside the six kinds. The text lives as long as the
    // program.
    static const char* KindName(Kind kind);
    // Returns when this value's kind equals `expected`, and otherwise throws
    // `type_error`. A kind outside the six is named "unknown" in the message.
    // Never changes the value.
    void RequireKind(const Kind& expected) const;

    // --- Members and elements. Lookups never throw for a wrong kind or a
    // missing member: they return `NullValue`. A returned reference stays
    // valid until this value is changed or destroyed. Operations that change
    // the value check its kind first and throw `type_error` before changing
    // anything.
    //
    // Precondition of the operations that take a value by value (`value`,
    // `other`): the value moved in must not hold this value at any depth (not
    // v.items[0].AppendElement(std::move(v))); a build with assertions stops
    // there. Without assertions, what lies below the value moved in is
    // neither read nor copied; a build with assertions walks all of it to
    // check the precondition, at a cost in proportion to its size.

    // Finds the first key equal to `key` (same length, same bytes) and writes
    // its position to `index`. Returns false, leaving `index` as it was, when
    // there is none (always for a value that is not an object).
    bool LocateKey(const std::string& key, std::size_t& index) const;
    // True when this is an object and every entry of `expected` names a
    // present member whose (first) value has the listed kind. Unlisted
    // members are ignored; an empty map matches any object.
    bool MatchesMemberKinds(const std::map<std::string, Kind>& expected) const;
    // The value of the first member named `key`, or `NullValue` when this is
    // not an object or has no such member.
    const UniValue& MemberByKey(const std::string& key) const;
    // The element (array) or member value (object, in insertion order) at
    // `index`, or `NullValue` when out of range or for any other kind.
    const UniValue& ElementAt(std::size_t index) const;
    // As `MemberByKey`, for a string view; a value with no keys gives
    // `NullValue`.
    const UniValue& FindMember(std::string_view key) const;
    // Reserves room for `count` items, and for an object also `count` keys.
    // Never shrinks, never changes the kind or the contents. Throws
    // std::length_error for an impossible count, before keys are touched.
    void ReserveSlots(std::size_t count);
    // Appends `value` (moved in) to an array; type_error otherwise.
    void AppendElement(UniValue value);
    // Appends a deep copy of each of `elements` to an array, in order;
    // type_error otherwise, also when `elements` is empty. `elements` may be
    // this array's own items or hold this array; the elements are appended
    // as they were before the call. If copying fails for lack of memory the
    // array is left as it was.
    void AppendElements(const std::vector<UniValue>& elements);
    // Appends a member to an object without looking for an existing one of
    // the same name; type_error otherwise. If storing fails for lack of
    // memory the object is left as it was.
    void AppendMember(std::string key, UniValue value);
    // Replaces the value of the first member named `key` in place (position
    // and name kept), or appends a new member when there is none; type_error
    // when this is not an object.
    void SetMember(std::string key, UniValue value);
    // Appends every member of `other` (moved out of it), in order, after this
    // object's members; names already present then occur twice. type_error
    // when this or `other` is not an object (this value's kind is reported
    // first), with nothing changed. `v.AppendMembersFrom(v)` works on a copy
    // and doubles v's members; `v.AppendMembersFrom(std::move(v))` moves v's
    // members out and back, leaving v as it was. If storing a member fails
    // for lack of memory, the members moved before it stay appended and the
    // rest are destroyed with `other`.
    void AppendMembersFrom(UniValue other);
    // Clears `target` and fills it with a deep copy of every member; for a
    // name that occurs more than once the LAST member's value wins (unlike
    // the searches, which find the first). For a value that is not an object
    // it returns at once and `target` is not touched. This value may itself
    // be held by `target`. If copying fails for lack of memory, `target` is
    // left as it was.
    void CopyMembersToMap(std::map<std::string, UniValue>& target) const;

    // --- Writing JSON text. The writer only reads the value.

    // The JSON text of this value. `indentWidth` 0 gives compact text with no
    // whitespace; otherwise each member or element is on its own line,
    // indented by indentWidth spaces per nesting level. `startLevel` is the
    // nesting level of this value (0 is taken as 1 for a container). Scalars
    // get no indentation. The text never ends with a line feed. Number texts
    // and string bytes are written without validation; strings and names
    // are escaped by `EscapeJsonString`.
    std::string ToJson(std::uint32_t indentWidth, std::uint32_t startLevel) const;
    // Appends this object's text, written at nesting `level` (1 for the top),
    // to `out`; at level 0 the members and the closing brace are not
    // indented. Throws std::out_of_range if keys outnumber items; the
    // name without a value has then been appended to `out`.
    void WriteObjectJson(std::uint32_t indentWidth, std::uint32_t level, std::string& out) const;
    // Appends this array's text, written at nesting `level`, to `out`.
    void WriteArrayJson(std::uint32_t indentWidth, std::uint32_t level, std::string& out) const;

    // --- Reading JSON text.

    // Replaces this value by the value that `input` holds. Returns true when
    // `input` is exactly one JSON value with only whitespace around it, and
    // false otherwise. `input` may lie in this value's own texts or member
    // names; it is then read from a copy taken before the value is emptied.
    // WARNING: on false the value keeps whatever was built before the fault.
    bool ParseJson(std::string_view input);

    Kind kind = Kind::Null;
    std::string text;
    std::vector<std::string> keys;
    std::vector<UniValue> items;

  private:
    // True when `target` is one of the values below this one, at any depth;
    // never for this value itself. It serves only the assertions of the
    // preconditions above and is defined only in builds that have them.
    bool HoldsBelow(const UniValue* target) const noexcept;
};

// The move is written out rather than defaulted so that the moved-from state
// (kind kept, containers empty) does not depend on what the standard library
// happens to leave behind.
inline UniValue::UniValue(UniValue&& other) noexcept
    : kind(other.kind),
      text(std::move(other.text)),
      keys(std::move(other.keys)),
      items(std::move(other.items))
{
    other.text.clear();
    other.keys.clear();
    other.items.clear();
}

// The shared null value: returned by lookups that find nothing. Built before
// main, never modified, destroyed at exit.
extern const UniValue NullValue;

// `input` with every byte that JSON text cannot carry raw replaced by its
// escape: '"' -> \", '\' -> \\, the short forms \b \t \n \f \r, the other
// bytes below 0x20 and 0x7F as \u00xx (lower-case hex). Every other byte,
// including '/' and bytes 0x80-0xFF, is copied unchanged; no quotes are
// added and nothing is validated.
std::string EscapeJsonString(const std::string& input);

#endif  // DUNMARK_JSON_UNIVALUE_H
