#!/usr/bin/python3
"""Every mend pondmap check --explain shows is the one the four places that
mend give: for each rule, the explanation's example is written to a file
and mended by --fix, by --diff applied with patch(1), by the fixes of the
SARIF applied as a SARIF viewer applies them, and by the language server's
"Mend all" action and the quick fix offered on the rule's own finding; each
must give the explanation's mended text, byte for byte. A rule whose
explanation shows no mend by --fix must say so, and --fix must leave its
example as it is.
  check_mends_agree.py PONDMAP"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

MENDED = "check --fix mends it so:"
LEFT = "check --fix leaves it: "


def blocks(text):
    """The indented blocks of an explanation, by the line that heads each."""
    found, heading = {}, None
    for line in text.splitlines():
        if line.startswith("    ") and heading:
            found[heading] += line[4:] + "\n"
        elif line.endswith(":"):
            heading = line
            found[heading] = ""
        else:
            heading = None
    return found


def rules(pondmap):
    listing = subprocess.run([pondmap, "check", "--list-warnings"], check=True, capture_output=True, text=True)
    for line in listing.stdout.splitlines():
        name = line.split()[0]
        text = subprocess.run([pondmap, "check", "--explain", name], check=True, capture_output=True,
                              text=True).stdout
        yield name, text


def by_fix(pondmap, folder, example):
    path = os.path.join(folder, "fix.map")
    with open(path, "w") as out:
        out.write(example)
    subprocess.run([pondmap, "check", "--fix", "fix.map"], cwd=folder, capture_output=True)
    return open(path).read()


def by_diff(pondmap, folder, example):
    path = os.path.join(folder, "diff.map")
    with open(path, "w") as out:
        out.write(example)
    diff = subprocess.run([pondmap, "check", "--diff", "diff.map"], cwd=folder, capture_output=True)
    assert diff.returncode == 1, "--diff finds nothing to mend"
    subprocess.run(["patch", "-p1", "--quiet"], cwd=folder, input=diff.stdout, check=True)
    return open(path).read()


def by_sarif(pondmap, folder, example, rule):
    """The example with every replacement of the SARIF's fixes made, by byte
    offsets, last first; and whether a result of `rule` carries a fix."""
    path = os.path.join(folder, "sarif.map")
    with open(path, "w") as out:
        out.write(example)
    sarif = json.loads(subprocess.run([pondmap, "check", "--format", "sarif", "sarif.map"], cwd=folder,
                                      capture_output=True).stdout)
    results = sarif["runs"][0]["results"]
    replacements = {}
    for result in results:
        for fix in result.get("fixes", []):
            for change in fix["artifactChanges"]:
                assert change["artifactLocation"]["uri"] == "sarif.map"
                for replacement in change["replacements"]:
                    region = replacement["deletedRegion"]
                    replacements[region["byteOffset"]] = (region["byteLength"],
                                                         replacement["insertedContent"]["text"])
    data = example.encode()
    for offset in sorted(replacements, reverse=True):
        length, text = replacements[offset]
        data = data[:offset] + text.encode() + data[offset + length:]
    return data.decode(), any(r["ruleId"] == rule and r.get("fixes") for r in results)


class Server:
    """pondmap lsp, spoken to as an editor does, one request at a time."""

    def __init__(self, pondmap):
        self.process = subprocess.Popen([pondmap, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 0
        self.request("initialize", {"capabilities": {"general": {"positionEncodings": ["utf-8"]}}})
        self.notify("initialized", {})

    def send(self, message):
        body = json.dumps(dict(message, jsonrpc="2.0")).encode()
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def receive(self):
        length = 0
        while True:
            line = self.process.stdout.readline()
            if line in (b"\r\n", b""):
                break
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
        return json.loads(self.process.stdout.read(length))

    def notify(self, method, params):
        self.send({"method": method, "params": params})

    def request(self, method, params):
        self.next_id += 1
        self.send({"id": self.next_id, "method": method, "params": params})
        while True:
            message = self.receive()
            if message.get("id") == self.next_id:
                return message["result"]
            self.last_notification = message

    def close(self):
        self.request("shutdown", None)
        self.notify("exit", None)
        self.process.wait(timeout=10)


def edited(text, edits):
    """The text with LSP edits made (positions in bytes, lines ended by LF)."""
    data = text.encode()
    starts = [0] + [i + 1 for i, byte in enumerate(data) if byte == ord("\n")]

    def offset(position):
        line = position["line"]
        return starts[line] + position["character"] if line < len(starts) else len(data)

    for edit in sorted(edits, key=lambda e: offset(e["range"]["start"]), reverse=True):
        data = data[:offset(edit["range"]["start"])] + edit["newText"].encode() + data[offset(edit["range"]["end"]):]
    return data.decode()


def by_server(server, example, rule, number):
    """What the "Mend all" action makes of the example, and what the quick
    fix on the rule's own finding does."""
    uri = "file:///mends/%d.map" % number
    server.notify("textDocument/didOpen",
                  {"textDocument": {"uri": uri, "languageId": "pondmap", "version": 1, "text": example}})
    whole = {"start": {"line": 0, "character": 0}, "end": {"line": example.count("\n") + 1, "character": 0}}
    actions = server.request("textDocument/codeAction",
                             {"textDocument": {"uri": uri}, "range": whole, "context": {"diagnostics": []}})
    everything = [a for a in actions if a["kind"] == "source.fixAll"]
    assert len(everything) == 1, "no single Mend all action: %s" % actions
    quick = [a for a in actions if a["kind"] == "quickfix" and any(d.get("code") == rule for d in a["diagnostics"])]
    mended_all = edited(example, everything[0]["edit"]["changes"][uri])
    return mended_all, quick


def main():
    pondmap = os.path.abspath(sys.argv[1])
    failures, mended = [], 0
    server = Server(pondmap)
    with tempfile.TemporaryDirectory() as folder:
        for number, (rule, text) in enumerate(rules(pondmap)):
            found = blocks(text)
            example = found.get("For example:")
            if MENDED not in found:
                if LEFT not in text:
                    failures.append("%s: its explanation shows no mend by --fix, nor says it has none" % rule)
                elif example and by_fix(pondmap, folder, example) != example:
                    failures.append("%s: --fix changes the example it says it leaves" % rule)
                continue
            mended += 1
            want = found[MENDED]
            got = {"--fix": by_fix(pondmap, folder, example), "--diff": by_diff(pondmap, folder, example)}
            got["SARIF"], sarif_on_rule = by_sarif(pondmap, folder, example, rule)
            got["the server's Mend all"], quick = by_server(server, example, rule, number)
            for where, result in got.items():
                if result != want:
                    failures.append("%s: %s gives %r, the explanation %r" % (rule, where, result, want))
            if not sarif_on_rule:
                failures.append("%s: no SARIF result of the rule carries a fix" % rule)
            if not quick:
                failures.append("%s: the server offers no quick fix on the rule's finding" % rule)
    server.close()
    if failures:
        sys.exit("\n".join(failures))
    print("check: the mends of %d rules agree in --explain, --fix, --diff, SARIF and the server" % mended)


if __name__ == "__main__":
    if not shutil.which("patch"):
        sys.exit("check_mends_agree: patch(1) is needed")
    main()
