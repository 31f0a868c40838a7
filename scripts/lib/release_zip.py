#!/usr/bin/env python3
"""A zip archive whose bytes depend only on the files put in it.

  release_zip.py write OUT.zip EPOCH FILE...   entries named by the files' base names, in
                                               sorted order, all dated EPOCH (UTC), fixed modes
  release_zip.py list ZIP                      one line per entry: name, size, date, mode, method

Every entry gets the same date, the same creator system and a fixed mode (0755 for .exe, 0644
otherwise), whatever the files' own times and permissions; no directory entries, no extra fields.
The archive is written beside OUT and then moved over it, so a failed run leaves no half file.
"""
import os
import sys
import time
import zipfile

DOS_EPOCH = 315532800  # 1980-01-01, the earliest date a zip entry can hold


def entry_mode(name):
    return 0o100755 if name.lower().endswith(".exe") else 0o100644


def write(out, epoch, paths):
    names = [os.path.basename(p) for p in paths]
    if len(set(names)) != len(names):
        raise SystemExit("release_zip: two files with the same name: " + " ".join(sorted(names)))
    date_time = time.gmtime(max(epoch, DOS_EPOCH))[:6]
    temporary = out + ".tmp"
    try:
        with zipfile.ZipFile(temporary, "w") as archive:
            for name, path in sorted(zip(names, paths)):
                info = zipfile.ZipInfo(name, date_time)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.create_system = 3  # Unix, so that the mode below is the one stored
                info.external_attr = entry_mode(name) << 16
                with open(path, "rb") as source:
                    archive.writestr(info, source.read(), compresslevel=9)
        os.replace(temporary, out)
    except BaseException:
        if os.path.exists(temporary):
            os.remove(temporary)
        raise


def list_entries(path):
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            print("%s\t%d\t%04d-%02d-%02d %02d:%02d:%02d\t%o\t%d"
                  % ((info.filename, info.file_size) + info.date_time
                     + (info.external_attr >> 16, info.compress_type)))


def main(argv):
    if len(argv) >= 5 and argv[1] == "write":
        try:
            epoch = int(argv[3])
        except ValueError:
            raise SystemExit("release_zip: EPOCH must be whole seconds, got: " + argv[3])
        write(argv[2], epoch, argv[4:])
    elif len(argv) == 3 and argv[1] == "list":
        list_entries(argv[2])
    else:
        raise SystemExit("usage: release_zip.py write OUT.zip EPOCH FILE... | list ZIP")


if __name__ == "__main__":
    main(sys.argv)
