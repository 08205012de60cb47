"""What the sheet generators share: the tables' columns, the hand-written sheets and the designer's curves."""

import configparser
import csv
import json
import re
import shutil
from pathlib import Path
from types import SimpleNamespace

import yaml

ROOT = Path(__file__).resolve().parents[2]
EMPTY_TEXT = "№"
FIRST_GENERATED_REWARD = 100000


def _read_tables():
    """Each table's group and its columns with their types, from the row records that the game declares."""
    source = "".join(path.read_text() for path in sorted((ROOT / "src/data/tables").glob("*.h")))
    structs = dict(re.findall(r"^struct (\w+) \{(.*?)^\};", source, re.M | re.S))
    tables = {}
    for holder, body in structs.items():
        for table in re.findall(r"Table<\w+> (\w+);", body):
            record = structs["c" + table]
            types = {name: kind for kind, name in re.findall(r"^ +([\w:]+) (\w+)(?:\{\}| = [^;]+)?;", record, re.M)}
            names = re.findall(r"\w+", re.search(r"FIELDS\((.*?)\)", record, re.S)[1])
            tables[table] = SimpleNamespace(group=holder[1:-len("Table")], columns={n: types[n] for n in names})
    return tables


def _read_curves():
    """Each line "name(a, b) = formula" of content/curves.ini as a function, and "name = value" as a constant."""
    parser = configparser.ConfigParser(delimiters="=", inline_comment_prefixes="#", interpolation=None)
    parser.optionxform = str
    parser.read(ROOT / "content/curves.ini", encoding="utf-8")
    sections = {}
    for section in parser.sections():
        names = {}
        for key, formula in parser[section].items():
            name, _, parameters = key.rstrip(")").partition("(")
            names[name] = eval(f"lambda {parameters}: {formula}" if parameters else formula, names)
        sections[section] = SimpleNamespace(**names)
    return SimpleNamespace(**sections)


TABLES = _read_tables()
curves = _read_curves()


def rows_of(table, blank=0):
    """The hand-written rows of a table. An empty number reads `blank`."""
    columns = TABLES[table].columns
    with open(ROOT / "content/sheets" / TABLES[table].group / f"{table}.csv", encoding="utf-8") as file:
        lines = [line for line in csv.reader(file) if line]
    first, last = [number for number, line in enumerate(lines) if line[0] == "@"][:2]
    parse = {"int": lambda cell: int(cell) if cell else blank, "float": lambda cell: float(cell) if cell else blank}
    return [SimpleNamespace(**{name: parse.get(kind, str)(cell) for (name, kind), cell in zip(columns.items(), line)})
            for line in lines[first + 1:last]]


def design(name):
    """A file of content/stages."""
    return yaml.safe_load((ROOT / "content/stages" / f"{name}.yaml").read_text(encoding="utf-8"))


def tidy(amount):
    """Rounds to two significant digits, as a price or a reward should read."""
    return int(float(f"{amount:.2g}") + 0.5)


def _cell(kind, value):
    if kind == "bool":
        return str(bool(value))
    if kind == "std::string":
        text = EMPTY_TEXT if value in (None, "") else str(value)
        return f'"{text}"' if "," in text else text
    if value is None:
        return ""
    if kind == "int":
        return str(round(value))
    return f"{round(value, 5):g}" if kind == "float" else str(value)


class Book:
    """The sheets being written, and the templates, scenes and texts that go with them."""

    def __init__(self):
        self.lines = {}
        self.rewards = {}
        self.documents = {}  # by path below the content folder, without the ending

    def add(self, table, *leading, **named):
        """Adds a row: the first columns in order, any others by name. The rest stay 0, False or empty."""
        columns = TABLES[table].columns
        if len(leading) > len(columns) or not named.keys() <= columns.keys():
            raise KeyError(f"{table} has only the columns {', '.join(columns)}")
        values = dict(zip(columns, leading), **named)
        self.lines.setdefault(table, []).append(",".join(_cell(kind, values.get(name)) for name, kind in columns.items()))

    def reward(self, *pairs):
        """The index of a reward of those (item, amount) pairs."""
        cells = tuple(cell for item, amount in pairs for cell in (item, max(1, round(amount))))
        if cells not in self.rewards:
            self.rewards[cells] = FIRST_GENERATED_REWARD + len(self.rewards)
            self.add("Reward", self.rewards[cells], "", *cells)
        return self.rewards[cells]

    def text_of(self, table):
        return "\n".join([",".join(TABLES[table].columns), "@", *self.lines[table], "@", ""])

    def save(self, content):
        files = {content / "sheets/generated" / TABLES[table].group / f"{table}.csv": self.text_of(table) for table in self.lines}
        files |= {content / f"{name}.yaml": json.dumps(document, ensure_ascii=False) for name, document in self.documents.items()}
        for folder in {path.parent for path in files}:
            shutil.rmtree(folder, ignore_errors=True)
        for path, text in files.items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
