/*
 * Turns the argument list into one options value in two stages: a loop that reads the arguments
 * from left to right, then checks of how the options combine. An argument is a path, a flag or an
 * option that consumes a value, and its name is brought to one spelling before the tables are
 * searched. The first mistake ends the parsing with its text in Error and the other fields only
 * partly filled, so a caller has to look at Error first. Conflicts between options wait until the
 * loop is over, because options may come in any order.
 */
#include "LofRunOptions.h"

#include <charconv>
#include <map>
#include <set>
#include <string_view>

namespace lof {

namespace {

// A whole number above 0.
template <typename Number>
std::optional<Number> ReadCount(std::string_view text) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an unsigned type from_chars accepts neither a sign nor a leading blank, so "+4" and " 4"
    // give nothing. "8x" yields 8 but stops before the x, which the end check rejects; a number
    // too large for the type comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
    return value;
}

}  // namespace

LofRunOptions ParseLofRunOptions(const std::vector<std::string>& args) {
    // The options without a value, the ones with a value, those only --cases takes.
    static const std::map<std::string_view, bool LofRunOptions::*> kFlags = {
        {"--json", &LofRunOptions::Json},
        {"--profile", &LofRunOptions::Profile},
        {"--summary", &LofRunOptions::Summary},
        {"--strict-input", &LofRunOptions::StrictInput}};
    static const std::set<std::string_view> kValued = {"--input", "--max-steps", "--cases",
                                                       "-j",      "--format",    "--roster"};
    static const std::set<std::string_view> kCasesOnly = {"-j", "--summary", "--strict-input",
                                                          "--format", "--roster"};
    static const std::map<std::string_view, ReportFormat> kFormats = {
        {"table", ReportFormat::Table},
        {"csv", ReportFormat::Csv},
        {"tsv", ReportFormat::Tsv},
        {"json", ReportFormat::Json}};

    LofRunOptions options;
    auto fail = [&options](std::string message) {
        options.Error = std::move(message);
        return options;
    };
    bool optionsEnded = false;
    std::set<std::string> given;  // options seen so far
    std::string casesOnly;        // the first option given that only --cases takes
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as paths, as does everything after "--", even
        // "--json".
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            options.ProgramFiles.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        auto equals = arg.find('=');
        // Without "=" the position is npos and substr takes the whole argument. Only the first "="
        // splits, so "--input=a=b" has the value "a=b".
        std::string name = arg.substr(0, equals);
        std::string attached;  // "-j4"
        // "-j4" becomes the name "-j" with "4" attached; "-j=4" is left to the general "="
        // handling below.
        if (arg.starts_with("-j") && arg.size() > 2 && equals == std::string::npos) {
            name = "-j";
            attached = arg.substr(2);
        }
        if (name == "-h") name = "--help";
        if (name == "--jobs") name = "-j";
        // Runs after the short and long spellings are merged, so "-j4 --jobs 2" is caught as a
        // repeat.
        if (!given.insert(name).second) return fail("параметр " + name + " дан дважды");
        if (name == "--help") {
            options.Help = true;
            continue;
        }
        // Only remembered here, since --cases may still follow; the first such name is kept for
        // the message.
        if (kCasesOnly.contains(name) && casesOnly.empty()) casesOnly = name;
        if (const auto flag = kFlags.find(name); flag != kFlags.end()) {
            if (equals != std::string::npos) return fail("у " + name + " нет значения");
            options.*(flag->second) = true;
            continue;
        }
        if (!kValued.contains(name)) return fail("неизвестный параметр " + name);
        std::string value;
        if (!attached.empty()) {
            value = attached;
        } else if (equals != std::string::npos) {
            // "--input=" gives an empty value, which differs from a missing one: Input is then
            // set.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value even if it begins with a dash, so "--input -5" works.
            // Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            return fail("после " + name + " нет значения");
        }
        if (name == "--input") {
            options.Input = value;
        } else if (name == "--cases") {
            options.CasesFile = value;
        } else if (name == "--roster") {
            options.RosterFile = value;
        } else if (name == "--format") {
            const auto format = kFormats.find(value);
            if (format == kFormats.end())
                return fail("формат должен быть table, csv, tsv или json: " + value);
            options.Format = format->second;
        } else if (name == "-j") {
            const auto jobs = ReadCount<unsigned>(value);
            if (!jobs) return fail("число потоков должно быть целым числом больше 0: " + value);
            options.Jobs = *jobs;
        } else {
            // Only --max-steps is left at this point. A new name in kValued needs its own branch
            // above, or its value would be read as the step limit.
            const auto limit = ReadCount<std::uint64_t>(value);
            if (!limit) return fail("предел шагов должен быть целым числом больше 0: " + value);
            options.MaxSteps = *limit;
        }
    }
    // Help skips the checks of combinations, so "--help" needs no program file; a mistake found in
    // the loop has already returned.
    if (options.Help) return options;
    // Format starts as Table, so only the set of given names can tell an explicit "--format
    // table", which clashes with --json, from no --format at all.
    if (options.CasesFile) {
        if (options.Input) return fail("--input нельзя давать вместе с --cases");
        if (options.Profile) return fail("--profile нельзя давать вместе с --cases");
        // --json is the JSON report.
        if (options.Json && given.contains("--format") && options.Format != ReportFormat::Json)
            return fail("--json нельзя давать вместе с --format, кроме --format json");
        if (options.Json) options.Format = ReportFormat::Json;
        if (options.ProgramFiles.empty()) return fail("не указаны файлы или папки программ");
    } else if (!casesOnly.empty()) {
        return fail(casesOnly + " даётся только вместе с --cases");
    } else if (options.ProgramFiles.size() != 1) {
        return fail(options.ProgramFiles.empty() ? "не указан файл программы"
                                                 : "указано больше одного файла программы");
    }
    return options;
}

}  // namespace lof
