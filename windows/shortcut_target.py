"""Prints the program a Windows shortcut (.lnk) starts and its working folder, one a line, as
written by the shell link format: the target's local path from the link information, the working
folder from the string data that follows it."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR = 0x1, 0x2, 0x4, 0x8, 0x10
IS_UNICODE = 0x80
LOCAL_BASE_PATH = 0x1


def c_string(data, offset):
    """A string in the system's code page, which for the paths read here is ASCII."""
    return data[offset:data.index(b"\0", offset)].decode("latin-1")


def read(path):
    data = open(path, "rb").read()
    if data[:4] != b"L\0\0\0":
        raise ValueError(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    offset = 76
    if flags & HAS_ID_LIST:
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, base_path = struct.unpack_from("<5I", data, offset)
        if info_flags & LOCAL_BASE_PATH:
            target = c_string(data, offset + base_path)
        offset += size
    working_dir = ""
    for flag in (HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR):
        if not flags & flag:
            continue
        count = struct.unpack_from("<H", data, offset)[0]
        width = 2 if flags & IS_UNICODE else 1
        text = data[offset + 2:offset + 2 + count * width].decode("utf-16-le" if width == 2 else "latin-1")
        offset += 2 + count * width
        if flag == HAS_WORKING_DIR:
            working_dir = text
    return target, working_dir


if __name__ == "__main__":
    print("\n".join(read(sys.argv[1])))
