#!/usr/bin/env python3
"""Fails when a source file reaches a layer it may not use.

The layers, from the bottom up, are engine, platform, sdk, game and app. A layer uses the ones
below it, with one exception: the game talks to the outside SDKs only through the SDK layer, so
game/ never includes a platform/ header nor names `platform::`. A header ending in `_impl.h` is
private to its folder. SDL is included only in engine/sdl (the backends: window and events,
renderer, mixer, fonts, PNG files) and Box2D only in engine/physics, tools included; the
headers of engine/sdl are included only by the app (which picks the backends) and the tools.
The game controller's header is the flow's own: the other game folders see the flow through
their narrow faces (game/flow/*_flow.h).
Usage: tools/check_layers.py [REPO_ROOT]; prints one line per fault.
"""

import pathlib
import re
import sys

# What each layer may include, besides itself.
ALLOWED = {
    "engine": set(),
    "platform": {"engine"},
    "sdk": {"engine", "platform"},
    "game": {"engine", "sdk"},
    "app": {"engine", "platform", "sdk", "game"},
}
# Namespaces that belong to one layer; naming one from a layer that may not use it is a fault.
NAMESPACES = {
    "platform": re.compile(r"\bplatform::"),
    "sdk": re.compile(r"\bVelmorFoundation::"),
}
# Third-party libraries that only one engine folder sees: SDL the SDL backend, Box2D the
# physics. The app picks a backend through its engine header and includes neither.
BACKEND_LIBRARIES = {
    "SDL": (re.compile(r"^SDL2?[_/.]|^SDL\.h$"), "engine/sdl"),
    "Box2D": (re.compile(r"^box2d/"), "engine/physics"),
}
# The backends' own headers: only the code that picks a backend (the app; the tools, which are
# not a layer) and the backend folder itself include them.
BACKEND_FOLDER = "engine/sdl"
BACKEND_PICKERS = {"app"}
# Folders outside the layers held to the backend rule too.
BACKEND_ONLY_FOLDERS = ["tools"]
# Headers that only the listed places (a folder ending in "/" or one file) may include.
RESTRICTED_HEADERS = {
    "game/flow/game_controller.h": ("game/flow/", "game/game_components.cpp", "app/"),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def strip_comments_and_strings(text):
    """The code of a file with comments and string literals blanked, line count kept."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def backend_faults(rel, number, line):
    system = SYSTEM_INCLUDE.match(line)
    if not system:
        return []
    faults = []
    for library, (pattern, home) in BACKEND_LIBRARIES.items():
        if pattern.search(system.group(1)) and not rel.startswith(home + "/"):
            faults.append(f"{rel}:{number}: only {home}/ may include <{system.group(1)}> "
                          f"({library} stays behind it)")
    return faults


def check_file(root, path, layer):
    """Faults of one file; `layer` is None for a folder held only to the backend rule."""
    faults = []
    rel = path.relative_to(root).as_posix()
    text = path.read_text(encoding="utf-8", errors="replace")
    if layer is None:
        for number, line in enumerate(text.splitlines(), 1):
            faults.extend(backend_faults(rel, number, line))
        return faults
    allowed = ALLOWED[layer] | {layer}
    for number, line in enumerate(text.splitlines(), 1):
        faults.extend(backend_faults(rel, number, line))
        match = INCLUDE.match(line)
        if not match or layer is None:
            continue
        target = match.group(1)
        target_layer = target.split("/", 1)[0]
        if target_layer in ALLOWED and target_layer not in allowed:
            faults.append(f"{rel}:{number}: {layer}/ may not include {target} "
                          f"({layer} uses only {', '.join(sorted(allowed))})")
        if target.startswith(BACKEND_FOLDER + "/") and layer not in BACKEND_PICKERS and \
                not rel.startswith(BACKEND_FOLDER + "/"):
            faults.append(f"{rel}:{number}: {layer}/ may not include {target} "
                          f"(only the app picks a backend)")
        readers = RESTRICTED_HEADERS.get(target)
        if readers and not any(rel == r or (r.endswith("/") and rel.startswith(r))
                               for r in readers):
            faults.append(f"{rel}:{number}: {layer}/ may not include {target} "
                          f"(only {', '.join(readers)} do; the rest use the flow's faces)")
        if target.endswith("_impl.h") and pathlib.PurePosixPath(target).parent != \
                pathlib.PurePosixPath(rel).parent:
            faults.append(f"{rel}:{number}: {target} is private to "
                          f"{pathlib.PurePosixPath(target).parent}/")
    code = strip_comments_and_strings(text)
    for owner, pattern in NAMESPACES.items():
        if owner in allowed:
            continue
        for match in pattern.finditer(code):
            number = code.count("\n", 0, match.start()) + 1
            faults.append(f"{rel}:{number}: {layer}/ may not name {match.group(0)} "
                          f"(it belongs to {owner}/)")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    root = root.resolve()
    faults = []
    folders = [(layer, layer) for layer in ALLOWED] + [(f, None) for f in BACKEND_ONLY_FOLDERS]
    for folder, layer in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                faults.extend(check_file(root, path, layer))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} layer fault(s)", file=sys.stderr)
        return 1
    print("check_layers: every include and namespace keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
