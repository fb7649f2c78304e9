/*
 * Resolves the first argument against the current directory, so it must run before that changes;
 * on error the argument is kept as typed.
 */
#include "CommandLine.h"

#include <filesystem>
#include <system_error>

#include "FileNames.h"

QString ProgramFileArgument(int argc, char* argv[]) {
    if (argc < 2 || argv[1][0] == '\0') return {};
    std::error_code error;
    const std::filesystem::path name = std::filesystem::absolute(argv[1], error);
    return QStringFromFileName(error ? std::string(argv[1]) : name.string());
}
