#!/usr/bin/env python3
"""Prepares what the web page preloads: a copy of assets/ made smaller for the network, and the
typefaces cut to the characters the game can show.

    python3 scripts/web/prepare_assets.py OUT_DIR

OUT_DIR/assets is assets/ with its pictures re-encoded with fewer colours (pngquant, kept as they
are where that would lose too much) and its sounds as IMA ADPCM WAV (sox; a quarter of the bytes,
read by the same WAV loader); the sample content package goes beside the page instead
(OUT_DIR/page/packages/), fetched when the host offers it, and so do the packages of the screens a
player does not need at once (assets/settings/content_packages.json, the table the game reads
too): each package's files and folders leave OUT_DIR/assets for OUT_DIR/page/packages/<name>.zip,
fetched when the player first goes to the screen, and the copy of the table gets each archive's
digest, so that a new build's package is a new address for the browser and the game's cache. OUT_DIR/fonts/deckhand.ttf is the desktop's face
(WenQuanYi Micro Hei) cut to every character in the game's own texts (every text file under
assets/), printable ASCII and Latin-1 and the common punctuation of Chinese: the page's first
package. OUT_DIR/page/fonts/deckhand-common.ttf adds the 3,755 most common Chinese characters
(level 1 of GB 2312) for texts the host sends; the page fetches it after the first frame. OUT_DIR/page/host holds
the simulated host's settings for the page (assets/host/)."""
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONT = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")


def game_characters():
    chars = set()
    for path in (ROOT / "assets").rglob("*"):
        if path.suffix in (".json", ".txt") and path.is_file():
            chars.update(path.read_text(encoding="utf-8"))
    return chars


def common_chinese():
    chars = set()
    for high in range(0xB0, 0xD8):
        for low in range(0xA1, 0xFF):
            try:
                chars.update(bytes([high, low]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def cut(chars, target):
    text = target.with_suffix(".txt")
    text.write_text("".join(sorted(chars)), encoding="utf-8")
    subprocess.run(["pyftsubset", str(FONT), "--font-number=0", f"--text-file={text}", f"--output-file={target}",
                    "--layout-features=*", "--no-hinting", "--desubroutinize"], check=True)
    text.unlink()


def shrink_pictures(folder):
    pictures = [str(p) for p in folder.rglob("*.png")]
    for start in range(0, len(pictures), 64):
        # Exit status 98/99: the result would be larger or below the quality floor; the file stays.
        subprocess.run(["pngquant", "--quality=65-95", "--speed=3", "--skip-if-larger", "--strip",
                        "--force", "--ext=.png", *pictures[start:start + 64]], check=False)


def shrink_sounds(folder):
    for wav in folder.rglob("*.wav"):
        packed = wav.with_suffix(".adpcm.wav")
        subprocess.run(["sox", str(wav), "-e", "ima-adpcm", str(packed)], check=True)
        packed.replace(wav)


def pack_deferred(assets, packages):
    """Moves each deferred package's files out of `assets` into packages/<name>.zip; returns
    {name: (files, bytes)}."""
    table_file = assets / "settings" / "content_packages.json"
    table = json.loads(table_file.read_text(encoding="utf-8"))
    made = {}
    for package in table["packages"]:
        name = package["name"]
        files = []
        for hold in package["holds"]:
            source = assets / hold
            if source.is_dir():
                files += sorted(p for p in source.rglob("*") if p.is_file())
            elif source.is_file():
                files.append(source)
            else:
                sys.exit(f"prepare_assets: {table_file.name}: the package {name} holds '{hold}', which assets/ lacks")
        archive = packages / f"{name}.zip"
        # Fixed times and order: the same files make the same archive, and the same digest.
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            z.writestr(zipfile.ZipInfo("manifest.json", (1980, 1, 1, 0, 0, 0)),
                       json.dumps({"name": name, "version": 1}) + "\n", zipfile.ZIP_DEFLATED)
            for f in files:
                info = zipfile.ZipInfo(f.relative_to(assets).as_posix(), (1980, 1, 1, 0, 0, 0))
                info.external_attr = 0o100644 << 16
                z.writestr(info, f.read_bytes(), zipfile.ZIP_DEFLATED)
        for hold in package["holds"]:
            target = assets / hold
            shutil.rmtree(target) if target.is_dir() else target.unlink()
        package["digest"] = hashlib.sha256(archive.read_bytes()).hexdigest()[:16]
        made[name] = (len(files), archive.stat().st_size)
    table_file.write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    return made


def main():
    out = pathlib.Path(sys.argv[1])
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(ROOT / "assets", out / "assets", ignore=shutil.ignore_patterns("packages"))
    shrink_pictures(out / "assets")
    shrink_sounds(out / "assets")
    (out / "fonts").mkdir(parents=True)
    (out / "page" / "fonts").mkdir(parents=True)
    game = game_characters() | {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    game |= set("，。、；：？！「」『』（）《》〈〉【】…—～·“”‘’　￥")
    game = {c for c in game if c.isprintable() or c == "\u3000"}
    cut(game, out / "fonts" / "deckhand.ttf")
    common = game | common_chinese()
    cut(common, out / "page" / "fonts" / "deckhand-common.ttf")
    page_host = out / "page" / "host"
    page_host.mkdir(parents=True)
    for name in ("channel.json", "privacy.txt", "operations.json"):
        shutil.copy(ROOT / "assets" / "host" / name, page_host / name)
    # The page's simulated host settings (the desktop's --host-config keys): it offers the sample
    # package from the page's folder, as assets/host/night_sea.json does on the desktop.
    (page_host / "sim.json").write_text(json.dumps({"packages": ["packages/NightSea.zip"]}) + "\n", encoding="utf-8")
    (out / "page" / "packages").mkdir()
    shutil.copy(ROOT / "assets" / "packages" / "NightSea.zip", out / "page" / "packages" / "NightSea.zip")
    for name, (count, size) in pack_deferred(out / "assets", out / "page" / "packages").items():
        print(f"web assets: packages/{name}.zip, {count} files, {size:,} bytes")
    print(f"web assets: the typeface with {len(game)} characters, "
          f"{(out / 'fonts' / 'deckhand.ttf').stat().st_size:,} bytes; with {len(common)}, "
          f"{(out / 'page' / 'fonts' / 'deckhand-common.ttf').stat().st_size:,} bytes")


if __name__ == "__main__":
    main()
