#!/usr/bin/env python3
"""Reads the Android project under platform/android the way its tools would
where no Gradle or SDK is installed: the Gradle files must be well-formed
Groovy of the declarative kind they are kept in (balanced blocks, closed
strings, known statement forms), the XML files well-formed, and every file,
folder and class they name must exist. The store's rules for a new app are
checked in the values: targetSdk 35, WRITE_EXTERNAL_STORAGE only up to API
28, predictive back, the store scheme declared for API 30+ visibility.

    check_project.py <repository root>
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

ANDROID = "{http://schemas.android.com/apk/res/android}"
failures = []


def fail(text):
    failures.append(text)


def tokens(path):
    """Groovy tokens of a declarative build file; fails on an open string or block."""
    text = open(path, encoding="utf-8").read()
    out, stack, i, line = [], [], 0, 1
    pairs = {"{": "}", "(": ")", "[": "]"}
    while i < len(text):
        c = text[i]
        if c == "\n":
            line += 1
            out.append(("nl", "\n", line))
            i += 1
        elif c in " \t\r":
            i += 1
        elif text.startswith("//", i):
            i = text.find("\n", i) if "\n" in text[i:] else len(text)
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                fail(f"{path}:{line}: comment never closed")
                return out
            line += text.count("\n", i, end)
            i = end + 2
        elif c in "'\"":
            end = i + 1
            while end < len(text) and text[end] != c:
                if text[end] == "\n":
                    fail(f"{path}:{line}: string not closed on its line")
                    return out
                end += 2 if text[end] == "\\" else 1
            if end >= len(text):
                fail(f"{path}:{line}: string never closed")
                return out
            out.append(("str", text[i + 1:end], line))
            i = end + 1
        elif c in pairs:
            stack.append((c, line))
            out.append(("open", c, line))
            i += 1
        elif c in pairs.values():
            if not stack or pairs[stack[-1][0]] != c:
                fail(f"{path}:{line}: '{c}' closes nothing open")
                return out
            stack.pop()
            out.append(("close", c, line))
            i += 1
        else:
            m = re.compile(r"\.?[A-Za-z_][A-Za-z0-9_.]*|\d+|[=,:]").match(text, i)
            if not m:
                fail(f"{path}:{line}: unexpected {c!r}")
                return out
            out.append(("word", m.group(0), line))
            i = m.end()
    for c, at in stack:
        fail(f"{path}:{at}: '{c}' never closed")
    return out


def statements(path):
    """{dotted block path + name: [values]} of a declarative Gradle file."""
    found, block, current = {}, [], []
    for kind, value, line in tokens(path):
        if kind == "open" and value == "{":
            if not current or current[0][0] != "word":
                fail(f"{path}:{line}: a block without a name")
                return found
            block.append(current[0][1])
            current = []
        elif kind == "close" and value == "}":
            if current:
                record(found, block, current)
            current = []
            block.pop()
        elif kind == "nl":
            if current and current[-1][1] not in (",", "=", "("):
                record(found, block, current)
                current = []
        else:
            current.append((kind, value))
    return found


def record(found, block, parts):
    name = parts[0][1]
    values = [v for k, v in parts[1:] if k in ("str", "word") and v not in (",", "=")]
    found.setdefault(".".join(block + [name]), []).append(values)


def first(found, key, path):
    if key not in found:
        fail(f"{path}: no {key}")
        return []
    return found[key][0]


def expand(value, variables):
    return re.sub(r"\$\{([^}]+)\}", lambda m: variables.get(m.group(1), m.group(0)), value)


def properties(path):
    values = {}
    for raw in open(path, encoding="utf-8"):
        raw = raw.strip()
        if raw and not raw.startswith("#"):
            if "=" not in raw:
                fail(f"{path}: '{raw}' is not a property")
                continue
            key, value = raw.split("=", 1)
            values[key.strip()] = value.strip().replace("\\:", ":")
    return values


def main(root):
    project = os.path.join(root, "platform/android")
    app = os.path.join(project, "app")
    variables = {"rootDir": project, "tin": root}

    settings = statements(os.path.join(project, "settings.gradle"))
    for block in ("pluginManagement.repositories", "dependencyResolutionManagement.repositories"):
        for repository in ("google", "mavenCentral"):
            if f"{block}.{repository}" not in settings:
                fail(f"settings.gradle: {block} lacks {repository}()")
    includes = [v for values in settings.get("include", []) for v in values]
    if ":app" not in includes:
        fail("settings.gradle does not include ':app'")

    top = statements(os.path.join(project, "build.gradle"))
    plugin = first(top, "plugins.id", "build.gradle")
    if plugin[:1] != ["com.android.application"] or "version" not in plugin:
        fail(f"build.gradle: the application plugin has no version: {plugin}")

    module = statements(os.path.join(app, "build.gradle"))
    number = lambda key: int((first(module, key, "app/build.gradle") or ["0"])[0])
    if number("android.defaultConfig.targetSdk") != 35:
        fail("app/build.gradle: targetSdk is not 35")
    if number("android.compileSdk") < number("android.defaultConfig.targetSdk"):
        fail("app/build.gradle: compileSdk below targetSdk")
    if number("android.defaultConfig.minSdk") > 21:
        fail("app/build.gradle: minSdk above 21 leaves out devices the game runs on")
    namespace = (first(module, "android.namespace", "app/build.gradle") or [""])[0]
    cmake = first(module, "android.externalNativeBuild.cmake.path", "app/build.gradle")
    if cmake and not os.path.isfile(os.path.join(app, cmake[0])):
        fail(f"app/build.gradle: no CMake list at {cmake[0]}")
    for key in ("java.srcDirs", "assets.srcDirs"):
        entry = f"android.sourceSets.main.{key}"
        for folder in first(module, entry, "app/build.gradle"):
            if not os.path.isdir(expand(folder, variables)):
                fail(f"app/build.gradle: {key} names no folder: {folder}")
    arguments = " ".join(first(module, "android.defaultConfig.externalNativeBuild.cmake.arguments", "app/build.gradle"))
    if "-DTIN=" not in arguments or "-DTIN_ANDROID_LIBS=" not in arguments:
        fail("app/build.gradle: CMake is not told where the sources and the libraries are")

    gradle = properties(os.path.join(project, "gradle.properties"))
    if gradle.get("android.useAndroidX") != "true":
        fail("gradle.properties: android.useAndroidX is not true")
    wrapper = properties(os.path.join(project, "gradle/wrapper/gradle-wrapper.properties"))
    if not re.fullmatch(r"https://services\.gradle\.org/distributions/gradle-[\d.]+-(bin|all)\.zip",
                        wrapper.get("distributionUrl", "")):
        fail(f"gradle-wrapper.properties: no Gradle distribution: {wrapper.get('distributionUrl')}")

    manifest_path = os.path.join(app, "src/main/AndroidManifest.xml")
    manifest = ET.parse(manifest_path).getroot()
    application = manifest.find("application")
    java = os.path.join(project, "java")
    for component in application.iter():
        name = component.get(ANDROID + "name")
        if component.tag in ("activity", "service", "receiver") and name:
            cls = namespace + name if name.startswith(".") else name
            if not os.path.isfile(os.path.join(java, cls.replace(".", "/") + ".java")):
                fail(f"AndroidManifest.xml: no class {cls} in platform/android/java")
    activity = application.find("activity")
    if activity.get(ANDROID + "enableOnBackInvokedCallback") != "true":
        fail("AndroidManifest.xml: the activity does not take back through the back-invoked callback")
    permissions = {p.get(ANDROID + "name"): p for p in manifest.findall("uses-permission")}
    storage = permissions.get("android.permission.WRITE_EXTERNAL_STORAGE")
    if storage is None or storage.get(ANDROID + "maxSdkVersion") != "28":
        fail("AndroidManifest.xml: WRITE_EXTERNAL_STORAGE must be asked for up to API 28 only")
    if "android.permission.INTERNET" not in permissions:
        fail("AndroidManifest.xml: no INTERNET permission (downloads)")
    schemes = [d.get(ANDROID + "scheme") for d in manifest.findall("queries/intent/data")]
    if "market" not in schemes:
        fail("AndroidManifest.xml: the store's market: scheme is not declared in <queries>")
    for meta in application.iter("meta-data"):
        resource = meta.get(ANDROID + "resource", "")
        if resource.startswith("@xml/"):
            path = os.path.join(app, "src/main/res/xml", resource[5:] + ".xml")
            if not os.path.isfile(path):
                fail(f"AndroidManifest.xml: no resource {resource}")
            else:
                ET.parse(path)

    for text in failures:
        print("FAILED " + text)
    if failures:
        return 1
    print("the Android project's files read as their tools would read them")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(os.path.abspath(sys.argv[1])))
    except ET.ParseError as e:
        print(f"FAILED an XML file is not well-formed: {e}")
        sys.exit(1)
