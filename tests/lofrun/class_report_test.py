#!/usr/bin/env python3
"""lof-run --cases over a small class, read back in every format.

Usage: class_report_test.py PATH/TO/lof-run

The class folder has a blank and Cyrillic in its name and holds a correct program, a wrong
one, one that loops for ever on one test, a file that is no program, an empty file, a
program no roster name matches and, by the roster, a student who handed nothing in. Every
format of the report (the table, CSV, TSV, JSON) and of the summary is parsed here on its
own terms and must give the same results; the CSV is read with the csv module as a
spreadsheet would import it (UTF-8 with its byte-order mark, RFC 4180 quoting, CR LF).
"""

import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

LOF_RUN = None  # set from the command line

CASE_COLUMNS = ["Файл", "Тест", "Ввод", "Ввод из файла", "Ожидалось", "Получено", "Итог",
                "Конец", "Сообщение", "Шагов", "Равномерная стоимость",
                "Логарифмическая стоимость"]
SUMMARY_COLUMNS = ["Файл", "Верно", "Всего", "Процент", "Итог"]

# Sums the numbers up to the 0; a negative number sends "loop" round rows 3 and 4 for ever.
SUM = ["R ", "JZ 6", "A 1", "St 1", "J 1", "L 1", "W ", "H "]
LOOP = ["R ", "JZ 8", "JG 5", "J 3", "A 1", "St 1", "J 1", "L 1", "W ", "H "]
ECHO_FIRST = ["R ", "W ", "H "]

CASES = ("# Сумма чисел до нуля\r\n"
         "вывод: 6\r\n"            # the program file's own input line, 1 2 3 0
         "ввод: 5 0\r\n"
         "вывод: 5\r\n"
         "ввод: 4 -6 100 0\r\n"
         "вывод: 98\r\n")

ROSTER = "\ufeffИванов Иван\r\nКузнецова, Анна\r\nПетров Пётр/\r\nСидоров\r\nСмирнов\r\nПопов\r\n"

GROUP = "Группа 101 (весна)"


def lof_bytes(input_line, rows):
    lines = ["1", "Сумма", input_line] + [
        (row.split(" ", 1)[0].ljust(2) + " " + (row.split(" ", 1)[1] if " " in row else "") + " ")
        for row in rows]
    return "\r\n".join(lines).encode("cp1251") + b"\r\n"


def parse_table(text, columns):
    """Rows of an aligned table: each column starts where its heading does."""
    lines = text.split("\n")
    header = lines[0]
    starts = [header.index(name) for name in columns]
    rows = []
    for line in lines[1:]:
        if line == "" or line.startswith("Итого:"):
            break
        cells = [line[start:end].rstrip() for start, end in zip(starts, starts[1:] + [None])]
        rows.append(cells)
    return rows


def from_json(document, summary):
    """The rows the other formats print, made from the JSON document."""
    rows = []
    for item in document:
        def number(key):
            return "" if item[key] is None else str(item[key])
        if summary:
            assert "cases" not in item, item
            rows.append([item["file"], number("passed"), number("total"), number("percent"),
                         item["statusText"]])
            continue
        if not item["cases"]:
            rows.append([item["file"]] + [""] * 5 + [item["statusText"]] + [""] * 5)
        for case in item["cases"]:
            rows.append([item["file"], str(case["case"]), case["input"],
                         "да" if case["inputFromFile"] else "", case["expected"],
                         case["actual"], case["verdict"], case["end"], case["message"],
                         str(case["steps"]), str(case["cost"]["uniform"]),
                         str(case["cost"]["logarithmic"])])
    return rows


class ClassReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="lofrun-class-")
        group = os.path.join(cls.dir, GROUP)

        def write(relative, data):
            path = os.path.join(group, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(data)

        write("Иванов Иван/sum.lof", lof_bytes("1 2 3 0", SUM))
        write("Иванов Иван/readme.txt", b"not a program file")
        write("Петров Пётр/sum.lof", lof_bytes("1 2 3 0", ECHO_FIRST))
        write("Сидоров/sum.lof", lof_bytes("1 2 3 0", LOOP))
        write("Кузнецова, Анна/sum.lof", "Это не программа\r\n".encode("cp1251"))
        write("Смирнов/sum.lof", b"")
        write("Черновики/old.lof", lof_bytes("1 2 3 0", SUM))
        cls.group = group
        # The reason names the file and what is wrong with it, as the window's message does.
        cls.not_a_program = (
            "не прочитан: Invalid numeric input. Файл «" +
            os.path.join(group, "Кузнецова, Анна/sum.lof") +
            "» не похож на программу: его первая строка должна быть числом строк условия.")
        cls.cases = os.path.join(cls.dir, "sum.cases")
        with open(cls.cases, "w", encoding="utf-8", newline="") as file:
            file.write(CASES)
        cls.roster = os.path.join(cls.dir, "группа.txt")
        with open(cls.roster, "w", encoding="utf-8", newline="") as file:
            file.write(ROSTER)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def run_lof(self, *options):
        result = subprocess.run(
            [LOF_RUN, "--cases", self.cases, "--roster", self.roster, "--max-steps", "1000",
             *options, self.group], capture_output=True)
        self.assertEqual(result.returncode, 1, result.stderr.decode())
        return result.stdout, result.stderr.decode("utf-8")

    TOTAL = ("Итого: тестов 12, верно 9, неверно 3; "
             "работ 7: верно 2, неверно 2, не прочитано 2, не сдано 1")
    STRANGER = "lof-run: нет в списке группы: Черновики/old.lof"

    def read_every_format(self, columns, *options):
        """The report's rows in the table, CSV, TSV and JSON, each parsed on its own."""
        formats = {}

        out, err = self.run_lof(*options)
        text = out.decode("utf-8")
        rows = parse_table(text, columns)
        self.assertTrue(text.endswith("\n" + self.TOTAL + "\n"), text)
        self.assertEqual(err, self.STRANGER + "\n")
        formats["table"] = rows

        out, err = self.run_lof("--format", "csv", *options)
        self.assertTrue(out.startswith(b"\xef\xbb\xbf"), out[:10])
        self.assertEqual(out.count(b"\n"), out.count(b"\r\n"), "every line ends in CR LF")
        self.assertTrue(out.endswith(b"\r\n"))
        self.assertEqual(err, self.STRANGER + "\n" + self.TOTAL + "\n")
        # As a spreadsheet imports it.
        table = list(csv.reader(io.StringIO(out.decode("utf-8-sig"), newline="")))
        self.assertEqual(table[0], columns)
        formats["csv"] = table[1:]

        out, err = self.run_lof("--format", "tsv", *options)
        lines = out.decode("utf-8").split("\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual(lines[0].split("\t"), columns)
        formats["tsv"] = [line.split("\t") for line in lines[1:-1]]
        self.assertEqual(err, self.STRANGER + "\n" + self.TOTAL + "\n")

        out, err = self.run_lof("--format", "json", *options)
        formats["json"] = from_json(json.loads(out), "--summary" in options)
        self.assertEqual(err, self.STRANGER + "\n" + self.TOTAL + "\n")
        json_out = out
        out, _ = self.run_lof("--json", *options)
        self.assertEqual(out, json_out, "--json with --cases is --format json")

        for name, rows in formats.items():
            with self.subTest(format=name):
                self.assertEqual(rows, formats["json"])
                for row in rows:
                    self.assertEqual(len(row), len(columns), row)
        return formats["json"]

    def test_summary_reads_back_alike_in_every_format(self):
        rows = self.read_every_format(SUMMARY_COLUMNS, "--summary")
        self.assertEqual(rows, [
            ["Иванов Иван/sum.lof", "3", "3", "100", "верно"],
            ["Кузнецова, Анна/sum.lof", "", "", "", self.not_a_program],
            ["Петров Пётр/sum.lof", "1", "3", "33", "НЕВЕРНО"],
            ["Сидоров/sum.lof", "2", "3", "66", "НЕВЕРНО"],
            ["Смирнов/sum.lof", "", "", "", "не прочитан: Файл пуст."],
            ["Черновики/old.lof", "3", "3", "100", "верно"],
            ["Попов", "", "", "", "не сдано"],
        ])

    def test_case_rows_read_back_alike_in_every_format(self):
        rows = self.read_every_format(CASE_COLUMNS)
        by_file = {}
        for row in rows:
            by_file.setdefault(row[0], []).append(row)
        self.assertEqual(list(by_file), [
            "Иванов Иван/sum.lof", "Кузнецова, Анна/sum.lof", "Петров Пётр/sum.lof",
            "Сидоров/sum.lof", "Смирнов/sum.lof", "Черновики/old.lof", "Попов"])
        good = by_file["Иванов Иван/sum.lof"]
        # The first test has no "ввод:": it ran with the file's own input line, marked so.
        self.assertEqual([row[1:7] for row in good], [
            ["1", "1 2 3 0", "да", "6", "6", "верно"],
            ["2", "5 0", "", "5", "5", "верно"],
            ["3", "4 -6 100 0", "", "98", "98", "верно"],
        ])
        self.assertEqual({(row[7], row[8]) for row in good}, {("halt", "Конец программы")})
        for row in good:
            steps, uniform, logarithmic = (int(cell) for cell in row[9:12])
            self.assertGreater(steps, 0)
            self.assertEqual(uniform, steps, "every step of a halting run completes")
            self.assertGreater(logarithmic, uniform)
        self.assertEqual([row[6] for row in by_file["Петров Пётр/sum.lof"]],
                         ["НЕВЕРНО", "верно", "НЕВЕРНО"])
        self.assertEqual(by_file["Петров Пётр/sum.lof"][0][5], "1")
        endless = by_file["Сидоров/sum.lof"][2]
        self.assertEqual(endless[6:10],
                         ["НЕВЕРНО", "step-limit", "Превышен предел шагов: 1000", "1000"])
        self.assertEqual(by_file["Кузнецова, Анна/sum.lof"],
                         [["Кузнецова, Анна/sum.lof"] + [""] * 5 +
                          [self.not_a_program] + [""] * 5])
        self.assertEqual(by_file["Смирнов/sum.lof"][0][6], "не прочитан: Файл пуст.")
        self.assertEqual(by_file["Попов"][0][6], "не сдано")

    def test_strict_input_fails_the_test_without_its_own_input(self):
        out, _ = self.run_lof("--format", "json", "--strict-input")
        good = json.loads(out)[0]
        self.assertEqual(good["status"], "failed")
        first = good["cases"][0]
        self.assertEqual((first["inputFromFile"], first["passed"], first["end"], first["steps"]),
                         (True, False, "no-input", 0))
        self.assertIn("--strict-input", first["message"])
        self.assertEqual([case["passed"] for case in good["cases"][1:]], [True, True])


if __name__ == "__main__":
    LOF_RUN = sys.argv.pop(1)
    unittest.main()
