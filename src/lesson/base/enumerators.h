#pragma once

#include <array>
#include <cstddef>

namespace lesson {

// Tables kept in step with an enum by the compiler. `name` is a switch over
// the enum with a case for every enumerator and no default, which the core
// builds with -Werror=switch: an enumerator left out does not compile, nor
// one named twice. Past the last enumerator it answers nullptr. The enum's
// enumerators run from 0 without a gap.

// How many enumerators `name` names.
template <typename Enum, const char *(*name)(Enum)>
inline constexpr int kEnumeratorCount = [] {
    int count = 0;
    while (name(Enum(count)) != nullptr)
        ++count;
    return count;
}();

// Every enumerator with its name, {enumerator, name}, in the enum's order.
template <typename Entry, typename Enum, const char *(*name)(Enum)>
constexpr auto enumeratorNames()
{
    std::array<Entry, std::size_t(kEnumeratorCount<Enum, name>)> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = Entry{Enum(i), name(Enum(i))};
    return table;
}

} // namespace lesson
