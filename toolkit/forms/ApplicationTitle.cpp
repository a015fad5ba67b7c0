/*
 * Cuts and recases a file name into a title: "PROJECT1.OLD.EXE" becomes "Project1".
 */
#include "ApplicationTitle.h"

#include "Utf8.h"

std::string TitleFromFileName(std::string_view fileName)
{
    const std::string_view name = fileName.substr(0, fileName.find('.'));
    std::size_t first = name.empty() ? 0 : 1;
    // Takes in the first character's remaining bytes, so that LowerCase never gets half a
    // character.
    while (first < name.size() && IsContinuationByte(name[first])) {
        ++first;
    }
    return std::string(name.substr(0, first)) + LowerCase(name.substr(first));
}
