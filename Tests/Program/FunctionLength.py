#!/usr/bin/env python3
"""No function of the sources runs longer than a limit of lines.

Usage: FunctionLength.py <source folder> [limit, 200]

A function's length runs from the first line of its declaration to its closing brace; lambdas and
local classes count with the function that holds them. The sources are read by brace matching
after comments, string and character literals (raw strings too) and preprocessor lines are blanked,
which is enough for the house's code. Prints every function over the limit and fails when there
is one; otherwise prints the longest.
"""
import os
import re
import sys

SOURCE_ENDINGS = ('.cpp', '.h', '.hpp', '.inl')
RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(')
CHAR_LITERAL = re.compile(r"'(?:\\.|[^'\\\n])+'")
SCOPE_HEAD = re.compile(r'\b(namespace|class|struct|union)\b[^()]*$')
TYPE_HEAD = re.compile(r'^(?:typedef\s+)?(?:class|struct|union)\b')
ACCESS = re.compile(r'^(?:public|private|protected)\s*:\s*')
TEMPLATE_OF_TYPE = re.compile(r'^template\s*<.*?>\s*(?=(?:class|struct|union)\b)')
FUNCTION_TAIL = re.compile(r'\)\s*(?:const|noexcept|override|final|\s)*$')
NAME = re.compile(r'([~\w:<>]+(?:operator\s*\S+)?)\s*\(')


def blank(text):
    """The text with comments, literals and preprocessor lines turned into spaces (newlines kept)."""
    out = []
    i = 0
    n = len(text)
    spaces = lambda s: re.sub(r'[^\n]', ' ', s)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(spaces(text[i:j]))
            i = j
        elif c in 'uULR' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')) and RAW_STRING.match(text, i):
            m = RAW_STRING.match(text, i)
            end = text.find(')' + m.group(1) + '"', m.end())
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(spaces(text[i:j]))
            i = j
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(spaces(text[i:j]))
            i = j
        elif c == "'" and not (i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() and not CHAR_LITERAL.match(text, i)):
            m = CHAR_LITERAL.match(text, i)
            j = m.end() if m else i + 1
            out.append(spaces(text[i:j]))
            i = j
        elif c == '#' and not text[text.rfind('\n', 0, i) + 1:i].strip():
            # A preprocessor line, with its continuations.
            j = i
            while True:
                k = text.find('\n', j)
                if k < 0:
                    k = n
                    break
                if text[k - 1] != '\\':
                    break
                j = k + 1
            out.append(spaces(text[i:k]))
            i = k
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def functions(text):
    """(name, first line, last line) of each function defined at namespace or class scope."""
    s = blank(text)
    found = []
    closing = {}
    stack = []
    for i, c in enumerate(s):
        if c == '{':
            stack.append(i)
        elif c == '}' and stack:
            closing[stack.pop()] = i

    def scan(start, end):
        i = start
        last = start
        while i < end:
            c = s[i]
            if c in ';}':
                last = i + 1
            elif c == '{':
                close = closing.get(i, len(s) - 1)
                head = ' '.join(s[last:i].split())
                plain = TEMPLATE_OF_TYPE.sub('', ACCESS.sub('', head))
                if SCOPE_HEAD.search(head) or head.startswith('extern') or (TYPE_HEAD.match(plain) and not FUNCTION_TAIL.search(plain)):
                    scan(i + 1, close)
                elif '(' in head and not re.search(r'\benum\b', head) and not re.match(r'^[^(]*=', head):
                    m = NAME.search(ACCESS.sub('', head))
                    first = s.count('\n', 0, last + len(s[last:i]) - len(s[last:i].lstrip())) + 1
                    found.append((m.group(1) if m else head[:60], first, s.count('\n', 0, close) + 1))
                i = close
                last = close + 1
            i += 1

    scan(0, len(s))
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    lengths = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for function, first, last in functions(text):
                    lengths.append((last - first + 1, os.path.relpath(path, root), first, function))
    if not lengths:
        print(f'FAILED: no function found under {root}')
        return 1
    lengths.sort(reverse=True)
    over = [entry for entry in lengths if entry[0] > limit]
    for length, path, line, function in over:
        print(f'FAILED: {path}:{line} {function} is {length} lines (at most {limit}): split it into named steps')
    if over:
        return 1
    length, path, line, function = lengths[0]
    print(f'{len(lengths)} functions, the longest {path}:{line} {function} at {length} lines (at most {limit})')
    return 0


if __name__ == '__main__':
    sys.exit(main())
