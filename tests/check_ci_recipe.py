#!/usr/bin/python3
"""The CI recipe, run here as a runner and pre-commit would run it.

docs/ci/pondmap.yml: pondmap installed into a scratch prefix (in place of
the workflow's build step), then each of the workflow's own `run` steps
(matcher, sarif, check, fmt) run by bash as a runner runs them, in a
repository of maps with and without faults. The problem matcher the matcher
step adds is applied to the check step's output as the runner applies it:
the annotations must be check's findings, as its JSON has them; the SARIF
step must write the findings and succeed; the check step must fail with 2;
fmt must annotate the map that is not canonical, and the map it leaves as it
is (a value read otherwise than written), and fail with 2.

.pre-commit-hooks.yaml: Debian's pre-commit runs the hooks (try-repo) on a
repository with a faulty map, a clean one, one with CR LF line ends and a
JavaScript source map: check fails on the faulty map alone, fmt rewrites the
map that is only not canonical and leaves the faulty one as it is, saying
why (writing it would bake the misreading in, and hide what check caught).
  check_ci_recipe.py PONDMAP_BUILD_FOLDER"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

from problem_matcher import annotations

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = {
    "maps/clean.map": "1\n0 0 10 0\n1\n2\n0 5\n3 4\n",
    "maps/spaced.map": "1\n0  0 10 0\n1\n1\n3 4\n",
    "maps/short.map": "1\n0 0\n",
    "maps/crlf.map": "1\r\n0 0 10 0\r\n0\r\n",
    "maps/app.js.map": '{"version":3,"sources":["app.js"],"mappings":"AAAA"}\n',
}
RUN_STEPS = ["matcher", "sarif", "check", "fmt"]


def write_maps(folder, maps):
    for name, text in maps.items():
        os.makedirs(os.path.join(folder, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(folder, name), "w") as out:
            out.write(text)


def install(build, prefix):
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(prefix, "bin")


def run_step(step, env, cwd):
    """A `run` step as a runner runs it: bash -e, the workflow's env."""
    done = subprocess.run(["bash", "--noprofile", "--norc", "-eo", "pipefail", "-c", step["run"]], cwd=cwd,
                          env=env, capture_output=True, text=True)
    return done.returncode, done.stdout


def matched(matcher_path, output):
    """The annotations a runner makes of `output` with the matcher."""
    return [(a["file"], int(a["line"]), a["severity"], a["code"]) for a in annotations(matcher_path, output)]


def check_workflow(build):
    workflow = yaml.safe_load(open(os.path.join(ROOT, "docs", "ci", "pondmap.yml")))
    steps = {step.get("id"): step for step in workflow["jobs"]["maps"]["steps"]}
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        repository = os.path.join(scratch, "repository")
        write_maps(repository, {k: v for k, v in MAPS.items() if not k.endswith(".js.map")})
        env = dict(os.environ, **{k: str(v) for k, v in workflow["env"].items()})
        env["PATH"] = install(build, os.path.join(scratch, "prefix")) + os.pathsep + env["PATH"]
        env["RUNNER_TEMP"] = scratch
        results = {name: run_step(steps[name], env, repository) for name in RUN_STEPS}

        status, output = results["matcher"]
        command = output.strip()
        if status != 0 or not command.startswith("::add-matcher::") or not os.path.isfile(command[15:]):
            failures.append("matcher step: %r does not add an installed matcher" % output)
            return failures
        status, output = results["check"]
        annotations = matched(command[15:], output)
        expected = []
        report = subprocess.run(["pondmap", "check", "--format", "json", "maps"], cwd=repository, env=env,
                                capture_output=True, text=True)
        for file in json.loads(report.stdout)["files"]:
            for d in file["diagnostics"]:
                if d["severity"] != "note":
                    expected.append((file["file"], d["line"], d["severity"], d["name"]))
        if status != 2:
            failures.append("check step: exit status %d, not 2 for a map with an error" % status)
        if sorted(annotations) != sorted(expected):
            failures.append("check step: the matcher annotates %s, check finds %s" % (annotations, expected))
        print("check step, as the runner annotates it:")
        for file, line, severity, code in annotations:
            print("  %s %s:%d [%s]" % (severity, file, line, code))

        status, _ = results["sarif"]
        sarif = json.load(open(os.path.join(repository, "pondmap.sarif")))
        results_in_sarif = [(r["ruleId"], r["level"]) for r in sarif["runs"][0]["results"]]
        if status != 0 or sorted(r for r, _ in results_in_sarif) != sorted(code for *_, code in expected):
            failures.append("sarif step: status %d, results %s" % (status, results_in_sarif))

        status, output = results["fmt"]
        if status != 2 or "::error file=maps/spaced.map,line=2,title=fmt::maps/spaced.map: left as it is:" not in output \
                or "::error file=maps/crlf.map,line=1,title=fmt::not in fmt's canonical form" not in output:
            failures.append("fmt step: status %d, %r" % (status, output))
    return failures


def git(repository, *args):
    subprocess.run(["git", "-C", repository, *args], check=True, capture_output=True)


def check_pre_commit(build):
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        # The hooks' repository: this source tree as it is now, committed in a copy.
        hooks = os.path.join(scratch, "hooks")
        os.makedirs(hooks)
        shutil.copy(os.path.join(ROOT, ".pre-commit-hooks.yaml"), hooks)
        repository = os.path.join(scratch, "repository")
        write_maps(repository, {k: v for k, v in MAPS.items() if k != "maps/short.map"})
        for folder in (hooks, repository):
            git(folder, "init", "-q")
            git(folder, "add", ".")
            git(folder, "-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-m", "maps")
        env = dict(os.environ, PRE_COMMIT_HOME=os.path.join(scratch, "cache"))
        env["PATH"] = install(build, os.path.join(scratch, "prefix")) + os.pathsep + env["PATH"]

        def hook(name):
            done = subprocess.run(["pre-commit", "try-repo", hooks, name, "--all-files"], cwd=repository,
                                  env=env, capture_output=True, text=True)
            return done.returncode, done.stdout

        status, output = hook("pondmap-check")
        if status != 1 or "maps/spaced.map:2:3: warning:" not in output or "app.js.map" in output:
            failures.append("pre-commit pondmap-check: status %d, %s" % (status, output))
        status, output = hook("pondmap-fmt")
        spaced = open(os.path.join(repository, "maps", "spaced.map")).read()
        crlf = open(os.path.join(repository, "maps", "crlf.map"), newline="").read()
        if status != 1 or "maps/spaced.map: left as it is: 1 value read otherwise than written" not in output \
                or spaced != MAPS["maps/spaced.map"] or crlf != "1\n0 0 10 0\n0\n":
            failures.append("pre-commit pondmap-fmt: status %d, %r, %r, %s" % (status, spaced, crlf, output))
        if open(os.path.join(repository, "maps", "app.js.map")).read() != MAPS["maps/app.js.map"]:
            failures.append("pre-commit pondmap-fmt touched a JavaScript source map")
    return failures


def main():
    build = os.path.abspath(sys.argv[1])
    if not shutil.which("pre-commit"):
        print("check_ci_recipe: skipped: pre-commit is not installed (tools/install_prerequisites.sh --checks)")
        sys.exit(77)
    failures = check_workflow(build) + check_pre_commit(build)
    if failures:
        sys.exit("\n".join(failures))
    print("CI recipe: the workflow's steps and pre-commit's hooks do what they say")


if __name__ == "__main__":
    main()
