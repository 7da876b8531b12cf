// Run at build time: reads the lesson's own problem file with the problem
// reader and writes, on standard output, the C++ that builds that very
// problem, so that the window starts with no file to read.

#include "lesson/problem/designed_problem.h"
#include "lesson/problem/problem_format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using lesson::Exact;
using lesson::ExactInteger;

// The non-zero exit status reports the failure to the build. As main writes its output in one
// piece at the very end, a failure leaves standard output empty.
[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "designed-problem-source: %s\n", why.c_str());
    std::exit(1);
}

// The text as it reads, UTF-8 as the sources are; a control character,
// quote or backslash as three octal digits, which no following character
// can lengthen.
std::string literal(const std::string &text)
{
    std::string out = "\"";
    for (const unsigned char byte : text) {
        // Bytes are taken as unsigned, so those of a multi-byte UTF-8 character, 0x80 and up, pass
        // through unchanged.
        if (byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\') {
            out += char(byte);
        } else {
            // A backslash, three digits and the closing null fill the five places: a line break
            // comes out as \012.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", unsigned(byte));
            out += escaped;
        }
    }
    return out + "\"";
}

std::string wholeText(const ExactInteger &value)
{
    // Compared while still unbounded: after conversion to 64 bits, a value too large could no
    // longer be told from one that fits.
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        fail("a number of the designed problem does not fit in 64 bits");
    return std::to_string(value.convert_to<std::int64_t>()) + "LL";
}

std::string exact(const Exact &value)
{
    // The library keeps fractions in lowest terms with the denominator above zero, so 62.5 is
    // written Exact(125LL, 2LL) and 80 is written Exact(80LL).
    if (denominator(value) == 1)
        return "Exact(" + wholeText(numerator(value)) + ")";
    return "Exact(" + wholeText(numerator(value)) + ", " + wholeText(denominator(value)) + ")";
}

} // namespace

int main()
{
    const lesson::ProblemRead read = lesson::readProblem(lesson::designedProblemFile());
    if (!read.problem)
        fail("the designed problem's file does not read: " + read.error);
    const lesson::Problem &problem = *read.problem;

    std::string out = "// Written at build time by designed-problem-source from designed.json.\n"
                      "#include \"lesson/problem/designed_problem.h\"\n\n"
                      "namespace lesson {\n\n"
                      "const Problem &designedProblem()\n{\n"
                      "    static const Problem problem = [] {\n"
                      "        Problem p;\n";
    // Appends one assignment to the generated function. The value must already be C++ source, as
    // literal and exact give it.
    const auto set = [&out](const std::string &field, const std::string &value) {
        out += "        p." + field + " = " + value + ";\n";
    };
    set("title", literal(problem.title));
    set("text", literal(problem.text));
    set("roadMetres", exact(problem.roadMetres));
    set("topEnd", literal(problem.topEnd));
    set("bottomEnd", literal(problem.bottomEnd));
    set("minutes", std::to_string(problem.minutes));
    set("clock", literal(problem.clock));
    set("movers", "std::vector<Mover>(" + std::to_string(problem.movers.size()) + ")");
    // The generated code has sized the vector by now, so these indexed assignments find their
    // elements; placed before that line, they would index an empty vector.
    for (std::size_t k = 0; k < problem.movers.size(); ++k) {
        const lesson::Mover &mover = problem.movers[k];
        const std::string m = "movers[" + std::to_string(k) + "]";
        set(m + ".name", literal(mover.name));
        set(m + ".startMinute", exact(mover.startMinute));
        set(m + ".startMetres", exact(mover.startMetres));
        set(m + ".legs", "std::vector<Leg>(" + std::to_string(mover.legs.size()) + ")");
        // A leg's fields are all written whatever its kind, so that the built leg equals the one
        // read, field by field.
        for (std::size_t j = 0; j < mover.legs.size(); ++j) {
            const lesson::Leg &leg = mover.legs[j];
            const std::string l = m + ".legs[" + std::to_string(j) + "]";
            set(l + ".kind", leg.kind == lesson::Leg::Kind::stay ? "Leg::Kind::stay" : "Leg::Kind::move");
            set(l + ".speed", exact(leg.speed));
            set(l + ".to", exact(leg.to));
            set(l + ".minutes", exact(leg.minutes));
            set(l + ".perHour", leg.perHour ? "true" : "false");
        }
    }
    // The lambda fills a function's static, so the problem is built on the first call and later
    // calls return the same object.
    out += "        return p;\n"
           "    }();\n"
           "    return problem;\n"
           "}\n\n"
           "} // namespace lesson\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
