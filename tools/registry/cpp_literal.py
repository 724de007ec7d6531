"""C++ integer literals as the compiler reads them: decimal, hex (0x),
binary (0b) and octal (a leading 0), digit separators ('), any u/l/z
suffix, parentheses around. The checks read every number through this one
reader, so that `0142` is 98 wherever it stands.
"""
import re

# Something that starts like a number: the checks ask read() of these.
SPELLED = re.compile(r"^\(*\s*\d[\w']*\s*\)*$")
_FORMS = [(re.compile(r"0[xX]([0-9A-Fa-f']+)"), 16), (re.compile(r"0[bB]([01']+)"), 2),
          (re.compile(r"0([0-7']*)"), 8), (re.compile(r"([1-9][0-9']*)"), 10)]
_SUFFIX = re.compile(r"(?:[uU](?:ll|LL|l|L|z|Z)?|(?:ll|LL|l|L|z|Z)[uU]?)?")


def read(text):
    """The value of an integer literal, or None when the text is no literal the compiler takes."""
    text = text.strip()
    while text.startswith("(") and text.endswith(")"):
        text = text[1:-1].strip()
    for form, base in _FORMS:
        m = form.match(text)
        if m and _SUFFIX.fullmatch(text[m.end():]):
            digits = m.group(1)
            if digits.startswith("'") or digits.endswith("'") or "''" in digits:
                return None
            digits = digits.replace("'", "")
            return int(digits, base) if digits else 0
    return None
