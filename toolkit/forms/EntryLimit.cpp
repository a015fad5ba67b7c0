// What an entry does the same way on every platform when it refuses.
#include "EntryLimit.h"

#include "Dialogs.h"
#include "TApplication.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void TellEntryRefused()
{
    static bool due = false;
    if (due) {
        return;
    }
    due = true;
    Application->Later([] {
#ifdef __GLIBC__
        // The refused text, megabytes of it perhaps, is freed by now; glibc
        // would keep the memory for the process unless told.
        malloc_trim(0);
#endif
        ShowErrorBox(kEntryFullMessage);
        due = false;
    });
}
