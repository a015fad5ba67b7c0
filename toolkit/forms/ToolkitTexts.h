#pragma once

// The toolkit's own visible texts, English on every platform, whatever the
// system's language; "&" marks an access key. The messages of its error
// display (a conversion's, an overflow's) are English too.
inline constexpr const char *kToolkitLanguage = "en";
inline constexpr const char *kOkCaption = "OK";
inline constexpr const char *kCopyCaption = "&Copy";
inline constexpr const char *kCloseCaption = "&Close";
// The window's close box in its title bar, by name.
inline constexpr const char *kCloseName = "Close";
// What a page says once its program has ended, and its title then.
inline constexpr const char *kEndedLine = "The program has ended. Reload the page to start it again.";
inline constexpr const char *kEndedTitle = "The program has ended.";
