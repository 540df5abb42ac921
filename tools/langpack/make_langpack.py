#!/usr/bin/env python3
"""Writes the shipped language pack resources/config/langpack.zrl and its
sentences file resources/config/langsentences.zrl.

The pack holds 31 languages of 501 texts: ten header lines, then language 0
texts 0..500, language 1 texts 0..500 and so on, one quoted string a line, so
that text (L, T) stands on line 11 + 501 * L + T (15541 lines in all). Lines
end in CR LF.

Language 0 is English (the table below). Every other named language whose
script an 8-bit character set can hold takes its texts from
texts/<language>.tsv beside this file: a header line, then one line per text
with its number, the English text and the translation, separated by tabs, in
UTF-8. A translator corrects a text there and runs this script again. Each
language is written in its own code page (CP1251 russian, CP1256 arabic,
CP1255 hebrew, CP1253 greek, CP1252 the rest), the bytes the program decodes
with that language's character set.

Chinese, japanese and hindi slots use the default character set, which cannot
hold their scripts: they keep the English texts. Languages 17 to 30 are free
slots: title line and markers only.

The script refuses (and writes nothing) when a table misses a used text,
holds a number the program does not use, quotes an English text that has
changed since it was translated, or has a translation that is empty, holds a
quote, tab or line break, differs from the English in its numbers, its
leading or trailing blanks or a trailing colon, or cannot be written in its
language's code page.

A pack saved by the program's language editor carries a translator's work;
--from-pack writes its texts back into the tables (the translation column of
every translatable language), so that the next run of this script makes the
same texts again. Edits of the English texts are listed, not written: they
belong in the table below, by hand.

Beside the pack it writes config/langsentences.zrl: the project's own
sentences, which the pack's fixed 501 texts leave no room for. Their names
and English come from app/session/sentences.def (the program compiles the
same rows); their translations from texts/sentences/<language>.tsv, a header
line, then name, English and translation separated by tabs, checked as the
pack's translations are. A sentence a table leaves out is written empty for
that language, which then shows the English, and the run says so. The file
holds a header line, then for each sentence its name and its texts in
languages 0 to 30, each in its language's code page, one quoted string a
line.

Run from anywhere:  python3 tools/langpack/make_langpack.py [pack path; the sentences go beside it]
                    python3 tools/langpack/make_langpack.py --from-pack <saved pack>
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = "Cortaviq Language pack"
HEADER_LINES = 10
LANGUAGES = 31
TEXTS = 501

LANGUAGE_NAMES = [
    "english", "dutch", "german", "french", "italian", "portugese", "spanish",
    "chinese", "japanese", "indonesian", "russian", "arabic", "hebrew", "hindi",
    "greek", "norwegian", "swedish",
]

# The program decodes these languages with character sets 204, 178, 177 and
# 161; every other language with the default one.
CODE_PAGES = {"russian": "cp1251", "arabic": "cp1256", "hebrew": "cp1255", "greek": "cp1253"}
DEFAULT_CODE_PAGE = "cp1252"

# Their scripts do not fit the default character set their slots use.
ENGLISH_ONLY = {"english", "chinese", "japanese", "hindi"}

TABLE_HEADER = ["number", "english", "translation"]

# The first number of each section holds its marker in every language.
SECTION_MARKERS = {
    1: "--- MAIN MENU ---",
    15: "--- FILE MENU ---",
    30: "--- SETTINGS MENU ---",
    150: "--- VIEW MENU ---",
    165: "--- EVALUATE MENU ---",
    180: "--- ABOUT, HELP ---",
    190: "--- MODULES AND EVALUATION ---",
    250: "--- MESSAGES ---",
    400: "--- QUICK SCAN INFO (BLOCKS OF 6) ---",
    450: "--- NOTIFICATIONS AND OTHER ---",
}

# English texts: number -> (text, where the program shows it).
ENGLISH = {
    # ---- main window menu bar
    2: ("File", "main menu label 1"),
    3: ("Settings", "main menu label 2"),
    4: ("View", "main menu label 3"),
    5: ("Evaluate", "main menu label 4"),
    6: ("Help", "main menu label 5"),
    7: ("About", "main menu label 6"),

    # ---- File drop-down
    16: ("load session", "File menu item 1"),
    17: ("save session", "File menu item 2"),
    18: ("load layout", "File menu item 3"),
    19: ("save layout", "File menu item 4"),
    20: ("exit", "File menu item 5"),

    # ---- settings window: page names in the left column
    31: ("general", "settings page name 1"),
    32: ("input", "settings page name 2"),
    33: ("spectrum", "settings page name 3"),
    34: ("spectral geometry", "settings page name 4"),
    35: ("history", "settings page name 5"),
    36: ("reward", "settings page name 6"),
    37: ("evaluation", "settings page name 7"),
    38: ("settings", "settings window title"),
    # page titles of pages 1 to 7 and of the sound page
    40: ("general settings", "settings page title: general"),
    41: ("input and sampling", "settings page title: input"),
    42: ("spectrum display", "settings page title: spectrum"),
    43: ("spectral geometry display", "settings page title: spectral geometry"),
    44: ("history display", "settings page title: history"),
    45: ("reward sound", "settings page title: reward"),
    46: ("evaluation", "settings page title: evaluation"),
    47: ("sound output", "settings page title: sound"),
    # option captions 0 to 7
    48: ("show about screen at startup", "settings option 0"),
    49: ("auto load previous configuration", "settings option 1"),
    50: ("auto scale modules", "settings option 2"),
    51: ("show background", "settings option 3"),
    52: ("allow multi-sessions", "settings option 4"),
    53: ("insert 5 sec. separator", "settings option 5"),
    54: ("lock screens during sampling", "settings option 6"),
    55: ("show signed values in QuickScan and Progress Chart", "settings option 7"),
    # setting labels 0 to 15
    56: ("set default configuration", "settings label 0 (general page, sets the default layout)"),
    57: ("select language", "settings label 1 (general page, opens the language page)"),
    58: ("skin style", "settings label 2 (general page, skin selector)"),
    59: ("waterfall depth", "settings label 3 (spectrum page slider)"),
    60: ("waterfall spacing", "settings label 4 (spectrum page slider)"),
    61: ("history style", "settings label 5 (history page style selector)"),
    62: ("averaging", "settings label 6 and the averaging value label (\"averaging: 5 sec.\")"),
    63: ("reward scheme", "settings label 7 (reward page)"),
    64: ("no reward scheme chosen", "settings label 8 (reward page, replaced by the chosen scheme)"),
    65: ("threshold", "settings label 9 (reward page)"),
    66: ("waterfall depth", "settings label 10 (spectral geometry page slider)"),
    67: ("waterfall spacing", "settings label 11 (spectral geometry page slider)"),
    68: ("MIDI output device", "settings label 12 (sound page device list)"),
    69: ("instrument", "settings label 13 (sound page instrument list)"),
    70: ("sound test", "settings label 14 (sound page test pad)"),
    71: ("language", "settings label 15 (language page)"),

    # ---- View drop-down
    151: ("input", "View menu item 0"),
    152: ("spectrum", "View menu item 1"),
    153: ("geom. coherence", "View menu item 2"),
    154: ("history", "View menu item 3"),
    155: ("align to grid", "View menu item 4"),
    156: ("lock config.", "View menu item 5"),
    157: ("set config.", "View menu item 6"),

    # ---- Evaluate drop-down
    166: ("session report", "Evaluate menu item 0"),
    167: ("spectrogram", "Evaluate menu item 1"),
    168: ("quick scan", "Evaluate menu item 2"),
    169: ("progress scan", "Evaluate menu item 3"),
    170: ("long scan", "Evaluate menu item 4"),
    171: ("empirical suite", "Evaluate menu item 5"),
    # titles of the printed pages
    173: ("Spectrogram", "spectrogram page title"),
    174: ("Quick Scan", "quick-scan page title"),
    175: ("Progress Report", "progress-report page title"),
    176: ("Long Scan", "long-scan chart title"),

    # ---- module panels and evaluation windows
    191: ("LEFT HEMISPHERE", "channel A captions: spectrum, coherence, history, input trace, quick-scan header"),
    192: ("RIGHT HEMISPHERE", "channel B captions: spectrum, coherence, history, input trace, quick-scan header"),
    193: ("input", "title bar of panel 0"),
    194: ("spectrum", "title bar of panel 1"),
    195: ("geometric coherence", "title bar of panel 2"),
    196: ("history", "title bar of panel 3"),
    197: ("quick scan", "title bar of panel 4"),
    198: ("spectrogram", "spectrogram window title bar"),
    199: ("progress report", "progress-report window title bar"),
    200: ("long scan", "long-scan window title bar"),
    201: ("switch channel", "quick-scan panel command once a quick scan is shown"),
    202: ("print", "print commands: quick scan, spectrogram, progress report, long scan"),
    203: ("quick scan", "quick-scan panel command before a quick scan is shown"),
    204: ("file", "file labels: report window, spectrogram, quick-scan and spectrogram pages"),
    205: ("date", "date label of the quick-scan and spectrogram pages"),
    207: ("no result", "quick-scan page header without a quick scan"),
    208: ("page", "spectrogram page label (\"page 1 of 3\")"),
    209: ("of", "spectrogram page label (\"page 1 of 3\")"),
    210: ("L", "left channel: spectrogram channel label, left/right sound label"),
    211: ("R", "right channel: spectrogram channel label, left/right sound label"),
    212: ("tracks per page", "spectrogram command: tracks per page"),
    213: ("b-w mode", "spectrogram command: colour mode"),
    214: ("close", "spectrogram command: close"),
    215: ("threshold", "spectrogram threshold slider label"),
    217: ("left hemisphere", "spectrogram track caption, channel A"),
    218: ("right hemisphere", "spectrogram track caption, channel B"),
    219: ("preview", "spectrogram track caption while spacing or depth is tuned"),
    # session report window
    220: ("Session", "session report section label"),
    221: ("Supervisor", "session report field: supervisor"),
    222: ("Location", "session report field: location"),
    223: ("Date", "session report field: date"),
    224: ("Time", "session report field: time"),
    225: ("Subject", "session report section label"),
    226: ("Name:", "session report field: name"),
    227: ("Age", "session report field: age"),
    228: ("Occupation", "session report field: occupation"),
    229: ("Mental characteristics, remarks", "session report field: remarks"),
    230: ("Results", "session report section label"),
    231: ("Summary", "session report field: summary"),
    232: ("Analysis and conclusion", "session report field: analysis and conclusion"),
    233: ("Report subject", "session report field: report subject"),
    234: ("Title", "session report field: title"),
    235: ("copy to clipboard", "session report command: copy"),
    236: ("paste", "session report command: paste"),
    237: ("clear document", "session report command: clear"),
    238: ("lock document", "session report command: lock"),
    # progress report
    239: ("session", "progress-report session rows (\"session 1:\")"),
    240: ("browse", "progress-report empty session slot (\"[browse]\")"),
    241: ("enter", "progress-report empty name box (\"[enter]\")"),
    242: ("scores", "progress-report section title 1"),
    243: ("phi/octave balance", "progress-report section title 2"),
    244: ("left/right balance", "progress-report section title 3"),
    245: ("change", "progress-report change column header"),
    247: ("left", "progress-report column head, channel A"),
    248: ("right", "progress-report column head, channel B"),
    249: ("distribution", "quick-scan page, above each distribution box"),

    # ---- messages of the message box
    256: ("The application settings could not be read. The default settings are used.",
          "start-up: settings file missing or unreadable"),
    257: ("The layout could not be read. The default layout is used.",
          "layout load: file missing or unreadable"),
    258: ("This layout file cannot be read.", "layout browser preview"),
    259: ("The layout could not be saved.", "layout save"),
    260: ("The MIDI output device cannot be used.", "MIDI device set-up and sound tests"),
    261: ("The reward sound cannot be switched on: the MIDI output device could not be opened.",
          "switching the reward sound on"),
    263: ("The current session has not been saved. Save it now?",
          "before exit, a sampling start or a progress-report session choice"),
    268: ("This function is not available in this version.",
          "panel H/V option, spectrogram selection tool"),
    271: ("The session is paused. Continue sampling?", "sampling stop button while paused"),
    280: ("Clear the whole session document?", "session report: clear"),
    281: ("This document was locked when it was saved. Unlock it?", "session report: unlock"),
    283: ("Printing failed.", "printing of the quick scan, spectrogram, progress report, long scan"),
    284: ("Not enough session data: the session is too short or no result has been computed.",
          "save under 5 seconds, quick scan under 15 seconds, printing without a quick scan"),
    285: ("The session file cannot be read.", "recording load, progress-report session, long scan"),
    286: ("The session could not be saved.", "recording save and the folder's long-scan marker"),
    288: ("The language pack could not be read.", "language pack read at start-up"),
    289: ("The language pack could not be saved.", "language editor: save"),
    290: ("The application settings could not be saved.", "settings file written at exit"),
    291: ("Only the document of the loaded session can be locked.", "session report: lock"),

    # ---- quick-scan info window, six lines for each of the seven rows
    401: ("Standard deviation (St. Dev.)", "quick-scan info row 1"),
    402: ("How unevenly the spectral vector", "quick-scan info row 1"),
    403: ("is spread over columns 56 to 99.", "quick-scan info row 1"),
    404: ("High: strong peaks; low: a flat curve.", "quick-scan info row 1"),
    405: ("Bars: how often each value occurs;", "quick-scan info row 1"),
    406: ("bell: the normal curve around 50.", "quick-scan info row 1"),
    407: ("Peak quality at the golden mean", "quick-scan info row 2"),
    408: ("How clearly the peak near column 83", "quick-scan info row 2"),
    409: ("rises above the line of its troughs.", "quick-scan info row 2"),
    410: ("0 when no complete peak is found.", "quick-scan info row 2"),
    411: ("Bars: how often each value occurs;", "quick-scan info row 2"),
    412: ("bell: the normal curve around 50.", "quick-scan info row 2"),
    413: ("Peak power at the golden mean", "quick-scan info row 3"),
    414: ("The amplitude of the spectral vector", "quick-scan info row 3"),
    415: ("at column 83, the golden-mean ratio.", "quick-scan info row 3"),
    416: ("High: strong activity at that ratio.", "quick-scan info row 3"),
    417: ("Bars: how often each value occurs;", "quick-scan info row 3"),
    418: ("bell: the normal curve around 50.", "quick-scan info row 3"),
    419: ("Effective value at the golden mean", "quick-scan info row 4"),
    420: ("Peak quality and peak amplitude", "quick-scan info row 4"),
    421: ("combined: a clear, strong peak", "quick-scan info row 4"),
    422: ("scores high, a weak one low.", "quick-scan info row 4"),
    423: ("Bars: how often each value occurs;", "quick-scan info row 4"),
    424: ("bell: the normal curve around 50.", "quick-scan info row 4"),
    425: ("Peak quality at the octave", "quick-scan info row 5"),
    426: ("How clearly the peak near column 59", "quick-scan info row 5"),
    427: ("rises above the line of its troughs.", "quick-scan info row 5"),
    428: ("0 when no complete peak is found.", "quick-scan info row 5"),
    429: ("Bars: how often each value occurs;", "quick-scan info row 5"),
    430: ("bell: the normal curve around 50.", "quick-scan info row 5"),
    431: ("Peak power at the octave", "quick-scan info row 6"),
    432: ("The amplitude of the spectral vector", "quick-scan info row 6"),
    433: ("at column 59, the octave ratio.", "quick-scan info row 6"),
    434: ("High: strong activity at that ratio.", "quick-scan info row 6"),
    435: ("Bars: how often each value occurs;", "quick-scan info row 6"),
    436: ("bell: the normal curve around 50.", "quick-scan info row 6"),
    437: ("Effective value at the octave", "quick-scan info row 7"),
    438: ("Peak quality and peak amplitude", "quick-scan info row 7"),
    439: ("combined: a clear, strong peak", "quick-scan info row 7"),
    440: ("scores high, a weak one low.", "quick-scan info row 7"),
    441: ("Bars: how often each value occurs;", "quick-scan info row 7"),
    442: ("bell: the normal curve around 50.", "quick-scan info row 7"),

    # ---- measure names, status texts and notices
    451: ("St. Dev.", "measure name: reward scheme 1, progress-report rows"),
    452: ("quality", "measure kind: reward schemes 2 and 5, progress-report rows"),
    453: ("power", "measure kind: reward schemes 3 and 6, progress-report rows"),
    454: ("effective", "measure kind: reward schemes 4 and 7, progress-report rows"),
    455: ("phi", "ratio name: reward schemes 2-4 and 8, progress-report rows"),
    456: ("octave", "ratio name: reward schemes 5-7 and 9, progress-report rows"),
    457: ("standard deviation", "history hemisphere caption and quick-scan row 1"),
    458: ("peak quality", "history hemisphere caption and quick-scan rows 2 and 5"),
    459: ("peak power", "history hemisphere caption and quick-scan rows 3 and 6"),
    460: ("effective value", "history hemisphere caption and quick-scan rows 4 and 7"),
    461: ("phi", "quick-scan rows 2-4, spectrogram golden-mean marker"),
    462: ("octave", "quick-scan rows 5-7, spectrogram octave marker"),
    463: ("replay", "status line while the replay runs"),
    464: ("replay stopped", "status line when the replay stops"),
    467: ("error", "status line after a failed file, dialog or printer action"),
    468: ("saving", "status line while a session is saved"),
    469: ("saved", "status line after a session was saved"),
    470: ("sampling session started", "status line at the start of a sampling session"),
    472: ("replay position set", "status line after a drag across the input traces"),
    474: ("ready", "status line after start-up"),
    475: ("folder", "long-scan chart folder caption"),
    476: ("legend", "long-scan chart legend caption"),
    477: ("file", "long-scan window menu 0"),
    478: ("menu", "long-scan window menu 1"),
    479: ("empirical suite", "reward schemes 8 and 9, their history caption"),
}


# The project's own sentences: rows the program compiles, read here too.
SENTENCES_DEF = os.path.join(HERE, "..", "..", "app", "session", "sentences.def")
SENTENCES_HEADER = "Cortaviq language sentences"
SENTENCES_FILE_NAME = "langsentences.zrl"
SENTENCE_TABLE_HEADER = ["name", "english", "translation"]
SENTENCE_ROW = re.compile(r'^SENTENCE\(([A-Za-z][A-Za-z0-9]*), "([^"\\]*)"\)$')


class TableError(Exception):
    pass


def code_page(language_name):
    return CODE_PAGES.get(language_name, DEFAULT_CODE_PAGE)


def title_line(language):
    name = LANGUAGE_NAMES[language] if language < len(LANGUAGE_NAMES) else "not used"
    return "LANGUAGE #%d - %s" % (language, name)


def table_path(language_name, folder=None):
    folder = folder or os.path.join(HERE, "texts")
    return os.path.join(folder, language_name + ".tsv")


def sentence_table_path(language_name, folder=None):
    folder = folder or os.path.join(HERE, "texts")
    return os.path.join(folder, "sentences", language_name + ".tsv")


def check_english():
    for number, (text, where) in ENGLISH.items():
        if not 1 <= number < TEXTS:
            raise TableError("text %d is outside the table" % number)
        if number in SECTION_MARKERS:
            raise TableError("text %d would replace a section marker" % number)
        if not text or not where:
            raise TableError("text %d needs a wording and a note" % number)
        if any(c in text for c in '"\t\r\n'):
            raise TableError("text %d holds a quote, a tab or a line break" % number)
        text.encode(DEFAULT_CODE_PAGE)


def _edges(text):
    lead = text[: len(text) - len(text.lstrip())]
    trail = text[len(text.rstrip()):]
    return lead, trail


def check_translation(number, english, translation, page):
    """Returns why a translation cannot go into the pack, or None."""
    if not translation.strip():
        return "the translation is empty"
    if any(c in translation for c in '"\t\r\n'):
        return "the translation holds a quote, a tab or a line break"
    if _edges(translation) != _edges(english):
        return "the leading or trailing blanks differ from the English"
    if english.rstrip().endswith(":") != translation.rstrip().endswith(":"):
        return "the English %s a trailing colon" % ("has" if english.rstrip().endswith(":") else "has no")
    if sorted(re.findall(r"[0-9]+", english)) != sorted(re.findall(r"[0-9]+", translation)):
        return "the numbers differ from the English"
    # The program fills in a sentence's {parts}; one lost or misspelt leaves
    # a file name or a line out of the text.
    if sorted(re.findall(r"\{[a-z]+\}", english)) != sorted(re.findall(r"\{[a-z]+\}", translation)):
        return "the {parts} differ from the English"
    try:
        translation.encode(page)
    except UnicodeEncodeError as e:
        return "%s cannot hold %r" % (page.upper(), translation[e.start:e.end])
    return None


def read_table(language_name, path):
    """number -> translation, after every check; raises TableError listing all faults."""
    page = code_page(language_name)
    faults = []
    texts = {}
    seen = set()
    try:
        with open(path, encoding="utf-8", newline="") as f:
            rows = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise TableError("%s: cannot be read as UTF-8 text: %s" % (path, e))
    if not rows or rows[0].split("\t") != TABLE_HEADER:
        raise TableError("%s: the first line must be %s" % (path, "<tab>".join(TABLE_HEADER)))
    for line_number, row in enumerate(rows[1:], start=2):
        if not row.strip():
            continue
        cells = row.split("\t")
        where = "%s:%d" % (path, line_number)
        if len(cells) != 3 or not cells[0].isdigit():
            faults.append("%s: expected number<tab>english<tab>translation" % where)
            continue
        number = int(cells[0])
        if number not in ENGLISH:
            faults.append("%s: the program uses no text %d" % (where, number))
            continue
        if number in seen:
            faults.append("%s: text %d is given twice" % (where, number))
            continue
        seen.add(number)
        english = ENGLISH[number][0]
        if cells[1] != english:
            faults.append("%s: text %d was translated from %r, the English now reads %r"
                          % (where, number, cells[1], english))
            continue
        why = check_translation(number, english, cells[2], page)
        if why:
            faults.append("%s: text %d: %s" % (where, number, why))
            continue
        texts[number] = cells[2]
    for number in sorted(set(ENGLISH) - seen):
        faults.append("%s: text %d (%r) is missing" % (path, number, ENGLISH[number][0]))
    if faults:
        raise TableError("\n".join(faults))
    return texts


def language_texts(language, translations=None):
    texts = [""] * TEXTS
    if language < len(LANGUAGE_NAMES):
        for number, (text, _where) in ENGLISH.items():
            texts[number] = (translations or {}).get(number, text)
    for number, marker in SECTION_MARKERS.items():
        texts[number] = marker
    texts[0] = title_line(language)
    return texts


def pack_bytes(folder=None):
    check_english()
    faults = []
    out = [('"%s"\r\n' % HEADER).encode("ascii")] * HEADER_LINES
    lines = HEADER_LINES
    for language in range(LANGUAGES):
        name = LANGUAGE_NAMES[language] if language < len(LANGUAGE_NAMES) else None
        translations = None
        if name is not None and name not in ENGLISH_ONLY:
            try:
                translations = read_table(name, table_path(name, folder))
            except TableError as e:
                faults.append(str(e))
                continue
        page = code_page(name) if name else DEFAULT_CODE_PAGE
        for text in language_texts(language, translations):
            out.append(('"%s"\r\n' % text).encode(page))
            lines += 1
    if faults:
        raise TableError("\n".join(faults))
    assert lines == HEADER_LINES + LANGUAGES * TEXTS == 15541
    return b"".join(out), lines


def read_sentence_rows(path=None):
    """[(name, english)] in the order of sentences.def; raises TableError."""
    path = path or SENTENCES_DEF
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise TableError("%s: cannot be read: %s" % (path, e))
    rows, faults, names = [], [], set()
    for line_number, line in enumerate(lines, start=1):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        m = SENTENCE_ROW.match(line)
        if not m:
            faults.append('%s:%d: expected SENTENCE(Name, "English") on one line' % (path, line_number))
            continue
        name, english = m.groups()
        if name in names:
            faults.append("%s:%d: the sentence %s is given twice" % (path, line_number, name))
            continue
        if not english.strip():
            faults.append("%s:%d: the sentence %s has no English" % (path, line_number, name))
            continue
        try:
            english.encode(DEFAULT_CODE_PAGE)
        except UnicodeEncodeError:
            faults.append("%s:%d: the English of %s is not plain CP1252" % (path, line_number, name))
            continue
        names.add(name)
        rows.append((name, english))
    if faults:
        raise TableError("\n".join(faults))
    return rows


def read_sentence_table(language_name, path, sentences):
    """(name -> translation, the names left out); raises TableError listing all faults."""
    page = code_page(language_name)
    english_of = dict(sentences)
    faults, texts = [], {}
    try:
        with open(path, encoding="utf-8", newline="") as f:
            rows = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise TableError("%s: cannot be read as UTF-8 text: %s" % (path, e))
    if not rows or rows[0].split("\t") != SENTENCE_TABLE_HEADER:
        raise TableError("%s: the first line must be %s" % (path, "<tab>".join(SENTENCE_TABLE_HEADER)))
    for line_number, row in enumerate(rows[1:], start=2):
        if not row.strip():
            continue
        cells = row.split("\t")
        where = "%s:%d" % (path, line_number)
        if len(cells) != 3:
            faults.append("%s: expected name<tab>english<tab>translation" % where)
            continue
        name = cells[0]
        if name not in english_of:
            faults.append("%s: the program has no sentence %s" % (where, name))
            continue
        if name in texts:
            faults.append("%s: the sentence %s is given twice" % (where, name))
            continue
        if cells[1] != english_of[name]:
            faults.append("%s: %s was translated from %r, the English now reads %r"
                          % (where, name, cells[1], english_of[name]))
            continue
        why = check_translation(name, english_of[name], cells[2], page)
        if why:
            faults.append("%s: %s: %s" % (where, name, why))
            continue
        texts[name] = cells[2]
    if faults:
        raise TableError("\n".join(faults))
    return texts, [name for name, _ in sentences if name not in texts]


def sentences_bytes(folder=None, def_path=None):
    """The sentences file, and a note for each sentence a language shows in English."""
    sentences = read_sentence_rows(def_path)
    faults, notes, translated = [], [], {}
    for language, name in enumerate(LANGUAGE_NAMES):
        if name in ENGLISH_ONLY:
            continue
        try:
            translated[language], untranslated = read_sentence_table(
                name, sentence_table_path(name, folder), sentences)
        except TableError as e:
            faults.append(str(e))
            continue
        notes += ["%s shows the sentence %s in English: it has no translation" % (name, s) for s in untranslated]
    if faults:
        raise TableError("\n".join(faults))
    out = [('"%s"\r\n' % SENTENCES_HEADER).encode("ascii")]
    for sentence, english in sentences:
        out.append(('"%s"\r\n' % sentence).encode("ascii"))
        for language in range(LANGUAGES):
            name = LANGUAGE_NAMES[language] if language < len(LANGUAGE_NAMES) else None
            text = english if language == 0 else translated.get(language, {}).get(sentence, "")
            out.append(('"%s"\r\n' % text).encode(code_page(name) if name else DEFAULT_CODE_PAGE))
    return b"".join(out), notes


def read_pack(path):
    """The pack's texts as bytes, [language][number]; raises TableError."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise TableError("%s: cannot be read: %s" % (path, e))
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    if len(lines) != HEADER_LINES + LANGUAGES * TEXTS:
        raise TableError("%s: %d lines, a pack has %d" % (path, len(lines), HEADER_LINES + LANGUAGES * TEXTS))
    texts = []
    for language in range(LANGUAGES):
        row = []
        for number in range(TEXTS):
            line_number = HEADER_LINES + language * TEXTS + number
            line = lines[line_number].strip()
            if len(line) < 2 or not line.startswith(b'"') or not line.endswith(b'"'):
                raise TableError("%s:%d: expected a quoted text" % (path, line_number + 1))
            row.append(line[1:-1])
        texts.append(row)
    return texts


def tables_from_pack(pack_path, folder=None):
    """Writes every translatable language's table from the pack; returns the
    numbers whose English text in the pack differs from the table below."""
    texts = read_pack(pack_path)
    for language, name in enumerate(LANGUAGE_NAMES):
        if name in ENGLISH_ONLY:
            continue
        page = code_page(name)
        rows = ["\t".join(TABLE_HEADER)]
        for number in sorted(ENGLISH):
            translated = texts[language][number].decode(page, errors="replace")
            rows.append("%d\t%s\t%s" % (number, ENGLISH[number][0], translated))
        path = table_path(name, folder)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="") as f:
            f.write("\n".join(rows) + "\n")
        os.replace(tmp, path)
    return [n for n in sorted(ENGLISH) if texts[0][n].decode(DEFAULT_CODE_PAGE, errors="replace") != ENGLISH[n][0]]


def main(argv, folder=None):
    if len(argv) == 3 and argv[1] == "--from-pack":
        try:
            changed = tables_from_pack(argv[2], folder)
        except TableError as e:
            sys.stderr.write("%s\nno table was written\n" % e)
            return 1
        print("tables written from %s" % argv[2])
        for number in changed:
            print("the English text %d differs in the pack: change it in make_langpack.py by hand" % number)
        return 0
    default = os.path.join(HERE, "..", "..", "resources", "config", "langpack.zrl")
    path = os.path.normpath(argv[1] if len(argv) > 1 else default)
    sentences_path = os.path.join(os.path.dirname(path), SENTENCES_FILE_NAME)
    try:
        data, lines = pack_bytes(folder)
        sentences, notes = sentences_bytes(folder)
    except TableError as e:
        sys.stderr.write("%s\nthe pack was not written\n" % e)
        return 1
    for target, content in ((path, data), (sentences_path, sentences)):
        tmp = target + ".tmp"
        with open(tmp, "wb") as f:
            f.write(content)
        os.replace(tmp, target)
    print("%s: %d lines" % (path, lines))
    print("%s written" % sentences_path)
    for note in notes:
        print(note)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
