#pragma once

#include "bean_json.h"

#include <concepts>
#include <optional>
#include <tuple>
#include <type_traits>

// A bean lists its fields once, in the order toJson writes them, and both directions follow that
// table:
//
//     constexpr bean_json::BeanFields categoryFields{
//         "CategoryBean",
//         field("categoryId", &CategoryBean::categoryId, rule::integer),
//         field("categoryName", &CategoryBean::categoryName, rule::text),
//     };
//     CategoryBean CategoryBean::fromJson(const Json &json) { return decodeFields(json, categoryFields); }
//     Json CategoryBean::toJson() const { return encodeFields(*this, categoryFields); }
//
// A rule says how a member is read (rule::text, rule::integerOr(20), rule::records ...). A rule
// that gives a std::optional of a plain member leaves the member as it was when it gives none, so
// a bean's own initial values are its defaults. A field without a rule, or whose rule only
// writes, is not read: the bean sets it in code beside the table, or has no fromJson at all. A rule may also say how the member is written (a `write`
// member); otherwise bean_json::write does it. A field is written under its key, none as null, unless the field is
// marked otherwise (omitWhenNone, omitWhenEmpty, notWritten).
// A key that must have its type but that the bean does not keep is listed with checked<T>(key,
// rule): read as the rule reads a T, in table order, never written.
namespace bean_json {

template<typename T>
inline constexpr bool isOptional = false;
template<typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

template<typename Rule, typename Member>
concept ReadsAs = requires(const Rule &rule, const Json &object) {
    { rule.template read<Member>(object, "") } -> std::convertible_to<Member>;
};
// Gives the member's value, or none to leave the member as it was.
template<typename Rule, typename Member>
concept ReadsIfPresent = requires(const Rule &rule, const Json &object) {
    { rule.template read<Member>(object, "") } -> std::same_as<std::optional<Member>>;
};
// A text or list, or an optional one.
template<typename T>
concept CanBeEmpty = requires(const T &value) { value.isEmpty(); } || requires(const T &value) { value->isEmpty(); };

template<typename Rule, typename Member>
concept WritesAs = requires(const Rule &rule, const Member &value) {
    { rule.write(value) } -> std::convertible_to<Json>;
};

// The decoding rules the data beans share.
namespace rule {

// A rule that is one of the readers of bean_json.h.
template<auto reader>
struct Reader
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return reader(object, key);
    }
};

inline constexpr Reader<&bean_json::text> text{};
inline constexpr Reader<&bean_json::anyAsText> anyAsText{};
inline constexpr Reader<&bean_json::number> number{};
inline constexpr Reader<&bean_json::realOr0> realOr0{};
inline constexpr Reader<&bean_json::flag> flag{};
inline constexpr Reader<&bean_json::flagOrFalse> flagOrFalse{};
inline constexpr Reader<&bean_json::flagOneOrTrue> flagOneOrTrue{};
inline constexpr Reader<&bean_json::date> date{};
inline constexpr Reader<&bean_json::dateText> dateText{};
inline constexpr Reader<&bean_json::textList> textList{};
inline constexpr Reader<&bean_json::rawValue> rawValue{};

// A text; `fallback` when absent.
struct TextOr
{
    const char *fallback;

    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return bean_json::textOr(object, key, QString::fromUtf8(fallback));
    }
};
inline constexpr TextOr textOrEmpty{""};

// Any value as its text (anyAsText); the empty text when absent or null.
struct AnyAsTextOrEmpty
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return bean_json::anyAsText(object, key).value_or(QString());
    }
};
inline constexpr AnyAsTextOrEmpty anyAsTextOrEmpty{};
constexpr TextOr textOr(const char *fallback) { return TextOr{fallback}; }

// An integer of the member's width (std::optional<int>, std::optional<qint64> ...).
struct Integer
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        static_assert(isOptional<T>, "rule::integer fills an optional integer; use integerOr for a plain one");
        return bean_json::integer<typename T::value_type>(object, key);
    }
};
inline constexpr Integer integer{};

// An integer; `fallback` when absent.
struct IntegerOr
{
    qint64 fallback;

    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return bean_json::integerOr<T>(object, key, T(fallback));
    }
};
inline constexpr IntegerOr integerOr0{0};
constexpr IntegerOr integerOr(qint64 fallback) { return IntegerOr{fallback}; }

// A nested bean (std::optional<T>), decoded by T::fromJson.
struct Record
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        static_assert(isOptional<T>, "rule::record fills an optional bean");
        return bean_json::record<typename T::value_type>(object, key);
    }
};
inline constexpr Record record{};

// A nested bean that is always there: decoded from an empty object when absent.
struct RecordOrEmpty
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return bean_json::record<T>(object, key).value_or(T::fromJson(Json::object()));
    }
};
inline constexpr RecordOrEmpty recordOrEmpty{};

// A list of beans: absent gives an empty QList<T>, or none for std::optional<QList<T>>.
struct Records
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        if constexpr (isOptional<T>)
            return bean_json::optionalRecordList<typename T::value_type::value_type>(object, key);
        else
            return bean_json::recordList<typename T::value_type>(object, key);
    }
};
inline constexpr Records records{};

// Not read: the bean sets the member itself (or is only ever written).
struct NotRead
{
};

} // namespace rule

// When a field appears in toJson.
enum class Output {
    always,       // none written as null
    whenPresent,  // left out when none
    whenNotEmpty, // left out when none or empty
    never,        // read only
};

template<typename Bean, typename Member, typename Rule>
struct Field
{
    using BeanType = Bean;

    const char *key;
    Member Bean::*member;
    Rule rule;
    Output output = Output::always;

    constexpr Field omitWhenNone() const { return with(Output::whenPresent); }
    constexpr Field omitWhenEmpty() const
    {
        static_assert(CanBeEmpty<Member>, "only a text or a list can be left out when empty");
        return with(Output::whenNotEmpty);
    }
    constexpr Field notWritten() const { return with(Output::never); }

    void readInto(Bean &bean, const Json &object) const
    {
        if constexpr (ReadsAs<Rule, Member>) {
            bean.*member = rule.template read<Member>(object, key);
        } else if constexpr (ReadsIfPresent<Rule, Member>) {
            if (std::optional<Member> value = rule.template read<Member>(object, key))
                bean.*member = std::move(*value);
        }
    }

    void writeInto(Json &object, const Bean &bean) const
    {
        const Member &value = bean.*member;
        if (output == Output::never || (output != Output::always && !present(value))
            || (output == Output::whenNotEmpty && isEmpty(value)))
            return;
        if constexpr (WritesAs<Rule, Member>)
            object[key] = rule.write(value);
        else
            object[key] = bean_json::write(value);
    }

private:
    constexpr Field with(Output how) const
    {
        Field changed = *this;
        changed.output = how;
        return changed;
    }
    static bool present(const Member &value)
    {
        if constexpr (isOptional<Member>)
            return value.has_value();
        else
            return true;
    }
    // Only asked once present() said yes.
    static bool isEmpty(const Member &value)
    {
        if constexpr (!CanBeEmpty<Member>)
            return false;
        else if constexpr (isOptional<Member>)
            return value->isEmpty();
        else
            return value.isEmpty();
    }
};

template<typename Bean, typename Member, typename Rule>
constexpr Field<Bean, Member, Rule> field(const char *key, Member Bean::*member, Rule rule)
{
    return {key, member, rule};
}
template<typename Bean, typename Member>
constexpr Field<Bean, Member, rule::NotRead> field(const char *key, Member Bean::*member)
{
    return {key, member, rule::NotRead{}};
}

// A key read for its type only: whatever the rule reads as a `Value` is dropped.
template<typename Value, typename Rule>
struct Checked
{
    using BeanType = void; // of any bean

    const char *key;
    Rule rule;

    template<typename Bean>
    void readInto(Bean &, const Json &object) const
    {
        static_assert(ReadsAs<Rule, Value>, "the rule reads the checked type");
        (void)rule.template read<Value>(object, key);
    }
    template<typename Bean>
    void writeInto(Json &, const Bean &) const
    {
    }
};

template<typename Value, typename Rule>
constexpr Checked<Value, Rule> checked(const char *key, Rule rule)
{
    return {key, rule};
}

template<typename... Types>
struct FirstBean
{
    using type = void;
};
template<typename T, typename... Rest>
struct FirstBean<T, Rest...>
{
    using type = std::conditional_t<std::is_void_v<T>, typename FirstBean<Rest...>::type, T>;
};

// The table of one bean: its name (for the message when the JSON is no object) and its fields in
// the order of toJson.
template<typename First, typename... Rest>
struct BeanFields
{
    using Bean = typename FirstBean<typename First::BeanType, typename Rest::BeanType...>::type;
    static_assert(!std::is_void_v<Bean>, "a table has at least one field of its bean");
    template<typename F>
    static constexpr bool ofBean = std::is_same_v<Bean, typename F::BeanType> || std::is_void_v<typename F::BeanType>;
    static_assert(ofBean<First> && (ofBean<Rest> && ...), "all fields of one bean");

    const char *name;
    std::tuple<First, Rest...> fields;

    constexpr BeanFields(const char *beanName, First first, Rest... rest) : name(beanName), fields(first, rest...) {}
};

// Reads every field of the table that has a rule into `bean`, in table order; the other members
// keep their values. For a bean made otherwise than by its default constructor (a shared QObject).
// Throws as decodeFields does.
template<typename Bean, typename... F>
void decodeFieldsInto(Bean &bean, const Json &object, const BeanFields<F...> &table)
{
    static_assert(std::is_same_v<Bean, typename BeanFields<F...>::Bean>);
    requireObject(object, table.name);
    std::apply([&](const auto &...field) { (field.readInto(bean, object), ...); }, table.fields);
}

// Reads every field of the table that has a rule, in table order; the other members keep the
// bean's initial values. Throws DecodeError when `object` is no object or a member has the wrong
// type.
template<typename... F>
typename BeanFields<F...>::Bean decodeFields(const Json &object, const BeanFields<F...> &table)
{
    typename BeanFields<F...>::Bean bean;
    decodeFieldsInto(bean, object, table);
    return bean;
}

// The bean's JSON object, its keys in table order.
template<typename Bean, typename... F>
Json encodeFields(const Bean &bean, const BeanFields<F...> &table)
{
    static_assert(std::is_same_v<Bean, typename BeanFields<F...>::Bean>);
    Json object = Json::object();
    std::apply([&](const auto &...field) { (field.writeInto(object, bean), ...); }, table.fields);
    return object;
}

// Every optional field that `changes` holds replaces the one of `target`; the others keep theirs.
template<typename Bean, typename... F>
void overwritePresentFields(Bean &target, const Bean &changes, const BeanFields<F...> &table)
{
    const auto overwrite = [&](const auto &field) {
        if constexpr (!std::is_void_v<typename std::decay_t<decltype(field)>::BeanType>) {
            if (changes.*field.member)
                target.*field.member = changes.*field.member;
        }
    };
    std::apply([&](const auto &...field) { (overwrite(field), ...); }, table.fields);
}

} // namespace bean_json
