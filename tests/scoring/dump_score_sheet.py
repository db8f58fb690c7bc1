"""Prints what an independent reader finds in a score sheet (.xlsx), one
fact per line, for the scoring tests to compare with the table they wrote:

    sheets <count> <name of the first>
    cell <ref> n <number> <number format>      a number
    cell <ref> s <text, line breaks as \\n>     a text
    merged <range>                             sorted by first row, column
    width <column letter> <width>
    height <row> <height>
"""

import sys

import openpyxl
from openpyxl.utils import get_column_letter


def main(path):
    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    print("sheets", len(book.worksheets), sheet.title)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if isinstance(cell.value, str):
                print("cell", cell.coordinate, "s", cell.value.replace("\n", "\\n"))
            else:
                print("cell", cell.coordinate, "n", repr(float(cell.value)), cell.number_format)
    for merged in sorted(sheet.merged_cells.ranges, key=lambda r: (r.min_row, r.min_col)):
        print("merged", merged.coord)
    for index in range(1, sheet.max_column + 1):
        letter = get_column_letter(index)
        print("width", letter, sheet.column_dimensions[letter].width)
    for index in range(1, sheet.max_row + 1):
        height = sheet.row_dimensions[index].height or sheet.sheet_format.defaultRowHeight
        print("height", index, height)


if __name__ == "__main__":
    main(sys.argv[1])
