#!/usr/bin/env python3
"""Checks the language pack's maker: the shipped pack is what the tables give,
and a faulty table is refused without touching the pack."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, HERE)
import make_langpack as maker  # noqa: E402

SHIPPED = os.path.join(HERE, "..", "..", "resources", "config", "langpack.zrl")


def edit_table(folder, language, number, change):
    """Applies change(cells) to the row of text `number`; None drops the row."""
    path = maker.table_path(language, folder)
    with open(path, encoding="utf-8") as f:
        rows = f.read().splitlines()
    out = []
    for row in rows:
        cells = row.split("\t")
        if cells[0] == str(number):
            cells = change(cells)
            if cells is None:
                continue
            row = "\t".join(cells)
        out.append(row)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def translation(text):
    return lambda cells: [cells[0], cells[1], text]


class Maker(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.folder = os.path.join(self.tmp, "texts")
        shutil.copytree(os.path.join(HERE, "texts"), self.folder)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_shipped_pack_is_what_the_tables_give(self):
        data, lines = maker.pack_bytes()
        self.assertEqual(lines, 15541)
        with open(SHIPPED, "rb") as f:
            self.assertTrue(f.read() == data, "run tools/langpack/make_langpack.py after editing a table")

    def test_a_saved_pack_goes_back_into_the_tables(self):
        # The shipped pack gives the tables back byte for byte.
        self.assertEqual(maker.tables_from_pack(SHIPPED, self.folder), [])
        for name in maker.LANGUAGE_NAMES:
            if name in maker.ENGLISH_ONLY:
                continue
            with open(maker.table_path(name), "rb") as a, open(maker.table_path(name, self.folder), "rb") as b:
                self.assertTrue(a.read() == b.read(), name)
        # A translator's change in a saved pack reaches its table and the
        # pack made from the tables again; an English change is only listed.
        with open(SHIPPED, "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[maker.HEADER_LINES + 10 * maker.TEXTS + 2] = '"\u0424\u0430\u0439\u043b!"'.encode("cp1251")
        lines[maker.HEADER_LINES + 3] = b'"Setup"'
        saved = os.path.join(self.tmp, "saved.zrl")
        with open(saved, "wb") as f:
            f.write(b"\r\n".join(lines))
        self.assertEqual(maker.tables_from_pack(saved, self.folder), [3])
        data, _ = maker.pack_bytes(self.folder)
        self.assertIn('"\u0424\u0430\u0439\u043b!"\r\n'.encode("cp1251"), data)

    def test_a_short_pack_writes_no_table(self):
        short = os.path.join(self.tmp, "short.zrl")
        with open(short, "wb") as f:
            f.write(b'"x"\r\n' * 40)
        before = open(maker.table_path("german", self.folder), "rb").read()
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(maker.main(["make_langpack.py", "--from-pack", short], self.folder), 1)
        self.assertEqual(open(maker.table_path("german", self.folder), "rb").read(), before)

    def test_every_translatable_language_has_a_table(self):
        for name in maker.LANGUAGE_NAMES:
            self.assertEqual(os.path.exists(maker.table_path(name)), name not in maker.ENGLISH_ONLY, name)

    def test_faulty_tables_are_refused(self):
        cases = [
            ("russian", 2, translation("Файл\u03b1"), "CP1251 cannot hold"),
            ("greek", 2, translation("Αρχείο\u0416"), "CP1253 cannot hold"),
            ("hebrew", 2, translation("\u0642\u05e7\u05d5\u05d1\u05e5"), "CP1255 cannot hold"),
            ("arabic", 2, translation("\u05e7\u0645\u0644\u0641"), "CP1256 cannot hold"),
            ("german", 214, translation("Schließen\u2192"), "CP1252 cannot hold"),
            ("french", 214, translation("fermer\u0142"), "CP1252 cannot hold"),
            ("german", 2, translation('"Datei"'), "quote"),
            ("german", 2, translation("Datei "), "blanks"),
            ("german", 226, translation("Name"), "colon"),
            ("german", 2, translation("Datei:"), "colon"),
            ("german", 403, translation("über die Spalten 56 bis 98 verteilt."), "numbers"),
            ("german", 53, translation("Trenner einfügen"), "numbers"),
            ("german", 2, translation(""), "empty"),
            ("german", 2, lambda c: [c[0], "Files", c[2]], "was translated from 'Files'"),
            ("german", 2, lambda c: ["206", c[1], c[2]], "uses no text 206"),
            ("german", 474, lambda c: None, "text 474 ('ready') is missing"),
            ("german", 3, lambda c: ["2", "File", "Datei"], "given twice"),
            ("german", 2, lambda c: c[:2], "expected number"),
        ]
        for language, number, change, why in cases:
            with self.subTest(language=language, number=number, why=why):
                shutil.rmtree(self.folder)
                shutil.copytree(os.path.join(HERE, "texts"), self.folder)
                edit_table(self.folder, language, number, change)
                with self.assertRaises(maker.TableError) as caught:
                    maker.pack_bytes(self.folder)
                self.assertIn(why, str(caught.exception))

    def test_missing_table_is_refused(self):
        os.remove(maker.table_path("swedish", self.folder))
        with self.assertRaises(maker.TableError) as caught:
            maker.pack_bytes(self.folder)
        self.assertIn("swedish.tsv: cannot be read", str(caught.exception))

    def test_refused_run_leaves_the_old_pack(self):
        out = os.path.join(self.tmp, "langpack.zrl")
        with open(out, "wb") as f:
            f.write(b"old pack")
        edit_table(self.folder, "greek", 2, translation("Αρχείο\u0416"))
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(maker.main(["make_langpack.py", out], self.folder), 1)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"old pack")
        self.assertFalse(os.path.exists(out + ".tmp"))

    def test_each_language_is_written_in_its_code_page(self):
        out = os.path.join(self.tmp, "langpack.zrl")
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(maker.main(["make_langpack.py", out], self.folder), 0)
        with open(out, "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines.pop(), b"")
        self.assertEqual(len(lines), 15541)
        line = lambda language, number: lines[10 + 501 * language + number]
        cases = [(2, "german", "Datei"), (10, "russian", "Файл"), (11, "arabic", "ملف"),
                 (12, "hebrew", "קובץ"), (14, "greek", "Αρχείο"), (7, "chinese", "File")]
        for language, name, file_menu in cases:
            with self.subTest(name=name):
                self.assertEqual(line(language, 2), ('"%s"' % file_menu).encode(maker.code_page(name)))
                self.assertEqual(line(language, 0), ('"LANGUAGE #%d - %s"' % (language, name)).encode("ascii"))
                self.assertEqual(line(language, 250), b'"--- MESSAGES ---"')


if __name__ == "__main__":
    unittest.main()
