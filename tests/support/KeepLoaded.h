#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace testsupport {

/// Under the address sanitizer: keeps every shared library loaded so far mapped until the process
/// ends. The GL driver unloads itself when its last context goes, and the leak check at exit could
/// then not say whose its leaks are (nor suppress them as the driver's). Elsewhere it does nothing.
inline void keepLoadedLibrariesMapped() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace testsupport
