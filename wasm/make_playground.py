#!/usr/bin/python3
"""Makes the playground's one self-contained page: the template with its
style, the picture's view script (draw's), the page's script, the worker
(the WebAssembly module, its interface and the worker's script) and the
example maps put in place. Nothing is fetched when the page opens.
    make_playground.py OUT TEMPLATE STYLE VIEW SCRIPT WORKER API MODULE EXAMPLES"""
import json
import os
import sys


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def inline(text, name):
    # Inside a <script> element, nothing may close it early.
    if "</script" in text.lower() or "<!--" in text:
        sys.exit(f"make_playground: {name} holds </script or <!--, which would end its script element")
    return text


def main():
    out, template, style, view, script, worker, api, module, examples = sys.argv[1:]
    maps = {}
    for folder, folders, files in os.walk(examples):
        folders.sort()
        for name in sorted(files):
            if name.endswith(".map"):
                path = os.path.join(folder, name)
                maps[os.path.relpath(path, examples)] = read(path)
    # The interface is an ES module for Node; the worker is a plain script.
    interface = read(api).replace("export async function", "async function")
    page = read(template)
    for mark, text in [("/*STYLE*/", read(style)),
                       ("/*EXAMPLES*/", inline(json.dumps(maps, sort_keys=True).replace("</", "<\\/"), "examples")),
                       ("/*WORKER*/", inline(read(module) + "\n" + interface + "\n" + read(worker), "worker")),
                       ("/*VIEW*/", inline(read(view), view)),
                       ("/*PLAYGROUND*/", inline(read(script), script))]:
        page = page.replace(mark, text, 1)
    with open(out + ".new", "w", encoding="utf-8") as file:
        file.write(page)
    os.replace(out + ".new", out)


if __name__ == "__main__":
    main()
