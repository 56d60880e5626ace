/*
 * Turns Windows error codes into errno values, so that callers can throw EInOutError with the same
 * codes on every system. Several Windows codes share one errno, so a caller that must tell them
 * apart tests the Windows code before translating it.
 */
#pragma once

#include <cerrno>
#include <string>

#include <windows.h>

#include "Rtl/Exceptions.h"

// Windows's error codes as the errno codes that EInOutError carries on every system.
inline int ErrnoOfSystemError(DWORD anError) {
    switch (anError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_CURRENT_DIRECTORY: return EACCES;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL: return ENOSPC;
        case ERROR_FILE_TOO_LARGE: return EFBIG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER: return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
        // A code without a case of its own becomes a general input/output error, so the result is
        // never 0.
        default: return EIO;
    }
}

// Throws EInOutError for the calling thread's last error.
[[noreturn]] inline void ThrowLastSystemError() {
    // Must directly follow the failed call: another system call in between, even a cleanup, may
    // overwrite the error.
    const DWORD error = ::GetLastError();
    throw EInOutError(ErrnoOfSystemError(error));
}
