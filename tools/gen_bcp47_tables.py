#!/usr/bin/env python3
"""Writes src/model/language/LanguageTagTables.cpp, the compiled-in language-tag tables.

Sources (a snapshot is kept in data/bcp47/ so that a build needs no network):
  registry.json, meta.json   IANA Language Subtag Registry as JSON, from the npm package
                             "language-subtag-registry" (data/json/ in the package)
  iso_639-2.json, iso_639-3.json, iso_639-5.json, iso_3166-1.json, iso_15924.json
                             Debian's iso-codes package (/usr/share/iso-codes/json)

Refreshing the data:
  1. apt-get install iso-codes
     cp /usr/share/iso-codes/json/{iso_639-2,iso_639-3,iso_639-5,iso_3166-1,iso_15924}.json data/bcp47/
  2. cd "$(mktemp -d)" && npm pack language-subtag-registry && tar xzf language-subtag-registry-*.tgz
     cp package/data/json/{registry,meta}.json <repo>/data/bcp47/
  3. python3 tools/gen_bcp47_tables.py   (from the repository root)
  4. clang-format is not needed: the output is plain rows. Rebuild, run the tests
     (tests/model/language/LanguageTagsTest.cpp checks the fixed rows and the table orders), and put the
     row totals this script prints into the change description.

The rows that the program fixes (the 32 often-used languages, the five trailing two-letter
codes, the private-use preferred values, the grandfathered and redundant tags, the extension
identifiers) are written here by hand; everything else comes from the sources.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data", "bcp47")
OUT = os.path.join(ROOT, "src", "model", "language", "LanguageTagTables.cpp")


def load(name, key=None):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        doc = json.load(f)
    return doc[key] if key else doc


# The often-used languages that open the language table, in this order.
LEADING_LANGUAGES = ["en", "de", "fr", "it", "es", "pt", "no", "fi", "sv", "nl", "da", "pl", "ru", "cs", "bg",
                     "hu", "hi", "he", "hr", "tr", "te", "is", "el", "grc", "zh", "ja", "ro", "sr", "sl",
                     "sk", "vi", "und"]
# Names chosen for the leading rows where the registry's wording reads poorly in a list.
LEADING_NAMES = {"el": "Greek (modern 1453-)", "grc": "Greek (ancient to 1453)", "und": "Undetermined"}
# Deprecated two-letter codes that have no three-letter code: they close the table.
TRAILING_LANGUAGES = [("in", "id", "Indonesian"), ("iw", "he", "Hebrew"), ("ji", "yi", "Yiddish"),
                      ("jw", "jv", "Javanese"), ("mo", "ro", "Moldavian, Moldovan")]
PRIVATE_USE_PREFERRED = {
    "qbp": "pt-BR", "qca": "es-CR", "qcl": "es-CL", "qco": "es-CO", "qcu": "es-CU", "qfc": "fr-CA",
    "qgu": "es-GT", "qms": "cmn-Hans", "qmt": "cmn-Hant", "qni": "es-NI", "qpa": "es-PA", "qpe": "es-PE",
    "qpr": "es-PR", "qpy": "es-PY", "qsa": "es-AR", "qsb": "es-BO", "qsd": "es-DO", "qse": "es-EC",
    "qsh": "es-HN", "qsl": "es-SV", "qsm": "es-MX", "qtm": "cmn-TW"}
EXCEPTIONALLY_RESERVED = ["AC", "CP", "DG", "EA", "EU", "EZ", "IC", "TA", "UN"]
EXTENSIONS = [("t", "Specifying Transformed Content"), ("u", "Unicode Locale")]
GRANDFATHERED = [
    ("art-lojban", True, "jbo", "Lojban"),
    ("cel-gaulish", True, "", "Gaulish"),
    ("en-GB-oed", True, "en-GB-oxendict", "English, Oxford English Dictionary spelling"),
    ("i-ami", True, "ami", "Amis"),
    ("i-bnn", True, "bnn", "Bunun"),
    ("i-default", False, "", "Default Language"),
    ("i-enochian", True, "", "Enochian"),
    ("i-hak", True, "hak", "Hakka"),
    ("i-klingon", True, "tlh", "Klingon"),
    ("i-lux", True, "lb", "Luxembourgish"),
    ("i-mingo", False, "", "Mingo"),
    ("i-navajo", True, "nv", "Navajo"),
    ("i-pwn", True, "pwn", "Paiwan"),
    ("i-tao", True, "tao", "Tao"),
    ("i-tay", True, "tay", "Tayal"),
    ("i-tsu", True, "tsu", "Tsou"),
    ("no-bok", True, "nb", "Norwegian Bokmal"),
    ("no-nyn", True, "nn", "Norwegian Nynorsk"),
    ("sgn-BE-FR", True, "sfb", "Belgian-French Sign Language"),
    ("sgn-BE-NL", True, "vgt", "Belgian-Flemish Sign Language"),
    ("sgn-CH-DE", True, "sgg", "Swiss German Sign Language"),
    ("zh-guoyu", True, "cmn", "Mandarin or Standard Chinese"),
    ("zh-hakka", True, "hak", "Hakka"),
    ("zh-min", True, "", "Min, Fuzhou, Hokkien, Amoy, or Taiwanese"),
    ("zh-min-nan", True, "nan",
     "Minnan, Hokkien, Amoy, Taiwanese, Southern Min, Southern Fujian, Hoklo, Southern Fukien, Ho-lo"),
    ("zh-xiang", True, "hsn", "Xiang or Hunanese"),
]
REDUNDANT = [("sgn-BR", "bzs"), ("sgn-CO", "csn"), ("sgn-DE", "gsg"), ("sgn-DK", "dsl"), ("sgn-ES", "ssp"),
             ("sgn-FR", "fsl"), ("sgn-GB", "bfi"), ("sgn-GR", "gss"), ("sgn-IE", "isg"), ("sgn-IT", "ise"),
             ("sgn-JP", "jsl"), ("sgn-MX", "mfs"), ("sgn-NI", "ncs"), ("sgn-NL", "dse"), ("sgn-NO", "nsl"),
             ("sgn-PT", "psr"), ("sgn-SE", "swl"), ("sgn-US", "ase"), ("sgn-ZA", "sfs")]


def c_str(text):
    out = ['"']
    for ch in text:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ord(ch) < 0x20:
            out.append("\\x%02x" % ord(ch))
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def c_bool(value):
    return "true" if value else "false"


def description(record):
    return ", ".join(record.get("Description", []))


def letter_range(first, last):
    """All codes from first to last (same length, lower or upper case), e.g. qaa..qtz."""
    def to_int(code):
        n = 0
        for ch in code.lower():
            n = n * 26 + ord(ch) - ord("a")
        return n

    def to_code(n, length, upper):
        chars = []
        for _ in range(length):
            chars.append(chr(ord("a") + n % 26))
            n //= 26
        code = "".join(reversed(chars))
        return code.upper() if upper else code

    return [to_code(n, len(first), first.isupper()) for n in range(to_int(first), to_int(last) + 1)]


def build_languages(registry):
    iso2 = load("iso_639-2.json", "639-2")
    iso3 = {x["alpha_3"] for x in load("iso_639-3.json", "639-3")}
    iso3_by_alpha2 = {x["alpha_2"]: x["alpha_3"] for x in load("iso_639-3.json", "639-3") if "alpha_2" in x}
    iso5 = {x["alpha_3"] for x in load("iso_639-5.json", "639-5")}
    iso2_codes = set()
    iso2_by_alpha2 = {}
    for entry in iso2:
        code = entry["alpha_3"]
        if code == "qaa-qtz":
            code = "qaa"  # the range is one entry of ISO 639-2; its first code stands for it
        bib = entry.get("bibliographic", code)
        iso2_codes.add(bib)
        iso2_codes.add(code)
        if "alpha_2" in entry:
            iso2_by_alpha2[entry["alpha_2"]] = (bib, code if bib != code else "")

    rows = {}
    trailing = {code for code, _, _ in TRAILING_LANGUAGES}
    for rec in registry:
        if rec["Type"] != "language":
            continue
        subtag = rec["Subtag"]
        if subtag in trailing:
            continue
        codes = letter_range(*subtag.split("..")) if ".." in subtag else [subtag]
        for code in codes:
            if len(code) == 2:
                if code in iso2_by_alpha2:
                    bib, term = iso2_by_alpha2[code]
                elif code in iso3_by_alpha2:
                    bib, term = iso3_by_alpha2[code], ""
                else:
                    sys.exit("two-letter code without a three-letter code: " + code)
                iso1 = code
            else:
                iso1, bib, term = "", code, ""
            private = ".." in subtag
            name = LEADING_NAMES.get(code, description(rec))
            rows[code] = {
                "ISO639_1": iso1, "ISO639_2B": bib, "ISO639_2T": term,
                "InISO639_2": bib in iso2_codes,
                "InISO639_3": bib in iso3 or term in iso3,
                "InISO639_5": bib in iso5,
                "SuppressScript": rec.get("Suppress-Script", ""),
                "Deprecated": "Deprecated" in rec and not private,
                "PreferredValue": PRIVATE_USE_PREFERRED.get(code, "") if private else rec.get("Preferred-Value", ""),
                "Name": name,
            }
    leading = [rows.pop(code) for code in LEADING_LANGUAGES]
    for row in leading:
        if not (row["InISO639_2"] and row["InISO639_3"]) or row["Deprecated"]:
            sys.exit("leading row is not a current ISO 639-2/-3 language: " + row["ISO639_2B"])
    middle = sorted(rows.values(), key=lambda r: r["ISO639_2B"])
    tail = [{"ISO639_1": code, "ISO639_2B": "", "ISO639_2T": "", "InISO639_2": False, "InISO639_3": False,
             "InISO639_5": False, "SuppressScript": "", "Deprecated": True, "PreferredValue": preferred,
             "Name": name} for code, preferred, name in TRAILING_LANGUAGES]
    return leading + middle + tail


def build_extlangs(registry):
    rows = [rec for rec in registry if rec["Type"] == "extlang"]
    rows.sort(key=lambda r: r["Subtag"])
    return [{"Code": r["Subtag"], "Deprecated": "Deprecated" in r, "Prefix": r["Prefix"][0],
             "Name": description(r)} for r in rows]


def build_scripts(registry):
    iso = {x["alpha_4"]: x for x in load("iso_15924.json", "15924")}
    rows = []
    for rec in registry:
        if rec["Type"] != "script":
            continue
        subtag = rec["Subtag"]
        if ".." in subtag:
            # The private-use range keeps its two end points only.
            for code in subtag.split(".."):
                rows.append({"Code": code, "Number": iso[code]["numeric"], "Name": description(rec)})
            continue
        known = iso.get(subtag)
        rows.append({"Code": subtag, "Number": known["numeric"] if known else "",
                     "Name": known["name"] if known else description(rec)})
    rows.sort(key=lambda r: r["Code"])
    return rows


def build_regions(registry):
    iso = {x["alpha_2"]: x for x in load("iso_3166-1.json", "3166-1")}
    records = {}
    areas = []
    for rec in registry:
        if rec["Type"] != "region":
            continue
        subtag = rec["Subtag"]
        if subtag.isdigit():
            areas.append(rec)
            continue
        for code in (letter_range(*subtag.split("..")) if ".." in subtag else [subtag]):
            records[code] = rec
    rows = []
    for code, rec in records.items():
        country = iso.get(code)
        if country:
            rows.append({"Alpha2": code, "Alpha3": country["alpha_3"], "Numeric": country["numeric"],
                         "InISO3166": True, "Deprecated": "Deprecated" in rec,
                         "PreferredValue": rec.get("Preferred-Value", ""), "Name": country["name"],
                         "FullName": country.get("official_name", "")})
        else:
            # Reserved, withdrawn and private-use codes carry no numeric code of their own: a
            # withdrawn code's old number would otherwise shadow the current country's.
            rows.append({"Alpha2": code, "Alpha3": "", "Numeric": "000", "InISO3166": False,
                         "Deprecated": "Deprecated" in rec, "PreferredValue": rec.get("Preferred-Value", ""),
                         "Name": description(rec), "FullName": ""})
    missing = set(iso) - set(records)
    if missing:
        sys.exit("ISO 3166-1 countries missing from the registry: " + ",".join(sorted(missing)))
    rows.sort(key=lambda r: r["Alpha2"])
    areas.sort(key=lambda r: r["Subtag"])
    rows += [{"Alpha2": "", "Alpha3": "", "Numeric": a["Subtag"], "InISO3166": False, "Deprecated": "Deprecated" in a,
              "PreferredValue": a.get("Preferred-Value", ""), "Name": description(a), "FullName": ""} for a in areas]
    return rows


def build_variants(registry):
    rows = [rec for rec in registry if rec["Type"] == "variant"]
    rows.sort(key=lambda r: r["Subtag"])
    return [{"Code": r["Subtag"], "Deprecated": "Deprecated" in r, "Description": description(r),
             "Prefixes": ",".join(r.get("Prefix", []))} for r in rows]


def emit(out, type_name, table_name, rows, columns):
    out.append("static constexpr %s k%sRows[] = {" % (type_name, table_name))
    for row in rows:
        values = []
        for col in columns:
            value = row[col]
            values.append(c_bool(value) if isinstance(value, bool) else c_str(value))
        out.append("    {" + ", ".join(values) + "},")
    out.append("};")
    out.append("constinit const std::span<const %s> %s{k%sRows};" % (type_name, table_name, table_name))
    out.append("")


def main():
    registry = load("registry.json")
    file_date = load("meta.json")["File-Date"]
    tables = [
        ("TLanguage", "LanguageTable", build_languages(registry),
         ["ISO639_1", "ISO639_2B", "ISO639_2T", "InISO639_2", "InISO639_3", "InISO639_5", "SuppressScript",
          "Deprecated", "PreferredValue", "Name"]),
        ("TExtLang", "ExtLangTable", build_extlangs(registry), ["Code", "Deprecated", "Prefix", "Name"]),
        ("TScript", "ScriptTable", build_scripts(registry), ["Code", "Number", "Name"]),
        ("TRegion", "RegionTable", build_regions(registry),
         ["Alpha2", "Alpha3", "Numeric", "InISO3166", "Deprecated", "PreferredValue", "Name", "FullName"]),
        ("TVariant", "VariantTable", build_variants(registry), ["Code", "Deprecated", "Description", "Prefixes"]),
        ("TExtensions", "ExtensionTable", [{"Singleton": s, "Name": n} for s, n in EXTENSIONS],
         ["Singleton", "Name"]),
        ("TGrandfathered", "GrandfatheredTable",
         [{"Tag": t, "Deprecated": d, "PreferredValue": p, "Name": n} for t, d, p, n in GRANDFATHERED],
         ["Tag", "Deprecated", "PreferredValue", "Name"]),
        ("TRedundant", "RedundantTable", [{"Tag": t, "PreferredValue": p} for t, p in REDUNDANT],
         ["Tag", "PreferredValue"]),
    ]
    out = ["// Generated by tools/gen_bcp47_tables.py from the snapshot in data/bcp47/ (IANA Language",
           "// Subtag Registry of %s and Debian's iso-codes). Do not edit; run the script." % file_date,
           "// clang-format off",
           '#include "model/language/LanguageTags.h"',
           "",
           "namespace quillon {",
           ""]
    for type_name, table_name, rows, columns in tables:
        emit(out, type_name, table_name, rows, columns)
        print("%-20s %5d rows" % (table_name, len(rows)))
    out.append("}  // namespace quillon")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    langs = tables[0][2]
    print("languages: InISO639_2 %d, InISO639_3 %d, InISO639_5 %d, SuppressScript %d, Deprecated %d, "
          "ISO639_2T %d" % tuple(sum(1 for r in langs if r[k]) for k in
                                 ("InISO639_2", "InISO639_3", "InISO639_5", "SuppressScript", "Deprecated",
                                  "ISO639_2T")))
    regions = tables[3][2]
    print("regions: InISO3166 %d" % sum(1 for r in regions if r["InISO3166"]))


if __name__ == "__main__":
    main()
