#!/usr/bin/python3
"""Holds the layer order of the source tree.

Every quoted include of a .h/.cpp file under the checked folders must name a
file of its own layer or of one below it, and code outside the window parts
must not include a header of Qt Widgets, Gui or PrintSupport. A file's layer
is derived from its path alone, so a new folder joins the check by itself;
"<folder>/tests/" belongs to its folder's layer.

Usage: layer_rule.py <source root> [--qt-include <dir>] [--non-window <dir> <files;...>]...
Prints one line "file:line: reason" per breach and exits 1 when there is any.
"""

import argparse
import os
import re
import sys

CHECKED = ("platform", "scheme", "cadadapter", "netmodules", "workbench", "app")

# The scheme stack from the bottom; a layer may include its own and lower ones.
SCHEME = ("scheme/model", "scheme/model/module", "scheme/cadtools",
          "scheme/drawing", "scheme/editor", "scheme/entry")

# Window parts: "win/" folders of the platform and these whole folders.
WINDOW_FOLDERS = ("scheme/editor", "netmodules/win", "workbench", "app")

QT_WINDOW_MODULES = ("QtWidgets", "QtGui", "QtPrintSupport")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def platform_order(root):
    """The stand-ins in the order platform/CMakeLists.txt builds them."""
    with open(os.path.join(root, "platform", "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"foreach\(\s*stand_in\s+([^)]*)\)", f.read())
    return tuple(m.group(1).split()) if m else ()


def layer_of(rel, stand_ins):
    """The layer a path (relative to the root, with '/') belongs to, or None."""
    parts = rel.split("/")
    top = parts[0]
    if top == "platform":
        if len(parts) == 2:
            return "platform"
        return "platform/" + parts[1] if parts[1] in stand_ins else None
    if top == "scheme":
        best = None
        for layer in SCHEME:
            if rel == layer or rel.startswith(layer + "/"):
                best = layer  # the longest matching prefix wins
        return best
    if top in CHECKED:
        return top
    return None


def allowed(src, dst, stand_ins):
    """Whether layer src may include from layer dst."""
    if src == dst or dst == "platform":
        return True
    if dst.startswith("platform/"):
        if not src.startswith("platform"):
            return True
        # A stand-in stands on those built before it.
        return src != "platform" and stand_ins.index(dst[9:]) <= stand_ins.index(src[9:])
    if src.startswith("platform"):
        return False
    if src in SCHEME:
        return dst in SCHEME and SCHEME.index(dst) <= SCHEME.index(src)
    if src == "cadadapter":
        return False
    if src == "netmodules":
        return dst in ("scheme/model", "scheme/model/module")
    if src == "workbench":
        return dst != "app"
    if src == "app":
        return True
    return False


def is_window_part(rel, non_window):
    if rel in non_window:
        return False
    parts = rel.split("/")
    if parts[0] == "platform" and "win" in parts[:-1]:
        return True
    return any(rel == f or rel.startswith(f + "/") for f in WINDOW_FOLDERS)


def qt_window_headers(qt_include):
    """Every header a window module offers, in each form it is included by."""
    names = set()
    for module in QT_WINDOW_MODULES:
        folder = os.path.join(qt_include, module)
        if not os.path.isdir(folder):
            continue
        names.add(module)
        for entry in os.listdir(folder):
            if entry.startswith("."):
                continue
            names.add(entry)
            names.add(module + "/" + entry)
    return names


def resolve(root, src_dir, target):
    """The included file relative to the root, or None when it is not ours."""
    for base in (root, src_dir):
        path = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(path):
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if not rel.startswith(".."):
                return rel
    return None


def sources(root):
    for top in CHECKED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def check(root, qt_headers, non_window):
    stand_ins = platform_order(root)
    breaches = []
    for rel in sources(root):
        src_layer = layer_of(rel, stand_ins)
        window = is_window_part(rel, non_window)
        src_dir = os.path.dirname(os.path.join(root, rel))
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == "<":
                    if not window and target in qt_headers:
                        breaches.append(f"{rel}:{number}: window header <{target}> outside the window parts")
                    continue
                dst = resolve(root, src_dir, target)
                if dst is None:
                    continue
                dst_layer = layer_of(dst, stand_ins)
                if src_layer is None:
                    breaches.append(f"{rel}:{number}: {rel} has no place in the layer order")
                elif dst_layer is None:
                    breaches.append(f"{rel}:{number}: includes \"{target}\", which has no place in the layer order")
                elif not allowed(src_layer, dst_layer, stand_ins):
                    breaches.append(f"{rel}:{number}: {src_layer} includes \"{target}\" from {dst_layer}, a layer above or beside it")
                elif not is_window_part(rel, ()) and is_window_part(dst, ()):
                    breaches.append(f"{rel}:{number}: includes \"{target}\", a window part, outside the window parts")
    return breaches


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the layer order of the includes.")
    parser.add_argument("root")
    parser.add_argument("--qt-include", default="/usr/include/x86_64-linux-gnu/qt6")
    parser.add_argument("--non-window", nargs=2, action="append", default=[],
                        metavar=("DIR", "FILES"),
                        help="files of a window folder that are no window part (';'-separated, relative to DIR)")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)

    qt_headers = qt_window_headers(args.qt_include)
    if not qt_headers:
        print(f"no Qt window headers found under {args.qt_include}", file=sys.stderr)
        return 2

    non_window = set()
    for folder, files in args.non_window:
        for name in filter(None, files.split(";")):
            path = name if os.path.isabs(name) else os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            non_window.add(rel)
            stem, ext = os.path.splitext(rel)
            if ext == ".cpp":
                non_window.add(stem + ".h")  # a source's header goes with it

    breaches = check(root, qt_headers, non_window)
    for b in breaches:
        print(b)
    if breaches:
        print(f"{len(breaches)} includes break the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
