/*
 * Runs a Python script on a sheet and parses what it prints into a SheetDump. Each output line
 * starts with a word for its kind, which decides how the rest is read; lines of other kinds are
 * skipped. Failures are reported as test expectations and the dump is returned all the same, so a
 * caller may get an empty or partial one.
 */
#pragma once

// What an independent reader (openpyxl, through Debian's own Python) finds
// in a score sheet: the sheets, every cell with a value, the merged ranges,
// the column widths and the row heights.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Type n marks a number, whose value stays text for the caller to convert; other types are read as
// text and leave the format empty.
struct SheetCell {
    char type;
    std::string value;
    std::string format;
};

// Cells are keyed by reference such as G20, widths by column letter and heights by sheet row,
// counted from 1.
struct SheetDump {
    std::string sheets;
    std::map<std::string, SheetCell> cells;
    std::vector<std::string> merged;
    std::map<std::string, double> widths;
    std::map<int, double> heights;
};

inline SheetDump ReadBack(const std::filesystem::path& path)
{
    // Error output joins the normal output, so a script's error message appears in the failure
    // text below.
    const std::string command =
        std::string(VELMORA_SHEET_PYTHON) + " " + VELMORA_SHEET_DUMP + " '" + path.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << output;

    SheetDump dump;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "sheets") {
            // Skips the word and its space, 7 characters, and keeps spaces in the rest.
            dump.sheets = line.substr(7);
        } else if (kind == "cell") {
            std::string ref;
            SheetCell cell;
            fields >> ref >> cell.type;
            // Takes just the one separator, so that leading spaces of a text survive the getline.
            fields.get();
            if (cell.type == 'n')
                fields >> cell.value >> cell.format;
            else
                std::getline(fields, cell.value);
            dump.cells[ref] = cell;
        } else if (kind == "merged") {
            std::string range;
            fields >> range;
            dump.merged.push_back(range);
        } else if (kind == "width") {
            std::string col;
            double width = 0;
            fields >> col >> width;
            dump.widths[col] = width;
        } else if (kind == "height") {
            int row = 0;
            double height = 0;
            fields >> row >> height;
            dump.heights[row] = height;
        }
    }
    return dump;
}

