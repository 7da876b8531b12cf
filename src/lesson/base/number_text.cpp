/*
 * Writes a number with its sign's place filled, blank or minus.
 */
#include "lesson/base/number_text.h"

namespace lesson {

std::string numberText(long value)
{
    if (value < 0)
        return std::to_string(value);
    return std::string(" ").append(std::to_string(value));
}

} // namespace lesson
