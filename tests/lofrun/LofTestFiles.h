#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lof::testing {

// A program row as a file holds it: command cell, operand cell, comment cell.
struct FileRow {
    std::string command;
    std::string operand;
    std::string comment;
};

// A folder of its own for the files a test writes; removed with the fixture.
class LofFilesTest : public ::testing::Test {
protected:
    LofFilesTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("lofrun-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::create_directories(dir_);
    }
    ~LofFilesTest() override { std::filesystem::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Writes a program file with CR LF line ends; the texts here are ASCII, which code
    // page 1251 keeps as they are.
    std::string WriteLof(const std::string& name, const std::string& inputLine,
                         const std::vector<FileRow>& rows) const {
        std::string text = "1\r\nTask\r\n" + inputLine + "\r\n";
        for (const FileRow& row : rows)
            text += row.command + ' ' + row.operand + ' ' + row.comment + "\r\n";
        return WriteText(name, text);
    }

    std::string WriteText(const std::string& name, const std::string& text) const {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace lof::testing
