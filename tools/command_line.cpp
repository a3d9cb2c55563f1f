// A tool's command line read through a table of its options: usage text, --help, and errors with status 2.
#include "command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The usage line: the tool, every option in brackets, then the operands.
void print_usage_line(const ToolCommandLine* line, FILE* out) {
    // Example: a tool "t" with a flag "--v", a number option "--seed S" and operands "OUT.png"
    // prints "usage: t [--v] [--seed S] OUT.png"; a null value_name marks an option that takes no
    // value.
    std::fprintf(out, "usage: %s", line->tool);
    for (int i = 0; i < line->option_count; i++) {
        const ToolOption& o = line->options[i];
        if (o.value_name) {
            std::fprintf(out, " [%s %s]", o.name, o.value_name);
        } else {
            std::fprintf(out, " [%s]", o.name);
        }
    }
    // An empty operands string prints nothing here, so the line of a tool without operands ends
    // after its options.
    if (line->operands[0]) std::fprintf(out, " %s", line->operands);
    std::fputc('\n', out);
}

// The --help text: the usage line, what the tool does, and one line per option.
void print_help(const ToolCommandLine* line) {
    print_usage_line(line, stdout);
    std::printf("\n%s\noptions:\n", line->about);
    // The column starts as wide as "--help" (6), because that line is printed last in the same
    // column; "--seed S" would widen it to 6 + 1 + 1 = 8.
    int width = static_cast<int>(std::strlen("--help"));
    for (int i = 0; i < line->option_count; i++) {
        const ToolOption& o = line->options[i];
        int w = static_cast<int>(std::strlen(o.name));
        if (o.value_name) w += 1 + static_cast<int>(std::strlen(o.value_name));
        if (w > width) width = w;
    }
    for (int i = 0; i < line->option_count; i++) {
        const ToolOption& o = line->options[i];
        char left[64];
        std::snprintf(left, sizeof left, "%s%s%s", o.name, o.value_name ? " " : "", o.value_name ? o.value_name : "");
        std::printf("  %-*s  %s\n", width, left, o.help);
    }
    std::printf("  %-*s  %s\n", width, "--help", "prints this text and ends");
}

// Reads a whole number from all of text; 0 when text is not one or lies outside the option's range.
int read_number(const ToolOption& o, const char* text, long long* value) {
    char* end = nullptr;
    // strtoll sets errno only when it fails, so errno is cleared first to keep an ERANGE left by
    // an earlier call from being read as an overflow here.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    // All of text must be used. "12x" stops at 'x', an empty text leaves end at text, and a number
    // past long long's range sets ERANGE. Each of these returns 0 and leaves *value unchanged, as
    // does a value outside [min, max].
    if (end == text || *end != '\0' || errno == ERANGE || v < o.min || v > o.max) return 0;
    *value = v;
    return 1;
}

}  // namespace

int command_line_error(const ToolCommandLine* line, const char* message, const char* word) {
    // With word null only "tool: message" is printed, with no colon and no word after it.
    std::fprintf(stderr, "%s: %s%s%s\n", line->tool, message, word ? ": " : "", word ? word : "");
    print_usage_line(line, stderr);
    return 2;
}

int read_command_line(const ToolCommandLine* line, int argc, char** argv, const char** operands) {
    int found = 0;
    int options_ended = 0;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        // Only the first "--" is consumed; once options have ended, a later "--" counts as an
        // operand.
        if (!options_ended && std::strcmp(a, "--") == 0) {
            options_ended = 1;
            continue;
        }
        // A lone "-" fails the a[1] test, so it is taken as an operand.
        if (!options_ended && a[0] == '-' && a[1] != '\0') {
            // Help ends reading at once with status 0, before operands are counted, so "tool
            // --help" works without them; targets of options earlier on the line are already set.
            if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
                print_help(line);
                return 0;
            }
            const ToolOption* o = nullptr;
            // Names must match exactly. The loop does not stop at a match, so when two entries
            // share a name the later one is used.
            for (int k = 0; k < line->option_count; k++) {
                if (std::strcmp(a, line->options[k].name) == 0) o = &line->options[k];
            }
            if (!o) return command_line_error(line, "unknown option", a);
            if (o->kind == OPTION_FLAG) {
                *o->int_target = 1;
                continue;
            }
            if (i + 1 >= argc) return command_line_error(line, "a value is missing after", a);
            // The next word is always taken as the value, even when it starts with '-': in "--seed
            // --help", "--help" becomes the seed's text and then fails as a number.
            const char* v = argv[++i];
            if (o->kind == OPTION_TEXT) {
                *o->text_target = v;
                continue;
            }
            long long n = 0;
            if (!read_number(*o, v, &n)) {
                char message[160];
                std::snprintf(message, sizeof message, "%s takes a whole number from %lld to %lld, not", o->name,
                              o->min, o->max);
                return command_line_error(line, message, v);
            }
            // Only the target that matches the kind is written; the casts keep the value because
            // min and max lie within that target's type.
            if (o->kind == OPTION_INT) *o->int_target = static_cast<int>(n);
            if (o->kind == OPTION_UNSIGNED) *o->unsigned_target = static_cast<unsigned>(n);
            if (o->kind == OPTION_LONG_LONG) *o->long_long_target = n;
            continue;
        }
        // The first word beyond operand_count ends reading with an error that names that word.
        if (found == line->operand_count) return command_line_error(line, "one word too many", a);
        operands[found++] = a;
    }
    if (found < line->operand_count) {
        // The error names the expected operands from the usage text, e.g. "missing words; it
        // expects: OUT.png".
        return command_line_error(line, "missing words; it expects", line->operands);
    }
    return -1;
}
