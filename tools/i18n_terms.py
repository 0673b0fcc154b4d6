"""Merges a generator's terms into the game's translation files (assets/i18n/<code>.json).

TERMS maps a key to its ten texts, in the order of LANG_FILES. Every generator that adds terms writes
them through merge_terms, so the files keep one layout whichever script ran last.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LANG_FILES = ["en", "zh", "ko", "ja", "pt", "es", "de", "fr", "zh-TW", "ru"]


def merge_terms(terms_by_key):
    for i, code in enumerate(LANG_FILES):
        path = os.path.join(ROOT, "assets", "i18n", code + ".json")
        with open(path, encoding="utf-8") as f:
            terms = json.load(f)
        for key, values in terms_by_key.items():
            terms[key] = values[i]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(terms, f, indent=2, ensure_ascii=False)
            f.write("\n")
