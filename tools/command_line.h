// A tool's command line read through a table of its options: usage text, --help, and errors with status 2.
#pragma once

// What an option takes: nothing (a flag set to 1), a whole number in a range (stored as an int, an unsigned or a
// long long), or a word such as a folder.
enum OptionKind { OPTION_FLAG, OPTION_INT, OPTION_UNSIGNED, OPTION_LONG_LONG, OPTION_TEXT };

// One option of a tool: one line of its table.
struct ToolOption {
    const char* name;        // as typed, "--seed"
    const char* value_name;  // the value's name in the usage text, "S"; null for a flag
    OptionKind kind;
    int* int_target;         // a flag's or an int number's target
    unsigned* unsigned_target;
    long long* long_long_target;
    const char** text_target;
    long long min, max;      // the range a number must lie in (within its target's type)
    const char* help;        // one line for --help
};

// A flag option: sets *target to 1 when given.
constexpr ToolOption flag_option(const char* name, int* target, const char* help) {
    return {name, nullptr, OPTION_FLAG, target, nullptr, nullptr, nullptr, 0, 0, help};
}

// A number option: its value must be a whole number from min to max.
constexpr ToolOption number_option(const char* name, const char* value_name, int* target, long long min,
                                   long long max, const char* help) {
    return {name, value_name, OPTION_INT, target, nullptr, nullptr, nullptr, min, max, help};
}
constexpr ToolOption number_option(const char* name, const char* value_name, unsigned* target, long long min,
                                   long long max, const char* help) {
    return {name, value_name, OPTION_UNSIGNED, nullptr, target, nullptr, nullptr, min, max, help};
}
constexpr ToolOption number_option(const char* name, const char* value_name, long long* target, long long min,
                                   long long max, const char* help) {
    return {name, value_name, OPTION_LONG_LONG, nullptr, nullptr, target, nullptr, min, max, help};
}

// A word option: its value is kept as it is typed.
constexpr ToolOption text_option(const char* name, const char* value_name, const char** target, const char* help) {
    return {name, value_name, OPTION_TEXT, nullptr, nullptr, nullptr, target, 0, 0, help};
}

// A tool's whole command line: its name, what it does, its options and the operands that follow them.
struct ToolCommandLine {
    const char* tool;          // "model-sheet"
    const char* about;         // what the tool does, one or more lines, each ending in '\n'
    const ToolOption* options;
    int option_count;
    const char* operands;      // the operands' names in the usage line, "OUT.png"; "" when it takes none
    int operand_count;         // exactly this many operands must follow the options
};

// Reads argv by the table: fills the options' targets and operands[0..operand_count). Returns -1 when the tool
// should go on; otherwise the status to end with: 0 after printing --help to standard output, 2 after printing
// a one-line error and the usage line to standard error. An operand starting with '-' is an unknown option
// unless it follows "--", so no option is ever taken for a file name.
int read_command_line(const ToolCommandLine* line, int argc, char** argv, const char** operands);

// Prints "tool: message" and the usage line to standard error for a fault the tool finds in its operands;
// returns 2, the status to end with.
int command_line_error(const ToolCommandLine* line, const char* message, const char* word);
