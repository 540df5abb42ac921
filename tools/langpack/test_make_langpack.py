#!/usr/bin/env python3
"""Checks the language pack's maker: the shipped pack and its sentences file
are what the tables give, and a faulty table is refused without touching
either."""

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
SHIPPED_SENTENCES = os.path.join(HERE, "..", "..", "resources", "config", "langsentences.zrl")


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


def edit_sentence_table(folder, language, name, change):
    """Applies change(cells) to the row of sentence `name`; None drops the row."""
    path = maker.sentence_table_path(language, folder)
    with open(path, encoding="utf-8") as f:
        rows = f.read().splitlines()
    out = []
    for row in rows:
        cells = row.split("\t")
        if cells[0] == name:
            cells = change(cells)
            if cells is None:
                continue
            row = "\t".join(cells)
        out.append(row)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def sentence_lines(data):
    """name -> the 31 quoted texts of the sentences file, as bytes."""
    lines = data.split(b"\r\n")
    assert lines.pop() == b""
    assert lines[0] == ('"%s"' % maker.SENTENCES_HEADER).encode("ascii")
    body = lines[1:]
    step = 1 + maker.LANGUAGES
    assert len(body) % step == 0
    return {body[i][1:-1].decode("ascii"): body[i + 1:i + step] for i in range(0, len(body), step)}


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


class Sentences(unittest.TestCase):
    """The project's own sentences: names and English from the program's
    sentences.def, translations from texts/sentences/."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.folder = os.path.join(self.tmp, "texts")
        shutil.copytree(os.path.join(HERE, "texts"), self.folder)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def fresh_tables(self):
        shutil.rmtree(self.folder)
        shutil.copytree(os.path.join(HERE, "texts"), self.folder)

    def test_shipped_sentences_are_what_the_tables_give(self):
        data, _ = maker.sentences_bytes()
        with open(SHIPPED_SENTENCES, "rb") as f:
            self.assertTrue(f.read() == data, "run tools/langpack/make_langpack.py after editing a table")

    def test_every_sentence_of_the_program_is_in_the_file_in_each_code_page(self):
        rows = maker.read_sentence_rows()
        self.assertIn(("UnsavedLanguagePack", "The language texts were changed. Save the language pack?"), rows)
        data, _ = maker.sentences_bytes()
        texts = sentence_lines(data)
        self.assertEqual(list(texts), [name for name, _ in rows])
        for name, english in rows:
            with self.subTest(name=name):
                self.assertEqual(texts[name][0], ('"%s"' % english).encode("ascii"))
                # No translation for the slots whose script the default code
                # page cannot hold, nor for the free ones: they show English.
                for language in [7, 8, 13] + list(range(17, maker.LANGUAGES)):
                    self.assertEqual(texts[name][language], b'""', language)
        russian = texts["NoSessionLoaded"][10][1:-1].decode("cp1251")
        self.assertEqual(russian, "\u0441\u0435\u0430\u043d\u0441 \u043d\u0435 \u0437\u0430\u0433\u0440\u0443\u0436\u0435\u043d")
        self.assertEqual(texts["NoSessionLoaded"][2], b'"keine Sitzung geladen"')

    def test_every_translatable_language_has_a_sentence_table(self):
        for name in maker.LANGUAGE_NAMES:
            self.assertEqual(os.path.exists(maker.sentence_table_path(name)), name not in maker.ENGLISH_ONLY, name)

    def test_a_sentence_a_table_leaves_out_shows_english_and_is_named(self):
        edit_sentence_table(self.folder, "german", "NoSessionLoaded", lambda c: None)
        data, notes = maker.sentences_bytes(self.folder)
        self.assertEqual(notes, ["german shows the sentence NoSessionLoaded in English: it has no translation"])
        self.assertEqual(sentence_lines(data)["NoSessionLoaded"][2], b'""')
        self.assertEqual(sentence_lines(data)["NoSessionLoaded"][1], b'"geen sessie geladen"')

    def test_a_new_row_of_the_program_needs_no_table_to_be_written(self):
        definitions = os.path.join(self.tmp, "sentences.def")
        shutil.copy(maker.SENTENCES_DEF, definitions)
        with open(definitions, "a", encoding="utf-8") as f:
            f.write('// where it shows\nSENTENCE(AFutureSentence, "A sentence still to come.")\n')
        data, notes = maker.sentences_bytes(self.folder, definitions)
        texts = sentence_lines(data)
        self.assertEqual(texts["AFutureSentence"][0], b'"A sentence still to come."')
        self.assertTrue(all(t == b'""' for t in texts["AFutureSentence"][1:]))
        self.assertEqual(len(notes), 13)

    def test_faulty_rows_of_the_program_are_refused(self):
        cases = [
            ('SENTENCE(Bad, "with \\"quote\\"")', "on one line"),
            ('SENTENCE(Bad, "two",\n         "lines")', "on one line"),
            ('SENTENCE(NoSessionLoaded, "again")', "given twice"),
            ('SENTENCE(Empty, " ")', "has no English"),
        ]
        for row, why in cases:
            with self.subTest(why=why):
                definitions = os.path.join(self.tmp, "sentences.def")
                shutil.copy(maker.SENTENCES_DEF, definitions)
                with open(definitions, "a", encoding="utf-8") as f:
                    f.write(row + "\n")
                with self.assertRaises(maker.TableError) as caught:
                    maker.read_sentence_rows(definitions)
                self.assertIn(why, str(caught.exception))

    def test_faulty_sentence_tables_are_refused(self):
        cases = [
            ("russian", "NoSessionLoaded", translation("\u0441\u0435\u0430\u043d\u0441\u03b1"), "CP1251 cannot hold"),
            ("german", "NoSessionLoaded", translation('"keine"'), "quote"),
            ("german", "NoSessionLoaded", translation("keine Sitzung "), "blanks"),
            ("german", "NoSessionLoaded", translation(""), "empty"),
            ("german", "NoSessionLoaded", lambda c: [c[0], "no sessions loaded", c[2]], "was translated from"),
            ("german", "NoSessionLoaded", lambda c: ["NoSession", c[1], c[2]], "has no sentence NoSession"),
            ("german", "MarkerNotWritten", lambda c: ["NoSessionLoaded", "no session loaded", "x"], "given twice"),
            ("german", "NoSessionLoaded", lambda c: c[:2], "expected name"),
            ("german", "ReasonCannotOpen", translation("{file} kann nicht geöffnet werden"), "{parts}"),
            ("russian", "ReasonExpected", translation("{file}, строка {lines}: {expected}, {found}"), "{parts}"),
        ]
        for language, name, change, why in cases:
            with self.subTest(language=language, name=name, why=why):
                self.fresh_tables()
                edit_sentence_table(self.folder, language, name, change)
                with self.assertRaises(maker.TableError) as caught:
                    maker.sentences_bytes(self.folder)
                self.assertIn(why, str(caught.exception))

    def test_a_refused_sentence_table_leaves_the_pack_and_the_sentences_as_they_were(self):
        out = os.path.join(self.tmp, "langpack.zrl")
        beside = os.path.join(self.tmp, maker.SENTENCES_FILE_NAME)
        for path in (out, beside):
            with open(path, "wb") as f:
                f.write(b"old")
        edit_sentence_table(self.folder, "greek", "NoSessionLoaded", translation("\u0416"))
        with contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(maker.main(["make_langpack.py", out], self.folder), 1)
        for path in (out, beside):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), b"old")

    def test_the_run_writes_the_sentences_beside_the_pack(self):
        out = os.path.join(self.tmp, "langpack.zrl")
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(maker.main(["make_langpack.py", out], self.folder), 0)
        with open(os.path.join(self.tmp, maker.SENTENCES_FILE_NAME), "rb") as f:
            self.assertEqual(f.read(), maker.sentences_bytes(self.folder)[0])


if __name__ == "__main__":
    unittest.main()
