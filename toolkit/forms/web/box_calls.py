#!/usr/bin/python3
"""The functions of a page's module through which a box can be opened, and
so the only ones that Asyncify must instrument for the box to suspend them.

   box_calls.py list MODULE.wasm MODULE.js IMPORT OUT
       writes the functions of MODULE (linked with its names kept) that can
       reach IMPORT, one a line, as emcc's -sASYNCIFY_ONLY=@OUT reads them;
   box_calls.py check MODULE.wasm MODULE.js IMPORT
       fails unless every function of MODULE (as shipped, without names) that
       can reach IMPORT is instrumented.

The calls are read from the module as Binaryen prints it (wasm-dis): a direct
call reaches its callee; an exception-aware call (an invoke_* import, through
which the loader calls the table) reaches the table's entry that its first
operand names, or, where that is not a constant, every entry of its type; any
other indirect call reaches every entry of the table of its type, which is
all that WebAssembly lets it call. The DOM half calls into the module only
from the page's events, never while the module runs (WebForms.js, busy), so
no other import leads back into it."""

import re
import subprocess
import sys

TOKEN = re.compile(r'\(|\)|"(?:[^"\\]|\\.)*"|[^\s()"]+')


def parse(text):
    """Binaryen's text of a module as nested lists."""
    stack = [[]]
    for token in TOKEN.findall(text):
        if token == "(":
            stack.append([])
        elif token == ")":
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(token)
    return stack[0][0]


def signature(items):
    params, results = [], []
    for item in items:
        if isinstance(item, list) and item and item[0] == "param":
            params += [t for t in item[1:] if not t.startswith("$")]
        elif isinstance(item, list) and item and item[0] == "result":
            results += item[1:]
    return tuple(params), tuple(results)


class Module:
    """A module's functions, imports, types and table, and which JS name each
    import and export stands for (the loader minifies them)."""

    def __init__(self, wasm, js):
        text = subprocess.run(["wasm-dis", wasm], check=True, capture_output=True, text=True).stdout
        self.types, self.signatures, self.bodies, self.table = {}, {}, {}, {}
        self.imports, self.exports = {}, {}
        import_names, export_names = loader_names(js)
        for item in parse(text)[1:]:
            if isinstance(item, list):
                self.read(item, import_names, export_names)
        self.by_type = {}
        for name in self.table.values():
            self.by_type.setdefault(self.signatures[name], set()).add(name)

    def read(self, item, import_names, export_names):
        kind = item[0]
        if kind == "type":
            self.types[item[1]] = signature(item[2][1:])
        elif kind == "import" and item[3][0] == "func":
            self.signatures[item[3][1]] = signature(item[3][2:])
            self.imports[item[3][1]] = import_names.get(item[2].strip('"'), "")
        elif kind == "func":
            self.signatures[item[1]] = signature(item[2:])
            self.bodies[item[1]] = item[2:]
        elif kind == "export" and item[2][0] == "func":
            self.exports[item[2][1]] = export_names.get(item[1].strip('"'), item[1].strip('"'))
        elif kind == "elem":
            offset = int(item[1][1])
            for i, name in enumerate(item[2:]):
                self.table[offset + i] = name

    def named_import(self, js_name):
        found = [name for name, js in self.imports.items() if js == js_name]
        if not found:
            sys.exit(f"box_calls.py: the module imports no {js_name}")
        return found[0]


def loader_names(js_file):
    """The loader's names of the module's imports ({"B": _forms_show_box})
    and exports (Module["asm"]["Aa"] for _asyncify_start_unwind)."""
    with open(js_file, encoding="utf-8") as script:
        js = script.read()
    library = re.search(r'var asmLibraryArg=\{([^}]*)\}', js)
    if library is None:
        sys.exit(f"box_calls.py: {js_file} names no imports of its module")
    imports = dict(re.findall(r'"([^"]+)":([\w$]+)', library.group(1)))
    exports = {key: name for name, key in re.findall(r'Module\["(\w+)"\]=Module\["asm"\]\["([\w$]+)"\]', js)}
    return imports, exports


def callees(module, body):
    """What a function's body can call."""
    found = set()

    def entry_or_type(index, type_):
        if isinstance(index, list) and index[0] == "i32.const":
            found.add(module.table[int(index[1])])
        else:
            found.update(module.by_type.get(type_, ()))

    def visit(node):
        if node[0] == "call" and module.imports.get(node[1], "").startswith("invoke_"):
            params, results = module.signatures[node[1]]
            entry_or_type(node[2] if len(node) > 2 else None, (params[1:], results))
        elif node[0] == "call":
            found.add(node[1])
        elif node[0] == "call_indirect":
            type_ = next(c[1] for c in node[1:] if isinstance(c, list) and c[0] == "type")
            entry_or_type(node[-1], module.types[type_])
        for child in node:
            if isinstance(child, list):
                visit(child)

    for part in body:
        if isinstance(part, list):
            visit(part)
    return found


def callers_of(module):
    callers = {}
    for name, body in module.bodies.items():
        for callee in callees(module, body):
            callers.setdefault(callee, set()).add(name)
    return callers


def reaching(module, callers, target):
    """Every function from which a call can lead to `target`."""
    found, todo = set(), [target]
    while todo:
        for caller in callers.get(todo.pop(), ()):
            if caller not in found:
                found.add(caller)
                todo.append(caller)
    return found


def readable(name):
    """A function's name as the source has it, as emcc reads it in a list:
    it takes a "." for a space, so a "." (Binaryen's mark of a second
    function of the same name) is given as the wildcard "*"."""
    name = re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name[1:])
    return name.replace(".", "*")


def write_list(wasm, js, target, out):
    module = Module(wasm, js)
    found = reaching(module, callers_of(module), module.named_import("_" + target))
    if not found:
        sys.exit(f"box_calls.py: nothing in {wasm} calls {target}")
    with open(out, "w", encoding="utf-8", newline="\n") as listing:
        listing.write("".join(readable(name) + "\n" for name in sorted(found)))


def instrumented(module):
    """The functions that Asyncify instrumented: those that read its state,
    the global that asyncify_start_unwind sets."""
    start = [name for name, js in module.exports.items() if js == "_asyncify_start_unwind"]
    if not start:
        sys.exit("box_calls.py: the module exports no asyncify_start_unwind")
    sets = [node for node in nodes(module.bodies[start[0]]) if node[0] == "global.set" and node[2:] == [["i32.const", "1"]]]
    if not sets:
        sys.exit("box_calls.py: asyncify_start_unwind sets no state")
    reads = ["global.get", sets[0][1]]
    return {name for name, body in module.bodies.items() if any(node == reads for node in nodes(body))}


def nodes(body):
    """Every expression in a function's body."""
    todo = [part for part in body if isinstance(part, list)]
    while todo:
        node = todo.pop()
        yield node
        todo.extend(child for child in node if isinstance(child, list))


def way_in(module, callers, name):
    """A chain of callers from an export of the module to `name`."""
    chain, seen = [name], {name}
    while chain[-1] not in module.exports:
        ahead = sorted(callers.get(chain[-1], set()) - seen)
        if not ahead:
            break
        chain.append(ahead[0])
        seen.add(ahead[0])
    return " <- ".join(module.exports.get(n, n) for n in chain)


def check(wasm, js, target):
    module = Module(wasm, js)
    callers = callers_of(module)
    missing = sorted(reaching(module, callers, module.named_import("_" + target)) - instrumented(module))
    for name in missing:
        print(f"box_calls.py: {wasm}: {way_in(module, callers, name)} can reach {target} but Asyncify left it "
              "as it was, so a box opened there would not suspend it", file=sys.stderr)
    if missing:
        sys.exit(1)


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "list":
        write_list(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "check":
        check(*sys.argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
